// Playing on a phone: choose a difficulty, select and move a ball, complete a row.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {balls, frames, oneStep, openGame, phone, rows, screenshot, state, tapButton, tapCell,
        untilArrived, useSite} from './harness.mjs';

const site = useSite();

test('a new game: the difficulty panel, then three balls and three coming balls', async () => {
  const context = await phone(site.browser);
  const page = await openGame(context, site.url);
  let s = await state(page);
  assert.deepEqual(s.panels, ['NewGamePanel']);
  assert.equal(s.buttons.NewGameBut, false);
  await screenshot(page, 'play-start');

  await tapButton(page, 'NGHardBut');
  s = await state(page);
  assert.deepEqual(s.panels, []);
  assert.equal(s.difficulty, 9);
  assert.equal(s.labels.DiffText, 'Difficulty Hard 8 Colors');
  assert.equal(balls(s), 3);
  assert.equal(s.coming.filter((t) => t.c >= 11).length, 3);
  assert.equal(s.buttons.NewGameBut, true);
  assert.deepEqual(page.problems, []);
  await context.close();
});

test('tapping a ball and a free cell next to it moves the ball and brings the coming balls',
     async () => {
  const context = await phone(site.browser);
  const page = await openGame(context, site.url);
  await tapButton(page, 'NGNormalBut');
  const before = await state(page);

  const step = oneStep(before);
  assert.ok(step, `no ball with a free neighbour on\n${rows(before).join('\n')}`);
  const {from, to} = step;
  const colour = before.board[from[0]][from[1]];

  await tapCell(page, ...from);
  let s = await state(page);
  assert.deepEqual(s.selected, {x: from[0], y: from[1]});
  assert.equal(s.shown[from[0]][from[1]], `sp${colour}s`);
  await screenshot(page, 'play-selected');

  await tapCell(page, ...to);
  await untilArrived(page);
  s = await state(page);
  // The cell left is free, unless the turn announced a coming ball on it.
  const left = s.board[from[0]][from[1]];
  assert.ok(left === 0 || s.coming.some((t) => t.x === from[0] && t.y === from[1] && t.c === left),
            `left ${left}`);
  assert.equal(s.board[to[0]][to[1]], colour);
  assert.equal(s.shown[to[0]][to[1]], `sp${colour}`);
  assert.equal(s.selected, null);
  // Nothing was removed, so a turn ran: the coming balls are balls, three more are coming.
  for (const t of before.coming) assert.equal(s.board[t.x][t.y], t.c - 10);
  assert.equal(balls(s), 6);
  assert.equal(s.coming.filter((t) => t.c >= 11 && s.board[t.x][t.y] === t.c).length, 3);
  assert.equal(s.sounds.SelAudio.plays, 1);
  assert.equal(s.sounds.PathAudio.plays, 1);
  await screenshot(page, 'play-moved');
  assert.deepEqual(page.problems, []);
  await context.close();
});

test('moving the fifth ball into a row removes it, scores and bursts', async () => {
  const context = await phone(site.browser);
  const page = await openGame(context, site.url);
  await tapButton(page, 'NGNormalBut');
  assert.ok(await page.evaluate((b) => window.ninefold.test.setBoard(b), [
    '.........',
    '.........',
    '1111.....',
    '.........',
    '.........',
    '....1....',
    '.........',
    '.......a.',
    '.........',
  ]));
  await frames(page);
  await screenshot(page, 'play-row-before');

  await tapCell(page, 5, 4);
  await tapCell(page, 2, 4);
  await untilArrived(page);
  const s = await state(page);
  assert.deepEqual(rows(s), [
    '.........',
    '.........',
    '.........',
    '.........',
    '.........',
    '.........',
    '.........',
    '.......a.',
    '.........',
  ]);
  assert.equal(s.score, 50);
  assert.equal(s.labels.ScoreText, '0000050');
  assert.equal(s.sounds.DestroyAudio.plays, 1);
  assert.ok(s.effects >= 1, 'the removed balls burst');
  await screenshot(page, 'play-row-removed');
  assert.deepEqual(page.problems, []);
  await context.close();
});
