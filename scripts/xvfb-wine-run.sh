#!/usr/bin/env bash
# Runs a Windows program that opens windows: under Wine, on a virtual X server of its own and in a
# Wine prefix of its own, wine-prefix-window in the program's build folder, and ends both whatever
# the outcome (PLENTHOR_WINDOW_PREFIX names another). The prefix is never the one the console
# programs' tests share, as those may be running beside it.
# Usage: xvfb-wine-run.sh BUILD/bin/PROGRAM.exe [ARGUMENTS...]
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
if [ $# -eq 0 ]; then
  echo "usage: xvfb-wine-run.sh BUILD/bin/PROGRAM.exe [ARGUMENTS...]" >&2
  exit 2
fi
WINEPREFIX="${PLENTHOR_WINDOW_PREFIX:-$(cd "$(dirname "$1")/.." && pwd)/wine-prefix-window}"
export WINEPREFIX
work="$(mktemp -d)"
xvfb_pid=""

finish() {
  # Wine's server first, while its display still exists; then the display.
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap finish EXIT

# Xvfb picks a free display and writes its number once it accepts clients; reading the pipe waits
# for exactly that, or sees its end when Xvfb fails to start.
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
number=""
read -r number <"$work/display" || true
if [ -z "$number" ]; then
  echo "xvfb-wine-run.sh: Xvfb did not start:" >&2
  cat "$work/xvfb.log" >&2
  exit 1
fi

# Wine's MS Sans Serif, the font the window's layout was made for. Debian's Wine reads neither its own
# fonts folder nor the TrueType source of that bitmap font, only the prefix's Fonts folder.
# Marlett draws the caption's buttons.
fonts="$WINEPREFIX/drive_c/windows/Fonts"
for font in sserife.fon marlett.ttf; do
  if [ ! -f "$fonts/$font" ]; then
    if [ ! -f "/usr/share/wine/fonts/$font" ]; then
      echo "xvfb-wine-run.sh: /usr/share/wine/fonts/$font missing: install fonts-wine" >&2
      exit 1
    fi
    mkdir -p "$fonts"
    cp "/usr/share/wine/fonts/$font" "$fonts/"
  fi
done

status=0
PLENTHOR_WINE_DISPLAY=":$number" "$root/scripts/wine-run.sh" "$@" || status=$?
exit $status
