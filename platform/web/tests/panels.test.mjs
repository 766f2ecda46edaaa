// A shown panel holds the pointer: a tap reaches only the buttons of the panel shown last,
// and its shade covers the whole page, which the canvas fills in either arrangement.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {frames, openGame, phone, screenshot, state, tapButton, tapCell, useSite}
    from './harness.mjs';

const site = useSite();

// The colour of one pixel of the page as shown, read back from a screenshot.
async function pixel(page, x, y) {
  const png = (await page.screenshot({clip: {x, y, width: 1, height: 1}})).toString('base64');
  return page.evaluate(async (data) => {
    const img = new Image();
    img.src = `data:image/png;base64,${data}`;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = c.height = 1;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    return [...g.getImageData(0, 0, 1, 1).data.slice(0, 3)];
  }, png);
}

function near(a, b) {
  return a.every((v, i) => Math.abs(v - b[i]) <= 2);
}

test('a tap on the board under the options does nothing, though the lock is off', async () => {
  const context = await phone(site.browser);
  const page = await openGame(context, site.url);
  await tapButton(page, 'NGEasyBut');
  assert.ok(await page.evaluate((b) => window.ninefold.test.setBoard(b), [
    '1........',
    '.........',
    '.........',
    '.........',
    '....2....',
    '.........',
    '.........',
    '.........',
    '.........',
  ]));
  // The exit question over the options, then its Cancel: the lock is one flag and goes,
  // the options stay.
  await tapButton(page, 'OptionBut');
  await page.keyboard.press('Escape');
  await frames(page);
  await screenshot(page, 'panels-exit-over-options');
  await tapButton(page, 'PECancelBut');
  let s = await state(page);
  assert.deepEqual(s.panels, ['OptionsPanel']);
  assert.equal(s.locked, false);
  await screenshot(page, 'panels-phone');

  // A ball under the panel, and one beside it under the shade.
  await tapCell(page, 4, 4);
  await tapCell(page, 0, 0);
  await tapCell(page, 0, 1);
  s = await state(page);
  assert.equal(s.selected, null);
  assert.equal(s.board[0][0], 1);
  assert.equal(s.sounds.SelAudio.plays, 0);
  // Nor does a main button under the shade answer.
  await tapButton(page, 'HiScoreBut');
  assert.deepEqual((await state(page)).panels, ['OptionsPanel']);

  await tapButton(page, 'OptionCloseBut');
  await tapCell(page, 4, 4);
  s = await state(page);
  assert.deepEqual(s.selected, {x: 4, y: 4});
  assert.equal(s.sounds.SelAudio.plays, 1);
  assert.deepEqual(page.problems, []);
  await context.close();
});

test('the shade of a shown panel covers the page out to its edges', async () => {
  const context = await site.browser.newContext({viewport: {width: 1280, height: 720}});
  const page = await openGame(context, site.url);
  assert.deepEqual((await state(page)).panels, ['NewGamePanel']);
  await frames(page);
  await screenshot(page, 'panels-wide');
  const box = await page.locator('canvas').boundingBox();
  assert.deepEqual(box, {x: 0, y: 0, width: 1280, height: 720}, 'the canvas fills the page');
  // The wide arrangement at its own size: the margin beside its content, and the plain
  // background between the board and the column beside it, below the panel.
  const beside = () => pixel(page, 20, 360);
  const inside = () => pixel(page, 814, 690);
  const shaded = await beside();
  assert.ok(near(shaded, await inside()), `${shaded} beside, ${await inside()} inside`);

  const easy = await page.evaluate(() => window.ninefold.buttonPoint('NGEasyBut'));
  await page.click('canvas', {position: easy});
  await frames(page);
  assert.deepEqual((await state(page)).panels, []);
  const clear = await beside();
  assert.ok(near(clear, [0x22, 0x2b, 0x35]), `${clear} beside with no panel`);
  assert.ok(near(clear, await inside()), `${clear} beside, ${await inside()} inside`);
  assert.ok(!near(clear, shaded), `${shaded} is no shade`);
  assert.deepEqual(page.problems, []);
  await context.close();
});

test('a mouse over a button lights it, and it goes back when the mouse leaves', async () => {
  const context = await site.browser.newContext({viewport: {width: 1280, height: 720}});
  const page = await openGame(context, site.url);
  await frames(page);
  const p = await page.evaluate(() => window.ninefold.buttonPoint('NGEasyBut'));
  const clip = {x: p.x - 20, y: p.y - 10, width: 40, height: 20};
  const idle = await page.screenshot({clip});
  await page.mouse.move(p.x, p.y);
  await frames(page);
  const hover = await page.screenshot({clip});
  assert.notDeepEqual(hover, idle, 'the button under the mouse looks different');
  await page.mouse.move(2, 2);
  await frames(page);
  assert.deepEqual(await page.screenshot({clip}), idle, 'away from it, it looks as before');
  assert.deepEqual(page.problems, []);
  await context.close();
});
