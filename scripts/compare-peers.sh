#!/usr/bin/env bash
# Times plenthor-cli against peer tools in one run, on one 64 MiB file of synthetic tile art made by
# plenthor-gen-tiles: `compress` against `lz4 -1`, and `bin2asm --mode data` against `xxd -i`. The
# runs alternate between the two tools, so load from elsewhere falls on both alike; the median wall
# time of each is printed with the ratio. Then the peak memory of `encode` on a 64 MiB hex text
# tile file, read with GNU time.
#
# Usage: scripts/compare-peers.sh [BIN_DIR] [RUNS]    (defaults: build/bin, 5)
# Needs lz4, xxd and GNU time: scripts/install-deps.sh --peers
set -euo pipefail

bin_dir=$(cd "${1:-build/bin}" && pwd)
runs=${2:-5}
size=$((64 << 20))
cli="$bin_dir/plenthor-cli"
gen="$bin_dir/plenthor-gen-tiles"

for program in "$cli" "$gen"; do
  [ -x "$program" ] || { echo "missing $program: build first (make build)" >&2; exit 1; }
done
for program in lz4 xxd /usr/bin/time; do
  command -v "$program" >/dev/null || { echo "missing $program: run scripts/install-deps.sh --peers" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$gen" "$work/tiles.bin" "$size"

# Wall milliseconds of one run of the command, its output discarded.
wall_ms() {
  local start end
  start=$(date +%s%N)
  "$@" >/dev/null
  end=$(date +%s%N)
  echo $(((end - start) / 1000000))
}

median() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# Runs both commands `runs` times, alternating, after one untimed run of each; prints both medians.
compare() {
  local -a first=() second=()
  local split=0
  local -a a=() b=()
  for word in "$@"; do
    if [ "$word" = "--" ]; then split=1; elif [ $split -eq 0 ]; then a+=("$word"); else b+=("$word"); fi
  done
  "${a[@]}" >/dev/null
  "${b[@]}" >/dev/null
  for ((i = 0; i < runs; i++)); do
    first+=("$(wall_ms "${a[@]}")")
    second+=("$(wall_ms "${b[@]}")")
  done
  echo "$(median "${first[@]}") $(median "${second[@]}")"
}

cd "$work"
read -r compress lz4 < <(compare "$cli" compress tiles.bin -- lz4 -1 -f -q tiles.bin tiles.bin.lz4)
read -r listing xxd < <(compare "$cli" bin2asm tiles.bin tiles.asm --mode data -- sh -c 'xxd -i tiles.bin > tiles.xxd')

"$gen" "$work/level.til" "$size" --hex
peak_kib=$(/usr/bin/time -v "$cli" encode "$work/level.til" --label lvl 2>&1 >/dev/null |
  awk -F': ' '/Maximum resident set size/ { print $2 }')

echo "Cores: $(nproc); input: 64 MiB of tile-like planar rows; median of $runs runs each"
awk -v c="$compress" -v l="$lz4" -v b="$listing" -v x="$xxd" 'BEGIN {
  printf "  plenthor-cli compress               %8.0f ms\n", c
  printf "  lz4 -1                              %8.0f ms\n", l
  printf "  ratio compress / lz4 -1             %8.3f\n", c / l
  printf "  plenthor-cli bin2asm --mode data    %8.0f ms\n", b
  printf "  xxd -i                              %8.0f ms\n", x
  printf "  ratio bin2asm / xxd -i              %8.3f\n", b / x
}'
awk -v k="$peak_kib" -v s="$size" 'BEGIN {
  printf "Peak memory of plenthor-cli encode on a 64 MiB hex tile file: %.1f MiB (%.2f x the input)\n", k / 1024, k * 1024 / s
}'
