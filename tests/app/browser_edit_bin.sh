# Open Bin and Empty Bin while a name is being edited, with the real mouse and keys:
# Documents holds two files; New folder opens the new folder's name for editing; a click
# on Open Bin (a windowless button, which takes no focus) must end the edit, commit the
# name and show the bin, so that Enter and Empty Bin afterwards reach the bin and nothing
# else. Then the same with a name typed and a bin that holds something: the typed name is
# kept, Empty Bin erases the bin's item and every document stays.
. "$(dirname "${BASH_SOURCE[0]}")/browser_lib.sh"
DOCUMENTS="$HOME/Documents"
BW_CONFIRM_ERASE='Confirm (multiple file |file )?deletion'

editing() { probe focus "$BW_MAIN_TITLE" | grep -qF "Edit|$1|"; }
documents_intact() {
  [ -f "$DOCUMENTS/doc_a.txt" ] && [ -f "$DOCUMENTS/doc_b.txt" ] &&
    [ "$(cat "$DOCUMENTS/doc_a.txt")" = "document a" ] &&
    [ "$(cat "$DOCUMENTS/doc_b.txt")" = "document b" ]
}
any_confirmation() { dialog_shown "$BW_CONFIRM_ERASE|Confirm.*"; }

mkdir -p "$DOCUMENTS"
find "$DOCUMENTS" -mindepth 1 -delete
printf 'document a' >"$DOCUMENTS/doc_a.txt"
printf 'document b' >"$DOCUMENTS/doc_b.txt"

start_binwise
xdotool windowfocus --sync "$BW_MAIN_XID"
choose_navigation 6
wait_for 10 list_shows 2 || fail "Personal lists the two documents"
check "status line of Documents" wait_for 5 status_like '*Documents*    2 object(s)' || echo "  the status line: $(status_text)"

# The measured sequence: New folder, Open Bin, Enter, Empty Bin.
click_button NewFolder
check "New folder opens its name for editing" wait_for 10 editing "New Folder"
click_button RecOpen
check "Open Bin ends the edit" wait_for 10 eval '! editing "New Folder"'
check "Open Bin shows the empty bin" wait_for 10 list_shows 0
keys Return
check "the new folder kept its name" [ -d "$DOCUMENTS/New Folder" ]
check "status line of the empty bin" wait_for 5 status_is "    0 object(s)"
xdotool mousemove --sync 5 1000
check "Empty Bin stays disabled on the empty bin" button_looks_disabled RecEmpty
click_button RecEmpty
check "no confirmation comes up" eval '! wait_for 3 any_confirmation'
check "the documents are still there" documents_intact
check "the new folder is still there" [ -d "$DOCUMENTS/New Folder" ]
check "nothing went to the trash" [ "$(trash_count)" -eq 0 ]

# Again with a name typed and something in the bin to erase.
trash_put old.txt
choose_navigation 6
wait_for 10 list_shows 3 || fail "Personal lists the documents and the new folder"
click_button NewFolder
check "the second New folder opens its name for editing" wait_for 10 editing "New Folder (2)"
keys t y p e d
click_button RecOpen
check "Open Bin ends the second edit" wait_for 10 eval '! editing typed'
check "Open Bin shows the bin's one item" wait_for 10 list_shows 1
check "the typed name was committed" [ -d "$DOCUMENTS/typed" ]
check "no folder kept the old name" [ ! -e "$DOCUMENTS/New Folder (2)" ]
check "status line of the bin with one item" wait_for 5 status_is "    1 object(s)"
xdotool mousemove --sync 5 1000
check "Empty Bin is enabled" button_looks_enabled RecEmpty
click_button RecEmpty &
clicker=$!
answered=$(answer_dialogs "$BW_CONFIRM_ERASE" alt+y)
wait "$clicker"
check "the shell asked before erasing ($answered)" [ "$answered" -ge 1 ]
check "the bin's item is erased" [ "$(trash_count)" -eq 0 ]
check "the Desktop is shown after Empty Bin" wait_for 10 desktop_shown
check "the documents are still there after Empty Bin" documents_intact
check "both new folders are still there" [ -d "$DOCUMENTS/New Folder" ] && [ -d "$DOCUMENTS/typed" ]

xdotool windowfocus --sync "$BW_MAIN_XID"
keys alt+F4
check "exit code 0" exits_with_zero
finish
