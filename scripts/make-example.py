#!/usr/bin/env python3
"""Writes the example export set in examples/: a lakeside scene of 8x8 tiles on a 32 x 28 map.

A house, trees, hills, clouds and the sun stand above a lake that mirrors them: the lake's entries
are the entries above the shore, flipped vertically and drawn with the second palette, whose
colours are the first palette's seen in water. Round shapes are one quarter tile drawn with flips.
"""
from pathlib import Path

out = Path(__file__).resolve().parent.parent / "examples"

WIDTH, HEIGHT = 32, 28
SHORE = 18  # the last land row; the lake mirrors rows SHORE, SHORE - 1, ... below it
H_FLIP, V_FLIP, SECOND_PALETTE = 0x0200, 0x0400, 0x0800


def level(red, green, blue):
    """A console colour: two bits each of red, green and blue."""
    return red | green << 2 | blue << 4


# Colour digits of the tiles, and what each is on land (first palette) and in the lake (second).
PALETTES = [
    ("sky", level(1, 2, 3), level(0, 1, 2)),
    ("white", level(3, 3, 3), level(2, 2, 3)),
    ("cloud shade", level(2, 2, 3), level(1, 1, 3)),
    ("yellow", level(3, 3, 0), level(2, 2, 1)),
    ("orange", level(3, 2, 0), level(2, 1, 1)),
    ("light green", level(2, 3, 0), level(1, 2, 1)),
    ("green", level(0, 2, 0), level(0, 1, 1)),
    ("dark green", level(0, 1, 0), level(0, 0, 1)),
    ("brown", level(2, 1, 0), level(1, 0, 1)),
    ("dark brown", level(1, 0, 0), level(0, 0, 1)),
    ("red", level(3, 0, 0), level(2, 0, 1)),
    ("dark red", level(2, 0, 0), level(1, 0, 1)),
    ("cream", level(3, 3, 2), level(2, 2, 3)),
    ("glass", level(0, 1, 2), level(0, 0, 2)),
    ("black", level(0, 0, 0), level(0, 0, 1)),
    ("grey", level(1, 1, 1), level(1, 1, 2)),
]


def quarter(fill, rim, background, radius, shine=None):
    """The top-left quarter of a disc centred on the tile's bottom-right corner."""
    rows = []
    for y in range(8):
        row = ""
        for x in range(8):
            distance = ((7.5 - x) ** 2 + (7.5 - y) ** 2) ** 0.5
            if distance > radius:
                row += background
            elif distance > radius - 1.2:
                row += rim
            elif shine and 2.5 < x < 5.5 and 2.5 < y < 5.5 and x + y in (7, 8):
                row += shine
            else:
                row += fill
        rows.append(row)
    return rows


TILES = {
    "sky": ["00000000"] * 8,
    "sun": quarter("3", "4", "0", 7.6),
    "cloud top": ["00000000", "00000000", "00000011", "00000111", "00001111", "00011111", "00111111", "01111111"],
    "cloud top middle": ["00011000", "00111100", "01111110", "11111111", "11111111", "11111111", "11111111", "11111111"],
    "cloud bottom": ["01111111", "11111111", "11111111", "11111111", "01111112", "00222222", "00000000", "00000000"],
    "cloud bottom middle": ["11111111", "11111111", "11111111", "11111111", "21112111", "22222222", "00000000", "00000000"],
    # One wing higher than the other, so a flipped bird flies the other way.
    "bird": ["00000000", "E0000000", "0E00000E", "00E000E0", "000E0E00", "0000E000", "00000000", "00000000"],
    "hill top": quarter("7", "6", "0", 8.2),
    "hill slope": ["00000006", "00000067", "00000677", "00006777", "00067777", "00677777", "06777777", "67777777"],
    "hill": ["77777777", "77777777", "77767777", "77777777", "77777777", "77777767", "77777777", "77777777"],
    "roof slope": ["0000000B", "000000BA", "00000BAA", "0000BAAA", "000BAAAA", "00BAAAAA", "0BAAAAAA", "BAAAAAAA"],
    "roof": ["AAABAAAB", "AAABAAAB", "BBBBBBBB", "ABAAABAA", "ABAAABAA", "BBBBBBBB", "AAABAAAB", "AAABAAAB"],
    "wall": ["CCCCCCCC", "CCCCCCCC", "CCCCCCCC", "22222222", "CCCCCCCC", "CCCCCCCC", "CCCCCCCC", "22222222"],
    "wall base": ["CCCCCCCC", "CCCCCCCC", "CCCCCCCC", "22222222", "CCCCCCCC", "CCCCCCCC", "FFFFFFFF", "FFFFFFFF"],
    "window": ["CCCCCCCC", "C999999C", "C9D9DD9C", "C9D9DD9C", "C999999C", "C9D9DD9C", "C999999C", "CCCCCCCC"],
    "door top": ["CCCCCC99", "CCCC9988", "CCC98888", "CC988888", "CC988888", "CC988888", "CC988888", "CC988888"],
    "door": ["CC988888", "CC988888", "CC988888", "CC988883", "CC988888", "CC988888", "CC988888", "CC988888"],
    "door step": ["CC988888", "CC988888", "CC988888", "CC988888", "CC988888", "CFFFFFFF", "FFFFFFFF", "FFFFFFFF"],
    "crown": quarter("6", "7", "0", 8.2, shine="5"),
    "crown side": ["76666666", "76665666", "76656666", "76666666", "76666666", "76666656", "76666566", "76666666"],
    "trunk": ["00000098", "00000098", "00000098", "00000098", "00000098", "00000098", "00000098", "00000098"],
    "trunk foot": ["55555598", "55655598", "55555598", "55555598", "56555598", "55555898", "55555989", "55555555"],
    "meadow": ["55555555", "55655555", "55555565", "55555555", "56555555", "55555655", "55555555", "55565555"],
    "flowers": ["55555555", "55A55555", "5ACA5565", "55A55555", "56555A55", "5555ACA5", "55555A55", "55565555"],
    "fence": ["5CC55555", "CCCCCCCC", "5CC55555", "5CC55555", "CCCCCCCC", "5CC55555", "5CC55655", "5CC55555"],
    "shore": ["55655565", "56555655", "55555555", "66666666", "88888888", "89898989", "99999999", "99999999"],
    "ripple": ["00000000", "00000000", "00000000", "00221100", "00000000", "00000000", "00000000", "00000000"],
}
NUMBER = {name: number for number, name in enumerate(TILES)}

land = [[NUMBER["sky"]] * WIDTH for _ in range(SHORE + 1)]


def put(row, column, name, flags=0):
    if 0 <= column < WIDTH:
        land[row][column] = NUMBER[name] | flags


def disc(row, column, name):
    """A 16 x 16 disc from one quarter tile and its three flips."""
    put(row, column, name)
    put(row, column + 1, name, H_FLIP)
    put(row + 1, column, name, V_FLIP)
    put(row + 1, column + 1, name, H_FLIP | V_FLIP)


def cloud(row, column, middle_tiles):
    put(row, column, "cloud top")
    put(row + 1, column, "cloud bottom")
    for i in range(1, middle_tiles + 1):
        put(row, column + i, "cloud top middle")
        put(row + 1, column + i, "cloud bottom middle")
    put(row, column + middle_tiles + 1, "cloud top", H_FLIP)
    put(row + 1, column + middle_tiles + 1, "cloud bottom", H_FLIP)


def hill(column):
    """A dome two tiles wide on row 14, widening by a tile on each side per row down to row 16."""
    put(14, column, "hill top")
    put(14, column + 1, "hill top", H_FLIP)
    for depth, row in enumerate((15, 16), start=1):
        put(row, column - depth, "hill slope")
        for i in range(column - depth + 1, column + depth + 1):
            put(row, i, "hill")
        put(row, column + depth + 1, "hill slope", H_FLIP)


def tree(column):
    put(12, column, "crown")
    put(12, column + 1, "crown", H_FLIP)
    put(13, column, "crown side")
    put(13, column + 1, "crown side", H_FLIP)
    put(14, column, "crown", V_FLIP)
    put(14, column + 1, "crown", H_FLIP | V_FLIP)
    for row in (15, 16):
        put(row, column, "trunk")
        put(row, column + 1, "trunk", H_FLIP)
    put(17, column, "trunk foot")
    put(17, column + 1, "trunk foot", H_FLIP)


def house(column):
    """Six tiles wide under the eaves: a roof of three rows over walls of four."""
    for depth, row in enumerate((11, 12, 13)):
        put(row, column + 2 - depth, "roof slope")
        for i in range(column + 3 - depth, column + 3 + depth):
            put(row, i, "roof")
        put(row, column + 3 + depth, "roof slope", H_FLIP)
    walls = [["window", "wall", "wall", "window"],
             ["wall", "door top", "door top", "wall"],
             ["wall", "door", "door", "wall"],
             ["wall base", "door step", "door step", "wall base"]]
    for row, names in enumerate(walls, start=14):
        for i, name in enumerate(names):
            # The right half of the door and the right window are the left ones mirrored.
            put(row, column + 1 + i, name, H_FLIP if i >= 2 and name != "wall" and name != "wall base" else 0)


disc(1, 25, "sun")
# Two clouds alike, four groups apart: their groups are stored once and used twice.
cloud(1, 4, 2)
cloud(1, 12, 2)
cloud(5, 17, 1)
cloud(5, 1, 0)
for row, column, flags in ((4, 22, 0), (5, 24, H_FLIP), (7, 21, H_FLIP), (9, 29, 0)):
    put(row, column, "bird", flags)
hill(1)
hill(14)
hill(28)
for column in range(WIDTH):
    put(17, column, "flowers" if column % 8 == 3 else "meadow")
    put(SHORE, column, "shore")
house(5)
tree(19)
tree(22)
for column in range(25, WIDTH):
    put(17, column, "fence")

# The lake: row SHORE + 1 + i mirrors row SHORE - i, upside down and in the water's colours, with
# ripples on the mirrored sky in a pattern that repeats every group.
rows = [list(row) for row in land]
for i in range(HEIGHT - SHORE - 1):
    mirrored = []
    for column, entry in enumerate(land[SHORE - i]):
        if entry == NUMBER["sky"] and column % 4 == (1 if i % 2 else 3):
            mirrored.append(NUMBER["ripple"] | SECOND_PALETTE | (H_FLIP if i % 3 else 0))
        else:
            mirrored.append((entry ^ V_FLIP) | SECOND_PALETTE)
    rows.append(mirrored)

tiles = "".join("".join(TILES[name]) for name in TILES)
(out / "level.til").write_text(tiles, newline="")
(out / "level.map").write_text("".join(f"{entry:04X}" for row in rows for entry in row), newline="")
palette = [land_colour for _, land_colour, _ in PALETTES] + [lake_colour for _, _, lake_colour in PALETTES]
(out / "level.pal").write_text("".join(f"{colour:02X}" for colour in palette), newline="")
