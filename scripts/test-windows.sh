#!/usr/bin/env bash
# The Windows build's suites under Wine, then every command's outputs compared byte for byte with the
# Linux build's. One Wine server runs through them all, so no test meets one that is ending, and it
# is stopped whatever the outcome (an interrupted run too), so nothing is left running.
# Usage: test-windows.sh LINUX_BUILD_DIR WINDOWS_BUILD_DIR
set -euo pipefail

if [ $# -ne 2 ] || [ ! -d "$1/bin" ] || [ ! -d "$2/bin" ]; then
  echo "usage: $0 LINUX_BUILD_DIR WINDOWS_BUILD_DIR (both built)" >&2
  exit 2
fi
linux_dir=$1 windows_dir=$2
scripts=$(cd "$(dirname "$0")" && pwd)
# The Windows build's own prefix, which no other Wine user shares, unless the caller names one.
export WINEPREFIX="${WINEPREFIX:-$(cd "$windows_dir" && pwd)/wine-prefix}"

trap '"$scripts/wine-run.sh" --stop-server' EXIT
"$scripts/wine-run.sh" --start-server

(cd "$windows_dir" && ctest --output-on-failure -j 2)

# Wine makes file names in other scripts only under a UTF-8 locale, which its runner sets: the Windows
# path suite again with no locale inherited, as a fresh container starts, and with the C locale.
(cd "$windows_dir" && env -u LANG -u LC_ALL -u LC_CTYPE -u LANGUAGE \
  ctest --output-on-failure --no-tests=error -R '^WindowsPaths\.')
(cd "$windows_dir" && env LC_ALL=C LANG=C ctest --output-on-failure --no-tests=error -R '^WindowsPaths\.')

"$scripts/compare-windows-outputs.sh" "$linux_dir/bin" "$windows_dir/bin"
