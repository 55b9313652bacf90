# Open Bin, Empty Bin and the status line as the user drives them with the mouse: an
# empty bin keeps Empty Bin disabled; "Recycle bin" from the navigation box shows the bin
# without enabling it; Open Bin on three recycled files enables it; Empty Bin confirmed
# empties the trash, declined keeps it, and both end on the Desktop with the button
# disabled; an erase that cannot be done shows the error box and leaves the bin shown.
. "$(dirname "${BASH_SOURCE[0]}")/browser_lib.sh"

# The shell's confirmation before it deletes for good: "Confirm deletion" from the bin
# items' own command, "Confirm file deletion" / "Confirm multiple file deletion" from the
# file operation Wine's bin is emptied with.
BW_CONFIRM_ERASE='Confirm (multiple file |file )?deletion'

start_binwise
xdotool windowfocus --sync "$BW_MAIN_XID"

# An empty bin.
click_button RecOpen
wait_for 10 list_shows 0 || fail "Open Bin shows the empty bin"
check "status line of the empty bin" wait_for 5 status_is "    0 object(s)"
xdotool mousemove --sync 5 1000
check "Empty Bin still looks disabled" button_looks_disabled RecEmpty
click_button RecEmpty
# Handled before the movements that follow it: the bin is still shown.
check "a click on the disabled Empty Bin does nothing" wait_for 5 status_is "    0 object(s)"

# Three recycled files, opened through the navigation box: shown, but not enabling.
trash_put one.txt two.txt three.txt
choose_navigation 2
check "Desktop from the navigation box" wait_for 10 desktop_shown
choose_navigation 9
wait_for 10 list_shows 3 || fail "Recycle bin from the navigation box lists the three files"
xdotool mousemove --sync 5 1000
check "Recycle bin from the navigation box leaves Empty Bin disabled" button_looks_disabled RecEmpty

# Open Bin, from elsewhere, enables it.
choose_navigation 2
wait_for 10 desktop_shown || fail "back on the Desktop"
click_button RecOpen
wait_for 10 list_shows 3 || fail "Open Bin lists the three files"
check "status line of the bin with three files" wait_for 5 status_is "    3 object(s)"
xdotool mousemove --sync 5 1000
check "Empty Bin looks enabled" button_looks_enabled RecEmpty

# Empty Bin, confirmed.
click_button RecEmpty &
clicker=$!
answered=$(answer_dialogs "$BW_CONFIRM_ERASE" alt+y)
wait "$clicker"
check "the shell asked before deleting ($answered)" [ "$answered" -ge 1 ]
check "the trash is empty" [ "$(trash_count)" -eq 0 ]
check "the Desktop is shown after Empty Bin" wait_for 10 desktop_shown
xdotool mousemove --sync 5 1000
check "Empty Bin disabled after emptying" button_looks_disabled RecEmpty

# Empty Bin, declined.
trash_put four.txt five.txt six.txt
click_button RecOpen
wait_for 10 list_shows 3 || fail "Open Bin lists the next three files"
xdotool mousemove --sync 5 1000
check "Empty Bin enabled again" button_looks_enabled RecEmpty
click_button RecEmpty &
clicker=$!
answered=$(answer_dialogs "$BW_CONFIRM_ERASE" n)
wait "$clicker"
check "the shell asked ($answered)" [ "$answered" -ge 1 ]
check "declined: the three files stay in the trash" [ "$(trash_count)" -eq 3 ]
check "declined: the Desktop is shown" wait_for 10 desktop_shown
xdotool mousemove --sync 5 1000
check "declined: Empty Bin disabled" button_looks_disabled RecEmpty

# Empty Bin that cannot erase (the entries were taken out of the trash by another program
# after the bin was listed): the error box says so, the bin stays shown and Empty Bin
# stays enabled; nothing is passed over as done.
trash_put seven.txt
click_button RecOpen
wait_for 10 list_shows 4 || fail "Open Bin lists the three declined files and a fourth"
find "$BW_TRASH/files" -mindepth 1 -delete
click_button RecEmpty &
clicker=$!
check "the failure is shown in the error box" wait_for 10 dialog_shown Binwise
box_text=$(probe text Binwise Static 1)
echo "error box: $box_text"
check "the box gives the system's reason, ending in one period" \
  bash -c '[[ "$1" == *[!.]. ]]' _ "$box_text"
answered=$(answer_dialogs Binwise Return)
wait "$clicker"
check "the bin is still shown after the failure" wait_for 5 status_is "    4 object(s)"
xdotool mousemove --sync 5 1000
check "Empty Bin still enabled after the failure" button_looks_enabled RecEmpty

xdotool windowfocus --sync "$BW_MAIN_XID"
keys alt+F4
check "exit code 0" exits_with_zero
finish
