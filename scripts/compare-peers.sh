#!/usr/bin/env bash
# Times plenthor-cli against peer tools on synthetic tile art made by plenthor-gen-tiles, at 64 MiB
# and 256 MiB: `compress` against `lz4 -1` and `zstd -1`, `decode` against `lz4 -d` and `zstd -d`
# (each decoding its own stream), `bin2asm --mode data` against `xxd -i`, and beside each the copy
# floor `cat FILE > OUT`. Within a group the commands and the two sizes take turns, run after run,
# so load from elsewhere falls on all alike; the median wall time of each is printed with the
# ratios. Every run starts with its input out of the page cache where that can be done, so a figure
# includes reading the input as a build script's first run would. Then how the times grow from 64 to 256 MiB, the
# peak memory of `decode` on the 256 MiB file and of `encode` on a 64 MiB hex tile file, and the
# start-up time of `encode` on the example set against /bin/true.
#
# The tables and lines it prints are Markdown, to be pasted into README.md as they are.
#
# Usage: scripts/compare-peers.sh [BIN_DIR] [RUNS]    (defaults: build/bin, 5)
# Needs lz4, zstd, xxd, GNU time and fincore: scripts/install-deps.sh --peers
set -euo pipefail
export LC_ALL=C  # EPOCHREALTIME with a decimal point, and the peers' plain messages

source_dir=$(cd "$(dirname "$0")/.." && pwd)
bin_dir=$(cd "${1:-build/bin}" && pwd)
runs=${2:-5}
sizes_mib=(64 256)
hex_mib=64
startup_rounds=5
startup_runs=200
cli="$bin_dir/plenthor-cli"
gen="$bin_dir/plenthor-gen-tiles"

for program in "$cli" "$gen"; do
  [ -x "$program" ] || { echo "missing $program: build first (make build)" >&2; exit 1; }
done
for program in lz4 zstd xxd fincore /usr/bin/time; do
  command -v "$program" >/dev/null || { echo "missing $program: run scripts/install-deps.sh --peers" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
load_before=$(cut -d' ' -f1-3 /proc/loadavg)

# The contenders: each reads FILE + its input suffix and writes FILE + its output suffix.
compress_plenthor() { "$cli" compress "$1"; }
compress_lz4() { lz4 -1 -f -q "$1" "$1.lz4"; }
compress_zstd() { zstd -1 -f -q "$1" -o "$1.zst"; }
decode_plenthor() { "$cli" decode "$1.cbn" "$1.out"; }
decode_lz4() { lz4 -d -f -q "$1.lz4" "$1.out"; }
decode_zstd() { zstd -d -f -q "$1.zst" -o "$1.out"; }
listing_plenthor() { "$cli" bin2asm "$1" "$1.asm" --mode data; }
listing_xxd() { xxd -i "$1" >"$1.xxd"; }
copy_floor() { cat "$1" >"$1.copy"; }
compress_group=(compress_plenthor compress_lz4 compress_zstd copy_floor)
decode_group=(decode_plenthor decode_lz4 decode_zstd copy_floor)
listing_group=(listing_plenthor listing_xxd copy_floor)
declare -A reads=([decode_plenthor]=.cbn [decode_lz4]=.lz4 [decode_zstd]=.zst)
declare -A writes=([compress_plenthor]=.cbn [compress_lz4]=.lz4 [compress_zstd]=.zst [decode_plenthor]=.out
  [decode_lz4]=.out [decode_zstd]=.out [listing_plenthor]=.asm [listing_xxd]=.xxd [copy_floor]=.copy)
# shellcheck disable=SC2016  # Markdown code, not command substitution
declare -A shown=([compress_plenthor]='`plenthor-cli compress FILE`' [compress_lz4]='`lz4 -1 FILE`'
  [compress_zstd]='`zstd -1 FILE`' [decode_plenthor]='`plenthor-cli decode FILE.cbn OUT`'
  [decode_lz4]='`lz4 -d FILE.lz4 OUT`' [decode_zstd]='`zstd -d FILE.zst -o OUT`'
  [listing_plenthor]='`plenthor-cli bin2asm FILE OUT --mode data`' [listing_xxd]='`xxd -i FILE > OUT`'
  [copy_floor]='`cat FILE > OUT`')

# How a run starts cold: each input's own pages evicted (posix_fadvise through dd), which leaves the
# rest of a shared machine's cache alone; failing that the whole page cache dropped; failing that
# the runs are warm and say so.
cache_mode=warm
evict() {  # FILE
  case $cache_mode in
    fadvise) dd if="$1" iflag=nocache count=0 status=none ;;
    drop) sync && drop_page_cache ;;
    warm) ;;
  esac
}
drop_page_cache() {
  if [ -w /proc/sys/vm/drop_caches ]; then echo 1 >/proc/sys/vm/drop_caches; else sudo -n sh -c 'echo 1 > /proc/sys/vm/drop_caches'; fi
}
resident_bytes() { fincore --bytes --noheadings --output RES "$1" | tr -d ' '; }
choose_cache_mode() {  # FILE, written and synced
  cat "$1" >/dev/null
  cache_mode=fadvise && evict "$1"
  if [ "$(resident_bytes "$1")" = 0 ]; then
    cache_note="cold cache: each run's input evicted from the page cache first (posix_fadvise DONTNEED through dd iflag=nocache, checked with fincore)"
    return
  fi
  cat "$1" >/dev/null
  cache_mode=drop
  if evict "$1" 2>/dev/null && [ "$(resident_bytes "$1")" = 0 ]; then
    cache_note="cold cache: the page cache dropped before each run (/proc/sys/vm/drop_caches)"
    return
  fi
  cache_mode=warm
  cache_note="warm cache: the inputs could not be evicted from the page cache here (no fadvise effect, no root or sudo -n for drop_caches); each command ran once untimed first"
}

# Microseconds of one run of CONTENDER on FILE: its output removed and its input evicted first, and
# what it wrote flushed afterwards, untimed, so it does not fall on the next run.
run_us() {  # CONTENDER FILE
  local contender=$1 file=$2 start end
  rm -f "$file${writes[$contender]}"
  evict "$file${reads[$contender]:-}"
  start=$EPOCHREALTIME
  "$contender" "$file" >/dev/null
  end=$EPOCHREALTIME
  sync "$file${writes[$contender]}"
  echo $((${end/./} - ${start/./}))
}

median() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# Median milliseconds of each contender of GROUP at each size, into ms[GROUP,CONTENDER,MIB]. The
# contenders and the sizes all take turns, run after run, so a change of load falls on both sizes
# alike and the growth from one size to the other holds; each group times its own copy floor.
declare -A ms
compare() {  # GROUP CONTENDER...
  local group=$1 contender mib i
  shift
  declare -A times=()
  if [ "$cache_mode" = warm ]; then
    for mib in "${sizes_mib[@]}"; do
      for contender in "$@"; do run_us "$contender" "tiles-$mib.bin" >/dev/null; done
    done
  fi
  for ((i = 0; i < runs; i++)); do
    for mib in "${sizes_mib[@]}"; do
      for contender in "$@"; do times[$contender,$mib]+=" $(run_us "$contender" "tiles-$mib.bin")"; done
    done
  done
  for mib in "${sizes_mib[@]}"; do
    for contender in "$@"; do
      # shellcheck disable=SC2086  # the list of times is split on purpose
      ms[$group,$contender,$mib]=$(awk -v us="$(median ${times[$contender,$mib]})" 'BEGIN { printf "%.1f", us / 1000 }')
    done
  done
}

for mib in "${sizes_mib[@]}"; do
  "$gen" "tiles-$mib.bin" $((mib << 20))
  sync "tiles-$mib.bin"
done
choose_cache_mode "tiles-${sizes_mib[0]}.bin"
echo "Timing compress ($cache_mode)..." >&2
compare compress "${compress_group[@]}"
echo "Timing decode..." >&2
compare decode "${decode_group[@]}"
for mib in "${sizes_mib[@]}"; do
  cmp -s "tiles-$mib.bin" "tiles-$mib.bin.out" || { echo "plenthor-cli decode did not give back tiles-$mib.bin" >&2; exit 1; }
done
echo "Timing bin2asm..." >&2
compare listing "${listing_group[@]}"
for mib in "${sizes_mib[@]}"; do
  rm -f "tiles-$mib.bin".*
  [ "$mib" = "${sizes_mib[-1]}" ] || rm -f "tiles-$mib.bin"
done

# Peak memory: decode writing the largest size, and encode on a hex tile file.
peak_kib() { /usr/bin/time -v "$@" 2>&1 >/dev/null | awk -F': ' '/Maximum resident set size/ { print $2 }'; }
largest=tiles-${sizes_mib[-1]}.bin
"$cli" compress "$largest"
decode_peak_kib=$(peak_kib "$cli" decode "$largest.cbn" "$largest.out")
rm -f "$largest" "$largest".*
"$gen" level.til $((hex_mib << 20)) --hex
encode_peak_kib=$(peak_kib "$cli" encode level.til --label lvl)
rm -f level.*

# Start-up: rounds of encoding the example set many times, taking turns with as many runs of
# /bin/true started the same way; the median time of one run of each.
echo "Timing start-up..." >&2
mkdir example
cp "$source_dir/examples/level.til" "$source_dir/examples/level.map" "$source_dir/examples/level.pal" example/
loop_us() {  # COMMAND...: microseconds of one run, from startup_runs runs
  local start end i
  start=$EPOCHREALTIME
  for ((i = 0; i < startup_runs; i++)); do "$@" >/dev/null; done
  end=$EPOCHREALTIME
  echo $(((${end/./} - ${start/./}) / startup_runs))
}
encode_us=() true_us=()
for ((i = 0; i < startup_rounds; i++)); do
  true_us+=("$(loop_us /bin/true)")
  encode_us+=("$(loop_us "$cli" encode example/level.map --label lvl1)")
done
startup_encode=$(median "${encode_us[@]}") startup_true=$(median "${true_us[@]}")

load_after=$(cut -d' ' -f1-3 /proc/loadavg)
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
times_rows() {  # GROUP CONTENDER...: their times, and how each grows from the first size to the last
  local group=$1 contender mib line
  shift
  for contender in "$@"; do
    line="| ${shown[$contender]} |"
    for mib in "${sizes_mib[@]}"; do line+=" ${ms[$group,$contender,$mib]} |"; done
    echo "$line $(ratio "${ms[$group,$contender,${sizes_mib[-1]}]}" "${ms[$group,$contender,${sizes_mib[0]}]}") |"
  done
}
ratio_rows() {  # GROUP CONTENDER PEER...: the contender's time over each peer's
  local group=$1 contender=$2 peer mib line
  shift 2
  for peer in "$@"; do
    line="| ${shown[$contender]} | ${shown[$peer]} |"
    for mib in "${sizes_mib[@]}"; do line+=" $(ratio "${ms[$group,$contender,$mib]}" "${ms[$group,$peer,$mib]}") |"; done
    echo "$line"
  done
}

echo
echo "Measured $(date -u '+%Y-%m-%d %H:%M UTC') on $(nproc) cores, load average $load_before before and $load_after after;"
echo "input: tile-like planar rows from plenthor-gen-tiles; median of $runs alternating runs; $cache_note."
echo
echo "| command | ms at ${sizes_mib[0]} MiB | ms at ${sizes_mib[-1]} MiB | ${sizes_mib[-1]} MiB / ${sizes_mib[0]} MiB |"
echo "| --- | ---: | ---: | ---: |"
times_rows compress "${compress_group[@]}"
times_rows decode "${decode_group[@]}"
times_rows listing "${listing_group[@]}"
echo
echo "| command | against | time ratio at ${sizes_mib[0]} MiB | at ${sizes_mib[-1]} MiB |"
echo "| --- | --- | ---: | ---: |"
ratio_rows compress "${compress_group[@]}"
ratio_rows decode "${decode_group[@]}"
ratio_rows listing "${listing_group[@]}"
echo
for group in compress decode listing; do
  contender=${group}_plenthor
  growth=$(ratio "${ms[$group,$contender,${sizes_mib[-1]}]}" "${ms[$group,$contender,${sizes_mib[0]}]}")
  verdict=$(awk -v g="$growth" 'BEGIN { print (g <= 4.4) ? "within" : "over" }')
  echo "- Linearity of ${shown[$contender]}: ${sizes_mib[-1]} MiB takes $growth x the time of ${sizes_mib[0]} MiB ($verdict the 4.4 target)."
done
awk -v k="$decode_peak_kib" -v s="$((sizes_mib[-1] << 20))" -v m="${sizes_mib[-1]}" 'BEGIN {
  printf "- Peak memory of `plenthor-cli decode` writing %d MiB: %.1f MiB (%.2f x the output).\n", m, k / 1024, k * 1024 / s
}'
awk -v k="$encode_peak_kib" -v s="$((hex_mib << 20))" -v m="$hex_mib" 'BEGIN {
  printf "- Peak memory of `plenthor-cli encode` on a %d MiB hex tile file: %.1f MiB (%.2f x the input).\n", m, k / 1024, k * 1024 / s
}'
awk -v e="$startup_encode" -v t="$startup_true" -v n="$startup_runs" -v r="$startup_rounds" 'BEGIN {
  printf "- Start-up: `plenthor-cli encode` on the example set %.2f ms a run, `/bin/true` %.2f ms: %.2f x (median of %d rounds of %d runs each).\n", e / 1000, t / 1000, e / t, r, n
}'
