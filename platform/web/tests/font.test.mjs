// The site's font is cut down to the game's characters: every character of every text the
// game can draw, and of the page's start screen, must still be in it, or the browser would
// draw it in another font. The texts come from the build (ninefold-texts prints them from
// the game's own tables) and, as a check on that list, from every string of view/texts.h.
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {readFileSync} from 'node:fs';
import path from 'node:path';
import {test} from 'node:test';

import {buildDir, openGame, phone, siteDir, sourceDir, useSite} from './harness.mjs';

const site = useSite();

// The code points the font maps, read by fontTools with the python3 the build cut it with.
function fontCharacters(file) {
  const cache = readFileSync(path.join(buildDir, 'CMakeCache.txt'), 'utf8');
  const python = cache.match(/^NINEFOLD_PYTHON:FILEPATH=(.*)$/m)[1];
  const out = execFileSync(python, ['-c', `import json, sys
from fontTools.ttLib import TTFont
print(json.dumps(sorted(TTFont(sys.argv[1]).getBestCmap())))`, file], {encoding: 'utf8'});
  return new Set(JSON.parse(out).map((c) => String.fromCodePoint(c)));
}

function builtTexts() {
  const program = path.join(buildDir, 'platform/web/ninefold-texts.js');
  const out = execFileSync(process.execPath, [program], {encoding: 'utf8'});
  return out.split('\n').filter((t) => t !== '').map((t) => t.replaceAll('\\n', '\n'));
}

// Every string literal of the file, escapes decoded.
function literals(file) {
  const source = readFileSync(path.join(sourceDir, file), 'utf8');
  return [...source.matchAll(/"((?:[^"\\\n]|\\.)*)"/g)].map((m) => JSON.parse(`"${m[1]}"`));
}

function missing(texts, font) {
  const out = new Set();
  for (const t of texts) {
    for (const c of t) {
      if (c !== '\n' && !font.has(c)) out.add(`${c} U+${c.codePointAt(0).toString(16)}`);
    }
  }
  return [...out];
}

test('every character the game and its start screen draw is in the site\'s font', async () => {
  const font = fontCharacters(path.join(siteDir, 'DejaVuSans.woff2'));
  const texts = builtTexts();
  // Both languages, numbers included.
  for (const t of ['Top Score', 'Лучшие результаты', 'Сложность тяжёлая 8 цветов', '00:00:00']) {
    assert.ok(texts.includes(t), `ninefold-texts prints "${t}"`);
  }
  assert.deepEqual(missing(texts, font), [], 'the texts of the build');
  assert.deepEqual(missing(literals('view/texts.h'), font), [], 'the strings of view/texts.h');

  const context = await phone(site.browser);
  const page = await openGame(context, site.url);
  const start = await page.evaluate(() => document.getElementById('start').textContent);
  assert.match(start, /Ninefold/);
  assert.deepEqual(missing([start.trim()], font), [], 'the start screen');
  // The font drawn is this file, fetched once: the preload is the fetch FontFace uses.
  const fetched = await page.evaluate(() => performance.getEntriesByType('resource')
                                                .map((r) => r.name.split('/').pop())
                                                .filter((n) => /\.(woff2|ttf)$/.test(n)));
  assert.deepEqual(fetched, ['DejaVuSans.woff2']);
  assert.deepEqual(page.problems, []);
  await context.close();
});
