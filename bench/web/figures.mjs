// The browser figures: how long a page takes from navigation to its first drawn frame in
// headless chromium, for the game's site and for an empty page whose canvas draws one frame,
// each the median over repeated loads taken in turns. Prints `name value unit` lines; never
// fails on a time.
//
//   node bench/web/figures.mjs SITE_DIR [LOADS]
//
// A script added before any of the page's own marks the first frame: the end of the first
// animation-frame callback that drew on a canvas in the document (`first-frame`, a
// performance mark, read back with page.evaluate). Chromium's own first contentful paint
// is printed beside it. Each cold load is a new context (empty cache, no service worker);
// a warm load reloads the page in the context of a cold one. The pages are served over
// HTTP/1.0, a connection a file, as python3 -m http.server does; the game's cold loads are
// measured once more over HTTP/1.1 with keep-alive, as production hosts serve.
//
// Then where the ratio comes from, neither of them aims: the site with a stand-in index.js
// that draws the empty page's frame once the page is ready (loading the site, without the
// game's start), and the game and the empty page each shown after another site's page in the
// same context (a browser in use, past a new profile's first script request).
//
// Then the page at rest: the main thread's busy time a second (Chromium's TaskDuration, from
// the DevTools protocol's Performance.getMetrics), the canvas calls, animation frames and
// timer callbacks a second, over IDLE_SECONDS (5 unless NINEFOLD_IDLE_SECONDS says otherwise),
// for the game on its new-game panel, for the game on a still board, for the empty page, for
// the empty page with an animation-frame callback that does nothing (the floor of a page that
// runs a step on every animation frame), and for the empty page with a timer that does
// nothing every 16 ms (the floor of a page that runs a step at a cap of 60 a second). The
// game at rest once more under V8's sampling profiler, its own script apart from the
// browser's work, beside the bare timer (rest.mjs).
import {copyFileSync, cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

import {countCallbacks, countCanvasCalls, launch, phone, serve}
    from '../../platform/web/tests/harness.mjs';
import {restFigures} from './rest.mjs';
import {slowFigures} from './slow.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const site = process.argv[2];
const loads = Number(process.argv[3] ?? 20);
// Throttled loads take seconds each: fewer of them.
const SLOW_LOADS = Math.max(3, Math.ceil(loads / 4));
if (!site) {
  console.error('usage: node bench/web/figures.mjs SITE_DIR [LOADS]');
  process.exit(2);
}

function markFirstFrame() {
  // The watch comes off at the first drawing on the page's canvas, so that it costs nothing
  // over the rest of a frame that makes hundreds of calls.
  let drew = false;
  const proto = CanvasRenderingContext2D.prototype;
  const originals = {};
  for (const name of ['fillRect', 'drawImage', 'fillText', 'fill', 'stroke', 'putImageData']) {
    const original = originals[name] = proto[name];
    proto[name] = function(...args) {
      if (this.canvas.isConnected) {
        drew = true;
        Object.assign(proto, originals);
      }
      return original.apply(this, args);
    };
  }
  const raf = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => raf((time) => {
    try {
      callback(time);
    } finally {
      if (drew && performance.getEntriesByName('first-frame').length === 0) {
        performance.mark('first-frame');
      }
    }
  });
}

const idleSeconds = Number(process.env.NINEFOLD_IDLE_SECONDS ?? 5);
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// The page at rest after `prepare`: main-thread milliseconds, canvas calls, animation frames
// and timer callbacks, each a second.
async function idle(browser, url, prepare) {
  const context = await phone(browser, {serviceWorkers: 'block'});
  await context.addInitScript(countCanvasCalls);
  await context.addInitScript(countCallbacks);
  const page = await context.newPage();
  await page.goto(url);
  await sleep(1500);
  if (prepare) await prepare(page);
  await sleep(1500);
  const cdp = await context.newCDPSession(page);
  await cdp.send('Performance.enable');
  const read = async () => {
    const {metrics} = await cdp.send('Performance.getMetrics');
    const m = Object.fromEntries(metrics.map((e) => [e.name, e.value]));
    const [calls, frames, timers] = await page.evaluate(
        () => [window.canvasCalls, window.callbacks.frame.runs, window.callbacks.timer.runs]);
    return {task: m.TaskDuration, at: m.Timestamp, calls, frames, timers};
  };
  const a = await read();
  await sleep(idleSeconds * 1000);
  const b = await read();
  await context.close();
  const seconds = b.at - a.at;
  const rate = (key) => (b[key] - a[key]) / seconds;
  return {msPerSecond: (b.task - a.task) / seconds * 1000, calls: rate('calls'),
          frames: rate('frames'), timers: rate('timers')};
}

// The first frame, Chromium's first contentful paint (which follows it once the frame is
// composited) and when each of the page's files had arrived, all from navigation start.
async function firstFrame(page) {
  await page.waitForFunction(() => performance.getEntriesByName('first-frame').length > 0,
                             null, {timeout: 30000});
  await page.waitForFunction(
      () => performance.getEntriesByName('first-contentful-paint').length > 0, null,
      {timeout: 3000}).catch(() => {});
  return page.evaluate(() => {
    const paint = performance.getEntriesByName('first-contentful-paint')[0];
    const files = {};
    for (const r of performance.getEntriesByType('resource')) {
      files[r.name.split('/').pop()] = r.responseEnd;
    }
    return {frame: performance.getEntriesByName('first-frame')[0].startTime,
            paint: paint ? paint.startTime : NaN, files};
  });
}

function median(v) {
  const s = [...v].sort((a, b) => a - b);
  const n = s.length;
  return n % 2 ? s[(n - 1) / 2] : (s[n / 2 - 1] + s[n / 2]) / 2;
}

function figure(name, values, unit = 'ms') {
  const ok = values.filter((v) => Number.isFinite(v));
  if (ok.length === 0) {
    console.log(`# ${name}: not reported`);
    return;
  }
  console.log(`${name} ${median(ok).toFixed(1)} ${unit}`);
  console.log(`#   ${ok.length} loads, min ${Math.min(...ok).toFixed(1)}, max ` +
              `${Math.max(...ok).toFixed(1)}`);
}

// A cold load in a new context, and one warm reload after it, added to `into`. With `after`,
// the context first shows that page (another origin's), as a browser in use has.
async function load(browser, url, into, after) {
  const context = await phone(browser, {serviceWorkers: 'block'});
  await context.addInitScript(markFirstFrame);
  const page = await context.newPage();
  if (after) await page.goto(after);
  await page.goto(url);
  const c = await firstFrame(page);
  into.cold.push(c.frame);
  into.coldPaint.push(c.paint);
  for (const [name, at] of Object.entries(c.files)) (into.files[name] ??= []).push(at);
  await page.reload();
  into.warm.push((await firstFrame(page)).frame);
  await context.close();
}

// `n` loads of each page, taken in turns, so that a change of the machine's load over the
// run falls on every page alike and the ratios compare like with like.
async function measure(browser, urls, n = loads, after = null) {
  const all = urls.map(() => ({cold: [], coldPaint: [], warm: [], files: {}}));
  for (let i = 0; i < n; ++i) {
    for (let j = 0; j < urls.length; ++j) await load(browser, urls[j], all[j], after);
  }
  return all;
}

// The site's own page and files, but for index.js, which only runs the empty page's script
// (its one frame) once the page has all the game waits for (the binary compiled, the font, the
// icons), started by the page as the real index.js is (start.js): what loading the site costs,
// apart from the game's own start and first frame.
const emptyScript =
    readFileSync(path.join(here, 'empty.html'), 'utf8').match(/<script>([\s\S]*?)<\/script>/)[1];
const STAND_IN = `(typeof nfStart === 'function' ? nfStart : function(code) {
  window.nfArrived = code;
})(function() {${emptyScript}});
`;

// Another site, as the page a browser in use showed before: a page with one script of its own.
const OTHER_PAGE = '<!doctype html><title>Another site</title><script src="other.js"></script>\n';

// The empty page is served as the index of a folder of its own, the way the site is.
const emptyDir = mkdtempSync(path.join(os.tmpdir(), 'ninefold-empty-'));
copyFileSync(path.join(here, 'empty.html'), path.join(emptyDir, 'index.html'));
const withoutGameDir = mkdtempSync(path.join(os.tmpdir(), 'ninefold-without-game-'));
cpSync(site, withoutGameDir, {recursive: true});
writeFileSync(path.join(withoutGameDir, 'index.js'), STAND_IN);
const otherDir = mkdtempSync(path.join(os.tmpdir(), 'ninefold-other-'));
writeFileSync(path.join(otherDir, 'index.html'), OTHER_PAGE);
writeFileSync(path.join(otherDir, 'other.js'), 'document.title += \'.\';\n');
const game = await serve(site);
const gameKeptAlive = await serve(site, {keepAlive: true});
const empty = await serve(emptyDir);
const withoutGame = await serve(withoutGameDir);
const other = await serve(otherDir);
const browser = await launch();
try {
  console.log(`# chromium ${browser.version()}, headless; a phone of 390 x 844 CSS pixels at 3 ` +
              `device pixels; served by python3 -m http.server on 127.0.0.1 (HTTP/1.0, a ` +
              `connection a file), and the game once more over HTTP/1.1 with keep-alive`);
  // One load of each first, so that neither pays for the disk or the browser's first start.
  await measure(browser, [game.url, gameKeptAlive.url, empty.url], 1).catch(() => {});
  const [g, k, e] = await measure(browser, [game.url, gameKeptAlive.url, empty.url]);
  console.log(`\n# Navigation to the first drawn frame, ${loads} loads each, the pages in turns`);
  console.log(`# the game: ${game.url}`);
  figure('web_first_frame_game', g.cold);
  figure('web_first_contentful_paint_game', g.coldPaint);
  figure('web_first_frame_game_reload', g.warm);
  console.log(`# the game over HTTP/1.1 with keep-alive: ${gameKeptAlive.url}`);
  figure('web_first_frame_game_keep_alive', k.cold);
  console.log('# when the files had arrived, on the cold loads (medians):');
  for (const name of ['index.js', 'index.wasm', 'DejaVuSans.woff2', 'DejaVuSans.ttf']) {
    if (g.files[name]) console.log(`#   ${name} ${median(g.files[name]).toFixed(1)} ms`);
  }
  console.log(`# the empty page: bench/web/empty.html`);
  figure('web_first_frame_empty', e.cold);
  figure('web_first_contentful_paint_empty', e.coldPaint);
  figure('web_first_frame_empty_reload', e.warm);
  console.log('# the ratio: both over HTTP/1.0; with the game over HTTP/1.1 (keep-alive) beside');
  console.log(`web_first_frame_ratio ${(median(g.cold) / median(e.cold)).toFixed(2)} x`);
  console.log(`web_first_frame_ratio_keep_alive ${(median(k.cold) / median(e.cold)).toFixed(2)} x`);

  // Where the ratio comes from. The same new contexts, taken in turns: the site's page and
  // files without the game; then the game and the empty page each after another site's page
  // in the same context. A new context's first script request waits in Chromium's network
  // service (8-12 ms here), and every request made beside it waits behind it: a cost of a
  // browser profile's first script, which the empty page, with no script file, never meets.
  console.log(`\n# Apart: ${loads} loads each, in turns; the site without the game (its index.js a ` +
              `stand-in drawing the empty page's frame once the page is ready)`);
  const [bare, e2] = await measure(browser, [withoutGame.url, empty.url]);
  figure('web_first_frame_site_without_game', bare.cold);
  figure('web_first_frame_empty_beside_it', e2.cold);
  console.log(`web_first_frame_ratio_site_without_game ` +
              `${(median(bare.cold) / median(e2.cold)).toFixed(2)} x`);
  console.log(`# after another site's page in the same context (${other.url}: a page with a ` +
              `script file)`);
  const [gu, eu] = await measure(browser, [game.url, empty.url], loads, other.url);
  figure('web_first_frame_game_after_another_site', gu.cold);
  figure('web_first_frame_empty_after_another_site', eu.cold);
  console.log(`web_first_frame_ratio_after_another_site ` +
              `${(median(gu.cold) / median(eu.cold)).toFixed(2)} x`);
  const arrived = (all) => median(all.files['index.js'] ?? [NaN]).toFixed(1);
  console.log(`#   index.js had arrived by ${arrived(gu)} ms (${arrived(g)} ms in a new context)`);

  console.log(`\n# At rest, over ${idleSeconds} s: main-thread time a second (Performance.getMetrics ` +
              `TaskDuration), canvas calls, animation frames and timer callbacks a second; the ` +
              `aim: <= 10 ms a second`);
  // The released site has no read-back API: Easy is tapped where its accessibility
  // layer's button lies, which is where it is drawn.
  const still = async (page) => {
    const box = await page.locator('#a11y button', {hasText: /^Easy$/}).boundingBox();
    await page.tap('canvas', {position: {x: box.x + box.width / 2, y: box.y + box.height / 2}});
  };
  // The least a page costs that runs anything on every animation frame, as the game's step does.
  const animate = (page) => page.evaluate(() => {
    const step = () => requestAnimationFrame(step);
    step();
  });
  // The least a page costs that runs anything 60 times a second on a timer, as the game's
  // step does at rest (whole milliseconds: 16).
  const tick = (page) => page.evaluate(() => setInterval(() => {}, 16));
  // The same, and a clock's worth of the canvas drawn anew once a second, as a still board
  // does: what the browser takes to show a changed canvas of the screen's full size. With
  // `small`, the clock is on a small canvas of its own over the page's, as a page could keep
  // a changing label apart: what the browser takes to show a frame with any change.
  const tickAndClock = (small) => (page) => page.evaluate((small) => {
    const dpr = window.devicePixelRatio || 1;
    let c = document.getElementById('canvas'), at = [20, 40];
    if (small) {
      c = document.createElement('canvas');
      c.width = Math.round(110 * dpr);
      c.height = Math.round(24 * dpr);
      c.style.cssText = 'position: fixed; left: 20px; top: 40px; width: 110px; height: 24px';
      document.body.appendChild(c);
      at = [0, 0];
    }
    const g = c.getContext('2d');
    let ticks = 0;
    setInterval(() => {
      if (++ticks % 60 !== 0) return;
      g.setTransform(dpr, 0, 0, dpr, 0, 0);
      g.fillStyle = ticks % 120 ? '#3b4958' : '#44576a';
      g.fillRect(at[0], at[1], 110, 24);
    }, 16);
  }, small);
  for (const [name, url, prepare] of [['game_new_game_panel', game.url, null],
                                      ['game_still_board', game.url, still],
                                      ['empty', empty.url, null],
                                      ['empty_animation_frames', empty.url, animate],
                                      ['empty_timer_60', empty.url, tick],
                                      ['empty_timer_60_clock', empty.url, tickAndClock(false)],
                                      ['empty_timer_60_small_clock', empty.url,
                                       tickAndClock(true)]]) {
    const r = await idle(browser, url, prepare);
    console.log(`web_idle_main_thread_${name} ${r.msPerSecond.toFixed(1)} ms/s`);
    console.log(`web_idle_canvas_calls_${name} ${r.calls.toFixed(1)} calls/s`);
    console.log(`#   ${r.frames.toFixed(1)} animation frames/s, ${r.timers.toFixed(1)} timer ` +
                `callbacks/s`);
  }

  // The same at rest, split into the page's own script and the browser's work (rest.mjs).
  await restFigures(browser, site, emptyDir, {tick, median});

  // The first visit on a slow phone connection (slow.mjs).
  await slowFigures(browser, site, SLOW_LOADS, {markFirstFrame, figure, median});
} finally {
  await browser.close();
  await game.stop();
  await gameKeptAlive.stop();
  await empty.stop();
  await withoutGame.stop();
  await other.stop();
  rmSync(emptyDir, {recursive: true});
  rmSync(withoutGameDir, {recursive: true});
  rmSync(otherDir, {recursive: true});
}
