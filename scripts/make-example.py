#!/usr/bin/env python3
"""Writes the small example export set in examples/: four 8x8 tiles, a 32 x 28 map and a palette."""
from pathlib import Path

out = Path(__file__).resolve().parent.parent / "examples"

# Tiles, one hex digit per pixel: sky (flat), ground (horizontal runs), a brick and a diagonal.
sky = ["11111111"] * 8
ground = ["22222222", "22222222", "33332222", "22223333", "44444444", "44444444", "55554444", "44445555"]
brick = ["66666667", "60000007", "60000007", "77777777", "66676666", "00070000", "00070000", "77777777"]
diagonal = ["".join("F" if x == y else "8" for x in range(8)) for y in range(8)]
tiles = "".join("".join(rows) for rows in (sky, ground, brick, diagonal))
(out / "level.til").write_text(tiles, newline="")

# Map entries are tile numbers; sky above, a brick wall with a window, ground below.
def entry(row, col):
    if row < 16:
        return 0
    if row < 24:
        return 3 if (row == 18 and 12 <= col < 16) else 2
    return 1

map_text = "".join(f"{entry(r, c):04X}" for r in range(28) for c in range(32))
(out / "level.map").write_text(map_text, newline="")

palette = ["000000", "6888FC", "00A800", "007800", "A86C00", "784000", "B82010", "F8B8A8",
           "FCFCFC", "000000", "000000", "000000", "000000", "000000", "000000", "FCE0A8"]
(out / "level.pal").write_text("".join(palette), newline="")
