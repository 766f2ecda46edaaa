// Installable and offline: the manifest and its icons, and a reload with no network served
// by the service worker from the cache of this build.
import assert from 'node:assert/strict';
import {cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {test} from 'node:test';

import {fontLoaded, openGame, phone, screenshot, serve, siteDir, state, tapButton, useSite,
        waitForRun} from './harness.mjs';

const site = useSite();

async function controlled(page) {
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
}

test('the manifest makes a standalone app for either orientation, with its icons and screenshots', async () => {
  const context = await phone(site.browser);
  const page = await openGame(context, site.url);
  const href = await page.getAttribute('link[rel=manifest]', 'href');
  const manifest = await page.evaluate(async (h) => (await fetch(h)).json(), href);
  assert.equal(manifest.name, 'Ninefold');
  assert.equal(manifest.display, 'standalone');
  assert.equal(manifest.orientation, 'any');  // the game has an arrangement for either
  assert.equal(manifest.id, 'ninefold');
  assert.ok(manifest.categories.includes('games'));
  assert.match(manifest.description, /five of a colour/);
  // Each picture as large as it says; a maskable icon is opaque to its edges, its balls
  // inside the centred circle of 0.4 of its side that every launcher's shape keeps.
  const pictures = await page.evaluate(async (list) => Promise.all(list.map(async (p) => {
    const img = await createImageBitmap(await (await fetch(p.src)).blob());
    const g = new OffscreenCanvas(img.width, img.height).getContext('2d');
    g.drawImage(img, 0, 0);
    const px = g.getImageData(0, 0, img.width, img.height).data;
    let opaque = true, outside = 0;
    const [r0, g0, b0] = px;
    for (let y = 0; y < img.height; ++y) {
      for (let x = 0; x < img.width; ++x) {
        const i = (y * img.width + x) * 4;
        if (px[i + 3] !== 255) opaque = false;
        const d = Math.hypot(x + 0.5 - img.width / 2, y + 0.5 - img.height / 2) / img.width;
        if (d > 0.4 && (px[i] !== r0 || px[i + 1] !== g0 || px[i + 2] !== b0)) ++outside;
      }
    }
    return {what: `${p.purpose ?? p.form_factor} ${p.sizes}=${img.width}x${img.height}`,
            opaque, outside};
  })), [...manifest.icons, ...manifest.screenshots]);
  assert.deepEqual(pictures.map((p) => p.what),
                   ['any 192x192=192x192', 'any 512x512=512x512', 'maskable 512x512=512x512',
                    'narrow 450x800=450x800', 'wide 1280x720=1280x720']);
  const maskable = pictures[2];
  assert.deepEqual([maskable.opaque, maskable.outside], [true, 0]);
  assert.equal(pictures[1].opaque, false, 'the plain icon has round corners');
  // Chromium's own verdict. A test context is a private window, where nothing installs.
  await page.evaluate(() => navigator.serviceWorker.ready);
  const cdp = await context.newCDPSession(page);
  assert.deepEqual((await cdp.send('Page.getAppManifest')).errors, []);
  const {installabilityErrors} = await cdp.send('Page.getInstallabilityErrors');
  assert.deepEqual(installabilityErrors.map((e) => e.errorId).filter((e) => e !== 'in-incognito'),
                   []);
  // The favicon is declared, so the browser asks for no other.
  assert.equal(await page.getAttribute('link[rel=icon]', 'href'), 'favicon.png');
  assert.deepEqual(page.problems, []);
  await context.close();
});

// The offline copy's worker fetches every file of the site: it waits for the first frame.
test('the service worker is registered once the first frame is drawn', async () => {
  const context = await phone(site.browser);
  await context.addInitScript(() => {
    const register = ServiceWorkerContainer.prototype.register;
    ServiceWorkerContainer.prototype.register = function(...args) {
      window.registeredAfterFrame = document.getElementById('canvas').classList.contains('drawn');
      return register.apply(this, args);
    };
  });
  const page = await openGame(context, site.url);
  await controlled(page);
  assert.equal(await page.evaluate(() => window.registeredAfterFrame), true);
  assert.deepEqual(page.problems, []);
  await context.close();
});

test('with the network gone, a reload is served from the offline copy', async () => {
  const context = await phone(site.browser);
  const page = await openGame(context, site.url);
  await controlled(page);
  const caches = await page.evaluate(() => caches.keys());
  const version = readFileSync(path.join(siteDir, 'sw.js'), 'utf8').match(/'ninefold-(\w+)'/)[1];
  assert.deepEqual(caches, [`ninefold-${version}`]);

  await context.setOffline(true);
  await page.reload();
  await waitForRun(page);
  let s = await state(page);
  assert.deepEqual(s.panels, ['NewGamePanel']);
  await tapButton(page, 'NGNormalBut');
  s = await state(page);
  assert.equal(s.playing, true);
  assert.equal(await fontLoaded(page), true, 'the game font has loaded');
  await screenshot(page, 'offline-reload');
  // The network was really gone: the server cannot be reached from the page.
  const reached = await page.evaluate(
      (u) => fetch(u + 'not-cached?' + Date.now()).then(() => true, () => false), site.url);
  assert.equal(reached, false);
  await context.close();
});

test('a new build replaces the offline copy of the old one', async () => {
  const dir = mkdtempSync(path.join(os.tmpdir(), 'ninefold-site-'));
  cpSync(siteDir, dir, {recursive: true});
  const own = await serve(dir);
  try {
    const context = await phone(site.browser);
    const page = await openGame(context, own.url);
    await controlled(page);
    const [old] = await page.evaluate(() => caches.keys());

    // What a rebuild changes: the service worker's cache name.
    const sw = path.join(dir, 'sw.js');
    writeFileSync(sw, readFileSync(sw, 'utf8').replace(old, 'ninefold-rebuilt'));
    await page.reload();
    await waitForRun(page);
    await page.waitForFunction(
        async () => (await caches.keys()).join() === 'ninefold-rebuilt', null, {polling: 100});
    await context.close();
  } finally {
    await own.stop();
    rmSync(dir, {recursive: true, force: true});
  }
});
