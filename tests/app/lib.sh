# Helpers for whole-program tests: start the real Binwise.exe under Wine in the private
# environment made by tests/harness/app-test, drive it with real X input (xdotool) and
# read what the user sees (bwprobe.exe for window facts, `import` for screenshots).
# Sourced by app-test before the test script.

BW_MAIN_TITLE="      +   +   +   Quillmere's Binwise 1.0   +   +   +"
BW_HINTS_TITLE="      Binwise operating hints"
BW_ABOUT_TITLE="      About Quillmere"
BW_FAILS=0

cp "$BW_WIN_DIR/src/app/Binwise.exe" "$BW_WIN_DIR/tests/app/bwprobe.exe" "$BW_DRIVE_C/bin/"

# fail MESSAGE / pass MESSAGE: one line per check; the script's exit code counts the fails.
fail() { echo "FAIL: $*"; BW_FAILS=$((BW_FAILS + 1)); }
pass() { echo "ok: $*"; }
check() { local what="$1"; shift; if "$@"; then pass "$what"; else fail "$what"; fi; }
finish() {
  [ "$BW_FAILS" -eq 0 ] && { echo "app test passed"; exit 0; }
  echo "app test failed: $BW_FAILS check(s)"; exit 1
}

probe() { wine 'C:\bin\bwprobe.exe' "$@" </dev/null 2>/dev/null | tr -d '\r'; }

# wait_for DEADLINE_S COMMAND...: retry the command until it succeeds or the deadline.
wait_for() {
  local deadline=$(( $(date +%s%N) / 1000000 + ${1} * 1000 )); shift
  while :; do
    "$@" && return 0
    [ $(( $(date +%s%N) / 1000000 )) -ge "$deadline" ] && return 1
    sleep 0.1
  done
}

window_shown() { probe windows | cut -d'|' -f2 | grep -qxF -- "$1"; }
window_gone() { ! window_shown "$1"; }

# start_binwise: launches the program and waits for its browser window.
start_binwise() {
  ( cd "$BW_DRIVE_C/bin" && exec wine 'C:\bin\Binwise.exe' </dev/null >"$BW_T/binwise.log" 2>&1 ) &
  BW_APP_PID=$!
  wait_for 30 window_shown "$BW_MAIN_TITLE" || { fail "browser window did not appear"; finish; }
  BW_MAIN_XID=$(xdotool search --sync --onlyvisible --name "Quillmere's Binwise 1.0" | head -1)
}

# wait_binwise_exit: waits (30 s at most) for the program to end; sets BW_EXIT to its exit
# code or "timeout". It must run in the script's own shell, never inside $(...): only the
# shell that started the program can collect its exit code.
wait_binwise_exit() {
  local i
  BW_EXIT=timeout
  for i in $(seq 1 300); do
    if ! kill -0 "$BW_APP_PID" 2>/dev/null; then
      wait "$BW_APP_PID"
      BW_EXIT=$?
      return
    fi
    sleep 0.1
  done
}

# exits_with_zero: waits for the program to end and checks its exit code, naming it.
exits_with_zero() {
  wait_binwise_exit
  [ "$BW_EXIT" = 0 ] || echo "exit code: $BW_EXIT"
  [ "$BW_EXIT" = 0 ]
}

# client_origin TITLE: "X Y W H" of the window's client area on the screen.
client_origin() { probe client "$1"; }

# click_client TITLE X Y [BUTTON]: a real mouse click at client coordinates.
click_client() {
  local o; o=($(client_origin "$1"))
  xdotool mousemove --sync $(( o[0] + $2 )) $(( o[1] + $3 )) click "${4:-1}"
}
move_client() {
  local o; o=($(client_origin "$1"))
  xdotool mousemove --sync $(( o[0] + $2 )) $(( o[1] + $3 ))
}
dblclick_client() {
  local o; o=($(client_origin "$1"))
  xdotool mousemove --sync $(( o[0] + $2 )) $(( o[1] + $3 )) click --repeat 2 --delay 80 1
}

# keys KEY...: real key presses into the focused window.
keys() { xdotool key --delay 30 "$@"; }

# screenshot FILE [TITLE]: the window (or the whole screen) as PNG.
screenshot() {
  local title="${2:-}"
  if [ -n "$title" ]; then
    local o; o=($(probe windows | awk -F'|' -v t="$title" '$2==t {print $4}' | tr , ' '))
    import -window root -crop "${o[2]}x${o[3]}+${o[0]}+${o[1]}" +repage "$1"
  else
    import -window root "$1"
  fi
}

# pixel X Y [FILE]: the colour "r,g,b" of a screen pixel (from a fresh screenshot).
pixel() {
  import -window root -crop "1x1+$1+$2" +repage -depth 8 txt:- | tail -1 |
    sed -E 's/.*\(([0-9]+),([0-9]+),([0-9]+).*/\1,\2,\3/'
}
