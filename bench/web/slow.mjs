// The first visit on a slow phone connection: the site served compressed, as a static host
// serves it, to chromium with Fast 3G network conditions emulated through CDP. Prints how
// many bytes a first load transfers and when the loading indicator and the first frame
// appear. Figures only.
import {createReadStream, statSync} from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import zlib from 'node:zlib';

import {phone} from '../../platform/web/tests/harness.mjs';

// Chromium's own Fast 3G preset: 562.5 ms from request to response, 1.44 Mbit/s down.
export const FAST_3G = {
  offline: false,
  latency: 562.5,               // ms
  downloadThroughput: 180000,   // bytes per second
  uploadThroughput: 84000,      // bytes per second
};

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json', '.woff2': 'font/woff2', '.png': 'image/png',
};
// Already compressed formats go as they are.
const PACKED = new Set(['.woff2', '.png']);

// A static server on 127.0.0.1 that gzips (level 6, the usual default) what can be packed.
export function serveCompressed(dir) {
  const server = http.createServer((req, res) => {
    let name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    if (name.endsWith('/')) name += 'index.html';
    const file = path.join(dir, path.normalize(name));
    const ext = path.extname(file);
    let size;
    try {
      size = statSync(file).size;
    } catch {
      res.writeHead(404).end();
      return;
    }
    const gzip = !PACKED.has(ext) && /\bgzip\b/.test(req.headers['accept-encoding'] ?? '');
    res.writeHead(200, {'content-type': TYPES[ext] ?? 'application/octet-stream',
                        'cache-control': 'no-cache',
                        ...(gzip ? {'content-encoding': 'gzip'} : {'content-length': size})});
    const body = createReadStream(file);
    (gzip ? body.pipe(zlib.createGzip({level: 6})) : body).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve({
    url: `http://127.0.0.1:${server.address().port}/`,
    stop: () => new Promise((r) => server.close(r)),
  })));
}

// Marks `indicator` at the first animation frame in which the page's loading indicator is
// drawn (its frame is painted right after).
function markIndicator() {
  const look = () => {
    const e = document.getElementById('loading');
    if (e && e.checkVisibility()) {
      performance.mark('indicator');
    } else {
      requestAnimationFrame(look);
    }
  };
  requestAnimationFrame(look);
}

// One cold load: times from navigation start, the page's own arrival, and the bytes
// transferred until the first frame.
async function load(browser, url, markFirstFrame) {
  const context = await phone(browser, {serviceWorkers: 'block'});
  await context.addInitScript(markFirstFrame);
  await context.addInitScript(markIndicator);
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.setCacheDisabled', {cacheDisabled: true});
  await cdp.send('Network.emulateNetworkConditions', FAST_3G);
  await page.goto(url, {waitUntil: 'commit'});
  await page.waitForFunction(() => performance.getEntriesByName('first-frame').length > 0,
                             null, {timeout: 60000, polling: 50});
  const r = await page.evaluate(() => {
    const at = (n) => performance.getEntriesByName(n)[0]?.startTime ?? NaN;
    const nav = performance.getEntriesByType('navigation')[0];
    const frame = at('first-frame');
    let bytes = nav.transferSize;
    const files = {};
    for (const e of performance.getEntriesByType('resource')) {
      if (e.responseEnd <= frame) bytes += e.transferSize;
      files[e.name.split('/').pop()] = e.responseEnd;
    }
    return {page: nav.responseEnd, indicator: at('indicator'), frame, bytes, files};
  });
  // Whatever else the first visit fetches (the manifest, the icons) by the time it is quiet.
  await page.waitForLoadState('networkidle');
  r.allBytes = await page.evaluate(() => performance.getEntriesByType('navigation')[0]
      .transferSize + performance.getEntriesByType('resource')
      .reduce((sum, e) => sum + e.transferSize, 0));
  await context.close();
  return r;
}

// Prints the figures of `loads` cold loads of the site in `dir`.
export async function slowFigures(browser, dir, loads, {markFirstFrame, figure, median}) {
  const server = await serveCompressed(dir);
  try {
    const runs = [];
    for (let i = 0; i < loads; ++i) runs.push(await load(browser, server.url, markFirstFrame));
    console.log(`\n# Emulated Fast 3G (CDP Network.emulateNetworkConditions: latency ` +
                `${FAST_3G.latency} ms, down ${FAST_3G.downloadThroughput} B/s, up ` +
                `${FAST_3G.uploadThroughput} B/s), served gzip -6 but for woff2 and png, ` +
                `${loads} cold loads`);
    figure('web_fast3g_page_arrived', runs.map((r) => r.page));
    figure('web_fast3g_indicator', runs.map((r) => r.indicator));
    figure('web_fast3g_indicator_after_page', runs.map((r) => r.indicator - r.page));
    figure('web_fast3g_first_frame', runs.map((r) => r.frame));
    figure('web_fast3g_first_frame_after_page', runs.map((r) => r.frame - r.page));
    figure('web_first_load_transfer_bytes', runs.map((r) => r.allBytes), 'bytes');
    figure('web_first_load_transfer_to_first_frame_bytes', runs.map((r) => r.bytes), 'bytes');
    console.log('# aims: indicator within 100 ms, first frame within 1500 ms, ' +
                'first-load transfer <= 153600 bytes');
    console.log('# when the files had arrived (medians, from navigation start):');
    const names = [...new Set(runs.flatMap((r) => Object.keys(r.files)))];
    for (const name of names) {
      const at = runs.map((r) => r.files[name]).filter((v) => v !== undefined);
      console.log(`#   ${name} ${median(at).toFixed(1)} ms`);
    }
  } finally {
    await server.stop();
  }
}
