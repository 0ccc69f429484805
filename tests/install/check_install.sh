#!/usr/bin/env bash
# Checks what a user gets installed: every file in place and none outside the prefix, the programs'
# versions, the menu entry, the icon, the manual pages and the documentation.
#   check_install.sh tree BUILD_DIR     installs BUILD_DIR with cmake --install below a temporary root
#   check_install.sh package BUILD_DIR  the Debian package `make package` left in BUILD_DIR: its control
#                                       data, then its files unpacked into a temporary root
set -euo pipefail

mode=${1:-} build_dir=${2:-}
if [[ $mode != tree && $mode != package ]] || [ ! -f "$build_dir/CMakeCache.txt" ]; then
  echo "usage: $0 tree|package BUILD_DIR" >&2
  exit 2
fi
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
# The version project() sets, which everything checked here must carry.
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build_dir/CMakeCache.txt")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
root=$work/root

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

if [ "$mode" = tree ]; then
  # Not /usr: a file installed to an absolute /usr path must show up as lying outside the prefix.
  prefix=/opt/plenthor-check
  cmake_command=$(sed -n 's/^CMAKE_COMMAND:INTERNAL=//p' "$build_dir/CMakeCache.txt")
  DESTDIR=$root "$cmake_command" --install "$build_dir" --prefix "$prefix" >"$work/install.log"
else
  prefix=/usr
  deb=$build_dir/plenthor_${version}_$(dpkg --print-architecture).deb
  if [ ! -f "$deb" ]; then
    echo "FAIL: no package $deb" >&2
    exit 1
  fi
  field() { dpkg-deb --field "$deb" "$1"; }
  [ "$(field Package)" = plenthor ] || fail "Package is '$(field Package)'"
  [ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)', not $version"
  # Versioned libc6 and the Qt libraries come only from reading the programs (dpkg-shlibdeps); the
  # display plugins and the window's font are loaded at run time and so named by hand.
  depends=$(field Depends)
  for needed in 'libc6 (>= ' 'libstdc++6 (>= ' 'libqt6widgets6 (>= ' qt6-qpa-plugins fonts-wine; do
    [[ $depends == *"$needed"* ]] || fail "Depends lacks '$needed': $depends"
  done
  [ -n "$(field Maintainer)" ] || fail "no Maintainer"
  [ -n "$(field Description)" ] || fail "no Description"
  outside=$(dpkg-deb --contents "$deb" | awk '{ print $6 }' | grep -vxE '\./|\./usr/.*' || true)
  [ -z "$outside" ] || fail "the package holds files outside /usr: $outside"
  dpkg-deb --extract "$deb" "$root"
fi
tree=$root$prefix

# Every installed file, relative to the prefix; anything elsewhere keeps its full path and so differs.
expected='bin/plenthor
bin/plenthor-cli
share/applications/plenthor.desktop
share/doc/plenthor/README.md
share/doc/plenthor/console/plenthor.h
share/doc/plenthor/console/plenthor.s
share/doc/plenthor/console/plenthor_crt0.s
share/doc/plenthor/console/plenthor_sdcc.s
share/doc/plenthor/docs/preview-groups.png
share/doc/plenthor/docs/preview.png
share/doc/plenthor/docs/window-200.png
share/doc/plenthor/docs/window-windows.png
share/doc/plenthor/docs/window.png
share/doc/plenthor/examples/level.map
share/doc/plenthor/examples/level.pal
share/doc/plenthor/examples/level.til
share/icons/hicolor/48x48/apps/plenthor.png
share/icons/hicolor/scalable/apps/plenthor.svg
share/man/man1/plenthor-cli.1.gz
share/man/man1/plenthor.1.gz'
actual=$(cd "$root" && find . ! -type d | sed "s|^\./${prefix#/}/||; s|^\./|/|" | LC_ALL=C sort)
if [ "$actual" != "$expected" ]; then
  fail "installed tree differs (< expected, > installed):"
  diff <(echo "$expected") <(echo "$actual") >&2 || true
fi

# The programs print the build's version; the window does so without a display to connect to.
check_output() {  # DESCRIPTION EXPECTED COMMAND...
  local description=$1 expected_text=$2 output
  shift 2
  if ! output=$("$@" 2>&1); then
    fail "$description: exits with an error: $output"
  elif [ "$output" != "$expected_text" ]; then
    fail "$description: prints '$output', not '$expected_text'"
  fi
}
check_output "plenthor-cli --version" "plenthor-cli $version" "$tree/bin/plenthor-cli" --version
check_output "plenthor --version without a display" "plenthor $version" \
  env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$tree/bin/plenthor" --version

# The menu entry: valid without a single hint, and naming the installed program and icon.
desktop=$tree/share/applications/plenthor.desktop
check_output "desktop-file-validate" "" desktop-file-validate "$desktop"
exec_program=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
icon_name=$(sed -n 's/^Icon=//p' "$desktop")
[ -x "$tree/bin/$exec_program" ] || fail "Exec=$exec_program is not an installed program"
for icon in "48x48/apps/$icon_name.png" "scalable/apps/$icon_name.svg"; do
  [ -f "$tree/share/icons/hicolor/$icon" ] || fail "Icon=$icon_name: no $icon"
done
png_kind=$(file -b "$tree/share/icons/hicolor/48x48/apps/plenthor.png")
[[ $png_kind == "PNG image data, 48 x 48,"* ]] || fail "the PNG icon is '$png_kind'"
svg_kind=$(file -b "$tree/share/icons/hicolor/scalable/apps/plenthor.svg")
[[ $svg_kind == *SVG* ]] || fail "the SVG icon is '$svg_kind'"

# The manual pages render without a groff warning and carry the sections a user looks for.
render() {  # PAGE: the page as plain text, wide enough that no word is split
  LC_ALL=C MANWIDTH=200 man --warnings -l "$1" 2>"$work/man.err"
  if [ -s "$work/man.err" ]; then
    fail "man -l $1 warns: $(cat "$work/man.err")"
  fi
}
for program in plenthor plenthor-cli; do
  page=$(render "$tree/share/man/man1/$program.1.gz")
  for section in NAME SYNOPSIS DESCRIPTION OPTIONS 'EXIT STATUS' FILES 'SEE ALSO'; do
    grep -qx "$section" <<<"$page" || fail "$program(1) has no section $section"
  done
  grep -q "^$program $version  " <<<"$page" || fail "$program(1) is not marked with version $version"
  for option in --help --version; do
    grep -q -- "$option" <<<"$page" || fail "$program(1) does not name $option"
  done
  files_text=$(sed -n '/^FILES$/,/^[A-Z]/p' <<<"$page")
  for file in Plenthor.cfg .til .map .pal .ctil .cmtl .cmp; do
    grep -qF -- "$file" <<<"$files_text" || fail "$program(1) FILES does not name $file"
  done
done

# plenthor-cli(1): every subcommand the program lists has a subsection naming each of its arguments,
# and the exit statuses 0, 1 and 2 are explained.
cli=$tree/bin/plenthor-cli
cli_page=$(render "$tree/share/man/man1/plenthor-cli.1.gz")
files_text_cli=$(sed -n '/^FILES$/,/^[A-Z]/p' <<<"$cli_page")
subcommands=$("$cli" --help | sed -n '/^Subcommands:$/,/^$/s/^  \([a-z0-9]*\) .*/\1/p')
[ -n "$subcommands" ] || fail "plenthor-cli --help lists no subcommands"
for subcommand in $subcommands; do
  block=$(awk -v heading="   $subcommand:" '
    $0 == heading { inside = 1; next }
    inside && (/^   [^ ].*:$/ || /^[A-Z]/) { exit }
    inside { print }' <<<"$cli_page")
  if [ -z "$block" ]; then
    fail "plenthor-cli(1) has no subsection for $subcommand"
    continue
  fi
  # -h and --help-all come from the top level and are listed there.
  arguments=$("$cli" "$subcommand" --help | sed -n 's/^  \([A-Z-][A-Za-z-]*\).*/\1/p' |
    grep -vx -e -h -e --help-all || true)
  [ -n "$arguments" ] || fail "plenthor-cli $subcommand --help lists no arguments"
  for argument in $arguments; do
    grep -qw -- "$argument" <<<"$block" || fail "plenthor-cli(1) $subcommand: $argument is missing"
  done
done
exit_text=$(sed -n '/^EXIT STATUS$/,/^[A-Z]/p' <<<"$cli_page")
for status in 0 1 2; do
  grep -qE "^ +$status +[A-Z]" <<<"$exit_text" || fail "plenthor-cli(1) does not explain exit status $status"
done

# plenthor-cli(1) names what preview writes, and the exit status encode gives a set with nothing to
# encode.
for output in BASE.preview.png BASE.preview-groups.png OUT-groups.png; do
  grep -qF -- "$output" <<<"$files_text_cli" || fail "plenthor-cli(1) FILES does not name preview's $output"
done
grep -qF 'neither a .til nor a .map' <<<"$(tr -s ' \n' ' ' <<<"$exit_text")" ||
  fail "plenthor-cli(1) EXIT STATUS does not give 1 for encode of a set with neither a .til nor a .map"

# The documentation is the project's own README and example set, and every local file the installed
# README links (its pictures) is installed with it.
doc=$tree/share/doc/plenthor
for file in README.md examples/level.til examples/level.map examples/level.pal; do
  cmp -s "$source_dir/$file" "$doc/$file" || fail "share/doc/plenthor/$file differs from $file"
done
links=$(grep -oE '\]\([^)#][^)]*\)' "$doc/README.md" | sed 's/^](//; s/)$//; s/ .*//' | grep -vE '^[a-z]+:' || true)
[ -n "$links" ] || fail "the installed README links no picture"
for link in $links; do
  if [ ! -f "$doc/$link" ]; then
    fail "the installed README links $link, which is not installed"
  elif ! cmp -s "$source_dir/$link" "$doc/$link"; then
    fail "share/doc/plenthor/$link differs from $link"
  fi
done
# And the console's routines.
for file in console/plenthor.s console/plenthor_sdcc.s console/plenthor.h console/plenthor_crt0.s; do
  cmp -s "$source_dir/$file" "$tree/share/doc/plenthor/$file" || fail "share/doc/plenthor/$file differs from $file"
done

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "$mode checked: $(wc -l <<<"$actual") files below $prefix, version $version"
