#!/usr/bin/env bash
# Runs every fuzz target for the given seconds on a scratch copy of its seed corpus.
# Usage: run-fuzzers.sh BIN_DIR [SECONDS]
set -euo pipefail

bin_dir=$1
seconds=${2:-60}
root=$(cd "$(dirname "$0")/.." && pwd)
# The targets are the fuzz/NAME_fuzz.cpp files, as fuzz/CMakeLists.txt builds them.
targets=()
for source in "$root"/fuzz/*_fuzz.cpp; do
  name=$(basename "$source" .cpp)
  targets+=("${name%_fuzz}")
done
artifacts="$bin_dir/../fuzz-artifacts"
mkdir -p "$artifacts"

failed=0
for target in "${targets[@]}"; do
  scratch=$(mktemp -d)
  log="$artifacts/$target.log"
  # New inputs go to the scratch folder; the committed seeds are only read.
  if "$bin_dir/${target}_fuzz" -max_total_time="$seconds" -max_len=4096 -artifact_prefix="$artifacts/$target-" \
      "$scratch" "$root/fuzz/corpus/$target" >"$log" 2>&1; then
    echo "fuzz $target: ${seconds}s, $(grep -c . "$log" || true) log lines, no finding"
  else
    echo "fuzz $target: FINDING (inputs saved as $artifacts/$target-*)"
    tail -n 40 "$log"
    failed=1
  fi
  rm -rf "$scratch"
done
exit "$failed"
