#!/usr/bin/env bash
# Runs a Windows program under Wine in the project's own prefix, made on first use.
# WINEPREFIX may be set by the caller; otherwise the prefix lives in build-windows/wine-prefix.
# Usage: wine-run.sh PROGRAM.exe [ARGUMENTS...] | --start-server | --stop-server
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

# Several programs may start at once (parallel tests and their discovery); one of them makes the
# prefix and the others wait for it to be whole. The mark is written only after Wine's server, which
# the making started, has ended: system.reg appears long before, and a program started then meets a
# server that is shutting down ("recvmsg: Connection reset by peer").
made="$WINEPREFIX/plenthor-prefix-made"
if [ ! -f "$made" ]; then
  mkdir -p "$WINEPREFIX"
  (
    flock 9
    if [ ! -f "$made" ]; then
      wine wineboot --init >/dev/null 2>&1 || true
      wineserver --wait
      touch "$made"
    fi
  ) 9>"$WINEPREFIX.lock"
fi

# Wine's server ends whenever no program of the prefix runs, and a program that starts while it is
# ending fails at once ("recvmsg: Connection reset by peer"): between two tests of a suite that
# happens. A suite starts the server first, to run until it is stopped, and stops it at its end.
case "${1:-}" in
  --start-server)
    # 2: a server of this prefix already runs.
    wineserver --persistent || [ $? -eq 2 ]
    # Wine's own services start with the first program and now stay: started here, with nothing of
    # theirs connected to a caller, so no test's output is held open by them.
    wine wineboot </dev/null >/dev/null 2>&1 || true
    exit 0
    ;;
  --stop-server)
    wineserver --kill 2>/dev/null || true
    wineserver --wait 2>/dev/null || true
    exit 0
    ;;
esac

exec wine "$@"
