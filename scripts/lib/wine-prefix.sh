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

# bw_reg ARGS...: one `wine reg` call, quiet, with no standard input.
bw_reg() { wine reg "$@" </dev/null >/dev/null 2>&1; }

# bw_prefix_fonts: Wine's fonts in the prefix, and the usual Windows faces replaced by
# their metric twins.
bw_prefix_fonts() {
  bw_require_wine_fonts || return 1
  ln -sf "$BW_WINE_FONTS"/* "$WINEPREFIX/drive_c/windows/Fonts/"
  local pair
  for pair in "Arial=Liberation Sans" "Times New Roman=Liberation Serif" \
              "Courier New=Liberation Mono" "Baskerville Old Face=Liberation Serif"; do
    bw_reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "${pair%%=*}" /d "${pair#*=}" /f ||
      return 1
  done
}
