# The browser window as the user first sees it: every control where the window's
# definition puts it, Empty Bin disabled, the status bar empty, and the keyboard focus in
# the extension box with its text selected, so Del edits that box and not the list.
. "$(dirname "${BASH_SOURCE[0]}")/browser_lib.sh"

printf 'keep me\n' >"$BW_DESKTOP/keep.txt"
# The pointer away from the window: a movement over the list would write the status line.
xdotool mousemove --sync 5 1000
start_binwise
check "the list shows the Desktop" wait_for 10 list_has_items

# Windowed controls: "x,y,w,h" in their parent's client area (the strip's for its boxes).
child_rect() { probe child "$BW_MAIN_TITLE" "$1" "${2:-0}" | awk '{print $2}'; }
rect_of_class() {  # CLASS X,Y: the rectangle of the child of that class placed at X,Y
  local i r
  for i in 0 1 2 3; do
    r=$(child_rect "$1" "$i") || continue
    [ "${r%,*,*}" = "$2" ] && { echo "$r"; return; }
  done
}
check "strip at 0,0 664 x 58" [ "$(rect_of_class BwControl 0,0)" = "0,0,664,58" ]
check "list at 52,58 612 x 369" [ "$(child_rect BwShellList)" = "52,58,612,369" ]
check "the list view fills it" [ "$(child_rect SysListView32)" = "0,0,612,369" ]
check "status bar at 0,427 664 x 30" [ "$(child_rect msctls_statusbar32)" = "0,427,664,30" ]
check "navigation box at 2,5, 186 wide" [ "$(rect_of_class ComboBox 2,5 | cut -d, -f3)" = 186 ]
check "extension box at 2,30, 80 wide" [ "$(rect_of_class ComboBox 2,30 | cut -d, -f3)" = 80 ]
check "edit box at 93,30 91 x 21" [ "$(rect_of_class Edit 93,30)" = "93,30,91,21" ]
check "navigation box shows its caption" \
  grep -qxF '  Navagation' <<<"$(probe text "$BW_MAIN_TITLE" ComboBox 1; probe text "$BW_MAIN_TITLE" ComboBox 0)"

check "status bar empty at start" [ -z "$(status_text)" ]
focus=$(probe focus "$BW_MAIN_TITLE")
check "focus in the extension box, File Ext selected ($focus)" [ "$focus" = "Edit|File Ext|0,8" ]

# Windowless buttons: their looks on the screen. The mouse is kept off the strip.
xdotool mousemove --sync 5 1000
for b in UPOne NewFolder RecOpen; do
  check "$b looks enabled" button_looks_enabled "$b"
done
check "Empty Bin looks disabled at start" button_looks_disabled RecEmpty

screenshot "$BW_T/browser.png" "$BW_MAIN_TITLE"
[ -n "${BW_SHOTS:-}" ] && cp "$BW_T/browser.png" "$BW_SHOTS/browser.png"

# Del at once: the extension box loses its selected text; the list's file stays and no
# confirmation comes.
keys Delete
check "Del edits the extension box" [ "$(probe focus "$BW_MAIN_TITLE")" = "Edit||0,0" ]
sleep 1
check "no deletion was asked for" [ -z "$(xdotool search --onlyvisible --name 'Confirm' 2>/dev/null)" ]
check "the Desktop's file is still there" [ -f "$BW_DESKTOP/keep.txt" ]
check "trash untouched" [ "$(trash_count)" -eq 0 ]

xdotool windowfocus --sync "$BW_MAIN_XID"
keys alt+F4
check "exit code 0" exits_with_zero
finish
