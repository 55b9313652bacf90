# Setting up a Wine prefix for Binwise: shared by scripts/run (the user's own prefix) and
# the test harness's template. Sourced, not run; WINEPREFIX must be set.

BW_WINE_FONTS="${BW_WINE_FONTS:-/usr/share/wine/fonts}"

# Debian's libwine only recommends fonts-wine: without it "MS Sans Serif", Tahoma and
# Marlett are missing, text measures 12 pixels where Windows gives 13 and every window
# comes out smaller than its definition.
bw_require_wine_fonts() {
  if [ ! -f "$BW_WINE_FONTS/sserife.fon" ] || [ ! -f "$BW_WINE_FONTS/tahoma.ttf" ]; then
    echo "Wine's own fonts are missing ($BW_WINE_FONTS): install the package fonts-wine" >&2
    echo "(as root: apt-get install fonts-wine, or run scripts/deps)" >&2
    return 1
  fi
}

# The fonts that fill in the glyphs the bitmap "MS Sans Serif" lacks (Cyrillic, Greek,
# CJK), as "file,face" pairs; Windows links such fonts behind its UI fonts, and Wine reads
# the same SystemLink key.
BW_LINKED_FONTS=(
  "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf|DejaVuSans.ttf,DejaVu Sans"
  "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc|wqy-microhei.ttc,WenQuanYi Micro Hei"
)
# Windows looks a link up by the family's name; Wine 8 by the full name of the face it
# picked ("MS Sans Serif Regular" for the bitmap face drawn bold, "Tahoma Bold"), so both.
BW_LINKED_FACES=("MS Sans Serif" "MS Sans Serif Regular" "Microsoft Sans Serif" "Tahoma"
                 "Tahoma Bold" "MS Shell Dlg" "MS Shell Dlg 2")

bw_require_linked_fonts() {
  local entry missing=0
  for entry in "${BW_LINKED_FONTS[@]}"; do
    if [ ! -f "${entry%%|*}" ]; then
      echo "font ${entry%%|*} is missing: install fonts-dejavu-core and fonts-wqy-microhei" >&2
      missing=1
    fi
  done
  return $missing
}

# bw_reg ARGS...: one `wine reg` call, quiet, with no standard input.
bw_reg() { wine reg "$@" </dev/null >/dev/null 2>&1; }

# bw_prefix_fonts: Wine's fonts in the prefix, the usual Windows faces replaced by their
# metric twins, and the linked fonts for other scripts.
bw_prefix_fonts() {
  bw_require_wine_fonts || return 1
  bw_require_linked_fonts || return 1
  ln -sf "$BW_WINE_FONTS"/* "$WINEPREFIX/drive_c/windows/Fonts/"
  local entry link="" face pair
  for entry in "${BW_LINKED_FONTS[@]}"; do
    ln -sf "${entry%%|*}" "$WINEPREFIX/drive_c/windows/Fonts/"
    link="${link:+$link|}${entry#*|}"
  done
  for face in "${BW_LINKED_FACES[@]}"; do
    bw_reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' \
      /v "$face" /t REG_MULTI_SZ /s '|' /d "$link" /f || return 1
  done
  for pair in "Arial=Liberation Sans" "Times New Roman=Liberation Serif" \
              "Courier New=Liberation Mono" "Baskerville Old Face=Liberation Serif"; do
    bw_reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "${pair%%=*}" /d "${pair#*=}" /f ||
      return 1
  done
}
