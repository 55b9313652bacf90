# The Hints and About windows as the user meets them: opened from the browser window,
# the topic menu driven with a real click and real keys, closed again; closing the
# browser window ends the program even while both are open.

start_binwise

count_windows() { probe windows | cut -d'|' -f2 | grep -cxF -- "$1"; }
# z_rank TITLE: the place of the window in the top-to-bottom order of visible windows.
z_rank() { probe windows | cut -d'|' -f2 | grep -nxF -- "$1" | head -1 | cut -d: -f1; }
in_front_of() { [ "$(z_rank "$1")" -lt "$(z_rank "$2")" ]; }
is_foreground() { [ "$(probe foreground)" = "$1" ]; }

# --- About: a click on the vertical label (shape1, client 0,58 52x369), twice.
click_client "$BW_MAIN_TITLE" 26 240
check "About window opens from the vertical label" wait_for 10 window_shown "$BW_ABOUT_TITLE"
IFS='|' read -r _ _ _ wrect crect _ <<<"$(probe windows | awk -F'|' -v t="$BW_ABOUT_TITLE" '$2==t')"
check "About window at 295, 240" [ "${wrect%,*,*}" = "295,240" ]
check "About client area 457 x 313" [ "${crect#*,*,}" = "457,313" ]
# Back to the browser window (a click on its status bar area), then the label again.
click_client "$BW_MAIN_TITLE" 400 450
wait_for 5 is_foreground "$BW_MAIN_TITLE"
click_client "$BW_MAIN_TITLE" 26 240
check "second click: still exactly one About window" [ "$(count_windows "$BW_ABOUT_TITLE")" -eq 1 ]
check "second click: About window in front" wait_for 5 is_foreground "$BW_ABOUT_TITLE"
check "About window above the browser window" in_front_of "$BW_ABOUT_TITLE" "$BW_MAIN_TITLE"
# client_pixel_is TITLE X Y RGB: the window shows that colour there now.
client_pixel_is() { local o; o=($(client_origin "$1")); [ "$(pixel $((o[0] + $2)) $((o[1] + $3)))" = "$4" ]; }
check "About window painted: the cross's centre is maroon" wait_for 5 client_pixel_is "$BW_ABOUT_TITLE" 52 151 128,0,0
screenshot "$BW_T/about.png" "$BW_ABOUT_TITLE"
[ -n "${BW_SHOTS:-}" ] && cp "$BW_T/about.png" "$BW_SHOTS/about.png"

# Closing it (Alt+F4 while it is the active window) only hides it.
keys alt+F4
check "About window closes" wait_for 5 window_gone "$BW_ABOUT_TITLE"
check "browser window still there" window_shown "$BW_MAIN_TITLE"
check "program still running" kill -0 "$BW_APP_PID"

# --- Hints: the Hints button (hlpbutn at 602,6 45x46 in the strip, whose client area is
# inset 2 pixels).
click_client "$BW_MAIN_TITLE" $((2 + 602 + 22)) $((2 + 6 + 23))
check "Hints window opens from the Hints button" wait_for 10 window_shown "$BW_HINTS_TITLE"
IFS='|' read -r _ _ _ wrect crect _ <<<"$(probe windows | awk -F'|' -v t="$BW_HINTS_TITLE" '$2==t')"
IFS=, read -r wx wy ww wh <<<"$wrect"
check "Hints client area 589 x 226" [ "${crect#*,*,}" = "589,226" ]
check "Hints window centred on the screen" [ "$wx,$wy" = "$(( (1280 - ww) / 2 )),$(( (1024 - wh) / 2 ))" ]
check "Hints list empty at first" [ -z "$(probe lbitems "$BW_HINTS_TITLE")" ]
HINTS_XID=$(xdotool search --onlyvisible --name 'Binwise operating hints' | head -1)

# open_topic_menu: a real press on LMDSpeedButton1 (12,12 105x32); the menu opens with its
# top-left corner at the button's bottom-left corner.
menu_rect() { probe windows | awk -F'|' '$3=="#32768" {print $4}' | head -1; }
menu_open() { [ -n "$(menu_rect)" ]; }
open_topic_menu() {
  xdotool windowfocus --sync "$HINTS_XID"
  click_client "$BW_HINTS_TITLE" 64 28
  wait_for 5 menu_open
}
check "the topic menu opens on a press of the Hints speed button" open_topic_menu
o=($(client_origin "$BW_HINTS_TITLE"))
check "menu at the button's bottom-left corner" [ "$(menu_rect | cut -d, -f1,2)" = "$((o[0] + 12)),$((o[1] + 44))" ]
# Seven steps down: the blank first item, About, Context menus, Edit keys, File
# extensions, Navagation, (the separator is skipped) Recycle.
keys Down Down Down Down Down Down Down Return
menu_closed() { ! menu_open; }
check "menu closes after the choice" wait_for 5 menu_closed

# banner_is TEXT: one of the window's own panels (the banner) carries that caption.
banner_is() {
  local i
  for i in 0 1 2 3; do [ "$(probe text "$BW_HINTS_TITLE" BwControl $i)" = "$1" ] && return 0; done
  return 1
}
list_is() { [ "$(probe lbitems "$BW_HINTS_TITLE")" = "$1" ]; }
# The list's lines: an empty line first, every blank kept.
recycle_lines=$(cat <<'TXT'

    Users can send files or folders to the Recycle Bin
    by clicking on the file or folder to be recycled and
    then clicking the right mouse button and selecting
    Delete. Pressing the Del key also will recycle objects.

    Multiple selection of files or folders to be recycled
    by pressing the Control key and then clicking on the
    files or folders to be recycled. Then click the right
    mouse button and select Delete from the context
    menu.
TXT
)
check "banner shows the Recycle title" wait_for 5 banner_is "RECYCLING FILES AND FOLDERS"
check "list shows the Recycle lines" list_is "$recycle_lines"
check "banner painted red" wait_for 5 client_pixel_is "$BW_HINTS_TITLE" 160 31 255,0,0
screenshot "$BW_T/hints.png" "$BW_HINTS_TITLE"
[ -n "${BW_SHOTS:-}" ] && cp "$BW_T/hints.png" "$BW_SHOTS/hints.png"
# The banner on screen: red, with the title in yellow.
banner=$(import -window root -crop "400x30+$((o[0] + 156))+$((o[1] + 16))" +repage -depth 8 txt:-)
check "banner is red" [ "$(grep -c '#FF0000' <<<"$banner")" -gt 6000 ]
check "banner title in yellow" [ "$(grep -c '#FFFF00' <<<"$banner")" -gt 100 ]

# From the bottom: Up is "Exit hints", Up again "Other functions" (over the separator).
check "the topic menu opens again" open_topic_menu
keys Up Up Return
other_lines=$(printf '\n%s\n%s\n%s\n\n%s\n%s' \
  "    Files or folders can be deleted from your computer" \
  "    by clicking or the object to be deleted and then " \
  "    pressing the shift key and then pressing the Del key." \
  "    Files or folders can be dragged from the Binwise" \
  "    main window to the Recycle Bin on your desktop.")
check "banner shows the Other functions title" wait_for 5 banner_is "OTHER FUNCTIONS"
check "list shows the Other functions lines, trailing blank kept" list_is "$other_lines"

# "Exit hints" hides the window; the Hints button shows it again with the same topic.
check "the topic menu opens a third time" open_topic_menu
keys Up Return
check "Exit hints hides the Hints window" wait_for 5 window_gone "$BW_HINTS_TITLE"
check "program still running after Exit hints" kill -0 "$BW_APP_PID"
click_client "$BW_MAIN_TITLE" $((2 + 602 + 22)) $((2 + 6 + 23))
check "Hints window shown again" wait_for 10 window_shown "$BW_HINTS_TITLE"
check "same topic after showing again" list_is "$other_lines"
IFS='|' read -r _ _ _ wrect _ <<<"$(probe windows | awk -F'|' -v t="$BW_HINTS_TITLE" '$2==t')"
check "Hints window where it was" [ "${wrect%,*,*}" = "$wx,$wy" ]

# --- Both open, then the browser window closes: the program ends with exit code 0.
click_client "$BW_MAIN_TITLE" 26 240
check "About window open again" wait_for 10 window_shown "$BW_ABOUT_TITLE"
check "both information windows open" window_shown "$BW_HINTS_TITLE"
# Wine sends the keys to its own active window, whatever has the X focus: activate the
# browser window with a click first.
click_client "$BW_MAIN_TITLE" 400 450
check "browser window active" wait_for 5 is_foreground "$BW_MAIN_TITLE"
keys alt+F4
check "exit code 0 after closing the browser window with both open" exits_with_zero
finish
