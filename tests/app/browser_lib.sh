# Helpers for the browser window's whole-program tests: where its controls are, what its
# status bar and list show, the private trash, and answering the shell's confirmations.
# Sourced by the browser_*.sh scripts after lib.sh.

# Client coordinates of the strip's controls: the strip's client area starts inside its
# 2-pixel frame, at (2, 2) of the window's client area.
BW_STRIP=2
bw_button_x() {
  case "$1" in
    UPOne) echo 196 ;; NewFolder) echo 252 ;; RecOpen) echo 308 ;; RecEmpty) echo 364 ;;
    licons) echo 420 ;; sicon) echo 465 ;; list) echo 511 ;; details) echo 557 ;; hlpbutn) echo 602 ;;
  esac
}
bw_button_w() { case "$1" in UPOne|NewFolder|RecOpen|RecEmpty) echo 55 ;; *) echo 45 ;; esac; }

# click_button NAME: a real click in the middle of an explorer button.
click_button() {
  local x=$(( BW_STRIP + $(bw_button_x "$1") + $(bw_button_w "$1") / 2 )) y=$(( BW_STRIP + 6 + 23 ))
  click_client "$BW_MAIN_TITLE" "$x" "$y"
}

# status_text: panel 0 of the status bar, without the tab that centres it.
status_text() { probe text "$BW_MAIN_TITLE" msctls_statusbar32 | sed 's/^\t//'; }

# hover_list: real mouse movements over the list, so it rewrites the status line.
hover_list() {
  move_client "$BW_MAIN_TITLE" 300 200
  move_client "$BW_MAIN_TITLE" 320 220
}
# status_is TEXT / status_like GLOB: after mouse movements over the list, the status line
# reads TEXT / matches GLOB (as wait_for conditions: the program handles the movements in
# its own time).
status_is() { hover_list; [ "$(status_text)" = "$1" ]; }
status_like() { hover_list; [[ "$(status_text)" == $1 ]]; }
# The status line of the Desktop: the user's desktop directory first.
BW_DESKTOP_STATUS='C:\\users\\*\\Desktop    *[0-9] object(s)'
desktop_shown() { status_like "$BW_DESKTOP_STATUS"; }

list_count() { probe count "$BW_MAIN_TITLE"; }

# caption_colours NAME: the distinct colours "r,g,b" in the caption rows of a button, one
# per line. Glyph and caption form one block centred in the 46-pixel button, the 24-pixel
# glyph over a 13-pixel caption, so the caption takes rows 28 to 41.
caption_colours() {
  local o; o=($(client_origin "$BW_MAIN_TITLE"))
  local x=$(( o[0] + BW_STRIP + $(bw_button_x "$1") )) y=$(( o[1] + BW_STRIP + 6 + 28 ))
  import -window root -crop "$(bw_button_w "$1")x13+$x+$y" +repage -depth 8 txt:- |
    sed -nE 's/.*\(([0-9]+),([0-9]+),([0-9]+).*/\1,\2,\3/p' | sort -u
}
# An enabled caption (at rest or hot) is drawn in the window-text colour, black; a
# disabled one is etched in grey and white, with no black at all.
button_looks_enabled() { caption_colours "$1" | grep -qx '0,0,0'; }
button_looks_disabled() { local c; c=$(caption_colours "$1"); ! grep -qx '0,0,0' <<<"$c" && [ "$(grep -c . <<<"$c")" -ge 3 ]; }

# trash_put NAME...: items in the private trash as any freedesktop program leaves them,
# so the Recycle Bin lists them.
trash_put() {
  mkdir -p "$BW_TRASH/files" "$BW_TRASH/info"
  local name
  for name in "$@"; do
    printf 'recycled %s\n' "$name" >"$BW_TRASH/files/$name"
    printf '[Trash Info]\nPath=%s\nDeletionDate=2026-12-18T15:00:00\n' \
      "$BW_DRIVE_C/recycled/$name" >"$BW_TRASH/info/$name.trashinfo"
  done
}
trash_count() { find "$BW_TRASH/files" -mindepth 1 -maxdepth 1 2>/dev/null | wc -l; }

# answer_dialogs TITLE KEY: presses KEY in every dialog whose title matches the extended
# regular expression TITLE (anchored) that shows up, until none has come for two seconds
# (one per item, or one for all of them). Prints how many.
dialog_ids() { xdotool search --onlyvisible --name "^($1)\$" 2>/dev/null; }
dialog_shown() { [ -n "$(dialog_ids "$1")" ]; }
dialog_gone() { ! dialog_ids "$1" | grep -qx "$2"; }
answer_dialogs() {
  local title="$1" key="$2" n=0 w
  while wait_for 2 dialog_shown "$title"; do
    w=$(dialog_ids "$title" | head -1)
    xdotool windowfocus --sync "$w" 2>/dev/null
    xdotool key "$key"
    n=$((n + 1))
    wait_for 5 dialog_gone "$title" "$w" || break
  done
  echo "$n"
}

# choose_navigation INDEX: opens the navigation box's list and clicks entry INDEX (0 is
# "AppData"). All 15 entries show in the open list, one line each.
dropped_list() { probe windows | awk -F'|' '$3=="ComboLBox" {print $4}' | head -1; }
choose_navigation() {
  click_client "$BW_MAIN_TITLE" $(( BW_STRIP + 2 + 60 )) $(( BW_STRIP + 5 + 10 ))
  keys F4
  local r; wait_for 5 dropped_list_shown || { fail "the navigation list did not open"; return; }
  r=($(dropped_list | tr , ' '))
  local line=$(( (r[3] - 2) / 15 ))
  xdotool mousemove --sync $(( r[0] + 20 )) $(( r[1] + 1 + $1 * line + line / 2 )) click 1
}
dropped_list_shown() { [ -n "$(dropped_list)" ]; }

# list_shows N: the list holds exactly N items (as a wait_for condition).
list_shows() { [ "$(list_count)" = "$1" ]; }
list_has_items() { [ "$(list_count)" -gt 0 ] 2>/dev/null; }
