// A calm page: out of sight the game's clock stands still, nothing runs and nothing is drawn;
// a frame that would show the picture already on the canvas makes no canvas call; at rest the
// game steps on a timer rather than on every animation frame, and a moving picture is drawn
// on animation frames. Playwright keeps a page 'visible' and its animation frames running
// whatever is done to it, so the page is told it went out of sight the way the browser tells
// it: the events, with the visibility they report. The animation frames that go on meanwhile
// must then do nothing.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {countCallbacks, countCanvasCalls, frames, openGame, phone, state, tapButton, tapCell,
        useSite} from './harness.mjs';

const site = useSite();

const calls = (page) => page.evaluate(() => window.canvasCalls);
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// The play clock, hh:mm:ss, in seconds.
async function clock(page) {
  const [h, m, s] = (await state(page)).labels.GameTimer.split(':').map(Number);
  return h * 3600 + m * 60 + s;
}

// The page says it is out of sight as a browser says it, and back in sight.
function reportVisibility(page, visibility, event, target) {
  return page.evaluate(([v, e, t]) => {
    Object.defineProperty(document, 'visibilityState', {value: v, configurable: true});
    Object.defineProperty(document, 'hidden', {value: v === 'hidden', configurable: true});
    (t === 'window' ? window : document).dispatchEvent(new Event(e));
  }, [visibility, event, target]);
}

const callbacks = (page) => page.evaluate(() => structuredClone(window.callbacks));

async function newGame(context) {
  await context.addInitScript(countCanvasCalls);
  await context.addInitScript(countCallbacks);
  const page = await openGame(context, site.url);
  await tapButton(page, 'NGEasyBut');
  return page;
}

// Each way a page goes out of sight, and comes back. A page put away or frozen is told so
// with its visibility left 'visible', so that each event is seen to stop the game on its own.
// (The protocol's Page.setWebLifecycleState does not freeze a page that is in sight.)
const ways = {
  'a hidden tab': {
    away: (page) => reportVisibility(page, 'hidden', 'visibilitychange', 'document'),
    back: (page) => reportVisibility(page, 'visible', 'visibilitychange', 'document'),
  },
  'a page put away': {
    away: (page) => reportVisibility(page, 'visible', 'pagehide', 'window'),
    back: (page) => reportVisibility(page, 'visible', 'pageshow', 'window'),
  },
  'a frozen page': {
    away: (page) => reportVisibility(page, 'visible', 'freeze', 'document'),
    back: (page) => reportVisibility(page, 'visible', 'resume', 'document'),
  },
};

for (const [name, way] of Object.entries(ways)) {
  test(`out of sight the clock stands still and nothing is drawn: ${name}`, async () => {
    const context = await phone(site.browser);
    const page = await newGame(context);
    await sleep(1200);
    const before = await clock(page);
    await way.away(page);
    // Counted once the page knows: a clock change drawn just before it is not out of sight.
    const [drawn, steps, ran] = [await calls(page), (await state(page)).steps,
                                 await callbacks(page)];
    await sleep(3500);
    assert.equal(await calls(page), drawn, 'canvas calls out of sight');
    assert.equal((await state(page)).steps, steps, 'frame steps out of sight');
    assert.equal((await callbacks(page)).frame.runs, ran.frame.runs,
                 'animation frames asked for out of sight');
    await way.back(page);
    await frames(page, 3);
    const after = await clock(page);
    assert.ok(after - before <= 1, `the clock went from ${before} to ${after} s`);
    await sleep(2100);
    assert.ok(await clock(page) >= after + 2, 'the clock goes on once back');
    assert.deepEqual(page.problems, []);
    await context.close();
  });
}

test('in sight the clock runs and its frames are drawn', async () => {
  const context = await phone(site.browser);
  const page = await newGame(context);
  await sleep(500);
  const before = await clock(page);
  const drawn = await calls(page);
  await sleep(3500);
  assert.ok(await clock(page) >= before + 3);
  assert.ok(await calls(page) > drawn, 'the clock\'s changes drew nothing');
  await context.close();
});

// Counts the canvas calls over frames that fall between two of the clock's changes.
async function idleCalls(page) {
  const shown = (await state(page)).labels.GameTimer;
  await page.waitForFunction((t) => window.ninefold.state().labels.GameTimer !== t, shown);
  await frames(page, 2);
  const from = await calls(page);
  await frames(page, 20);
  return (await calls(page)) - from;
}

test('an idle page makes no canvas call: the new-game panel and a still board', async () => {
  const context = await phone(site.browser);
  await context.addInitScript(countCanvasCalls);
  const page = await openGame(context, site.url);
  await frames(page, 5);
  let from = await calls(page);
  await frames(page, 20);
  assert.equal(await calls(page) - from, 0, 'canvas calls on the new-game panel');

  await tapButton(page, 'NGEasyBut');
  assert.equal(await idleCalls(page), 0, 'canvas calls on a still board');

  // A change is drawn at once: a ball selected.
  const s = await state(page);
  const x = s.board.findIndex((row) => row.some((c) => c >= 1 && c <= 8));
  const y = s.board[x].findIndex((c) => c >= 1 && c <= 8);
  from = await calls(page);
  await tapCell(page, x, y);
  await frames(page, 2);
  assert.deepEqual((await state(page)).selected, {x, y});
  assert.ok(await calls(page) > from, 'the selection drew nothing');
  assert.deepEqual(page.problems, []);
  await context.close();
});

// The board of a long move: one ball in a corner, to go to the other.
const kLoneBall = ['1........', '.........', '.........', '.........', '.........', '.........',
                   '.........', '.........', '.........'];

test('at rest the game steps on a timer at the cap, a moving ball on animation frames', async () => {
  const context = await phone(site.browser);
  const page = await newGame(context);
  // The screen's frames beside the game's, through an animation-frame loop of the test's own
  // that the counters do not see.
  await page.evaluate(() => {
    window.screenFrames = 0;
    const step = () => {
      ++window.screenFrames;
      window.uncounted.requestAnimationFrame(step);
    };
    step();
  });
  await sleep(1000);
  const at = async () => ({clock: await clock(page), steps: (await state(page)).steps,
                            screen: await page.evaluate(() => window.screenFrames),
                            ran: await callbacks(page)});
  const a = await at();
  await sleep(3000);
  const b = await at();
  const screen = b.screen - a.screen;
  const gameFrames = b.ran.frame.runs - a.ran.frame.runs;
  const steps = b.steps - a.steps;
  assert.ok(screen >= 60, `the screen ran only ${screen} frames`);
  assert.ok(gameFrames * 10 < screen, `${gameFrames} of the screen's ${screen} frames at rest`);
  assert.ok(b.clock >= a.clock + 2, `the clock went from ${a.clock} to ${b.clock} s at rest`);
  const {frameCap} = await state(page);
  assert.ok(steps >= 3 * frameCap / 4, `${steps} frame steps in 3 s at a cap of ${frameCap}`);
  assert.ok(b.ran.timer.drawing > a.ran.timer.drawing, 'the clock\'s changes drew nothing');

  // A ball on its way is drawn on animation frames, from the press that sends it.
  assert.ok(await page.evaluate((b) => window.ninefold.test.setBoard(b), kLoneBall));
  await tapCell(page, 0, 0);
  await sleep(200);
  const start = await callbacks(page);
  await tapCell(page, 8, 8);
  let moved = false;
  for (let i = 0; i < 100 && !(moved && !(await state(page)).moving); ++i) {
    moved ||= (await state(page)).moving;
    await sleep(20);
  }
  const end = await callbacks(page);
  assert.ok(moved, 'the ball never moved');
  assert.equal((await state(page)).board[8][8], 1);
  const onFrames = end.frame.drawing - start.frame.drawing;
  const onTimers = end.timer.drawing - start.timer.drawing;
  assert.ok(onFrames >= 10, `the move drew on ${onFrames} animation frames`);
  assert.ok(onTimers <= 1, `the move drew on ${onTimers} timer steps`);
  assert.deepEqual(page.problems, []);
  await context.close();
});

// Draws the scene again whole, at once, and tells how many of the canvas's pixels that
// changed: none, when the frames drawn in part since the last whole one left it right.
const drawnInPartGoneWrong = (page) => page.evaluate(() => {
  const c = document.getElementById('canvas');
  const g = c.getContext('2d');
  const before = g.getImageData(0, 0, c.width, c.height).data;
  window.ninefold.test.drawWhole();
  const after = g.getImageData(0, 0, c.width, c.height).data;
  let wrong = 0;
  for (let i = 0; i < before.length; i += 4) {
    if (before[i] !== after[i] || before[i + 1] !== after[i + 1] ||
        before[i + 2] !== after[i + 2] || before[i + 3] !== after[i + 3]) {
      ++wrong;
    }
  }
  return wrong;
});

// The canvas calls of drawing the scene whole.
async function wholeCalls(page) {
  const from = await calls(page);
  await page.evaluate(() => window.ninefold.test.drawWhole());
  return (await calls(page)) - from;
}

for (const dpr of [3, 1.5]) {
  test(`a frame that changes a little is drawn only there, as a whole one: the clock at ${dpr}`,
       async () => {
    const context = await phone(site.browser, {deviceScaleFactor: dpr});
    const page = await newGame(context);
    const whole = await wholeCalls(page);
    // Until the clock shows another time, and that is drawn.
    const nextSecond = async () => {
      const shown = (await state(page)).labels.GameTimer;
      await page.waitForFunction((t) => window.ninefold.state().labels.GameTimer !== t, shown);
      await frames(page, 2);
    };
    // The clock's first change after the start also measures the bar's new texts once;
    // the one after it is the change a running game makes every second.
    await nextSecond();
    const from = await calls(page);
    await nextSecond();
    const tick = (await calls(page)) - from;
    assert.ok(tick > 0, 'the clock\'s change drew nothing');
    assert.ok(tick * 10 < whole, `the clock's change made ${tick} canvas calls, a whole frame ${whole}`);
    assert.equal(await drawnInPartGoneWrong(page), 0, 'pixels unlike the whole frame\'s');
    assert.deepEqual(page.problems, []);
    await context.close();
  });
}

// A ball that goes along a row, clear of the board's corners (a rounded corner that a part
// meets draws the whole rectangle).
const kMidBall = ['.........', '.........', '.........', '.........', '.1.......', '.........',
                  '.........', '.........', '.........'];

test('a ball on its way is drawn in part, as a whole frame would draw it', async () => {
  const context = await phone(site.browser);
  const page = await newGame(context);
  assert.ok(await page.evaluate((b) => window.ninefold.test.setBoard(b), kMidBall));
  await tapCell(page, 4, 1);
  await sleep(200);
  const whole = await wholeCalls(page);
  const start = await callbacks(page);
  await tapCell(page, 4, 7);
  await frames(page, 2);  // the press changed the scene at once; a frame draws it
  let checks = 0;
  for (let i = 0; i < 100 && (checks === 0 || (await state(page)).moving); ++i) {
    if ((await state(page)).moving) {
      ++checks;
      assert.equal(await drawnInPartGoneWrong(page), 0, `pixels unlike the whole frame's, check ${checks}`);
    }
    await sleep(30);
  }
  const end = await callbacks(page);
  assert.ok(checks >= 3, `the ball was seen on its way ${checks} times`);
  assert.equal((await state(page)).board[4][7], 1);
  const drawn = end.frame.drawing - start.frame.drawing;
  const perFrame = (end.frame.calls - start.frame.calls) / drawn;
  assert.ok(perFrame * 4 < whole, `${perFrame} canvas calls a frame of the move, a whole frame ${whole}`);
  assert.equal(await drawnInPartGoneWrong(page), 0, 'pixels unlike the whole frame\'s at its end');
  assert.deepEqual(page.problems, []);
  await context.close();
});
