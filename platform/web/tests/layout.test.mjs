// The page's layout on a phone held upright and lying and on a tablet either way: the
// arrangement for the shape, cells large enough to touch and the board across most of the
// screen, read from where the game says its cells are, with every text drawn large enough
// and inside the screen; turning the phone keeps the game as it was.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {frames, openGame, phone, rows, screenshot, state, tapButton, tapCell,
        useSite} from './harness.mjs';

const site = useSite();

// The board as the canvas shows it, in CSS pixels: its cells' pitch and its whole side.
async function board(page) {
  return page.evaluate(() => {
    const n = window.ninefold;
    const first = n.cellPoint(0, 0), next = n.cellPoint(0, 1), last = n.cellPoint(8, 8);
    const pitch = next.x - first.x;
    const box = document.getElementById('canvas').getBoundingClientRect();
    return {pitch, side: last.x - first.x + pitch, left: first.x - pitch / 2,
            top: first.y - pitch / 2, right: last.x + pitch / 2, bottom: last.y + pitch / 2,
            canvas: {width: box.width, height: box.height}};
  });
}

// Keeps every line of text drawn on the page's canvas: its size in CSS pixels (the canvas
// draws in CSS pixels, scaled to the device's) and where its glyphs lie (an init script: it
// stands alone).
function recordTexts() {
  window.textsDrawn = [];
  const fill = CanvasRenderingContext2D.prototype.fillText;
  CanvasRenderingContext2D.prototype.fillText = function(text, x, y, ...rest) {
    if (this.canvas.isConnected) {
      const m = this.measureText(text);
      const t = this.getTransform();
      const scale = t.a / window.devicePixelRatio;
      const cx = (t.a * x + t.e) / window.devicePixelRatio;
      const cy = (t.d * y + t.f) / window.devicePixelRatio;
      window.textsDrawn.push({text, size: parseFloat(this.font) * scale,
                              left: cx - m.actualBoundingBoxLeft * scale,
                              right: cx + m.actualBoundingBoxRight * scale,
                              top: cy - m.actualBoundingBoxAscent * scale,
                              bottom: cy + m.actualBoundingBoxDescent * scale});
    }
    return fill.call(this, text, x, y, ...rest);
  };
}

const phones = [
  {name: 'upright', viewport: {width: 390, height: 844}, wide: false},
  {name: 'lying', viewport: {width: 844, height: 390}, wide: true},
];

for (const p of phones) {
  test(`a phone ${p.name}: cells of 40 CSS pixels or more, the board 85 % of the shorter side`,
       async () => {
    const context = await phone(site.browser, {viewport: p.viewport});
    const page = await openGame(context, site.url);
    await tapButton(page, 'NGNormalBut');
    await frames(page);
    const s = await state(page);
    assert.equal(s.wide, p.wide);
    const b = await board(page);
    assert.deepEqual(b.canvas, p.viewport, 'the canvas fills the screen');
    assert.ok(b.pitch >= 40, `cells of ${b.pitch} CSS pixels`);
    const shorter = Math.min(p.viewport.width, p.viewport.height);
    assert.ok(b.side >= 0.85 * shorter, `a board of ${b.side} on ${shorter}`);
    assert.ok(b.left >= 0 && b.top >= 0 && b.right <= p.viewport.width &&
              b.bottom <= p.viewport.height, `the board inside the screen: ${JSON.stringify(b)}`);
    await screenshot(page, `layout-phone-${p.name}`);
    assert.deepEqual(page.problems, []);
    await context.close();
  });
}

// Tablets held upright and lying: the near-square shapes take the square arrangement, the
// taller and flatter ones those of phones. The new-game panel over the board, then the game.
const tablets = [
  {viewport: {width: 768, height: 1024}, arrangement: 'square'},
  {viewport: {width: 1024, height: 768}, arrangement: 'square'},
  {viewport: {width: 820, height: 1180}, arrangement: 'tall'},
  {viewport: {width: 1180, height: 820}, arrangement: 'wide'},
];

for (const locale of ['en-US', 'ru-RU']) {
  for (const t of tablets) {
    const {width, height} = t.viewport;
    test(`a tablet of ${width}x${height} in ${locale}: the board 85 % of the shorter side, ` +
         'texts of 12 CSS pixels or more, all of it inside the screen', async () => {
      const context = await phone(site.browser, {viewport: t.viewport, deviceScaleFactor: 2,
                                                 locale});
      await context.addInitScript(recordTexts);
      const page = await openGame(context, site.url);
      await frames(page);
      await tapButton(page, 'NGNormalBut');
      await frames(page);
      const s = await state(page);
      assert.equal(s.arrangement, t.arrangement);
      const b = await board(page);
      assert.deepEqual(b.canvas, t.viewport, 'the canvas fills the screen');
      const shorter = Math.min(width, height);
      assert.ok(b.side >= 0.85 * shorter, `a board of ${b.side} on ${shorter}`);
      assert.ok(b.left >= 0 && b.top >= 0 && b.right <= width && b.bottom <= height,
                `the board inside the screen: ${JSON.stringify(b)}`);
      // The main buttons beside the board or under it, inside the screen.
      for (const name of ['NewGameBut', 'UndoBut', 'SaveGameBut', 'HiScoreBut', 'OptionBut']) {
        const p = await page.evaluate((n) => window.ninefold.buttonPoint(n), name);
        assert.ok(p.x > 0 && p.y > 0 && p.x < width && p.y < height, `${name} at ${p.x},${p.y}`);
        assert.ok(p.x < b.left || p.x > b.right || p.y < b.top || p.y > b.bottom,
                  `${name} on the board`);
      }
      const texts = await page.evaluate(() => window.textsDrawn);
      assert.ok(texts.some((x) => x.text === (locale === 'en-US' ? 'Normal' : 'Нормально')),
                'the new-game panel drawn');
      for (const x of texts) {
        assert.ok(x.size >= 12, `"${x.text}" at ${x.size} CSS pixels`);
        assert.ok(x.left >= 0 && x.top >= 0 && x.right <= width && x.bottom <= height,
                  `"${x.text}" cut by the screen: ${JSON.stringify(x)}`);
      }
      await screenshot(page, `layout-tablet-${width}x${height}-${locale}`);
      assert.deepEqual(page.problems, []);
      await context.close();
    });
  }
}

test('turning the phone over and back keeps the game, and taps land where cells are drawn',
     async () => {
  const context = await phone(site.browser);
  const page = await openGame(context, site.url);
  await tapButton(page, 'NGNormalBut');
  await page.evaluate(() => window.ninefold.test.setBoard([
    '1........', '.........', '.........', '.........', '....2....',
    '.........', '.........', '.........', '........3']));
  await tapCell(page, 4, 4);
  const before = await state(page);
  assert.deepEqual(before.selected, {x: 4, y: 4});
  for (const viewport of [{width: 844, height: 390}, {width: 390, height: 844}]) {
    await page.setViewportSize(viewport);
    await frames(page);
    const s = await state(page);
    assert.equal(s.wide, viewport.width > viewport.height);
    assert.deepEqual(rows(s), rows(before));
    assert.deepEqual(s.selected, before.selected);
    assert.equal(s.score, before.score);
    // Every label as it was, but the clock, which goes on.
    assert.deepEqual({...s.labels, GameTimer: ''}, {...before.labels, GameTimer: ''});
    assert.deepEqual(s.panels, []);
  }
  // Lying again, the selected ball goes to the cell tapped where it is now drawn.
  await page.setViewportSize({width: 844, height: 390});
  await frames(page);
  await tapCell(page, 4, 5);
  await page.waitForFunction(() => !window.ninefold.state().moving);
  const moved = await state(page);
  // The cell left is free, unless the turn announced a coming ball on it.
  const left = moved.board[4][4];
  assert.ok(left === 0 || moved.coming.some((t) => t.x === 4 && t.y === 4 && t.c === left),
            `left ${left}`);
  assert.equal(moved.board[4][5], 2);
  await screenshot(page, 'layout-phone-turned');
  assert.deepEqual(page.problems, []);
  await context.close();
});
