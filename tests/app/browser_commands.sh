# The commands a user reaches for, with the real mouse and keys: a file of the Desktop cut
# with Ctrl+X and pasted with Ctrl+V in a folder opened by a double-click is moved there
# (gone from the Desktop, one copy in the folder, its content intact); a file's context
# menu, opened by a right-click, starts the file's program with Open; a cut never pasted
# leaves its file where it was.
. "$(dirname "${BASH_SOURCE[0]}")/browser_lib.sh"
cp "$BW_WIN_DIR/tests/dragdrop/droptarget.exe" "$BW_DRIVE_C/bin/"

# A file type whose Open leaves a copy of the file beside it, as a sign the program ran.
wine reg add 'HKCR\.bwapp' /ve /d BwApp.File /f >/dev/null 2>&1
wine reg add 'HKCR\BwApp.File\shell\open\command' /ve \
  /d 'C:\windows\system32\cmd.exe /c copy "%1" "%1.opened"' /f >/dev/null 2>&1

mkdir -p "$BW_DESKTOP/work"
printf 'cut by keys\n' >"$BW_DESKTOP/cutme.txt"
printf 'opened by the menu\n' >"$BW_DESKTOP/started.bwapp"

item_rect() { wine 'C:\bin\droptarget.exe' itemrect "$BW_MAIN_TITLE" "$1" </dev/null 2>/dev/null | tr -d '\r'; }
item_listed() { item_rect "$1" | grep -qE '^[0-9]+ [0-9]+ [0-9]+ [0-9]+$'; }
# on_item NAME CLICKS...: moves the mouse onto the item's icon, then clicks as xdotool's
# arguments say.
on_item() {
  local r; r=($(item_rect "$1")); shift
  [ "${#r[@]}" -eq 4 ] || return 1
  xdotool mousemove --sync $(( r[0] + r[2] / 2 )) $(( r[1] + r[3] / 2 )) "$@"
}
menu_shown() { probe windows | awk -F'|' '$3=="#32768"' | grep -q .; }
menu_gone() { ! menu_shown; }
moved() { [ -f "$BW_DESKTOP/work/cutme.txt" ] && [ ! -e "$BW_DESKTOP/cutme.txt" ]; }
started() { [ -f "$BW_DESKTOP/started.bwapp.opened" ]; }

start_binwise
xdotool windowfocus --sync "$BW_MAIN_XID"
wait_for 20 item_listed cutme.txt || { fail "the Desktop's files are not listed"; finish; }

# Cut by keys, pasted by keys in another folder.
on_item cutme.txt click 1 || fail "cutme.txt is not listed"
keys ctrl+x
on_item work click --repeat 2 --delay 80 1 || fail "work is not listed"
check "the double-click opened the folder" wait_for 10 status_like 'C:\\users\\*\\Desktop\\work    0 object(s)'
keys ctrl+v
check "Ctrl+X then Ctrl+V moved the file" wait_for 10 moved
check "its content is intact" [ "$(cat "$BW_DESKTOP/work/cutme.txt")" = "cut by keys" ]
check "one copy in the folder" [ "$(ls "$BW_DESKTOP/work")" = "cutme.txt" ]
check "the list shows the pasted file" wait_for 10 list_shows 1

# The context menu's Open, back on the Desktop.
keys BackSpace
wait_for 10 item_listed started.bwapp || fail "back on the Desktop with started.bwapp"
on_item started.bwapp click 3 || fail "started.bwapp is not listed"
check "the right-click opened the context menu" wait_for 10 menu_shown
keys o
check "Open from the context menu started the file's program" wait_for 20 started
check "the menu is closed" wait_for 5 menu_gone

# A cut that is never pasted moves nothing, even when the program ends meanwhile. The
# started program took the activation: a click gives it back before the keys.
click_client "$BW_MAIN_TITLE" 600 400
on_item started.bwapp click 1 || fail "started.bwapp is not listed"
keys ctrl+x
xdotool windowfocus --sync "$BW_MAIN_XID"
keys alt+F4
check "Alt+F4 closes the window" wait_for 10 window_gone "$BW_MAIN_TITLE"
check "exit code 0" exits_with_zero
check "the file cut last is still where it was" [ -f "$BW_DESKTOP/started.bwapp" ]
finish
