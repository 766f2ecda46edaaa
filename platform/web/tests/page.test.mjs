// The page around the game: its loading indicator until the first frame, and what it says
// when the game cannot start (no script, no WebAssembly, its code or memory refused) or
// cannot keep its saves.
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import {test} from 'node:test';

import {openGame, phone, refusals, screenshot, siteDir, state, tapButton, useSite,
        waitForRun} from './harness.mjs';

const site = useSite();

// Whether each element is drawn, by selector.
function shown(page, selectors) {
  return page.evaluate((list) => Object.fromEntries(list.map((s) => {
    const e = document.querySelector(s);
    return [s, e !== null && e.checkVisibility()];
  })), selectors);
}

test('the loading indicator shows until the first frame, then goes', async () => {
  const context = await phone(site.browser);
  const page = await context.newPage();
  // The code's binary held back: the page has everything else.
  let release;
  const held = new Promise((r) => { release = r; });
  await page.route('**/index.wasm', async (route) => {
    await held;
    await route.continue();
  });
  await page.goto(site.url, {waitUntil: 'domcontentloaded'});
  await page.waitForFunction(() => document.fonts.status === 'loaded');
  assert.deepEqual(await shown(page, ['#loading', '#failed', '#notice']),
                   {'#loading': true, '#failed': false, '#notice': false});
  assert.equal(await page.evaluate(() => window.ninefold), undefined);
  await screenshot(page, 'page-loading');

  // The indicator is gone by the end of the first frame the game draws.
  await page.evaluate(() => {
    window.seen = [];
    const raf = window.requestAnimationFrame.bind(window);
    window.requestAnimationFrame = (f) => raf((t) => {
      f(t);
      const canvas = document.getElementById('canvas');
      window.seen.push({drawn: canvas.classList.contains('drawn'),
                        loading: document.getElementById('loading').checkVisibility()});
    });
  });
  release();
  await waitForRun(page);
  const seen = await page.evaluate(() => window.seen);
  assert.deepEqual(seen[0], {drawn: true, loading: false});
  assert.deepEqual(await shown(page, ['#loading']), {'#loading': false});
  await context.close();
});

// The page holds its first paint for index.js only briefly: on a slow connection the loading
// indicator shows while the code is still on its way. Here index.js is held back until the
// page has painted.
test('the page paints its loading indicator while the code is held back', async () => {
  const context = await phone(site.browser, {serviceWorkers: 'block'});
  const page = await context.newPage();
  const painted = () => page.evaluate(() => performance.getEntriesByType('paint').length > 0);
  let heldUntilPainted = false;
  await page.route('**/index.js', async (route) => {
    for (let i = 0; i < 100 && !heldUntilPainted; ++i) {
      heldUntilPainted = await painted().catch(() => false);
      if (!heldUntilPainted) await new Promise((r) => setTimeout(r, 50));
    }
    await route.continue();
  });
  await openGame(context, site.url, {page});
  assert.ok(heldUntilPainted, 'painted with index.js held back');
  assert.deepEqual(page.problems, []);
  await context.close();
});

// The binary compiles as it streams in, which a browser does only for one served as
// application/wasm; served as anything else, it is compiled from its bytes, just as soon.
test('the game starts with its binary served under another type', async () => {
  const context = await phone(site.browser);
  let served = 0;
  await context.route('**/index.wasm', async (route) => {
    const response = await route.fetch();
    ++served;
    await route.fulfill({response, headers: {...response.headers(),
                                             'content-type': 'application/octet-stream'}});
  });
  const page = await openGame(context, site.url);
  assert.ok(served >= 1);
  assert.deepEqual((await state(page)).panels, ['NewGamePanel']);
  assert.deepEqual(page.problems, []);
  await context.close();
});

// index.js is requested from the page's head and runs as soon as it arrives, which may be
// before the page's own script further down has run (a page arriving slowly, the code from
// the cache): the game starts all the same. Here the page stops after its head until index.js
// has been served and had time to run.
test('the game starts when index.js runs before the page has arrived', async () => {
  const page = readFileSync(path.join(siteDir, 'index.html'), 'utf8');
  const at = page.indexOf('<div id="a11y"');
  assert.ok(at > 0, 'the page has a head before its body');
  let served;
  const codeServed = new Promise((r) => { served = r; });
  const types = {'.js': 'text/javascript', '.wasm': 'application/wasm', '.woff2': 'font/woff2',
                 '.png': 'image/png', '.webmanifest': 'application/manifest+json'};
  const server = http.createServer((request, response) => {
    const name = new URL(request.url, 'http://x').pathname.slice(1) || 'index.html';
    if (name === 'index.html') {
      response.writeHead(200, {'content-type': 'text/html'});
      response.write(page.slice(0, at));
      codeServed.then(() => setTimeout(() => response.end(page.slice(at)), 300));
      return;
    }
    let body;
    try {
      body = readFileSync(path.join(siteDir, path.basename(name)));
    } catch {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, {'content-type': types[path.extname(name)] ?? 'text/plain'});
    response.end(body);
    if (name === 'index.js') served();
  });
  await new Promise((r) => server.listen(0, '127.0.0.1', r));
  const context = await phone(site.browser, {serviceWorkers: 'block'});
  try {
    const game = await openGame(context, `http://127.0.0.1:${server.address().port}/`);
    assert.equal(await game.evaluate(() => typeof window.nfArrived), 'function',
                 'index.js ran first');
    assert.deepEqual((await state(game)).panels, ['NewGamePanel']);
    assert.deepEqual(game.problems, []);
  } finally {
    await context.close();
    server.close();
  }
});

// Before its first frame a first visit fetches the code, its binary and the font, and nothing
// more: the main buttons' icons come inside the page (with a connection a file, each file
// more cost the first frame more than its bytes) and are decoded before the game starts.
// The tab's icon, which the browser asks for once the page has loaded, is not the page's.
test('a first visit fetches three files before the first frame; the icons come in the page',
     async () => {
  const context = await phone(site.browser, {serviceWorkers: 'block'});
  await context.addInitScript(() => {
    new MutationObserver((changes, watch) => {
      if (!document.getElementById('canvas')?.classList.contains('drawn')) return;
      window.drawnAt = performance.now();
      watch.disconnect();
    }).observe(document, {subtree: true, attributes: true, attributeFilter: ['class']});
  });
  const page = await openGame(context, site.url);
  await page.waitForFunction(() => window.drawnAt !== undefined);
  const {files, icons} = await page.evaluate(() => ({
    files: performance.getEntriesByType('resource')
        .filter((e) => e.startTime < window.drawnAt && e.initiatorType !== 'other')
        .map((e) => e.name.split('/').pop()).sort(),
    icons: window.Module.buttonIcons ?
        [window.Module.buttonIcons.width, window.Module.buttonIcons.height] : null,
  }));
  assert.deepEqual(files, ['DejaVuSans.woff2', 'index.js', 'index.wasm']);
  assert.ok(icons !== null && icons[1] > 0 && icons[0] === 5 * icons[1],
            `the strip of five icons, decoded: ${icons}`);
  assert.deepEqual(page.problems, []);
  await context.close();
});

// The strip is decoded by whichever way the browser has, best first; each gives the same
// pixels, and a browser with none of them starts with the icons the game makes itself.
const stripPaths = [
  {name: 'an image decoder'},
  {name: 'a blob', init: () => { delete window.ImageDecoder; }},
  {name: 'an image element', init: () => { delete window.createImageBitmap; }},
  {name: 'nothing', init: () => {
    delete window.createImageBitmap;
    delete HTMLImageElement.prototype.decode;
  }},
];

test('the icon strip decodes to the same pixels whichever way the browser has', async () => {
  const strips = {};
  for (const path of stripPaths) {
    const context = await phone(site.browser, {serviceWorkers: 'block'});
    if (path.init) await context.addInitScript(path.init);
    const page = await openGame(context, site.url);
    strips[path.name] = await page.evaluate(() => {
      const strip = window.Module.buttonIcons;
      if (!strip) return null;
      const c = document.createElement('canvas');
      c.width = strip.width;
      c.height = strip.height;
      const g = c.getContext('2d');
      g.drawImage(strip, 0, 0);
      let sum = 0;
      for (const v of g.getImageData(0, 0, c.width, c.height).data) sum = (sum * 31 + v) >>> 0;
      return {width: c.width, height: c.height, sum};
    });
    assert.deepEqual((await state(page)).panels, ['NewGamePanel'], path.name);
    assert.deepEqual(page.problems, [], path.name);
    await context.close();
  }
  const decoded = strips['an image decoder'];
  assert.ok(decoded && decoded.width === 5 * decoded.height, `five icons: ${decoded}`);
  assert.deepEqual(strips, {'an image decoder': decoded, 'a blob': decoded,
                            'an image element': decoded, 'nothing': null});
});

const failures = [
  {name: 'a browser without JavaScript', options: {javaScriptEnabled: false}, says: '#nojs',
   text: /needs JavaScript/},
  {name: 'a browser without WebAssembly', init: () => { delete window.WebAssembly; },
   says: '#failed', text: /needs WebAssembly/},
  {name: 'a damaged binary', says: '#failed', text: /Ninefold stopped: CompileError/,
   route: (route) => route.fulfill({status: 200, body: 'not a binary',
                                    headers: {'content-type': 'application/wasm'}})},
  {name: 'its memory refused', says: '#failed', text: /Ninefold stopped: RangeError/,
   init: () => {
     WebAssembly.instantiate = () => Promise.reject(new RangeError('no memory for the game'));
   }},
];

for (const f of failures) {
  test(`${f.name}: the page says why the game does not start`, async () => {
    const context = await phone(site.browser, f.options);
    if (f.init) await context.addInitScript(f.init);
    if (f.route) await context.route('**/index.wasm', f.route);
    const page = await context.newPage();
    await page.goto(site.url);
    // Whatever the game's code would have done has had its time.
    await page.waitForTimeout(500);
    assert.deepEqual(await shown(page, ['#loading', f.says]), {'#loading': false, [f.says]: true});
    const words = await page.textContent(f.says);
    assert.match(words, f.text);
    assert.match(words, /[а-я]/, 'said in Russian too');
    await screenshot(page, `page-${f.name.replaceAll(' ', '-')}`);
    await context.close();
  });
}

for (const r of refusals) {
  test(`storage refused (${r.name}) is said on the page, over a game that plays`, async () => {
    const context = await phone(site.browser);
    await context.addInitScript(r.refuse);
    const page = await openGame(context, site.url);
    assert.deepEqual(await shown(page, ['#notice', '#loading']),
                     {'#notice': true, '#loading': false});
    assert.match(await page.textContent('#notice'), /does not keep this game's settings and saves/);
    await screenshot(page, `page-storage-${r.name}`);
    // The notice takes no touch: what lies under it is the game's canvas.
    assert.equal(await page.evaluate(() => {
      const r = document.getElementById('notice').getBoundingClientRect();
      return document.elementFromPoint(r.x + r.width / 2, r.y + r.height / 2).id;
    }), 'canvas');
    await tapButton(page, 'NGNormalBut');
    assert.equal((await state(page)).playing, true);
    assert.deepEqual(page.problems, []);
    await context.close();
  });
}

test('with storage kept, the page says nothing and leaves no key of its own', async () => {
  const context = await phone(site.browser);
  const page = await openGame(context, site.url);
  assert.deepEqual(await shown(page, ['#notice', '#failed', '#loading']),
                   {'#notice': false, '#failed': false, '#loading': false});
  const keys = await page.evaluate(() => Object.keys(localStorage));
  assert.deepEqual(keys, ['ninefold.store']);
  await page.reload();
  await waitForRun(page);
  assert.deepEqual(page.problems, []);
  await context.close();
});
