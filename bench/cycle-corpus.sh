#!/bin/sh
# Makes the corpus the cycle benchmark runs the console routines over, encoded, in OUT, and prints
# the base of each set: the example set, tile-like generated art, and Tiled's example maps when the
# tiled package installed them (skipped, with a line on standard error, when it did not).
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

# Debian's tiled package puts them with its documentation.
examples=/usr/share/doc/tiled/examples
[ -d "$examples" ] || examples=/usr/share/tiled/examples
if [ -d "$examples" ]; then
  for map in "$examples"/*.tmx; do
    name=$(basename "$map" .tmx)
    if "$cli" import "$map" -o "$out/tiled-$name" >/dev/null 2>&1; then
      encode "$out/tiled-$name"
    else
      echo "Tiled's $name: not importable, skipped" >&2
    fi
  done
else
  echo "Tiled's example maps: skipped ($examples not found; the tiled package installs them)" >&2
fi
