# Start-up as the user sees it: exactly one window, the browser window, with its title,
# place, size and fixed border; the program file carries its version record and icon.

version=$(probe version 'C:\bin\Binwise.exe')
for line in FixedFileVersion=1.0.0.0 FixedProductVersion=1.0.0.0 Translation=0409,1252 \
            CompanyName=Quillmere "FileDescription=Recycles files" FileVersion=1.0.0.0 \
            ProductName=Binwise ProductVersion=1.0.0.0; do
  check "version record has $line" grep -qxF -- "$line" <<<"$version"
done
check "main icon is 32 x 32" [ "$(probe icon 'C:\bin\Binwise.exe')" = "32 32" ]

start_binwise
windows=$(probe windows)
echo "$windows"
check "exactly one visible window" [ "$(grep -c . <<<"$windows")" -eq 1 ]
IFS='|' read -r _ title _ wrect crect style _ <<<"$(head -1 <<<"$windows")"
check "title" [ "$title" = "$BW_MAIN_TITLE" ]
check "client area 664 x 457" [ "${crect#*,*,}" = "664,457" ]
check "window at 188, 185" [ "${wrect%,*,*}" = "188,185" ]
s=$((16#$style))
check "not resizable, no minimise or maximise box" [ $(( s & 0x00070000 )) -eq 0 ]
check "has a system menu" [ $(( s & 0x00080000 )) -ne 0 ]

screenshot "$BW_T/browser.png" "$BW_MAIN_TITLE"
[ -n "${BW_SHOTS:-}" ] && cp "$BW_T/browser.png" "$BW_SHOTS/browser.png"

# Closing the browser window ends the program with exit code 0.
xdotool windowfocus --sync "$BW_MAIN_XID"
keys alt+F4
check "exit code 0 after closing the browser window" exits_with_zero
finish
