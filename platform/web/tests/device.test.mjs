// What the page gives the game: the system language, the Escape key and the Back gesture,
// quitting to a start screen, the store page, sound through Web Audio, and a sharp canvas
// fitted to the screen.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {fontLoaded, frames, openGame, phone, screenshot, state, tapButton, tapCell, untilArrived,
        useSite, waitForRun} from './harness.mjs';

const site = useSite();

const languages = [
  {locale: 'ru-RU', english: false, caption: 'Время', question: 'Выберите\nсложность'},
  {locale: 'ru', english: false, caption: 'Время', question: 'Выберите\nсложность'},
  {locale: 'uk-UA', english: true, caption: 'Time', question: 'Choice\ndifficulty'},
  {locale: 'en-GB', english: true, caption: 'Time', question: 'Choice\ndifficulty'},
];

for (const l of languages) {
  test(`the first start in ${l.locale} shows ${l.english ? 'English' : 'Russian'} texts`,
       async () => {
    const context = await phone(site.browser, {locale: l.locale});
    const page = await openGame(context, site.url);
    const s = await state(page);
    assert.equal(s.english, l.english);
    assert.equal(s.labels.TimerTextText, l.caption);
    assert.equal(s.labels.PanNGText, l.question);
    if (!l.english) {
      assert.equal(s.labels.NGNormalText, 'Нормально');
      await tapButton(page, 'NGNormalBut');
      assert.equal((await state(page)).labels.DiffText, 'Сложность средняя 6 цветов');
      await frames(page);
      await screenshot(page, `device-language-${l.locale}`);
    }
    assert.equal(await fontLoaded(page), true, 'the game font has loaded');
    await context.close();
  });
}

test('the Escape key and the Back gesture each open the exit panel', async () => {
  const context = await phone(site.browser);
  const page = await openGame(context, site.url);
  await tapButton(page, 'NGNormalBut');

  await page.keyboard.press('Escape');
  await frames(page);
  let s = await state(page);
  assert.deepEqual(s.panels, ['ExitGamePanel']);
  assert.equal(s.locked, true);
  await tapButton(page, 'PECancelBut');
  assert.deepEqual((await state(page)).panels, []);

  // Back twice: the page stays, because each Back puts its history entry back.
  for (let i = 0; i < 2; ++i) {
    await page.goBack();
    await frames(page);
    s = await state(page);
    assert.deepEqual(s.panels, ['ExitGamePanel'], `Back ${i + 1}`);
    assert.equal(s.running, true);
    await tapButton(page, 'PECancelBut');
  }
  assert.equal(new URL(page.url()).origin, new URL(site.url).origin);
  assert.deepEqual(page.problems, []);
  await context.close();
});

test('a button runs when a press that began on it ends on it', async () => {
  const context = await phone(site.browser);
  const page = await openGame(context, site.url);
  const easy = await page.evaluate(() => window.ninefold.buttonPoint('NGEasyBut'));
  const box = await page.locator('canvas').boundingBox();
  const at = (p) => [box.x + p.x, box.y + p.y];

  // Slid off before the release: nothing.
  await page.mouse.move(...at(easy));
  await page.mouse.down();
  await page.mouse.move(...at({x: easy.x, y: easy.y + 200}), {steps: 4});
  await page.mouse.up();
  assert.deepEqual((await state(page)).panels, ['NewGamePanel']);

  // Pressed and released on it, with the mouse this time.
  await page.mouse.move(...at(easy));
  await page.mouse.down();
  await page.mouse.up();
  const s = await state(page);
  assert.deepEqual(s.panels, []);
  assert.equal(s.difficulty, 5);
  await context.close();
});

test('quitting shows the start screen, and a tap there starts the game again', async () => {
  const context = await phone(site.browser);
  const page = await openGame(context, site.url);
  await tapButton(page, 'NGNormalBut');
  await page.keyboard.press('Escape');
  await frames(page);
  await tapButton(page, 'PEOkBut');
  assert.equal((await state(page)).running, false);
  assert.equal(await page.isVisible('#start'), true);
  await screenshot(page, 'device-start-screen');

  await page.tap('#start');
  await waitForRun(page);
  const s = await state(page);
  assert.equal(await page.isVisible('#start'), false);
  assert.deepEqual(s.panels, ['NewGamePanel']);
  assert.equal(s.labels.GameTimer, '00:00:00');

  // The new run answers Back again; on the start screen Back leaves the page.
  await page.goBack();
  await frames(page);
  assert.deepEqual((await state(page)).panels, ['NewGamePanel', 'ExitGamePanel']);
  await tapButton(page, 'PEOkBut');
  await page.waitForFunction(() => history.state?.ninefold !== 'back');
  await page.goBack();
  assert.equal(page.url(), 'about:blank');
  assert.deepEqual(page.problems, []);
  await context.close();
});

test('the rate prompt after 500 points opens the store page', async () => {
  const context = await phone(site.browser);
  // The store page stays on this machine: any other host is answered here.
  await context.route((url) => url.hostname !== '127.0.0.1',
                      (route) => route.fulfill({contentType: 'text/html', body: 'store'}));
  const page = await openGame(context, site.url);
  await tapButton(page, 'NGNormalBut');
  // Both diagonals through the centre, one ball short: 17 balls, 510 points.
  await page.evaluate(() => window.ninefold.test.setBoard([
    '1.......1',
    '.1.....1.',
    '..1...1..',
    '...1.1...',
    '1........',
    '...1.1...',
    '..1...1..',
    '.1.....1.',
    '1.......1',
  ]));
  await tapCell(page, 4, 0);
  await tapCell(page, 4, 4);
  await untilArrived(page);
  let s = await state(page);
  assert.equal(s.score, 510);
  assert.deepEqual(s.panels, ['RatePanel']);
  await screenshot(page, 'device-rate');

  const opened = context.waitForEvent('page');
  await tapButton(page, 'RateOKBut');
  const store = await opened;
  await store.waitForLoadState();
  assert.equal(store.url(), 'https://ninefold.example/store');
  s = await state(page);
  assert.deepEqual(s.panels, []);
  assert.equal(await page.evaluate(() => JSON.parse(localStorage.getItem('ninefold.store')).Rate),
               'yes');
  await context.close();
});

test('sounds play through Web Audio after the first touch, and not while muted', async () => {
  const context = await phone(site.browser);
  const page = await openGame(context, site.url);
  assert.equal((await page.evaluate(() => window.ninefold.audio())).state, 'null');
  await tapButton(page, 'NGNormalBut');
  await page.evaluate(() => window.ninefold.test.setBoard([
    '1........', '.........', '.........', '.........', '.........',
    '.........', '.........', '.........', '.........']));
  await tapCell(page, 0, 0);
  const on = await page.evaluate(() => window.ninefold.audio());
  assert.notEqual(on.state, 'null');
  // SelAudio for the selection, ButtonAudio for the difficulty button.
  assert.equal(on.played[0], 1);
  assert.equal(on.played[3], 1);

  await tapButton(page, 'OptionBut');
  await tapButton(page, 'SoundBut');
  await tapButton(page, 'OptionCloseBut');
  await tapCell(page, 0, 0);
  const off = await page.evaluate(() => window.ninefold.audio());
  const s = await state(page);
  assert.equal(s.sounds.SelAudio.plays, 2, 'the game played it');
  assert.equal(off.played[0], 1, 'muted: nothing reached Web Audio');
  await context.close();
});

// The canvas fills the window; the camera keeps the width of a narrow one and, in the wide
// arrangement, the width of its content (1110 of its 720 high reference pixels).
const screens = [
  {viewport: {width: 390, height: 844}, css: 390, camera: 6.4 * 0.5625 / (390 / 844)},
  {viewport: {width: 1000, height: 700}, css: 1000, camera: 1110 / 200 / (1000 / 700)},
];

test('the canvas is sized in device pixels and the camera refits on resize', async () => {
  const context = await phone(site.browser);
  const page = await openGame(context, site.url);
  for (const {viewport, css, camera} of screens) {
    await page.setViewportSize(viewport);
    await frames(page);
    const canvas = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      return {width: c.width, height: c.height, css: c.getBoundingClientRect().width};
    });
    assert.equal(canvas.css, css, `${viewport.width}x${viewport.height}`);
    assert.equal(canvas.width, css * 3);
    assert.equal(canvas.height, viewport.height * 3);
    assert.ok(Math.abs((await state(page)).camera - camera) < 1e-3,
              `camera at ${viewport.width}x${viewport.height}`);
  }
  // Presses still land on the cells they are drawn at.
  await tapButton(page, 'NGNormalBut');
  await page.evaluate(() => window.ninefold.test.setBoard([
    '.........', '.........', '.........', '.........', '........1',
    '.........', '.........', '.........', '.........']));
  await tapCell(page, 4, 8);
  assert.deepEqual((await state(page)).selected, {x: 4, y: 8});
  await screenshot(page, 'device-wide-window');
  await context.close();
});
