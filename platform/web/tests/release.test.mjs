// The released site has none of the tests' hooks: nobody rewrites the board from the
// console. The site the tests play is checked beside it, so that a hook renamed or moved
// cannot make the released site pass by being looked for under an old name.
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import path from 'node:path';
import {after, before, test} from 'node:test';

import {launch, openGame, phone, releasedSiteDir, serve, siteDir, state} from './harness.mjs';

// What a build with the hooks holds that one without must not: the page API's members, the
// setter's name, and the entry points they call, in index.js and in index.wasm's exports.
const hookNames = ['ninefold.test', 'setBoard', 'nf_test_set_board', 'nf_test_hooks_install',
                   'buttonPoint', 'cellPoint', 'nf_state', 'nf_button_point'];

function hooksIn(dir) {
  const found = [];
  for (const file of ['index.js', 'index.wasm']) {
    const bytes = readFileSync(path.join(dir, file));
    for (const name of hookNames) {
      if (bytes.includes(name)) found.push(`${file}: ${name}`);
    }
  }
  return found;
}

test('the released files name no hook; the tests\' files do', () => {
  assert.deepEqual(hooksIn(releasedSiteDir), []);
  const tests = hooksIn(siteDir);
  for (const name of ['setBoard', 'nf_test_set_board', 'buttonPoint', 'nf_state']) {
    assert.ok(tests.includes(`index.js: ${name}`), `${name} in the tests' index.js`);
  }
  for (const name of ['nf_test_set_board', 'nf_state', 'nf_button_point']) {
    assert.ok(tests.includes(`index.wasm: ${name}`), `${name} in the tests' wasm`);
  }
});

const sites = {};
before(async () => {
  sites.released = await serve(releasedSiteDir);
  sites.tests = await serve(siteDir);
  sites.browser = await launch();
});
after(async () => {
  await sites.browser?.close();
  await sites.released?.stop();
  await sites.tests?.stop();
});

// A board that no game starts with: eight balls in its first row, nothing else.
const rows = ['12345678.', ...Array(8).fill('.........')];

test('the released game plays without ninefold; the tests\' game has it', async () => {
  const context = await phone(sites.browser);
  const released = await openGame(context, sites.released.url, {released: true});
  assert.equal(await released.evaluate(() => typeof window.ninefold), 'undefined');
  // It plays all the same: Easy on the accessibility layer starts a game, whose board then
  // comes within reach.
  const reachable = () => document.querySelector('#a11y [role=grid]').hidden === false;
  assert.equal(await released.evaluate(reachable), false);
  await released.locator('#a11y button', {hasText: /^Easy$/}).dispatchEvent('click');
  await released.waitForFunction(reachable);

  const tests = await openGame(context, sites.tests.url, {page: await context.newPage()});
  assert.equal(await tests.evaluate((b) => window.ninefold.test.setBoard(b), rows), true);
  assert.deepEqual((await state(tests)).board[0], [1, 2, 3, 4, 5, 6, 7, 8, 0]);
  assert.deepEqual([...released.problems, ...tests.problems], []);
  await context.close();
});
