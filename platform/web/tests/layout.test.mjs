// The page's layout on a phone held upright and lying: the arrangement for the shape, cells
// large enough to touch and the board across most of the screen, read from where the game
// says its cells are; turning the phone keeps the game as it was.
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
