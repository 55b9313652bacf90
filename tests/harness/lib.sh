# Shared pieces of the Wine test harness. Sourced, not run.
#
# Every test gets its own HOME (so its own Desktop, Documents and freedesktop Trash),
# its own WINEPREFIX copied from the build's template, its own wineserver and its own
# Xvfb display. Nothing here reads or writes the real user's files.

bw_die() { echo "harness: $*" >&2; exit 2; }

bw_wine_base_env() {
  export WINEARCH=win32
  export WINEDEBUG=-all
  # No Mono or Gecko (never needed), no .desktop files written into HOME.
  export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
  unset WINESERVER WINELOADER
}

# bw_login_env: only what a plain login gives a program (HOME, PATH, DISPLAY, LANG and
# the like); a Debian login sets no XDG_* variable, so a test must not get one either.
bw_login_env() {
  local name
  for name in $(compgen -e); do
    case "$name" in XDG_*|DBUS_*) unset "$name" ;; esac
  done
}

# bw_private_home DIR: HOME in DIR, with the Desktop and Documents a new user has.
bw_private_home() {
  export HOME="$1"
  mkdir -p "$HOME/Desktop" "$HOME/Documents" "$HOME/.local/share"
}

# bw_start_xvfb: start a private X server on a free display; sets DISPLAY and BW_XVFB_PID.
bw_start_xvfb() {
  local fdfile="$BW_T/display"
  Xvfb -displayfd 9 -screen 0 1280x1024x24 -nolisten tcp -noreset 9>"$fdfile" >/dev/null 2>&1 &
  BW_XVFB_PID=$!
  local i
  for i in $(seq 1 200); do
    [ -s "$fdfile" ] && break
    kill -0 "$BW_XVFB_PID" 2>/dev/null || bw_die "Xvfb did not start"
    sleep 0.05
  done
  [ -s "$fdfile" ] || bw_die "Xvfb gave no display"
  export DISPLAY=":$(head -1 "$fdfile")"
}

# bw_env_up TEMPLATE: a fresh private environment in a new temporary folder BW_T.
bw_env_up() {
  local template="$1"
  [ -f "$template/.ready" ] || bw_die "no Wine template at $template (run make-template)"
  BW_T=$(mktemp -d "${TMPDIR:-/tmp}/binwise-test.XXXXXX")
  export BW_T
  trap bw_env_down EXIT
  bw_login_env
  bw_wine_base_env
  bw_private_home "$BW_T/home"
  export WINEPREFIX="$BW_T/prefix"
  cp -a --reflink=auto "$template/prefix" "$WINEPREFIX"
  # The template's user folders point into the template's HOME: re-point them here.
  local link target old_home
  old_home=$(cat "$template/home-path")
  for link in "$WINEPREFIX"/drive_c/users/*/*; do
    [ -L "$link" ] || continue
    target=$(readlink "$link")
    case "$target" in
      # Folders Wine pointed at HOME itself get an empty folder of their own, so that no
      # shell folder lists the test's trash or settings.
      "$old_home") mkdir -p "$HOME/$(basename "$link")"; ln -sfn "$HOME/$(basename "$link")" "$link" ;;
      "$old_home"/*) ln -sfn "$HOME${target#"$old_home"}" "$link" ;;
    esac
  done
  # The Desktop is a folder of the test's own, never HOME itself.
  ln -sfn "$HOME/Desktop" "$WINEPREFIX/drive_c/users/$(id -un)/Desktop"
  [ -e "$WINEPREFIX/dosdevices/z:" ] && rm -f "$WINEPREFIX/dosdevices/z:"
  # Where Wine keeps the trash for a login without XDG_DATA_HOME.
  export BW_TRASH="$HOME/.local/share/Trash"
  export BW_DESKTOP="$HOME/Desktop"
  export BW_DRIVE_C="$WINEPREFIX/drive_c"
  mkdir -p "$BW_DRIVE_C/bin"
  bw_start_xvfb
  # A persistent wineserver; the first wine call must not write to a pipe, or the helper
  # processes it spawns keep that pipe open for ever.
  wineserver -p
  wine cmd /c exit </dev/null >/dev/null 2>&1
}

bw_env_down() {
  local rc=$?
  if [ -n "${WINEPREFIX:-}" ]; then wineserver -k >/dev/null 2>&1; wineserver -w >/dev/null 2>&1; fi
  [ -n "${BW_XVFB_PID:-}" ] && kill "$BW_XVFB_PID" 2>/dev/null
  if [ -n "${BW_T:-}" ] && [ -z "${BW_KEEP:-}" ]; then
    rm -rf "$BW_T"
  elif [ -n "${BW_T:-}" ]; then
    echo "harness: kept $BW_T" >&2
  fi
  exit $rc
}

# bw_dos PATH-UNDER-DRIVE-C: the Windows form of a path under C:.
bw_dos() { local p="${1#"$BW_DRIVE_C"}"; echo "C:${p//\//\\}"; }
