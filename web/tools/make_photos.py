#!/usr/bin/env python3
"""Paints the users' photos the emulated VK and OK pages point at.

    make_photos.py FOLDER

Writes player_1.png ... player_6.png into FOLDER: 128 x 128 pictures (OK's largest square photo;
VK's 100 pixels are drawn from it) of a person's outline over a colour of its own, so that the
leaderboard's rows tell apart.
"""
import struct
import sys
import zlib
from pathlib import Path

SIZE = 128
# Background colours, muted so that the white outline stands out on each.
COLOURS = [(0x3B, 0x6E, 0xA8), (0x8E, 0x4B, 0x9C), (0x2F, 0x8A, 0x6B),
           (0xB0, 0x5A, 0x3C), (0x5A, 0x6B, 0x7D), (0xA8, 0x3E, 0x5E)]
OUTLINE = (0xF2, 0xF2, 0xF2)


def coverage(x, y):
    """How much of the pixel at (x, y) the outline covers, 0 to 1 (4 x 4 samples)."""
    inside = 0
    for sy in range(4):
        for sx in range(4):
            px, py = (x + (sx + 0.5) / 4) / SIZE, (y + (sy + 0.5) / 4) / SIZE
            head = (px - 0.5) ** 2 + (py - 0.38) ** 2 <= 0.19 ** 2
            shoulders = py >= 0.62 and ((px - 0.5) / 0.36) ** 2 + ((py - 1.02) / 0.4) ** 2 <= 1
            inside += head or shoulders
    return inside / 16


def png(pixels):
    def chunk(kind, body):
        return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body))
    rows = b''.join(b'\0' + bytes(row) for row in pixels)
    header = struct.pack('>IIBBBBB', SIZE, SIZE, 8, 2, 0, 0, 0)
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) + chunk(b'IDAT', zlib.compress(rows, 9))
            + chunk(b'IEND', b''))


def photo(background):
    mask = [[coverage(x, y) for x in range(SIZE)] for y in range(SIZE)]
    return png([[round(b + (o - b) * mask[y][x]) for x in range(SIZE) for b, o in zip(background, OUTLINE)]
                for y in range(SIZE)])


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    folder = Path(sys.argv[1])
    folder.mkdir(parents=True, exist_ok=True)
    for number, colour in enumerate(COLOURS, 1):
        (folder / f'player_{number}.png').write_bytes(photo(colour))


if __name__ == '__main__':
    main()
