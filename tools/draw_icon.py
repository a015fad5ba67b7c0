#!/usr/bin/env python3
"""Draws the program's icon, "n!" on a blue square: a 32 x 32 PNG in 16
colours (a 4-bit palette) for the program itself, the same pixels as a
16-colour .ico for its Windows build, and for the desktop as PNGs at 32 and
128 pixels and as an SVG.

    tools/draw_icon.py main_window/icons
"""
import struct
import sys
import zlib
from pathlib import Path

SIZE = 32
PALETTE = {  # key: colour
    " ": "None",
    "o": "#0B2F5C",  # outline
    "b": "#1F64B5",  # face
    "w": "#FFFFFF",  # glyphs
    "y": "#F6C343",  # underline
}


def draw():
    grid = [[" "] * SIZE for _ in range(SIZE)]

    def fill(x0, y0, x1, y1, key):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                grid[y][x] = key

    # A square with its corners cut round, outlined one pixel wide.
    radius = 4

    def inside(x, y):
        dx = max(1 + radius - x, x - (SIZE - 2 - radius), 0)
        dy = max(1 + radius - y, y - (SIZE - 2 - radius), 0)
        return 1 <= x <= SIZE - 2 and 1 <= y <= SIZE - 2 and dx * dx + dy * dy <= radius * radius

    for y in range(SIZE):
        for x in range(SIZE):
            if inside(x, y):
                edge = not all(inside(x + i, y + j) for i, j in ((1, 0), (-1, 0), (0, 1), (0, -1)))
                grid[y][x] = "o" if edge else "b"

    # "n": two stems joined by an arch.
    fill(6, 10, 9, 25, "w")
    fill(10, 10, 15, 12, "w")
    fill(14, 11, 17, 25, "w")
    grid[10][15] = "b"
    # "!": a bar and a dot.
    fill(21, 5, 24, 19, "w")
    fill(21, 22, 24, 25, "w")
    # Underline.
    fill(6, 27, 25, 28, "y")
    return grid


def png_chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def write_palette_png(grid, path):
    """At most 16 colours, 4 bits a pixel, with the transparent one in tRNS."""
    keys = list(PALETTE)
    assert len(keys) <= 16
    palette = b"".join(b"\0\0\0" if PALETTE[k] == "None" else bytes.fromhex(PALETTE[k][1:]) for k in keys)
    alpha = bytes(0 if PALETTE[k] == "None" else 255 for k in keys)
    rows = b""
    for row in grid:
        indices = [keys.index(key) for key in row]
        rows += b"\0" + bytes((indices[i] << 4) | indices[i + 1] for i in range(0, SIZE, 2))
    path.write_bytes(b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 4, 3, 0, 0, 0))
                     + png_chunk(b"PLTE", palette) + png_chunk(b"tRNS", alpha)
                     + png_chunk(b"IDAT", zlib.compress(rows, 9)) + png_chunk(b"IEND", b""))


def write_ico(grid, path):
    """One 32 x 32 image, 4 bits a pixel: the colours bottom row first, then
    the 1-bit mask that makes the transparent colour see-through."""
    keys = list(PALETTE)
    palette = b"".join(b"\0\0\0\0" if PALETTE[k] == "None" else bytes.fromhex(PALETTE[k][1:])[::-1] + b"\0"
                       for k in keys)
    palette += b"\0\0\0\0" * (16 - len(keys))
    colours = b""
    mask = b""
    for row in reversed(grid):
        indices = [keys.index(key) for key in row]
        colours += bytes((indices[i] << 4) | indices[i + 1] for i in range(0, SIZE, 2))
        bits = 0
        for key in row:
            bits = (bits << 1) | (PALETTE[key] == "None")
        mask += bits.to_bytes(SIZE // 8, "big")  # 4 bytes, already a whole row
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, 2 * SIZE, 1, 4, 0, len(colours) + len(mask), 0, 0, 16, 0)
    image = header + palette + colours + mask
    path.write_bytes(struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", SIZE, SIZE, 16, 0, 1, 4, len(image), 22)
                     + image)


def write_svg(grid, path):
    rects = []
    for y, row in enumerate(grid):
        x = 0
        while x < SIZE:
            key = row[x]
            run = x
            while run < SIZE and row[run] == key:
                run += 1
            if key != " ":
                rects.append(f'<rect x="{x}" y="{y}" width="{run - x}" height="1" fill="{PALETTE[key]}"/>')
            x = run
    path.write_text(
        f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {SIZE} {SIZE}" width="256" height="256" '
        'shape-rendering="crispEdges">\n' + "\n".join(rects) + "\n</svg>\n")


def write_png(grid, path, scale):
    def rgba(key):
        colour = PALETTE[key]
        if colour == "None":
            return b"\0\0\0\0"
        return bytes.fromhex(colour[1:]) + b"\xff"

    rows = b""
    for row in grid:
        line = b"".join(rgba(key) * scale for key in row)
        rows += (b"\0" + line) * scale

    size = SIZE * scale
    path.write_bytes(b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
                     + png_chunk(b"IDAT", zlib.compress(rows, 9)) + png_chunk(b"IEND", b""))


if __name__ == "__main__":
    out = Path(sys.argv[1])
    grid = draw()
    write_palette_png(grid, out / "MAINICON.png")
    write_ico(grid, out / "MAINICON.ico")
    write_svg(grid, out / "factorial.svg")
    write_png(grid, out / "factorial-32.png", 1)
    write_png(grid, out / "factorial-128.png", 4)
