// What a screen reader finds, read from chromium's accessibility tree: the buttons within
// reach with their names in both languages, the board's grid, and the live region after a
// removal and at the end; the buttons pressed with keys; reduced motion on the first start;
// and a phone's buzz while the sound is on.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {frames, openGame, phone, screenshot, state, tapButton, tapCell, untilArrived, useSite,
        waitForRun} from './harness.mjs';

const site = useSite();

// The tree as a screen reader gets it: the nodes not ignored, by id.
async function axTree(page) {
  const cdp = await page.context().newCDPSession(page);
  const {nodes} = await cdp.send('Accessibility.getFullAXTree');
  await cdp.detach();
  const byId = new Map(nodes.map((n) => [n.nodeId, n]));
  const shown = nodes.filter((n) => !n.ignored);
  const text = (n) => (n.role?.value === 'StaticText' ? n.name?.value ?? '' :
                       (n.childIds ?? []).map((id) => text(byId.get(id) ?? {})).join(''));
  return {
    names: (role) => shown.filter((n) => n.role?.value === role).map((n) => n.name?.value),
    live: () => text(shown.find((n) => n.role?.value === 'status')).trim(),
  };
}

const kMain = {
  'en-US': ['New game', 'Undo', 'Load or save', 'Best scores', 'Options'],
  'ru-RU': ['Новая игра', 'Отменить ход', 'Загрузить или сохранить', 'Лучшие результаты',
            'Настройки'],
};
const kNewGame = {'en-US': ['Easy', 'Normal', 'Hard', 'Cancel'],
                  'ru-RU': ['Легко', 'Нормально', 'Сложно', 'Отмена']};
const kOptions = {'en-US': ['Sound off', 'Animation off', 'Language Rus', 'How to play', 'Close'],
                  'ru-RU': ['Звук выкл.', 'Анимация выкл.', 'Язык Eng', 'Как играть', 'Close']};

// A row of four and a fifth ball beside it, at (1, 4): moved to (0, 4) it removes five.
const kFourAndOne = ['1111.....', '....1....', '.........', '.........', '.........',
                     '.........', '.........', '.........', '.........'];

// A full board with no row anywhere (colour 1 + (x + 3y) mod 6), but for coming balls of the
// same colours on (0, 0), (4, 7) and (8, 2). The ball on (0, 1) moved onto (0, 0) sends that
// coming ball to the cell it left; the three land and the board is full.
function lastMove() {
  const coming = new Set(['0,0', '4,7', '8,2']);
  const rows = [];
  for (let x = 0; x < 9; ++x) {
    let row = '';
    for (let y = 0; y < 9; ++y) {
      const c = 1 + (x + 3 * y) % 6;
      row += coming.has(`${x},${y}`) ? String.fromCharCode(96 + c) : String(c);
    }
    rows.push(row);
  }
  return rows;
}

async function setBoard(page, rows) {
  assert.ok(await page.evaluate((b) => window.ninefold.test.setBoard(b), rows));
  await frames(page);
}

async function liveSays(page, text) {
  await page.waitForFunction((t) => document.getElementById('a11y-live').textContent.trim() === t,
                             text);
  assert.equal((await axTree(page)).live(), text);
}

for (const locale of ['en-US', 'ru-RU']) {
  test(`buttons within reach and the board's grid, named in ${locale}`, async () => {
    const context = await phone(site.browser, {locale});
    const page = await openGame(context, site.url);
    await frames(page);
    // The new-game panel of the first start holds the only buttons within reach.
    let tree = await axTree(page);
    assert.deepEqual(tree.names('button'), kNewGame[locale]);
    assert.deepEqual(tree.names('grid'), []);

    await tapButton(page, 'NGEasyBut');
    await frames(page);
    tree = await axTree(page);
    assert.deepEqual(tree.names('button'), kMain[locale]);
    assert.deepEqual(tree.names('grid'), [locale === 'en-US' ? 'Board' : 'Поле']);
    assert.equal(tree.names('row').length, 9);
    const cells = tree.names('gridcell');
    assert.equal(cells.length, 81);
    const place = locale === 'en-US' ? /^Row [1-9], column [1-9]: / : /^Ряд [1-9], столбец [1-9]: /;
    assert.ok(cells.every((c) => place.test(c)), cells.join('\n'));
    await setBoard(page, kFourAndOne);
    tree = await axTree(page);
    assert.deepEqual(tree.names('gridcell').slice(13, 15),
                     locale === 'en-US' ? ['Row 2, column 5: red ball', 'Row 2, column 6: empty'] :
                                          ['Ряд 2, столбец 5: красный шар', 'Ряд 2, столбец 6: пусто']);

    // A panel over the board: its buttons alone, the grid and the main buttons gone.
    await tapButton(page, 'OptionBut');
    await frames(page);
    tree = await axTree(page);
    assert.deepEqual(tree.names('button'), kOptions[locale]);
    assert.deepEqual(tree.names('grid'), []);
    await context.close();
  });
}

// The layer as it stands at the end of the first frame, after a key pressed at once (when
// `key`), and on the next animation frame (an init script: it stands alone).
function watchFirstFill(key) {
  window.layerSeen = {};
  const read = (when) => {
    const root = document.getElementById('a11y');
    window.layerSeen[when] = {
      hidden: root.hidden,
      cells: root.querySelectorAll('[role="gridcell"][aria-label]').length,
      buttons: [...root.querySelectorAll('button:not([hidden])')].map((b) => b.textContent),
    };
  };
  new MutationObserver((changes, watch) => {
    if (!document.getElementById('canvas')?.classList.contains('drawn')) return;
    watch.disconnect();
    read('first frame');
    if (key) {
      document.body.dispatchEvent(new KeyboardEvent('keydown', {key: 'ArrowDown', bubbles: true}));
      read('key');
    }
    requestAnimationFrame(() => read('next frame'));
  }).observe(document, {subtree: true, attributes: true, attributeFilter: ['class']});
}

// The first frame does not wait for the layer: it is filled just after, hidden until then so
// that nothing reaches it half made, and at once when a key comes first.
test('the layer is filled right after the first frame, and before any input', async () => {
  const full = {hidden: false, cells: 81, buttons: kNewGame['en-US']};
  for (const [key, filled] of [[false, 'next frame'], [true, 'key']]) {
    const context = await phone(site.browser);
    await context.addInitScript(watchFirstFill, key);
    const page = await openGame(context, site.url);
    await page.waitForFunction(() => window.layerSeen['next frame']);
    const seen = await page.evaluate(() => window.layerSeen);
    assert.equal(seen['first frame'].hidden, true, 'hidden during the first frame');
    assert.deepEqual(seen[filled], full, `complete at the ${filled}`);
    assert.deepEqual(seen['next frame'], full);
    await context.close();
  }
});

// Each button within reach lies over its picture, centre on centre, in CSS pixels of the page.
async function buttonsOverPictures(page, names) {
  await frames(page);
  const canvas = await page.locator('canvas').boundingBox();
  for (const [name, object] of names) {
    const box = await page.getByRole('button', {name, exact: true}).boundingBox();
    const p = await page.evaluate((n) => window.ninefold.buttonPoint(n), object);
    assert.ok(Math.abs(box.x + box.width / 2 - (canvas.x + p.x)) < 1 &&
              Math.abs(box.y + box.height / 2 - (canvas.y + p.y)) < 1,
              `${name} at ${JSON.stringify(box)}, its picture at ${JSON.stringify(p)}`);
  }
}

test('the buttons lie over their pictures upright, lying and once turned', async () => {
  const main = [['New game', 'NewGameBut'], ['Undo', 'UndoBut'], ['Load or save', 'SaveGameBut'],
                ['Best scores', 'HiScoreBut'], ['Options', 'OptionBut']];
  const options = [['Sound off', 'SoundBut'], ['Language Rus', 'LangBut'],
                   ['Close', 'OptionCloseBut']];
  const context = await phone(site.browser, {viewport: {width: 844, height: 390}});
  const page = await openGame(context, site.url);
  await tapButton(page, 'NGEasyBut');
  assert.equal((await state(page)).wide, true);
  await buttonsOverPictures(page, main);
  await tapButton(page, 'OptionBut');
  await buttonsOverPictures(page, options);
  // Turned upright with the panel shown, and lying again: the layer follows each arrangement.
  await page.setViewportSize({width: 390, height: 844});
  await frames(page);
  assert.equal((await state(page)).wide, false);
  await buttonsOverPictures(page, options);
  await page.setViewportSize({width: 844, height: 390});
  await frames(page);
  await tapButton(page, 'OptionCloseBut');
  await buttonsOverPictures(page, main);
  assert.deepEqual(page.problems, []);
  await context.close();
});

test('the layer over the canvas changes nothing that is seen', async () => {
  for (const options of [{}, {viewport: {width: 1280, height: 800}, isMobile: false,
                              hasTouch: false, deviceScaleFactor: 1}]) {
    const context = await phone(site.browser, options);
    const page = await openGame(context, site.url);
    await frames(page, 5);
    // Still: the new-game panel of the first start, no clock running.
    const shown = await page.screenshot();
    await screenshot(page, `accessibility-layer-${options.viewport ? 'desktop' : 'phone'}`);
    await page.evaluate(() => { document.getElementById('a11y').style.display = 'none'; });
    await frames(page, 2);
    assert.ok(shown.equals(await page.screenshot()), 'the layer shows through');
    await context.close();
  }
});

test('keys on the buttons press them as a click does, and Tab keeps to the panel', async () => {
  const context = await phone(site.browser);
  const page = await openGame(context, site.url);
  await tapButton(page, 'NGEasyBut');
  await frames(page);
  const focused = () => page.evaluate(() => document.activeElement.textContent);
  const clicks = async () => (await state(page)).sounds.ButtonAudio.plays;

  await page.focus('#a11y button:not([hidden]) >> nth=4');
  assert.equal(await focused(), 'Options');
  const before = await clicks();
  await page.keyboard.press('Enter');
  await frames(page);
  assert.deepEqual((await state(page)).panels, ['OptionsPanel']);
  assert.equal(await clicks(), before + 1);
  // The focus follows to the panel's first button and goes round its five.
  assert.equal(await focused(), 'Sound off');
  const order = [];
  for (let i = 0; i < 5; ++i) {
    await page.keyboard.press('Tab');
    order.push(await focused());
  }
  assert.deepEqual(order, ['Animation off', 'Language Rus', 'How to play', 'Close', 'Sound off']);

  // The exit question over it starts on its cancel; Space presses that.
  await page.keyboard.press('Escape');
  await frames(page);
  assert.deepEqual((await state(page)).panels, ['OptionsPanel', 'ExitGamePanel']);
  assert.equal(await focused(), 'Cancel');
  await page.keyboard.press(' ');
  await frames(page);
  assert.deepEqual((await state(page)).panels, ['OptionsPanel']);
  assert.equal(await focused(), 'Sound off');

  // Closing the panel brings the focus back to the button that opened it.
  await page.focus('#a11y button:not([hidden]) >> text=Close');
  await page.keyboard.press('Enter');
  await frames(page);
  assert.deepEqual((await state(page)).panels, []);
  assert.equal(await focused(), 'Options');
  await screenshot(page, 'accessibility-focus');
  await context.close();
});

for (const locale of ['en-US', 'ru-RU']) {
  test(`the live region says a removal and the end, in ${locale}`, async () => {
    const en = locale === 'en-US';
    const context = await phone(site.browser, {locale});
    const page = await openGame(context, site.url);
    await tapButton(page, 'NGEasyBut');
    await setBoard(page, kFourAndOne);
    await tapCell(page, 1, 4);
    await tapCell(page, 0, 4);
    await untilArrived(page);
    await liveSays(page, en ? '5 balls, 50 points. Score: 50' : '5 шаров, 50 очков. Очки: 50');

    await setBoard(page, lastMove());
    await tapCell(page, 0, 1);
    await tapCell(page, 0, 0);
    await untilArrived(page);
    await liveSays(page, en ? 'Game over. Score: 50. New best score: 50' :
                              'Игра окончена. Очки: 50. Новый рекорд: 50');
    assert.deepEqual((await state(page)).panels, ['GameOverPanel']);
    assert.deepEqual((await axTree(page)).names('button'),
                     en ? ['New game', 'Exit game'] : ['Новая игра', 'Выход']);
    assert.deepEqual(page.problems, []);
    await context.close();
  });
}

test('a move without a route is said', async () => {
  const context = await phone(site.browser);
  const page = await openGame(context, site.url);
  await tapButton(page, 'NGEasyBut');
  await setBoard(page, ['12.......', '3........', '.........', '.........', '.........',
                        '.........', '.........', '.........', '.........']);
  await tapCell(page, 0, 0);
  await tapCell(page, 4, 4);
  await liveSays(page, 'No route');
  await context.close();
});

async function animationSwitch(page) {
  return (await state(page)).labels.AnimationLabel;
}

test('reduced motion turns the animation off on the first start only', async () => {
  const context = await phone(site.browser, {reducedMotion: 'reduce'});
  const page = await openGame(context, site.url);
  assert.equal(await animationSwitch(page), 'Animation on');  // moves are instant
  const stored = () => page.evaluate(() => JSON.parse(localStorage.getItem('ninefold.store')));
  assert.equal((await stored()).Anim, 1);

  // Turned on again, the choice is kept over the system's wish.
  await tapButton(page, 'NGEasyBut');
  await tapButton(page, 'OptionBut');
  await tapButton(page, 'AnimationBut');
  assert.equal((await stored()).Anim, 0);
  await page.reload();
  await waitForRun(page);
  assert.equal(await animationSwitch(page), 'Animation off');
  assert.equal((await stored()).Anim, 0);
  await context.close();

  // Without the wish the first start animates, and stores no choice.
  const plain = await phone(site.browser);
  const other = await openGame(plain, site.url);
  assert.equal(await animationSwitch(other), 'Animation off');
  assert.equal(await other.evaluate(() => JSON.parse(localStorage.getItem('ninefold.store')).Anim),
               undefined);
  await plain.close();
});

for (const muted of [false, true]) {
  test(`a phone buzzes for a removal and the end ${muted ? 'never while muted' :
                                                         'while the sound is on'}`, async () => {
    const context = await phone(site.browser);
    await context.addInitScript(() => {
      window.buzzes = [];
      Object.defineProperty(Navigator.prototype, 'vibrate', {
        configurable: true,
        value: (pattern) => {
          window.buzzes.push(pattern);
          return true;
        },
      });
    });
    const page = await openGame(context, site.url);
    await tapButton(page, 'NGEasyBut');
    if (muted) {
      await tapButton(page, 'OptionBut');
      await tapButton(page, 'SoundBut');
      await tapButton(page, 'OptionCloseBut');
      assert.equal((await state(page)).sounds.DestroyAudio.muted, true);
    }
    await setBoard(page, kFourAndOne);
    await tapCell(page, 1, 4);
    await tapCell(page, 0, 4);
    await untilArrived(page);
    await page.waitForFunction(() => window.ninefold.state().score === 50);
    await frames(page);
    assert.deepEqual(await page.evaluate(() => window.buzzes), muted ? [] : [40]);

    await setBoard(page, lastMove());
    await tapCell(page, 0, 1);
    await tapCell(page, 0, 0);
    await untilArrived(page);
    await page.waitForFunction(() => window.ninefold.state().panels.includes('GameOverPanel'));
    await frames(page);
    assert.deepEqual(await page.evaluate(() => window.buzzes), muted ? [] : [40, 200]);
    await context.close();
  });
}
