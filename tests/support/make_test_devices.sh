#!/bin/sh
# Makes the device nodes that the Windows test programs use under Wine, in the build's own folder
# (never the system's): a full device (1,7) and a null device (1,3). Without root it makes none,
# and the tests that need them say they were skipped.
set -eu
folder=$1
mkdir -p "$folder"
[ "$(id -u)" = 0 ] || { echo "not root: no device nodes in $folder"; exit 0; }
[ -c "$folder/full" ] || { rm -f "$folder/full"; mknod -m 666 "$folder/full" c 1 7; }
[ -c "$folder/null" ] || { rm -f "$folder/null"; mknod -m 666 "$folder/null" c 1 3; }
