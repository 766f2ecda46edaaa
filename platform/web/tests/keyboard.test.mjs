// Play by a hardware keyboard, through Playwright's keyboard: the same cursor, focus and
// shortcuts as the desktop and the scenarios, decided by the shared run base.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {frames, openGame, phone, screenshot, state, tapCell, untilArrived, useSite}
    from './harness.mjs';

const site = useSite();

function keys(page) {
  return page.evaluate(() => window.ninefold.keys());
}

async function press(page, ...names) {
  for (const name of names) await page.keyboard.press(name);
}

test('the keyboard moves the focus and the cursor, makes a move and takes the shortcuts',
     async () => {
  const context = await site.browser.newContext({viewport: {width: 1280, height: 720}});
  const page = await openGame(context, site.url);

  // The new-game panel: the focus on Easy; an arrow moves it, Enter presses Normal.
  assert.deepEqual((await state(page)).panels, ['NewGamePanel']);
  assert.deepEqual(await keys(page), {cursor: null, focus: 'NewGameEasy'});
  await press(page, 'ArrowDown');
  assert.deepEqual(await keys(page), {cursor: null, focus: 'NewGameNormal'});
  await press(page, 'Enter');
  let s = await state(page);
  assert.deepEqual(s.panels, []);
  assert.equal(s.difficulty, 7);
  assert.equal(s.sounds.ButtonAudio.plays, 1);
  assert.equal((await keys(page)).focus, null);

  // A ball at (4, 4): the first arrow shows the cursor there, Space selects the ball, three
  // Rights and Enter move it to (4, 7); Ctrl+Z takes the move back.
  assert.ok(await page.evaluate((b) => window.ninefold.test.setBoard(b), [
    '.........', '.........', '.........', '.........', '....2....',
    '.........', '.........', '.........', 'abc......',
  ]));
  await press(page, 'ArrowLeft');
  assert.deepEqual((await keys(page)).cursor, [4, 4]);
  await press(page, 'Space');
  assert.deepEqual((await state(page)).selected, {x: 4, y: 4});
  await press(page, 'ArrowRight', 'ArrowRight', 'ArrowRight');
  assert.deepEqual((await keys(page)).cursor, [4, 7]);
  await frames(page);
  await screenshot(page, 'keyboard-cursor');
  await press(page, 'Enter');
  await untilArrived(page);
  s = await state(page);
  assert.equal(s.board[4][7], 2);
  assert.equal(s.board[8][0], 1);
  await press(page, 'Control+z');
  s = await state(page);
  assert.equal(s.board[4][4], 2);
  assert.equal(s.board[4][7], 0);

  // The arrows stop at the edges.
  await press(page, ...Array(9).fill('ArrowUp'), ...Array(9).fill('ArrowRight'));
  assert.deepEqual((await keys(page)).cursor, [0, 8]);

  // O opens the options, their focus on sound; Shift+Tab goes round to close. The panel
  // leaves the cursor shown.
  await press(page, 'o');
  assert.deepEqual(await keys(page), {cursor: [0, 8], focus: 'SoundButClick'});
  await press(page, 'Shift+Tab');
  assert.equal((await keys(page)).focus, 'OptionClose');
  await frames(page);
  await screenshot(page, 'keyboard-focus');

  // Escape's release asks; the exit question starts on cancel, and once it is answered the
  // focus goes to the first button of the options.
  await press(page, 'Escape');
  await frames(page);
  assert.deepEqual((await state(page)).panels, ['OptionsPanel', 'ExitGamePanel']);
  assert.equal((await keys(page)).focus, 'ExitGameCancel');
  await press(page, 'Tab', 'Tab', 'Space');
  assert.deepEqual((await state(page)).panels, ['OptionsPanel']);
  assert.equal((await keys(page)).focus, 'SoundButClick');

  // Under a panel the letters do nothing; Up wraps to close, and Enter presses it.
  await press(page, 'b');
  assert.deepEqual((await state(page)).panels, ['OptionsPanel']);
  await press(page, 'ArrowUp', 'Enter');
  s = await state(page);
  assert.deepEqual(s.panels, []);
  assert.equal(s.sounds.ButtonAudio.plays, 5);

  // Tab with no panel is the page's own; a key that meant something is kept from it.
  const kept = await page.evaluate(() => {
    const seen = {};
    const spy = (e) => { seen[e.key] = e.defaultPrevented; };
    window.addEventListener('keydown', spy);
    for (const key of ['Tab', 'ArrowDown', 'q']) {
      document.body.dispatchEvent(new KeyboardEvent('keydown', {key, bubbles: true,
                                                                cancelable: true}));
    }
    window.removeEventListener('keydown', spy);
    return seen;
  });
  assert.deepEqual(kept, {Tab: false, ArrowDown: true, q: false});

  // A pointer's press hides the cursor.
  await page.click('canvas', {position: {x: 5, y: 5}});
  assert.equal((await keys(page)).cursor, null);
  assert.deepEqual(page.problems, []);
  await context.close();
});

test('on a phone with a keyboard: a touch hides the cursor, the next arrow shows it again',
     async () => {
  const context = await phone(site.browser, {locale: 'ru-RU'});
  const page = await openGame(context, site.url);
  await press(page, 'ArrowDown', 'ArrowDown', 'Enter');
  assert.equal((await state(page)).difficulty, 9);
  await press(page, 'ArrowUp', 'ArrowUp');
  assert.deepEqual((await keys(page)).cursor, [3, 4]);
  await tapCell(page, 0, 0);
  assert.equal((await keys(page)).cursor, null);
  await press(page, 'ArrowLeft');
  assert.deepEqual((await keys(page)).cursor, [3, 4]);
  // On a layout without Latin letters a shortcut goes by the key's place: the key of S
  // types a Cyrillic letter there.
  await page.evaluate(() => document.body.dispatchEvent(
      new KeyboardEvent('keydown', {key: 'ы', code: 'KeyS', bubbles: true})));
  assert.deepEqual((await state(page)).panels, ['LoadSavePanel']);
  assert.equal((await keys(page)).focus, 'LoadMenu');
  assert.deepEqual(page.problems, []);
  await context.close();
});
