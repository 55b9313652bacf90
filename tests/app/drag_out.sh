# Dragging out of the browser window with the real mouse: a file of the Desktop dragged
# from the list onto another program's window arrives there as the shell's item list, a
# file drop list and plain text (its full path and CR LF), allowed to be copied.
cp "$BW_WIN_DIR/tests/dragdrop/droptarget.exe" "$BW_DRIVE_C/bin/"
BW_TARGET_TITLE="Binwise drop target"
BW_DROP_LOG="$BW_T/droptarget.log"
printf 'to be dragged\n' >"$BW_DESKTOP/dragme.txt"
desktop_dos="C:\\users\\$(id -un)\\Desktop"

( cd "$BW_DRIVE_C/bin" && exec wine 'C:\bin\droptarget.exe' </dev/null >"$BW_DROP_LOG" 2>&1 ) &
target_pid=$!
wait_for 30 window_shown "$BW_TARGET_TITLE" || { fail "the drop target window did not appear"; finish; }

start_binwise
item_rect() { wine 'C:\bin\droptarget.exe' itemrect "$BW_MAIN_TITLE" dragme.txt </dev/null 2>/dev/null | tr -d '\r'; }
item_listed() { item_rect | grep -qE '^[0-9]+ [0-9]+ [0-9]+ [0-9]+$'; }
wait_for 20 item_listed || { fail "dragme.txt is not listed on the Desktop"; finish; }
read -r ix iy iw ih <<<"$(item_rect)"
from_x=$(( ix + iw / 2 )) from_y=$(( iy + ih / 2 ))
read -r tx ty tw th <<<"$(client_origin "$BW_TARGET_TITLE")"
to_x=$(( tx + tw / 2 )) to_y=$(( ty + th / 2 ))
echo "dragging from $from_x,$from_y to $to_x,$to_y"

# A user's drag: press on the icon, move a little past the drag threshold, then across
# to the other window in steps, and let go there.
xdotool mousemove --sync "$from_x" "$from_y"
sleep 0.2
xdotool mousedown 1
for step in 2 5 10 20 40; do
  xdotool mousemove "$(( from_x + step ))" "$(( from_y + step ))"
  sleep 0.05
done
for i in $(seq 1 12); do
  xdotool mousemove "$(( from_x + (to_x - from_x) * i / 12 ))" "$(( from_y + (to_y - from_y) * i / 12 ))"
  sleep 0.05
done
sleep 0.3
xdotool mouseup 1

dropped() { grep -q '^dropped' "$BW_DROP_LOG"; }
check "the drop target got a drop" wait_for 15 dropped
tr -d '\r' <"$BW_DROP_LOG" >"$BW_T/drop.txt"
cat "$BW_T/drop.txt"
formats=$(sed -n 's/^formats: //p' "$BW_T/drop.txt" | tr '|' '\n')
for format in "Shell IDList Array" CF_HDROP CF_UNICODETEXT CF_TEXT; do
  check "the drag offers $format" grep -qxF -- "$format" <<<"$formats"
done
check "the file drop list names the dragged file" \
  [ "$(grep '^file: ' "$BW_T/drop.txt")" = "file: $desktop_dos\\dragme.txt" ]
check "the text is the full path and CR LF" \
  [ "$(sed -n 's/^text: //p' "$BW_T/drop.txt")" = "$desktop_dos\\dragme.txt\\r\\n" ]
check "the drag allows copy, move and link" grep -q '^enter: keys 1 allowed 7$' "$BW_T/drop.txt"
check "dropped as a copy" grep -q '^effect: 1 ' "$BW_T/drop.txt"
check "the file stays where it was" [ -f "$BW_DESKTOP/dragme.txt" ]
wait "$target_pid"

# Closing the browser window after the drag ends the program normally.
xdotool windowfocus --sync "$BW_MAIN_XID"
keys alt+F4
check "exit code 0 after closing the browser window" exits_with_zero
finish
