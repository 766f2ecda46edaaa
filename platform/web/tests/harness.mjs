// What every browser test shares: the built site served on 127.0.0.1, Debian's chromium
// driven by playwright-core, a fresh phone context per test, and helpers that read the
// game back through its page API instead of guessing pixels.
import {spawn} from 'node:child_process';
import {accessSync, constants, mkdirSync} from 'node:fs';
import http from 'node:http';
import net from 'node:net';
import path from 'node:path';
import {after, before} from 'node:test';
import {fileURLToPath} from 'node:url';
import {chromium} from 'playwright-core';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../../..');

// The tests play the site built with their hooks (`ninefold.test`); the released site,
// without them, is checked to have none.
export const siteDir = process.env.NINEFOLD_SITE ?? path.join(root, 'build-web/site-test');
export const releasedSiteDir =
    process.env.NINEFOLD_RELEASED_SITE ?? path.join(path.dirname(siteDir), 'site');
export const artifactsDir =
    process.env.NINEFOLD_ARTIFACTS ?? path.join(root, 'build-web/test-artifacts');
// The build the site came from: the site is one of its folders.
export const buildDir = process.env.NINEFOLD_BUILD ?? path.dirname(siteDir);
export const sourceDir = root;

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH ?? '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const candidate = path.join(dir, name);
      try {
        accessSync(candidate, constants.X_OK);
        return candidate;
      } catch {
        // not in this folder
      }
    }
  }
  throw new Error('chromium not found: put it on PATH or set CHROMIUM');
}

function freePort() {
  return new Promise((resolve, reject) => {
    const s = net.createServer();
    s.once('error', reject);
    s.listen(0, '127.0.0.1', () => {
      const {port} = s.address();
      s.close(() => resolve(port));
    });
  });
}

function answers(url) {
  return new Promise((resolve) => {
    const req = http.get(url, (res) => {
      res.resume();
      resolve(res.statusCode === 200);
    });
    req.on('error', () => resolve(false));
    req.setTimeout(1000, () => req.destroy());
  });
}

// The same server speaking HTTP/1.1 with keep-alive, as production hosts do. It sends with
// TCP_NODELAY as they do too: with Nagle's algorithm a reused connection waits for the
// browser's delayed acknowledgement, about 40 ms a file.
const KEEP_ALIVE = `
import functools, http.server, sys
class Handler(http.server.SimpleHTTPRequestHandler):
    protocol_version = 'HTTP/1.1'
    disable_nagle_algorithm = True
http.server.ThreadingHTTPServer(('127.0.0.1', int(sys.argv[1])),
                                functools.partial(Handler, directory=sys.argv[2])).serve_forever()
`;

// python3's static server on a free loopback port, started and stopped by the tests; HTTP/1.0
// (a connection a file) unless `keepAlive`.
export async function serve(dir = siteDir, {keepAlive = false} = {}) {
  const port = await freePort();
  const args = keepAlive ? ['-c', KEEP_ALIVE, String(port), dir] :
                           ['-m', 'http.server', String(port), '--bind', '127.0.0.1',
                            '--directory', dir];
  const proc = spawn('python3', args, {stdio: ['ignore', 'ignore', 'pipe']});
  let log = '';
  proc.stderr.on('data', (d) => { log += d; });
  const url = `http://127.0.0.1:${port}/`;
  for (let i = 0; i < 100; ++i) {
    if (await answers(url + 'index.html')) {
      return {url, log: () => log, stop: () => new Promise((r) => {
        proc.once('exit', r);
        proc.kill();
      })};
    }
    if (proc.exitCode !== null) break;
    await new Promise((r) => setTimeout(r, 100));
  }
  proc.kill();
  throw new Error(`the site server did not start on ${url}: ${log}`);
}

export function launch() {
  return chromium.launch({
    executablePath: findChromium(),
    args: ['--disable-gpu', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync'],
  });
}

// A phone of 390 x 844 CSS pixels at 3 device pixels each, touch only.
export async function phone(browser, options = {}) {
  const context = await browser.newContext({
    viewport: {width: 390, height: 844},
    deviceScaleFactor: 3,
    isMobile: true,
    hasTouch: true,
    locale: 'en-US',
    ...options,
  });
  return context;
}

// Opens the game and waits until a run has started. Console errors and failed requests
// are collected on the page for the test to check. The released site has no read-back API
// (`released`): there the run shows by its first frame and its accessibility layer.
export async function openGame(context, url, {page, released = false} = {}) {
  page ??= await context.newPage();
  page.problems ??= [];
  if (!page.watched) {
    page.watched = true;
    page.on('console', (m) => {
      if (m.type() === 'error') page.problems.push(`console: ${m.text()}`);
    });
    page.on('pageerror', (e) => page.problems.push(`page error: ${e.message}`));
    page.on('response', (r) => {
      if (r.status() >= 400) page.problems.push(`${r.status()} ${r.url()}`);
    });
  }
  await page.goto(url);
  if (released) {
    await page.waitForFunction(() => document.getElementById('canvas').classList.contains('drawn') &&
                               !document.getElementById('a11y').hidden);
  } else {
    await waitForRun(page);
  }
  return page;
}

export async function waitForRun(page) {
  await page.waitForFunction(() => window.ninefold && window.ninefold.state().running);
}

export function state(page) {
  return page.evaluate(() => window.ninefold.state());
}

export async function tapCell(page, x, y) {
  const p = await page.evaluate(([cx, cy]) => window.ninefold.cellPoint(cx, cy), [x, y]);
  await page.tap('canvas', {position: p});
}

export async function tapButton(page, name) {
  const p = await page.evaluate((n) => window.ninefold.buttonPoint(n), name);
  if (p === null) throw new Error(`no button ${name}`);
  await page.tap('canvas', {position: p});
}

// Frames run on animation frames; waits until the game has drawn a few more.
export async function frames(page, n = 3) {
  await page.evaluate((count) => new Promise((resolve) => {
    let left = count;
    const step = () => (--left <= 0 ? resolve() : requestAnimationFrame(step));
    requestAnimationFrame(step);
  }), n);
}

export async function screenshot(page, name) {
  mkdirSync(artifactsDir, {recursive: true});
  await page.screenshot({path: path.join(artifactsDir, `${name}.png`)});
}

// Waits until no ball is on its way.
export async function untilArrived(page) {
  await page.waitForFunction(() => !window.ninefold.state().moving);
}

// Balls on the board, coming balls not counted.
export function balls(s) {
  return s.board.flat().filter((c) => c >= 1 && c <= 8).length;
}

// The first ball with a free cell beside it, and that cell: a route of one step always
// exists. Null when no ball has one.
export function oneStep(s) {
  for (let x = 0; x < 9; ++x) {
    for (let y = 0; y < 9; ++y) {
      if (s.board[x][y] < 1 || s.board[x][y] > 8) continue;
      for (const [dx, dy] of [[0, 1], [0, -1], [1, 0], [-1, 0]]) {
        const tx = x + dx, ty = y + dy;
        if (tx >= 0 && tx < 9 && ty >= 0 && ty < 9 && s.board[tx][ty] === 0) {
          return {from: [x, y], to: [tx, ty]};
        }
      }
    }
  }
  return null;
}

// The board as nine rows, in the test hook's notation: '.' free, '1'..'8' balls,
// 'a'..'h' coming balls.
export function rows(s) {
  return s.board.map((row) => row.map((c) => (c === 0 ? '.' : c < 10 ? String(c) :
                                                   String.fromCharCode(97 + c - 11))).join(''));
}

// How browsers refuse: a full quota on writes, or no storage at all (blocked cookies, some
// private modes), where even reaching localStorage throws.
export const refusals = [
  {name: 'QuotaExceededError', refuse: () => {
    Storage.prototype.setItem = function() {
      throw new DOMException('full', 'QuotaExceededError');
    };
  }},
  {name: 'SecurityError', refuse: () => {
    Object.defineProperty(window, 'localStorage', {get() {
      throw new DOMException('blocked', 'SecurityError');
    }});
  }},
];

// True once the game's own font (DejaVu Sans, shipped with the site) has loaded.
export function fontLoaded(page) {
  return page.evaluate(
      () => [...document.fonts].some((f) => f.family.includes('Ninefold Sans') &&
                                             f.status === 'loaded'));
}

// The site served and chromium launched once for the calling test file, both stopped after
// its last test: `site.url`, `site.browser`.
export function useSite() {
  const site = {};
  before(async () => {
    site.server = await serve();
    site.url = site.server.url;
    site.browser = await launch();
  });
  after(async () => {
    await site.browser?.close();
    await site.server?.stop();
  });
  return site;
}

// Counts every call, and every setting, that reaches a 2D context of a canvas in the page
// (an init script: it stands alone).
export function countCanvasCalls() {
  window.canvasCalls = 0;
  const proto = CanvasRenderingContext2D.prototype;
  for (const name of Object.getOwnPropertyNames(proto)) {
    const d = Object.getOwnPropertyDescriptor(proto, name);
    if (typeof d.value === 'function' && name !== 'constructor') {
      const original = d.value;
      proto[name] = function(...args) {
        if (this.canvas.isConnected) ++window.canvasCalls;
        return original.apply(this, args);
      };
    } else if (d.set) {
      const set = d.set;
      Object.defineProperty(proto, name, {...d, set(v) {
        if (this.canvas.isConnected) ++window.canvasCalls;
        set.call(this, v);
      }});
    }
  }
}

// Counts the page's animation-frame and timer callbacks, those of each kind that made a
// canvas call, and the canvas calls made in each (an init script, added after
// countCanvasCalls): `window.callbacks.frame` and `.timer`, each {runs, drawing, calls}.
// Code the tests evaluate in the page counts too: measure over a sleep, not over frames(), or
// ask through `window.uncounted.requestAnimationFrame`.
export function countCallbacks() {
  const counts = window.callbacks = {frame: {runs: 0, drawing: 0, calls: 0},
                                     timer: {runs: 0, drawing: 0, calls: 0}};
  const counted = (kind, callback) => function(...args) {
    const c = counts[kind];
    const before = window.canvasCalls ?? 0;
    try {
      return callback.apply(this, args);
    } finally {
      const calls = (window.canvasCalls ?? 0) - before;
      ++c.runs;
      if (calls > 0) ++c.drawing;
      c.calls += calls;
    }
  };
  const raf = window.requestAnimationFrame.bind(window);
  window.uncounted = {requestAnimationFrame: raf};
  window.requestAnimationFrame = (callback) => raf(counted('frame', callback));
  for (const name of ['setTimeout', 'setInterval']) {
    const original = window[name].bind(window);
    window[name] = (callback, ...rest) =>
      original(typeof callback === 'function' ? counted('timer', callback) : callback, ...rest);
  }
}
