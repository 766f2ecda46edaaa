// No text smaller than 12 CSS pixels at any screen: a screen smaller than the game's smallest
// for its shape (the desktop window's: 320 x 480 upright, 480 x 320 lying, and the near-square
// arrangement's own) keeps the canvas at that size and scrolls the page, instead of shrinking
// the game. Every text the canvas draws over the visit is measured, through the new-game
// panel, the main screen and the save slots holding a game of the longest difficulty name.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {frames, openGame, phone, screenshot, state, useSite} from './harness.mjs';

const site = useSite();

// Keeps the smallest size any text is drawn at on the game's canvas, in CSS pixels: the
// font's size times the transform's scale over the device pixel ratio (the canvas draws in
// CSS pixels, scaled to the device's); an init script, so it stands alone.
function watchTextSizes() {
  window.smallestText = null;
  const fillText = CanvasRenderingContext2D.prototype.fillText;
  CanvasRenderingContext2D.prototype.fillText = function(text, ...rest) {
    if (this.canvas.id === 'canvas') {
      const size = Math.round(parseFloat(this.font) * this.getTransform().a /
                              window.devicePixelRatio * 1e6) / 1e6;
      if (window.smallestText === null || size < window.smallestText.size) {
        window.smallestText = {size, text};
      }
    }
    return fillText.call(this, text, ...rest);
  };
}

async function press(page, ...names) {
  for (const name of names) await page.keyboard.press(name);
}

async function focus(page) {
  return (await page.evaluate(() => window.ninefold.keys())).focus;
}

const screens = [
  // Below the smallest either way, and a phone well above it.
  {name: 'small-upright', viewport: {width: 280, height: 400}, canvas: {width: 320, height: 480},
   arrangement: 'tall'},
  {name: 'small-lying', viewport: {width: 400, height: 280}, canvas: {width: 480, height: 320},
   arrangement: 'wide'},
  // Near square: the arrangement for it has a smallest screen of its own.
  {name: 'small-square', viewport: {width: 300, height: 300}, canvas: {width: 354, height: 357},
   arrangement: 'square'},
  {name: 'square', viewport: {width: 400, height: 400}, canvas: {width: 400, height: 400},
   arrangement: 'square'},
  {name: 'phone', viewport: {width: 390, height: 844}, canvas: {width: 390, height: 844},
   arrangement: 'tall'},
];

for (const screen of screens) {
  for (const locale of ['en-US', 'ru-RU']) {
    test(`${screen.name} ${screen.viewport.width}x${screen.viewport.height}, ${locale}: ` +
         'no text under 12 CSS pixels', async () => {
      const context = await phone(site.browser, {viewport: screen.viewport, locale});
      await context.addInitScript(watchTextSizes);
      const page = await openGame(context, site.url);
      await frames(page);
      const box = await page.evaluate(() => {
        const r = document.getElementById('canvas').getBoundingClientRect();
        const d = document.documentElement;
        return {width: r.width, height: r.height, scrolls: d.scrollWidth > innerWidth ||
                                                            d.scrollHeight > innerHeight};
      });
      assert.deepEqual({width: box.width, height: box.height}, screen.canvas);
      assert.equal(box.scrolls, screen.canvas.width > screen.viewport.width ||
                                    screen.canvas.height > screen.viewport.height,
                   'the page scrolls when the canvas is larger than the screen');
      assert.equal((await state(page)).arrangement, screen.arrangement);

      // A Normal game, saved in the second slot; the save slots shown again with it.
      assert.equal(await focus(page), 'NewGameEasy');
      await press(page, 'ArrowDown', 'Enter');
      await press(page, 's', 'ArrowRight');
      assert.equal(await focus(page), 'SaveMenu');
      await press(page, 'Enter', 'ArrowDown');
      assert.equal(await focus(page), 'Save2');
      await press(page, 'Enter', 's', 'ArrowRight', 'Enter');
      await frames(page);
      const s = await state(page);
      assert.deepEqual(s.panels, ['SavePanel']);
      assert.equal(s.labels.B2TextDiff, locale === 'en-US' ? 'Normal' : 'Нормально');
      await screenshot(page, `text-size-${screen.name}-${locale}`);

      const smallest = await page.evaluate(() => window.smallestText);
      assert.ok(smallest !== null, 'texts were drawn');
      assert.ok(smallest.size >= 12, `"${smallest.text}" at ${smallest.size} CSS pixels`);
      assert.deepEqual(page.problems, []);
      await context.close();
    });
  }
}
