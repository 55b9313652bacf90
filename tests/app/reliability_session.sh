# A user's whole session with the real program, twenty times in a row in one environment,
# with the real mouse and keys: start; click two files of the Desktop and recycle them
# with Del, answering the shell; open the bin and empty it; go to Personal and back to the
# Desktop; filter by a typed extension and show ALL again; rename a file in place; make a
# new folder and name it; close. Every round must end with the files the user did not
# touch intact, the recycled ones gone for good, no box the user did not ask for, and exit
# code 0. BW_SESSION_ROUNDS=<n> runs fewer or more rounds.
. "$(dirname "${BASH_SOURCE[0]}")/browser_lib.sh"
cp "$BW_WIN_DIR/tests/dragdrop/droptarget.exe" "$BW_DRIVE_C/bin/"
ROUNDS=${BW_SESSION_ROUNDS:-20}
DOCUMENTS="$HOME/Documents"

# The browser window stays where it is for a whole round: its client origin is asked for
# once a round (each probe is a Wine process start) and the lib's clicks use it.
declare -A BW_ORIGIN
client_origin() {
  [ -n "${BW_ORIGIN[$1]:-}" ] || BW_ORIGIN[$1]=$(probe client "$1")
  echo "${BW_ORIGIN[$1]}"
}

# The screen rectangle of a listed item's icon, and real clicks on it.
item_rect() { wine 'C:\bin\droptarget.exe' itemrect "$BW_MAIN_TITLE" "$1" </dev/null 2>/dev/null | tr -d '\r'; }
item_listed() { item_rect "$1" | grep -qE '^[0-9]+ [0-9]+ [0-9]+ [0-9]+$'; }
item_gone() { ! item_listed "$1"; }
click_item() {
  local r; r=($(item_rect "$1"))
  [ "${#r[@]}" -eq 4 ] || { fail "round $round: $1 is not listed"; return 1; }
  xdotool mousemove --sync $(( r[0] + r[2] / 2 )) $(( r[1] + r[3] / 2 ))
  if [ "${2:-}" = ctrl ]; then xdotool keydown ctrl click 1 keyup ctrl; else xdotool click 1; fi
}

# The Edit1 box and the extension box, in the window's client coordinates.
EDIT_X=$(( BW_STRIP + 93 + 45 )) EDIT_Y=$(( BW_STRIP + 30 + 10 ))
EXT_X=$(( BW_STRIP + 2 + 30 )) EXT_Y=$(( BW_STRIP + 30 + 10 ))
choose_extension_all() {
  click_client "$BW_MAIN_TITLE" "$EXT_X" "$EXT_Y"
  keys F4
  wait_for 5 dropped_list_shown || { fail "round $round: the extension list did not open"; return; }
  local r; r=($(dropped_list | tr , ' '))
  xdotool mousemove --sync $(( r[0] + 20 )) $(( r[1] + 8 )) click 1
}
# answer TITLE KEY: presses KEY in the one dialog of that title (an extended regular
# expression) that the last action raises, waiting up to ten seconds for it (the click
# may still be on its way); prints how many it answered, 0 or 1.
answer() {
  wait_for 10 dialog_shown "$1" || { echo 0; return; }
  local w; w=$(dialog_ids "$1" | head -1)
  xdotool windowfocus --sync "$w" 2>/dev/null
  xdotool key "$2"
  wait_for 5 dialog_gone "$1" "$w"
  echo 1
}
# editing TEXT: an edit box with that text has the focus (the list's in-place editor).
editing() { probe focus "$BW_MAIN_TITLE" | grep -qF "Edit|$1|"; }
only_the_browser_shown() { [ "$(probe windows | grep -c .)" -eq 1 ]; }
digest() { (cd "$1" && find . -type f -print0 | sort -z | xargs -0 md5sum); }

prepare_round() {
  find "$BW_DESKTOP" "$DOCUMENTS" -mindepth 1 -delete
  mkdir -p "$BW_TRASH/files" "$BW_TRASH/info"
  find "$BW_TRASH/files" "$BW_TRASH/info" -mindepth 1 -delete
  for f in aa1.txt aa2.txt keep.txt; do printf 'round %s %s\n' "$round" "$f" >"$BW_DESKTOP/$f"; done
  printf 'a document %s\n' "$round" >"$BW_DESKTOP/keep.doc"
  mkdir -p "$BW_DESKTOP/work"
  printf 'inner %s\n' "$round" >"$BW_DESKTOP/work/inner.txt"
  printf 'documents %s\n' "$round" >"$DOCUMENTS/doc.txt"
  kept_before=$(digest "$BW_DESKTOP" | grep -v -e ' ./aa[12].txt$' -e ' ./keep.doc$')
  doc_before=$(md5sum <"$BW_DESKTOP/keep.doc")
  documents_before=$(digest "$DOCUMENTS")
}

one_round() {
  prepare_round
  BW_ORIGIN=()
  start_binwise
  xdotool windowfocus --sync "$BW_MAIN_XID"
  wait_for 20 item_listed aa2.txt || { fail "round $round: the Desktop's files are not listed"; return; }

  # Two files clicked and recycled with Del, the shell's confirmation answered yes.
  click_item aa1.txt && click_item aa2.txt ctrl || return
  keys Delete
  local answered
  answered=$(answer 'Confirm.*' Return)
  check "round $round: the shell asked before recycling ($answered)" [ "$answered" -ge 1 ]
  check "round $round: the two files left the Desktop" \
    wait_for 5 eval '[ ! -e "$BW_DESKTOP/aa1.txt" ] && [ ! -e "$BW_DESKTOP/aa2.txt" ]'
  check "round $round: both are in the bin" wait_for 5 eval '[ "$(trash_count)" -eq 2 ]'
  check "round $round: the list drops them" wait_for 5 item_gone aa1.txt

  # The bin opened and emptied, the shell's confirmation answered yes.
  click_button RecOpen
  check "round $round: Open Bin lists the two" wait_for 10 list_shows 2
  click_button RecEmpty &
  local clicker=$!
  answered=$(answer 'Confirm.*' Return)
  wait "$clicker"
  check "round $round: the shell asked before emptying ($answered)" [ "$answered" -ge 1 ]
  check "round $round: the bin is empty" wait_for 10 eval '[ "$(trash_count)" -eq 0 ]'
  check "round $round: the Desktop is shown after Empty Bin" wait_for 10 desktop_shown

  # Personal and back.
  choose_navigation 6
  check "round $round: Personal shows the documents" wait_for 10 status_like '*Documents*    1 object(s)'
  choose_navigation 2
  check "round $round: back on the Desktop" wait_for 10 desktop_shown
  local all; all=$(list_count)

  # A typed extension, then ALL.
  click_client "$BW_MAIN_TITLE" "$EDIT_X" "$EDIT_Y"
  keys ctrl+a
  xdotool type --delay 20 txt
  # Not where the pointer is already: xdotool's mousemove --sync would wait for a move.
  dblclick_client "$BW_MAIN_TITLE" $(( EDIT_X + 4 )) "$EDIT_Y"
  check "round $round: the txt filter leaves out keep.doc" wait_for 10 list_shows $(( all - 1 ))
  choose_extension_all
  check "round $round: ALL lists everything again" wait_for 10 list_shows "$all"

  # keep.doc renamed in place.
  click_item keep.doc || return
  keys F2
  wait_for 5 editing keep.doc || { fail "round $round: F2 opened no edit box"; return; }
  keys ctrl+a
  xdotool type --delay 20 renamed.doc
  keys Return
  check "round $round: renamed on disk with its content" \
    wait_for 5 eval '[ "$(md5sum <"$BW_DESKTOP/renamed.doc" 2>/dev/null)" = "$doc_before" ]'
  check "round $round: the old name is gone" [ ! -e "$BW_DESKTOP/keep.doc" ]

  # A new folder, named in place.
  click_button NewFolder
  wait_for 5 editing 'New Folder' || { fail "round $round: New folder opened no edit box"; return; }
  keys ctrl+a
  xdotool type --delay 20 Made
  keys Return
  check "round $round: the new folder is named" wait_for 5 test -d "$BW_DESKTOP/Made"

  check "round $round: no box the user did not ask for" only_the_browser_shown
  check "round $round: the untouched files are intact" \
    [ "$(digest "$BW_DESKTOP" | grep -v -e ' ./renamed.doc$')" = "$kept_before" ]
  check "round $round: the documents are intact" [ "$(digest "$DOCUMENTS")" = "$documents_before" ]
  xdotool windowfocus --sync "$BW_MAIN_XID"
  keys alt+F4
  check "round $round: exit code 0" exits_with_zero
}

start=$(date +%s)
for round in $(seq 1 "$ROUNDS"); do
  fails_before=$BW_FAILS
  one_round
  if [ "$BW_FAILS" -ne "$fails_before" ]; then
    screenshot "$BW_T/round-$round.png"
    kill "$BW_APP_PID" 2>/dev/null
    wait "$BW_APP_PID" 2>/dev/null
    break
  fi
done
echo "session: $round of $ROUNDS rounds in $(( $(date +%s) - start )) s, $BW_FAILS failed checks"
finish
