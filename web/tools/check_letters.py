#!/usr/bin/env python3
"""Checks that a web font holds every letter the phrase tables write.

    check_letters.py FONT TABLE...

FONT is a font file (WOFF2 too); each TABLE a phrase table (JSON). Prints each letter the font
lacks, with a phrase that uses it, and fails if there is any: the game would write it in another
face than the rest of its text.
"""
import json
import sys

from fontTools.ttLib import TTFont


def strings(value, key=''):
    """Yields (key, text) for every string in a JSON value."""
    if isinstance(value, str):
        yield key, value
    elif isinstance(value, dict):
        for name, item in value.items():
            yield from strings(item, name)
    elif isinstance(value, list):
        for item in value:
            yield from strings(item, key)


def main(font_path, tables):
    held = TTFont(font_path).getBestCmap()
    missing = {}
    for table in tables:
        with open(table, encoding='utf-8') as file:
            for key, text in strings(json.load(file)):
                for letter in text:
                    if letter.isprintable() and ord(letter) not in held:
                        missing.setdefault(letter, f'{table}: {key}')
    for letter, where in sorted(missing.items()):
        print(f'{font_path} has no U+{ord(letter):04X} {letter!r}, written by {where}', file=sys.stderr)
    return 1 if missing else 0


if __name__ == '__main__':
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1], sys.argv[2:]))
