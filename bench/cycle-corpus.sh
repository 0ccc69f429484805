#!/bin/sh
# Makes the corpus the cycle benchmark runs the console routines over, encoded, in OUT, and prints
# the base of each set: the example set, tile-like generated art, and Tiled's example maps and
# tilesets when the tiled package installed them (skipped, with a line on standard error, when it
# did not).
# Usage: bench/cycle-corpus.sh CLI GEN_TILES OUT
set -eu
cli=$1
gen_tiles=$2
out=$3
root=$(cd "$(dirname "$0")/.." && pwd)
rm -rf "$out"
mkdir -p "$out"

encode() {
  "$cli" encode "$1.map" --label set --ram '$1F00' >/dev/null
  echo "$1"
}

cp "$root/examples/level.til" "$root/examples/level.map" "$root/examples/level.pal" "$out/"
mv "$out/level.til" "$out/example.til"
mv "$out/level.map" "$out/example.map"
mv "$out/level.pal" "$out/example.pal"
encode "$out/example"

# Generated art: TILES distinct tiles, each once on a map 32 tiles wide (empty rows fill the last
# group row).
for shape in 192:1 448:2 448:3; do
  tiles=${shape%:*}
  seed=${shape#*:}
  base="$out/generated-$tiles-$seed"
  "$gen_tiles" --hex --seed "$seed" "$base.til" $((tiles * 64))
  python3 - "$tiles" "$base.map" <<'PY'
import sys
tiles = int(sys.argv[1])
rows = (tiles + 127) // 128 * 4
entries = [i if i < tiles else 0 for i in range(rows * 32)]
open(sys.argv[2], "w").write("".join("%04X" % e for e in entries))
PY
  encode "$base"
done

# Tiled's examples, where the tiled package installed them (Debian puts them with its documentation):
# each map that import takes as it is, and each tileset picture they name made into console colours
# (its top 128 rows, its 16 colours used most) by plenthor-console-art, built beside GEN_TILES.
examples=/usr/share/doc/tiled/examples
[ -d "$examples" ] || examples=/usr/share/tiled/examples
console_art=$(dirname "$gen_tiles")/plenthor-console-art
if [ -d "$examples" ]; then
  for map in "$examples"/*.tmx; do
    name=$(basename "$map" .tmx)
    if "$cli" import "$map" -o "$out/tiled-$name" >/dev/null 2>&1; then
      encode "$out/tiled-$name"
    else
      echo "Tiled's $name: not importable as it is, skipped" >&2
    fi
  done
  # The tileset pictures that the examples' maps and tileset files name.
  find "$examples" \( -name '*.tmx' -o -name '*.tsx' \) | while read -r file; do
    sed -n 's/.*<image [^>]*source="\([^"]*\.png\)".*/\1/p' "$file" | while read -r source; do
      realpath "$(dirname "$file")/$source"
    done
  done | sort -u | while read -r art; do
    name=tileset-$(basename "$art" .png)
    if "$console_art" "$art" "$out/$name.png" && "$cli" import "$out/$name.png" >/dev/null; then
      encode "$out/$name"
    else
      echo "Tiled's $(basename "$art"): not made into a set, skipped" >&2
    fi
  done
else
  echo "Tiled's examples: skipped ($examples not found; the tiled package installs them)" >&2
fi
