#!/usr/bin/env bash
# Runs a Windows program under Wine in the project's own prefix, made on first use.
# WINEPREFIX may be set by the caller; otherwise the prefix lives in build-windows/wine-prefix.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
# Wine turns Windows file names into Unix ones through the locale's character set: without a UTF-8
# locale (none set, as a fresh container starts, or an inherited C or Latin-1 one) a name such as
# C:\art\タイル cannot be made at all. Debian always has C.UTF-8; LC_ALL, so no inherited LC_ALL or
# LC_CTYPE wins over it, and every run sees the same locale whatever the caller's.
export LC_ALL=C.UTF-8
export WINEPREFIX="${WINEPREFIX:-$root/build-windows/wine-prefix}"
export WINEDEBUG="${WINEDEBUG:--all}"
# No Mono or Gecko: the prefix would otherwise offer to download them.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
# Console programs need no display; one left over from the caller could make Wine open windows there.
if [ -z "${PLENTHOR_WINE_DISPLAY:-}" ]; then
  unset DISPLAY
else
  export DISPLAY="$PLENTHOR_WINE_DISPLAY"
fi

if [ ! -f "$WINEPREFIX/system.reg" ]; then
  mkdir -p "$WINEPREFIX"
  # Several programs may start at once (parallel test discovery); one of them makes the prefix.
  (
    flock 9
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
      wine wineboot --init >/dev/null 2>&1 || true
      wineserver --wait
    fi
  ) 9>"$WINEPREFIX.lock"
fi

exec wine "$@"
