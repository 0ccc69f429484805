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
add_case missing-input encode nosuch.map
add_case refused-extension encode level.MAP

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
