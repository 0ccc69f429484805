#!/usr/bin/env bash
# Runs every command of the Linux and the Windows plenthor-cli on the same inputs (the example set
# and random inputs made from fixed seeds) and compares every output file, standard output, standard
# error and exit status byte for byte.
# Usage: scripts/compare-windows-outputs.sh LINUX_BIN_DIR WINDOWS_BIN_DIR
set -euo pipefail
# Both builds run under the same UTF-8 locale, whatever the caller's (Wine needs one for file names).
export LC_ALL=C.UTF-8

root="$(cd "$(dirname "$0")/.." && pwd)"
linux_cli="$(cd "$1" && pwd)/plenthor-cli"
windows_cli="$(cd "$2" && pwd)/plenthor-cli.exe"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Inputs: the example set, and random sets whose tile and map files are valid hex text of random
# length and content, plus random binary files for the converters.
mkdir -p "$work/inputs"
cp "$root"/examples/level.til "$root"/examples/level.map "$root"/examples/level.pal "$work/inputs/"
python3 - "$work/inputs" <<'PY'
import random, sys
from pathlib import Path
out = Path(sys.argv[1])
for seed in range(6):
    rng = random.Random(seed)
    colours = rng.sample("0123456789abcdefABCDEF", rng.randint(1, 6))
    tiles = "".join(rng.choice(colours) for _ in range(64 * rng.randint(1, 40)))
    entries = [rng.randint(0, 3 + seed * 40) for _ in range(128 * rng.randint(1, 12))]
    (out / f"random{seed}.til").write_text(tiles, newline="")
    (out / f"random{seed}.map").write_text("".join(f"{e:04x}" for e in entries), newline="")
    (out / f"random{seed}.pal").write_text("00" * 16, newline="")
    (out / f"random{seed}.bin").write_bytes(bytes(rng.choice([0, 0, 0, rng.randint(0, 255)]) for _ in range(rng.randint(0, 9000))))
PY
# import's sources: pictures (RGB over two palettes, indexed, one with a colour the console cannot
# show, one cut short) and Tiled maps (CSV and zlib layers, JSON) over one tileset with flips.
python3 - "$work/inputs" <<'PY'
import base64, json, random, struct, sys, zlib
from pathlib import Path
out = Path(sys.argv[1])
def png(name, width, height, rows, colour_type=2, palette=None):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, colour_type, 0, 0, 0))
    if palette:
        data += chunk(b"PLTE", bytes(palette))
    data += chunk(b"IDAT", zlib.compress(b"".join(b"\0" + bytes(row) for row in rows))) + chunk(b"IEND", b"")
    (out / name).write_bytes(data)
    return data
def colour(number):
    return [(number & 3) * 85, (number >> 2 & 3) * 85, (number >> 4 & 3) * 85]
rng = random.Random(7)
motifs = [[[rng.choice(range(12) if m < 5 else range(16, 30)) for _ in range(64)]] for m in range(8)]
rows = [[] for _ in range(64)]
for cell in range(256):
    motif, turn = motifs[rng.randrange(8)][0], rng.randrange(4)
    for y in range(8):
        for x in range(8):
            sx, sy = (7 - x if turn & 1 else x), (7 - y if turn & 2 else y)
            rows[cell // 32 * 8 + y] += colour(motif[sy * 8 + sx])
whole = png("pic.png", 256, 64, rows)
bad = [list(row) for row in rows]
bad[5][3 * 17] = 100
png("badcolour.png", 256, 64, bad)
(out / "cut.png").write_bytes(whole[: len(whole) // 2])
png("indexed.png", 256, 32, [[16 + (x + y) % 4 if (x // 8) % 2 else (x * y) % 16 for x in range(256)] for y in range(32)],
    3, sum((colour(i * 5 % 64) for i in range(20)), []))
tiles = [[] for _ in range(16)]
for tile in range(8):
    for y in range(8):
        for x in range(8):
            tiles[tile // 4 * 8 + y] += colour(motifs[tile][0][y * 8 + x])
png("tiles.png", 32, 16, tiles)
gids = [(1 + rng.randrange(8)) | (rng.randrange(4) << 30) for _ in range(32 * 8)]
tileset = '<tileset firstgid="1" name="t" tilewidth="8" tileheight="8" tilecount="8" columns="4"><image source="tiles.png" width="32" height="16"/></tileset>'
def tmx(data):
    return ('<?xml version="1.0" encoding="UTF-8"?>\n<map version="1.8" orientation="orthogonal" renderorder="right-down" '
            'width="32" height="8" tilewidth="8" tileheight="8" infinite="0">' + tileset +
            '<layer id="1" name="ground" width="32" height="8">' + data + '</layer></map>\n')
(out / "csv.tmx").write_text(tmx('<data encoding="csv">' + ",".join(map(str, gids)) + "</data>"), newline="")
packed = base64.b64encode(zlib.compress(struct.pack("<256I", *gids))).decode()
(out / "zlib.tmx").write_text(tmx('<data encoding="base64" compression="zlib">' + packed + "</data>"), newline="")
(out / "map.tmj").write_text(json.dumps({"orientation": "orthogonal", "width": 32, "height": 8, "tilewidth": 8,
    "tileheight": 8, "infinite": False, "tilesets": [{"firstgid": 1, "image": "tiles.png", "tilewidth": 8,
    "tileheight": 8, "tilecount": 8, "columns": 4}], "layers": [{"type": "tilelayer", "name": "ground", "width": 32,
    "height": 8, "data": gids}]}), newline="")
gids[40] |= 1 << 29
(out / "diagonal.tmx").write_text(tmx('<data encoding="csv">' + ",".join(map(str, gids)) + "</data>"), newline="")
# Layers composed: 16 x 16 cells turned every way, over an RGBA tileset with holes of alpha 0 and a
# colour key, a hidden layer, a group and an object layer.
art = [[] for _ in range(32)]
for y in range(32):
    for x in range(64):
        tile, ix, iy = y // 16 * 4 + x // 16, x % 16, y % 16
        if tile in (4, 5) and (ix * iy + tile) % 4 == 1:
            art[y] += [255, 0, 255, 255]
        else:
            hole = tile in (2, 3) and (ix + 2 * iy + tile) % 5 < 2
            art[y] += colour([1, 2, 5, 8, 10, 21, 22, 26, 37, 42, 48, 63][(ix // 2 + iy // 4 * 3 + tile * 5) % 12]) + [0 if hole else 255]
png("layers.png", 64, 32, art, 6)
def cells(tiles, empty):
    return [0 if empty and rng.randrange(5) == 0 else (1 + rng.choice(tiles)) | (rng.randrange(8) << 29) for _ in range(16 * 4)]
def layer(name, gids, extra=""):
    return f'<layer name="{name}" width="16" height="4"{extra}><data encoding="csv">' + ",".join(map(str, gids)) + "</data></layer>"
(out / "layers.tmx").write_text(
    '<?xml version="1.0" encoding="UTF-8"?>\n<map version="1.8" orientation="orthogonal" renderorder="right-down" '
    'width="16" height="4" tilewidth="16" tileheight="16" infinite="0"><tileset firstgid="1" name="art" tilewidth="16" '
    'tileheight="16"><image source="layers.png" trans="ff00ff"/></tileset>' + layer("ground", cells([0, 1, 6, 7], False)) +
    layer("fringe", cells([2, 3, 4, 5], False)) + layer("hidden", cells([0, 7], False), ' visible="0"') +
    '<objectgroup name="things"/><group name="roof">' + layer("over", cells([2, 4], True)) + "</group></map>\n", newline="")
PY
# preview reads the listings of a set: the Linux build's, whose equality to the Windows build's the
# encode cases check.
(cd "$work/inputs" && "$linux_cli" encode level.map --label lvl1 >/dev/null)

# One run: the command's arguments, with the output files written into a folder of its own.
run() {
  local side="$1" cli="$2" case="$3"
  shift 3
  local folder="$work/$side/$case"
  mkdir -p "$folder"
  cp "$work"/inputs/* "$folder/"
  local status=0
  (cd "$folder" && "$cli" "$@" >"$folder.out" 2>"$folder.err") || status=$?
  echo "$status" >"$folder.status"
}

cases=()
add_case() {
  local case="$1"
  shift
  cases+=("$case")
  run linux "$linux_cli" "$case" "$@"
  run windows "$root/scripts/wine-run.sh" "$case" "$windows_cli" "$@"
}

add_case encode-example encode level.map --label lvl1
add_case encode-ram encode level.til --label x --ram 100
add_case encode-bad-ram encode level.til --ram '$XYZ'
for syntax in wla sdas pasmo z80asm c; do
  add_case "encode-syntax-$syntax" encode level.map random0.map --label lvl1 --syntax "$syntax"
done
add_case encode-bad-syntax encode level.map --syntax tasm
for syntax in wla sdas pasmo z80asm c; do
  add_case "encode-header-$syntax" encode level.map --label lvl1 --syntax "$syntax" --header --palette-listing
done
for syntax in wla sdas c; do
  add_case "encode-section-$syntax" encode level.map random1.map --label lvl1 --syntax "$syntax" --section BANK3 \
    --header --palette-listing
done
add_case encode-section-refused encode level.map --syntax pasmo --section BANK3
add_case encode-no-label-note encode level.map --header
for seed in 0 1 2 3 4 5; do
  bin="random$seed.bin"
  add_case "encode-$seed" encode "random$seed.pal" --label "r$seed"
  add_case "groups-$seed" groups "$bin" "groups$seed.out"
  add_case "bin2asm-byte-$seed" bin2asm "$bin" byte.asm --label "b$seed"
  add_case "bin2asm-word-$seed" bin2asm "$bin" word.asm --mode word
  add_case "bin2asm-data-$seed" bin2asm "$bin" data.asm --mode data --label "d$seed"
  add_case "hex2tile-$seed" hex2tile "random$seed.til"
  add_case "compress-$seed" compress "$bin"
  add_case "decode-$seed" decode "$work/inputs/../linux/compress-$seed/$bin.cbn" decoded.bin
done
add_case preview-example preview level.map --groups
add_case preview-named preview level.til -o named.png --palette level.pal
# The ROM carries the console program each build embedded: the same bytes on both sides.
add_case rom-example rom level.map --row 2
add_case rom-past-end rom level.til -o named.sms --row 5
# The Game Gear's program and header; the example .pal, 64 digits, is read as 16 colour RAM words.
add_case rom-game-gear rom level.map --system gg --row 3 --column 5
add_case rom-game-gear-past-end rom level.map --system gg --column 13
add_case encode-palette-game-gear encode level.map --label lvl1 --palette-listing --header --system gg
add_case missing-input encode nosuch.map
add_case refused-extension encode level.MAP
add_case import-picture import pic.png
add_case import-no-flips import pic.png --no-flips -o exact
add_case import-indexed import indexed.png
add_case import-bad-colour import badcolour.png
add_case import-cut-short import cut.png
add_case import-tmx-csv import csv.tmx
add_case import-tmx-zlib import zlib.tmx -o zlibset
add_case import-tmj import map.tmj
add_case import-diagonal import diagonal.tmx
add_case import-layers import layers.tmx
add_case import-layers-named import layers.tmx -o named --layer over --layer fringe
add_case import-earlier-tiles import pic.png --tiles random1.til --palette random1.pal

passed=0
failed=0
for case in "${cases[@]}"; do
  if diff -r "$work/linux/$case" "$work/windows/$case" >/dev/null &&
     cmp -s "$work/linux/$case.out" "$work/windows/$case.out" &&
     cmp -s "$work/linux/$case.err" "$work/windows/$case.err" &&
     cmp -s "$work/linux/$case.status" "$work/windows/$case.status"; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "DIFFERENT: $case"
    diff -r "$work/linux/$case" "$work/windows/$case" | head -5 || true
    diff "$work/linux/$case.err" "$work/windows/$case.err" | head -5 || true
  fi
done
echo "Linux and Windows outputs: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
