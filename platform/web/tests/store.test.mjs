// The stored preferences in localStorage: the automatic save resumed after a reload, the
// settings remembered, and a browser that refuses storage or holds a damaged record.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {balls, oneStep, openGame, phone, refusals, screenshot, state, tapButton, tapCell,
        untilArrived, useSite, waitForRun} from './harness.mjs';

const KEY = 'ninefold.store';

const site = useSite();

function record(page) {
  return page.evaluate((k) => JSON.parse(localStorage.getItem(k)), KEY);
}

function warnings(page) {
  const seen = [];
  page.on('console', (m) => {
    if (m.type() === 'warning') seen.push(m.text());
  });
  return seen;
}

// One move of the first ball to a free neighbour, so that a turn runs and saves the game.
async function moveOnce(page) {
  const step = oneStep(await state(page));
  if (!step) throw new Error('no ball can move');
  await tapCell(page, ...step.from);
  await tapCell(page, ...step.to);
  await untilArrived(page);
}

test('a reload resumes the automatic save of the last turn', async () => {
  const context = await phone(site.browser);
  const page = await openGame(context, site.url);
  await tapButton(page, 'NGEasyBut');
  // A save whose play time reads 0 counts as an empty slot: let the clock pass a second.
  await page.waitForFunction(() => window.ninefold.state().labels.GameTimer !== '00:00:00');
  await moveOnce(page);
  const played = await state(page);

  const stored = await record(page);
  assert.equal(stored.AutoSave, 1);
  assert.equal(stored.Diff4, 5);
  for (let x = 0; x < 9; ++x) {
    for (let y = 0; y < 9; ++y) assert.equal(stored[`GA4${x}${y}`], played.board[x][y]);
  }

  await page.reload();
  await waitForRun(page);
  const resumed = await state(page);
  assert.deepEqual(resumed.board, played.board);
  assert.deepEqual(resumed.coming, played.coming);
  assert.deepEqual(resumed.panels, []);
  assert.equal(resumed.playing, true);
  assert.equal(resumed.labels.DiffText, 'Difficulty Easy 4 Colors');
  await screenshot(page, 'store-resumed');
  assert.deepEqual(page.problems, []);
  await context.close();
});

test('the sound switch is remembered across a reload', async () => {
  const context = await phone(site.browser);
  const page = await openGame(context, site.url);
  await tapButton(page, 'NGNormalBut');
  await tapButton(page, 'OptionBut');
  await tapButton(page, 'SoundBut');
  assert.equal((await record(page)).Sound, 'off');
  await page.reload();
  await waitForRun(page);
  const s = await state(page);
  assert.equal(s.labels.SoundLabel, 'Sound on');
  for (const name of Object.keys(s.sounds)) assert.equal(s.sounds[name].muted, true, name);
  await context.close();
});

test('a damaged record is set aside and the game starts from the defaults', async () => {
  const context = await phone(site.browser);
  const page = await openGame(context, site.url);
  await page.evaluate((k) => localStorage.setItem(k, '{"AutoSave": 1, "GA400": '), KEY);
  const seen = warnings(page);
  await page.reload();
  await waitForRun(page);
  const s = await state(page);
  assert.deepEqual(s.panels, ['NewGamePanel']);
  assert.equal(s.playing, false);
  assert.equal(await page.evaluate(() => localStorage.getItem('ninefold.store.damaged-1')),
               '{"AutoSave": 1, "GA400": ');
  // Start-up wrote its first-start keys over it, as a whole record.
  assert.equal((await record(page)).First, 0);
  assert.equal(seen.filter((w) => w.includes('damaged')).length, 1);
  await context.close();
});

// Each damaged record is kept under its own number, exactly as the page held it: a lone
// surrogate, which UTF-8 cannot carry, stays with the character after it.
test('every damaged record is kept aside unaltered, each under its own key', async () => {
  const context = await phone(site.browser);
  const page = await openGame(context, site.url);
  const damaged = ['{"Name": "\uD800x", ', '{"Name": "\uDC00y\u00e9', 'not a record'];
  for (const text of damaged) {
    await page.evaluate(([k, t]) => localStorage.setItem(k, t), [KEY, text]);
    await page.reload();
    await waitForRun(page);
  }
  const kept = await page.evaluate(() => [1, 2, 3, 4].map(
      (n) => localStorage.getItem(`ninefold.store.damaged-${n}`)));
  assert.deepEqual(kept, [...damaged, null]);
  assert.deepEqual(page.problems, []);
  await context.close();
});

// A value of a kind the game does not store reads as unset; the other keys stay in play,
// the record as it was is kept aside, and the next write leaves the odd value out.
test('a record with a value of another kind keeps its good keys', async () => {
  const context = await phone(site.browser);
  const page = await openGame(context, site.url);
  const text = '{"Sound": "off", "First": 0, "Diff4": 1.5, "Lang": null}';
  await page.evaluate(([k, t]) => localStorage.setItem(k, t), [KEY, text]);
  const seen = warnings(page);
  await page.reload();
  await waitForRun(page);
  const s = await state(page);
  for (const name of Object.keys(s.sounds)) assert.equal(s.sounds[name].muted, true, name);
  assert.equal(await page.evaluate(() => localStorage.getItem('ninefold.store.damaged-1')), text);
  assert.equal(seen.filter((w) => w.includes('read as unset')).length, 1, seen.join('\n'));
  await tapButton(page, 'NGNormalBut');
  await moveOnce(page);
  const stored = await record(page);
  assert.equal(stored.Sound, 'off');
  assert.ok(Object.values(stored).every((v) => typeof v === 'string' || Number.isInteger(v)));
  assert.equal(stored.Diff4, 7);
  await context.close();
});

// A damaged record too large to copy within the quota is never written over: the game
// plays on, stores nothing in this run, and says so once.
test('a damaged record that cannot be kept aside is left as it is', async () => {
  const context = await phone(site.browser);
  const page = await openGame(context, site.url);
  const size = await page.evaluate((k) => {
    // The largest record the quota takes, found by halving; the damaged one is most of it.
    let lo = 1024, hi = 64 << 20;
    while (hi - lo > 1024) {
      const mid = Math.floor((lo + hi) / 2);
      try {
        localStorage.setItem(k, 'x'.repeat(mid));
        lo = mid;
      } catch {
        hi = mid;
      }
    }
    localStorage.clear();
    const n = Math.floor(lo * 0.6);
    localStorage.setItem(k, '{"Score": ' + 'x'.repeat(n));
    return n;
  }, KEY);
  const seen = warnings(page);
  await page.reload();
  await waitForRun(page);
  await tapButton(page, 'NGNormalBut');
  await moveOnce(page);
  await moveOnce(page);
  const s = await state(page);
  assert.equal(s.playing, true);
  const left = await page.evaluate((k) => {
    const t = localStorage.getItem(k);
    return {length: t.length, head: t.slice(0, 10), keys: Object.keys(localStorage)};
  }, KEY);
  assert.deepEqual(left, {length: size + 10, head: '{"Score": ', keys: [KEY]});
  const said = seen.filter((w) => w.includes('Ninefold'));
  assert.equal(said.length, 1, seen.join('\n'));
  assert.match(said[0], /cannot be kept aside \(QuotaExceededError\)/);
  assert.deepEqual(page.problems, []);
  await context.close();
});

for (const r of refusals) {
  test(`a browser that refuses storage (${r.name}) still plays, and says so once`, async () => {
    const context = await phone(site.browser);
    await context.addInitScript(r.refuse);
    const page = await context.newPage();
    const seen = warnings(page);
    await openGame(context, site.url, {page});
    await tapButton(page, 'NGNormalBut');
    await moveOnce(page);
    await moveOnce(page);
    const s = await state(page);
    assert.equal(s.playing, true);
    assert.equal(balls(s), 9);
    const said = seen.filter((w) => w.includes('does not keep'));
    assert.equal(said.length, 1, seen.join('\n'));
    assert.match(said[0], new RegExp(r.name));
    assert.deepEqual(page.problems, []);
    await context.close();
  });
}
