#!/usr/bin/python3
"""Cuts a font down to the characters the game can show: every character in the given text trees
(the master content, the resources, the code's own texts) and the kana, CJK punctuation and
full-width forms besides. The web build ships the Japanese fallback font cut this way: the whole font
is 19.5 MB, most of it ideographs the game never shows.

usage: fontsubset.py --font FONT [--font-number N] --out FILE TREE...
(Debian's python3 with python3-fonttools.)
"""
import argparse
import os
import sys

from fontTools import subset

# Always kept, whatever the texts hold: what a Japanese text needs around its ideographs.
BLOCKS = [
    (0x0020, 0x007E),  # ASCII
    (0x00A0, 0x00FF),  # Latin-1 punctuation and signs
    (0x2000, 0x206F),  # general punctuation
    (0x2190, 0x21FF),  # arrows
    (0x2460, 0x24FF),  # enclosed numbers
    (0x25A0, 0x25FF),  # geometric shapes
    (0x2600, 0x27BF),  # symbols and dingbats (the check mark)
    (0x3000, 0x303F),  # CJK punctuation
    (0x3040, 0x309F),  # hiragana
    (0x30A0, 0x30FF),  # katakana
    (0xFF00, 0xFFEF),  # full-width and half-width forms
]
TEXT_SUFFIXES = ('.json', '.cpp', '.h', '.txt', '.md')


def characters(trees):
    found = set()
    for tree in trees:
        for folder, _, files in os.walk(tree):
            for name in files:
                if not name.endswith(TEXT_SUFFIXES):
                    continue
                with open(os.path.join(folder, name), encoding='utf-8', errors='ignore') as f:
                    found.update(ord(c) for c in f.read() if ord(c) > 0x7E)
    for low, high in BLOCKS:
        found.update(range(low, high + 1))
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    parser.add_argument('--font', required=True)
    parser.add_argument('--font-number', type=int, default=0)
    parser.add_argument('--out', required=True)
    parser.add_argument('trees', nargs='+')
    args = parser.parse_args()
    wanted = characters(args.trees)
    options = subset.Options()
    options.font_number = args.font_number
    options.layout_features = ['*']
    options.name_IDs = ['*']
    options.notdef_outline = True
    font = subset.load_font(args.font, options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=wanted)
    subsetter.subset(font)
    tmp = args.out + '.part'
    subset.save_font(font, tmp, options)
    os.replace(tmp, args.out)
    kept = len(font.getBestCmap() or {})
    print(f'fontsubset: {kept} characters of {args.font} in {args.out} ({os.path.getsize(args.out)} bytes)')


if __name__ == '__main__':
    sys.exit(main())
