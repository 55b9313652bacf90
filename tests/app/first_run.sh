#!/usr/bin/env bash
# The first run as a new user meets it: README line 1 (scripts/run) with a brand-new HOME,
# no prefix yet, no display and nothing but a login's environment. The window shows, the
# Desktop is listed, closing it ends the program with code 0. Then what the user gets
# when things are missing: no Wine fonts stops with a message naming the package, and a
# program that cannot open a window says why and ends with a non-zero code, never through
# the C++ runtime's abort.
# Usage: first_run.sh SOURCE_DIR BUILD_DIR
set -u
root="$1"; build="$2"
T=$(mktemp -d "${TMPDIR:-/tmp}/binwise-first-run.XXXXXX")
fails=0
fail() { echo "FAIL: $*"; fails=$((fails + 1)); }
pass() { echo "ok: $*"; }
check() { local what="$1"; shift; if "$@"; then pass "$what"; else fail "$what"; fi; }
wait_for() {
  local deadline=$(( $(date +%s) + $1 )); shift
  until "$@"; do [ "$(date +%s)" -ge "$deadline" ] && return 1; sleep 0.2; done
}

home="$T/home"
mkdir -p "$home"
prefix="$home/.local/share/binwise/prefix"
# A login's environment: no DISPLAY, no XDG_*, no Wine variables.
login=(env -i HOME="$home" USER="$(id -un)" LOGNAME="$(id -un)" SHELL=/bin/bash
       PATH="/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin" LANG="${LANG:-C.UTF-8}")
# The tree under test; README line 1 names no build folder, so none is passed when the
# tree's own is the one tested.
[ "$(realpath "$build")" = "$(realpath "$root/build")" ] || login+=(BINWISE_BUILD="$build")

cleanup() {
  [ -n "${run_pid:-}" ] && kill "$run_pid" 2>/dev/null
  WINEPREFIX="$prefix" HOME="$home" wineserver -k >/dev/null 2>&1
  [ -n "${BW_KEEP:-}" ] && echo "kept $T" || rm -rf "$T"
}
trap cleanup EXIT

"${login[@]}" "$root/scripts/run" </dev/null >"$T/run.log" 2>&1 &
run_pid=$!
display_known() { [ -s "$prefix/.display" ]; }
wait_for 60 display_known || { fail "scripts/run started no X server"; cat "$T/run.log"; exit 1; }
export DISPLAY=":$(cat "$prefix/.display")"
shown() { xdotool search --onlyvisible --name "Quillmere's Binwise 1.0" >/dev/null 2>&1; }
if ! wait_for 240 shown; then
  fail "the browser window appeared on the first run"
  cat "$T/run.log"
  exit 1
fi
pass "the browser window appeared on the first run"
check "the prefix was made on this run" [ -f "$prefix/.binwise-ready" ]
check "Wine's own fonts are in the prefix" [ -e "$prefix/drive_c/windows/Fonts/sserife.fon" ]

# The probe reads the window through the program's own wineserver.
cp "$build/win/tests/app/bwprobe.exe" "$prefix/drive_c/"
probe() {
  WINEPREFIX="$prefix" HOME="$home" WINEDEBUG=-all wine 'C:\bwprobe.exe' "$@" </dev/null 2>/dev/null |
    tr -d '\r'
}
title="      +   +   +   Quillmere's Binwise 1.0   +   +   +"
client=($(probe client "$title"))
check "client area 664 x 457 (${client[2]:-?} x ${client[3]:-?})" \
  bash -c "[ \"${client[2]:-}\" = 664 ] && [ \"${client[3]:-}\" = 457 ]"
listed() { [ "$(probe count "$title")" -gt 0 ] 2>/dev/null; }
check "the Desktop is listed" wait_for 30 listed
desktop_status() {
  xdotool mousemove --sync $(( client[0] + 300 )) $(( client[1] + 200 ))
  xdotool mousemove --sync $(( client[0] + 320 )) $(( client[1] + 220 ))
  [[ "$(probe text "$title" msctls_statusbar32 | sed 's/^\t//')" == 'C:\users\'*'\Desktop    '*' object(s)' ]]
}
check "the status line names the Desktop" wait_for 30 desktop_status
check "no error box" [ -z "$(xdotool search --onlyvisible --name '^Binwise$' 2>/dev/null)" ]

xdotool windowfocus --sync "$(xdotool search --onlyvisible --name "Quillmere's Binwise 1.0" | head -1)"
xdotool key alt+F4
rc=timeout
for _ in $(seq 1 300); do
  if ! kill -0 "$run_pid" 2>/dev/null; then wait "$run_pid"; rc=$?; break; fi
  sleep 0.1
done
run_pid=
check "the program ended with code 0 when closed (code $rc)" [ "$rc" = 0 ]
check "no runtime abort on the first run" bash -c '! grep -q "terminate called" "$1"' _ "$T/run.log"
[ "$rc" = 0 ] || cat "$T/run.log"

# Without Wine's fonts the windows would come out smaller than their definition: the
# prefix is not set up, and the message names the package.
nofonts="$T/no-fonts"
mkdir -p "$nofonts"
"${login[@]}" BW_WINE_FONTS="$nofonts" BINWISE_PREFIX="$T/prefix2" "$root/scripts/run" \
  </dev/null >"$T/nofonts.log" 2>&1
rc=$?
check "without Wine's fonts scripts/run stops (code $rc)" [ "$rc" -ne 0 ]
check "and names the package fonts-wine" grep -q "fonts-wine" "$T/nofonts.log"
check "and makes no prefix" [ ! -f "$T/prefix2/.binwise-ready" ]

# No display to open a window on: a clear message and a non-zero code.
free_display=":$(( 900 + RANDOM % 90 ))"
while [ -e "/tmp/.X11-unix/X${free_display#:}" ]; do free_display=":$(( ${free_display#:} + 1 ))"; done
(cd "$prefix/drive_c" && "${login[@]}" WINEPREFIX="$prefix" WINEDEBUG=-all DISPLAY="$free_display" \
  timeout 120 wine 'C:\Binwise.exe' </dev/null >"$T/nodisplay.log" 2>&1)
rc=$?
check "without a display the program ends with a non-zero code (code $rc)" \
  [ "$rc" -ne 0 ] && [ "$rc" -ne 124 ]
check "it says why on standard error" grep -q "^Binwise: ." "$T/nodisplay.log"
check "never through the runtime's abort" bash -c '! grep -q "terminate called" "$1"' _ "$T/nodisplay.log"
cat "$T/nodisplay.log"

[ "$fails" -eq 0 ] && { echo "app test passed"; exit 0; }
echo "app test failed: $fails check(s)"; exit 1
