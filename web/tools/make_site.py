#!/usr/bin/env python3
"""Makes the browser build's site folder from its staged files.

    make_site.py STAGE SITE FILE...

The FILEs are named relative to STAGE; anything else lying in STAGE is left out.
Every file is named after its content, <stem>.<12 hex digits of its SHA-256>.<ext>, so that a server
may let browsers keep it for good; the pages a player opens by address and the service worker keep
their names. Text files name the other files by their plain names, and each such name is replaced
with the hashed one. A file's hash is taken after its own names were replaced, so a change anywhere
renames every file that leads to it, up to the pages.

The service worker learns the files it keeps for offline play from offline-files.json, which this
script writes (itself hashed): every hashed file but the icons, which the browser fetches itself
(for the tab, or once when the game is installed) and the game never needs. PNG pictures are
compressed again with zlib's best compression (their pixels unchanged). Every compressible file gets
<file>.br and <file>.gz beside it, for a server to send as they are.

SITE is replaced as a whole: files of an older build never linger in it.
"""
import gzip
import hashlib
import json
import re
import shutil
import struct
import sys
import zlib
from pathlib import Path, PurePosixPath

import brotli

# Addresses players and browsers ask for by name.
PLAIN = {'index.html', 'vk.html', 'ok.html', 'sw.js'}
# The pages the service worker keeps beside the hashed files: the plain page starts offline.
OFFLINE_PAGES = ['index.html']
OFFLINE_LIST = 'offline-files.json'
TEXT = {'.html', '.js', '.css', '.json'}
COMPRESSIBLE = TEXT | {'.wasm', '.data', '.svg', '.txt'}
NAME_CHARS = r'A-Za-z0-9_.\-'
# Files the browser fetches itself, never the game: not kept for offline play.
BROWSER_ONLY = re.compile(r'^icons/')


class SiteError(Exception):
    pass


def hashed_name(path, content):
    path = PurePosixPath(path)
    digest = hashlib.sha256(content).hexdigest()[:12]
    return str(path.with_name(f'{path.stem}.{digest}{path.suffix}'))


def name_pattern(path):
    # The file's own name, not a longer name that ends or starts with it; the folders before it are
    # kept as they stand, so references relative to any folder keep working.
    name = re.escape(PurePosixPath(path).name)
    return re.compile(rf'(?<![{NAME_CHARS}]){name}(?![A-Za-z0-9_\-])')


def png_chunks(data):
    position = 8
    while position + 8 <= len(data):
        length, = struct.unpack('>I', data[position:position + 4])
        yield data[position + 4:position + 8], data[position + 8:position + 8 + length]
        position += 12 + length


def png_chunk(kind, body):
    return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body))


def smaller_png(data):
    """The same picture with its pixel data compressed at zlib's best (the painting code's writer
    uses fixed Huffman codes only); the picture as it was when that is not smaller."""
    if not data.startswith(b'\x89PNG\r\n\x1a\n'):
        raise SiteError('a .png file that is not a PNG picture')
    pixels = b''.join(body for kind, body in png_chunks(data) if kind == b'IDAT')
    compressor = zlib.compressobj(9, zlib.DEFLATED, 15, 9)
    packed = compressor.compress(zlib.decompress(pixels)) + compressor.flush()
    out = [data[:8]]
    for kind, body in png_chunks(data):
        if kind == b'IDAT':
            if packed:
                out.append(png_chunk(kind, packed))
                packed = b''
        else:
            out.append(png_chunk(kind, body))
    smaller = b''.join(out)
    return smaller if len(smaller) < len(data) else data


def read_stage(stage, names):
    files = {PurePosixPath(name).as_posix(): (stage / name).read_bytes() for name in sorted(set(names))}
    return {path: smaller_png(content) if path.endswith('.png') else content for path, content in files.items()}


def hashed_order(files, references):
    """The files to hash, each after every file it names; a cycle cannot be named."""
    order, done, visiting = [], set(), []

    def visit(path):
        if path in done:
            return
        if path in visiting:
            cycle = ' -> '.join(visiting[visiting.index(path):] + [path])
            raise SiteError(f'files name each other in a circle: {cycle}')
        visiting.append(path)
        for other in sorted(references[path]):
            visit(other)
        visiting.pop()
        done.add(path)
        order.append(path)

    for path in sorted(files):
        if path not in PLAIN:
            visit(path)
    return order


def make_site(stage, site, names):
    files = read_stage(stage, names)
    if OFFLINE_LIST in files:
        raise SiteError(f'{OFFLINE_LIST} is written here, not staged')
    missing = sorted(set(OFFLINE_PAGES) - set(files))
    if missing:
        raise SiteError('no ' + ', '.join(missing) + ' in ' + str(stage))
    renamed = [path for path in files if path not in PLAIN]
    by_name = {}
    for path in renamed:
        other = by_name.setdefault(PurePosixPath(path).name, path)
        if other != path:
            raise SiteError(f'{other} and {path} share a name, so a reference could mean either')
    patterns = {path: name_pattern(path) for path in renamed + [OFFLINE_LIST]}
    texts = {path: content.decode('utf-8') for path, content in files.items() if PurePosixPath(path).suffix in TEXT}
    references = {path: {other for other in renamed if other != path and path in texts
                         and patterns[other].search(texts[path])} for path in files}

    final = {}  # plain name -> name in the site

    def rewrite(path, content):
        if path not in texts:
            return content
        text = texts[path]
        for other, name in final.items():
            text = patterns[other].sub(PurePosixPath(name).name, text)
        return text.encode('utf-8')

    output = {}
    for path in hashed_order(files, references):
        content = rewrite(path, files[path])
        final[path] = hashed_name(path, content)
        output[final[path]] = content
    keep = sorted(OFFLINE_PAGES + [path for path in output if not BROWSER_ONLY.match(path)])
    listing = (json.dumps(keep, indent=1) + '\n').encode('utf-8')
    final[OFFLINE_LIST] = hashed_name(OFFLINE_LIST, listing)
    output[final[OFFLINE_LIST]] = listing
    for path in sorted(PLAIN & set(files)):
        output[path] = rewrite(path, files[path])

    building = site.with_name(site.name + '.new')
    shutil.rmtree(building, ignore_errors=True)
    for path, content in output.items():
        target = building / path
        target.parent.mkdir(parents=True, exist_ok=True)
        target.write_bytes(content)
        if PurePosixPath(path).suffix in COMPRESSIBLE:
            target.with_name(target.name + '.br').write_bytes(brotli.compress(content, quality=11))
            target.with_name(target.name + '.gz').write_bytes(gzip.compress(content, 9, mtime=0))
    shutil.rmtree(site, ignore_errors=True)
    building.rename(site)


def main(argv):
    if len(argv) < 4:
        print('usage: make_site.py STAGE SITE FILE...', file=sys.stderr)
        return 2
    try:
        make_site(Path(argv[1]), Path(argv[2]), argv[3:])
    except (SiteError, OSError, UnicodeDecodeError, zlib.error) as error:
        print(f'make_site.py: {error}', file=sys.stderr)
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
