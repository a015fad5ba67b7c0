#!/usr/bin/env python3
"""Draws the program's icon, "n!" on a blue square, at every size a desktop
asks for:

- MAINICON.png: the program's own 32 x 32 image in 16 colours (a 4-bit
  palette), which the Qt build carries;
- MAINICON.ico: the Windows build's one icon, the same 32 x 32 pixels in 16
  colours beside 16, 20, 24, 32, 40, 48, 64, 128 and 256 pixels in full
  colour, the sizes Windows picks from (64 px and up PNG-compressed, as
  Windows Vista and later read them, which keeps the file small); where
  the display has more than 16 colours, Windows takes the full-colour 32 x
  32, whose round corners are smoothed;
- factorial-SIZE.png at each of those sizes, for the Qt window and the
  desktop's icon theme, and factorial.svg.

Each size is drawn for its size, not scaled from another: 16, 20 and 24
pixels are placed by hand, the others put the design's edges on whole
pixels, hard-edged up to 48 pixels but for the full-colour 32 x 32; from 64
pixels the rounded corners are smoothed and the outline thickens. The output depends on
nothing but this file, so the same bytes come out on every run.

    tools/draw_icon.py main_window/icons
"""
import struct
import sys
import zlib
from pathlib import Path

DESIGN = 32  # the design grid, in which the 32 x 32 image is drawn pixel for pixel
SIZES = (16, 20, 24, 32, 40, 48, 64, 128, 256)
SMOOTH_FROM = 64  # smaller sizes are drawn hard-edged
PNG_IN_ICO_FROM = 64
PALETTE = {  # key: colour
    " ": "None",
    "o": "#0B2F5C",  # outline
    "b": "#1F64B5",  # face
    "w": "#FFFFFF",  # glyphs
    "y": "#F6C343",  # underline
}

# The glyphs in the design grid as (left, top, right, bottom), right and
# bottom exclusive; later ones paint over earlier ones.
GLYPHS = (
    ((6, 10, 10, 26), "w"),  # "n": its left stem,
    ((10, 10, 15, 13), "w"),  # its arch, stepped at the shoulder,
    ((14, 11, 18, 26), "w"),  # and its right stem
    ((21, 5, 25, 20), "w"),  # "!": its bar
    ((21, 22, 25, 26), "w"),  # and its dot
    ((6, 27, 26, 29), "y"),  # the underline
)
SQUARE = (1, 31)  # the square's extent on both axes, exclusive at its end
RADIUS = 4  # its corners' radius


# The smallest sizes, placed by hand on their own pixels: each stroke at
# least two pixels wide and a pixel of face between the glyphs, the square
# and the underline, which scaling the design would merge. As above, in
# pixels: the square's extent, its corners' radius and the glyphs.
BY_HAND = {
    16: ((0, 16), 2, ((3, 5, 5, 12), (5, 5, 8, 7), (7, 6, 9, 12), (11, 2, 13, 9), (11, 10, 13, 12), (3, 13, 13, 14))),
    20: ((1, 19), 2.5, ((4, 6, 6, 14), (6, 6, 10, 8), (9, 7, 11, 14), (13, 3, 15, 11), (13, 12, 15, 14),
                        (4, 15, 15, 17))),
    24: ((1, 23), 3, ((5, 6, 8, 18), (8, 6, 12, 8), (11, 7, 14, 18), (16, 3, 19, 13), (16, 15, 19, 18),
                      (5, 19, 19, 21))),
}


def snap(value, size):
    """A design coordinate on the nearest whole pixel of `size`."""
    return (value * size + DESIGN // 2) // DESIGN


def geometry(size):
    """The square's extent, its radius and the glyphs with their colours, in
    pixels of `size`."""
    if size in BY_HAND:
        square, radius, rects = BY_HAND[size]
        return square, radius, tuple(zip(rects, (colour for _, colour in GLYPHS)))
    square = (snap(SQUARE[0], size), snap(SQUARE[1], size))
    glyphs = tuple((tuple(snap(v, size) for v in rect), colour) for rect, colour in GLYPHS)
    return square, RADIUS * size / DESIGN, glyphs


def rounded_square(square, radius, inset=0.0):
    """Whether the point x, y (in pixels) lies inside the square with its
    corners cut round, shrunk by `inset` pixels on every side."""
    low = square[0] + inset
    high = square[1] - inset
    radius = max(radius - inset, 0.5)

    def inside(x, y):
        if not (low <= x < high and low <= y < high):
            return False
        dx = max(low + radius - x, x - (high - radius), 0)
        dy = max(low + radius - y, y - (high - radius), 0)
        return dx * dx + dy * dy <= radius * radius

    return inside


def glyph_at(glyphs, x, y):
    key = None
    for (left, top, right, bottom), colour in glyphs:
        if left <= x < right and top <= y < bottom:
            key = colour
    return key


def outlined(size, inside, glyphs):
    """Hard-edged: each pixel one key of the palette, the outline one pixel
    wide wherever the square, by `inside`, has a neighbour outside it."""
    grid = [[" "] * size for _ in range(size)]
    for y in range(size):
        for x in range(size):
            if inside(x, y):
                edge = not all(inside(x + i, y + j) for i, j in ((1, 0), (-1, 0), (0, 1), (0, -1)))
                grid[y][x] = "o" if edge else (glyph_at(glyphs, x, y) or "b")
    return grid


def draw_grid(size):
    if size == DESIGN:
        return draw_design()
    square, radius, glyphs = geometry(size)
    within = rounded_square(square, radius)
    return outlined(size, lambda x, y: within(x + 0.5, y + 0.5), glyphs)


def draw_design():
    """The 32 x 32 image as it has always been drawn, pixel for pixel."""
    def inside(x, y):
        dx = max(1 + RADIUS - x, x - (DESIGN - 2 - RADIUS), 0)
        dy = max(1 + RADIUS - y, y - (DESIGN - 2 - RADIUS), 0)
        return 1 <= x <= DESIGN - 2 and 1 <= y <= DESIGN - 2 and dx * dx + dy * dy <= RADIUS * RADIUS

    return outlined(DESIGN, inside, GLYPHS)


def rgba(key):
    colour = PALETTE[key]
    return (0, 0, 0, 0) if colour == "None" else tuple(bytes.fromhex(colour[1:])) + (255,)


def draw_smooth(size):
    """RGBA rows: the square's round corners and its outline sampled 4 x 4
    times a pixel; the glyphs, whose edges fall on whole pixels, are hard."""
    outline = max(1, round(size / 48))
    square, radius, glyphs = geometry(size)
    outer = rounded_square(square, radius)
    inner = rounded_square(square, radius, outline)
    samples = [(i + 0.5) / 4 for i in range(4)]
    pixels = []
    for y in range(size):
        row = []
        for x in range(size):
            glyph = glyph_at(glyphs, x, y)
            total = [0, 0, 0, 0]
            for sy in samples:
                for sx in samples:
                    px, py = x + sx, y + sy
                    key = (glyph or "b") if inner(px, py) else "o" if outer(px, py) else " "
                    r, g, b, a = rgba(key)
                    total = [total[0] + r * a, total[1] + g * a, total[2] + b * a, total[3] + a]
            alpha = total[3]
            if alpha == 0:
                row.append((0, 0, 0, 0))
            else:
                row.append(tuple((c + alpha // 2) // alpha for c in total[:3]) + ((alpha + 8) // 16,))
        pixels.append(row)
    return pixels


def draw(size):
    """The image at `size` as rows of RGBA."""
    if size >= SMOOTH_FROM:
        return draw_smooth(size)
    return [[rgba(key) for key in row] for row in draw_grid(size)]


def png_chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def png(width, colour_type, depth, rows, extra=b""):
    return (b"\x89PNG\r\n\x1a\n"
            + png_chunk(b"IHDR", struct.pack(">IIBBBBB", width, width, depth, colour_type, 0, 0, 0))
            + extra + png_chunk(b"IDAT", zlib.compress(b"".join(b"\0" + row for row in rows), 9))
            + png_chunk(b"IEND", b""))


def rgba_png(pixels):
    return png(len(pixels), 6, 8, [b"".join(bytes(p) for p in row) for row in pixels])


def palette_png(pixels):
    """The smallest PNG of an image: its colours in a palette (4 bits a pixel
    for up to 16 of them), transparency in tRNS, or RGBA if they are many."""
    colours = sorted({p for row in pixels for p in row}, key=lambda p: (-p[3], p))
    if len(colours) > 256:
        return rgba_png(pixels)
    index = {colour: i for i, colour in enumerate(colours)}
    depth = 4 if len(colours) <= 16 else 8
    rows = []
    for row in pixels:
        indices = [index[p] for p in row]
        if depth == 4:
            indices += [0] * (len(indices) % 2)
            rows.append(bytes((indices[i] << 4) | indices[i + 1] for i in range(0, len(indices), 2)))
        else:
            rows.append(bytes(indices))
    plte = png_chunk(b"PLTE", b"".join(bytes(c[:3]) for c in colours))
    alphas = bytes(c[3] for c in colours).rstrip(b"\xff")
    trns = png_chunk(b"tRNS", alphas) if alphas else b""
    return png(len(pixels), 3, depth, rows, plte + trns)


def mask_rows(transparent):
    """The AND mask, bottom row first, each row padded to 32 bits."""
    mask = b""
    for row in reversed(transparent):
        bits = 0
        for clear in row:
            bits = (bits << 1) | clear
        width = (len(row) + 31) // 32 * 32
        mask += (bits << (width - len(row))).to_bytes(width // 8, "big")
    return mask


def ico_16_colours(grid):
    """The 32 x 32 image at 4 bits a pixel: the colours bottom row first, then
    the 1-bit mask that makes the transparent colour see-through."""
    keys = list(PALETTE)
    palette = b"".join(b"\0\0\0\0" if PALETTE[k] == "None" else bytes.fromhex(PALETTE[k][1:])[::-1] + b"\0"
                       for k in keys)
    palette += b"\0\0\0\0" * (16 - len(keys))
    colours = b""
    for row in reversed(grid):
        indices = [keys.index(key) for key in row]
        colours += bytes((indices[i] << 4) | indices[i + 1] for i in range(0, len(row), 2))
    mask = mask_rows([[PALETTE[key] == "None" for key in row] for row in grid])
    size = len(grid)
    header = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, 4, 0, len(colours) + len(mask), 0, 0, 16, 0)
    return header + palette + colours + mask, 16, 4


def ico_full_colour(pixels):
    """32 bits a pixel, BGRA, bottom row first, with the mask for programs
    that ignore the alpha."""
    size = len(pixels)
    if size >= PNG_IN_ICO_FROM:
        return rgba_png(pixels), 0, 32
    colours = b"".join(bytes((b, g, r, a)) for row in reversed(pixels) for r, g, b, a in row)
    mask = mask_rows([[p[3] == 0 for p in row] for row in pixels])
    header = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, 32, 0, len(colours) + len(mask), 0, 0, 0, 0)
    return header + colours + mask, 0, 32


def write_ico(images, path):
    """An icon directory of (size, data, colour count, bits a pixel), in the
    order of `images`."""
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    body = b""
    for size, data, colour_count, bits in images:
        directory += struct.pack("<BBBBHHII", size % 256, size % 256, colour_count, 0, 1, bits, len(data), offset)
        offset += len(data)
        body += data
    path.write_bytes(directory + body)


def write_svg(grid, path):
    rects = []
    for y, row in enumerate(grid):
        x = 0
        while x < len(row):
            key = row[x]
            run = x
            while run < len(row) and row[run] == key:
                run += 1
            if key != " ":
                rects.append(f'<rect x="{x}" y="{y}" width="{run - x}" height="1" fill="{PALETTE[key]}"/>')
            x = run
    path.write_text(
        f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {DESIGN} {DESIGN}" width="256" height="256" '
        'shape-rendering="crispEdges">\n' + "\n".join(rects) + "\n</svg>\n")


if __name__ == "__main__":
    out = Path(sys.argv[1])
    design = draw_design()
    (out / "MAINICON.png").write_bytes(palette_png([[rgba(key) for key in row] for row in design]))
    images = []
    for size in SIZES:
        pixels = draw(size)
        (out / f"factorial-{size}.png").write_bytes(palette_png(pixels))
        if size == DESIGN:
            images.append((size,) + ico_16_colours(design))
            pixels = draw_smooth(size)
        images.append((size,) + ico_full_colour(pixels))
    write_ico(images, out / "MAINICON.ico")
    write_svg(design, out / "factorial.svg")
