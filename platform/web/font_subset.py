#!/usr/bin/env python3
"""Cuts the site's font down to the characters the game and its page can draw.

    font_subset.py FONT OUT TEXTS PAGE...

TEXTS is the output of ninefold-texts (a text a line, line breaks written as \\n); each PAGE
is an HTML file whose characters, entities decoded, may be drawn in the font (the start
screen is). Printable ASCII is always kept: digits, punctuation and Latin letters cost a few
kilobytes and keep any English text whole. OUT's extension picks the format: .woff2 (Brotli)
or .ttf. Hinting and layout features are kept, so the glyphs draw as the whole font draws
them. Needs fontTools (python3-fonttools, and python3-brotli for WOFF2).
"""
import html
import sys

from fontTools import subset
from fontTools.ttLib import TTFont


def characters(texts_path, page_paths):
    chars = {chr(c) for c in range(0x20, 0x7F)}
    with open(texts_path, encoding='utf-8') as f:
        chars.update(f.read().replace('\\n', ''))
    for p in page_paths:
        with open(p, encoding='utf-8') as f:
            chars.update(html.unescape(f.read()))
    return {c for c in chars if c.isprintable()}


def main(argv):
    if len(argv) < 4:
        sys.stderr.write(__doc__)
        return 2
    font_path, out_path, texts_path, pages = argv[1], argv[2], argv[3], argv[4:]
    chars = characters(texts_path, pages)
    font = TTFont(font_path)
    missing = sorted(c for c in chars if ord(c) not in font.getBestCmap())
    if missing:
        sys.stderr.write('font_subset.py: %s has no glyph for %s\n' %
                         (font_path, ' '.join('U+%04X' % ord(c) for c in missing)))
        return 1
    options = subset.Options()
    options.flavor = 'woff2' if out_path.endswith('.woff2') else None
    # Tables fontTools cannot cut (FontForge's timestamp) are dropped without a warning each.
    options.drop_tables += ['FFTM']
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=sorted(ord(c) for c in chars))
    subsetter.subset(font)
    subset.save_font(font, out_path, options)
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
