# shellcheck shell=bash
# Sourced by the Wine scripts: which Wine and which prefix a program runs in.
# The 32-bit DLL's programs run under Wine's 32-bit loader in a 32-bit prefix
# (made with WINEARCH=win32: with 64-bit Wine installed a new prefix would
# otherwise be a 64-bit one); the 64-bit DLL's under the 64-bit loader in a
# 64-bit prefix beside it. WINEARCH is given only to make a prefix: Wine
# refuses to run in an existing prefix of another kind when it is set.

# 64 for a PE32+ x86-64 program, 32 otherwise (also for no file at all).
vt_pe_bits() {
  local file=$1 offset machine
  if [ -f "$file" ]; then
    offset=$(od -An -tu4 -j60 -N4 "$file" 2>/dev/null | tr -d ' ')
    if [ -n "$offset" ]; then
      machine=$(od -An -tx2 -j$((offset + 4)) -N2 "$file" 2>/dev/null | tr -d ' ')
      [ "$machine" = 8664 ] && { echo 64; return; }
    fi
  fi
  echo 32
}

# Sets WINEPREFIX, WINELOADER, VT_WINE (the loader to run), VT_WINEARCH (the
# kind of prefix to make) and VT_WINE_BITS for 32 or 64.
# What it sets is read by the scripts that source this file.
# shellcheck disable=SC2034
vt_wine_env() {
  VT_WINE_BITS=${1:-32}
  if [ "$VT_WINE_BITS" = 64 ]; then
    export WINEPREFIX="${VT_WINEPREFIX64:-${VT_WINEPREFIX:-/tmp/vortaine-wine}64}"
    VT_WINEARCH=win64
    VT_WINE=/usr/lib/wine/wine64
    export WINELOADER=$VT_WINE
  else
    export WINEPREFIX="${VT_WINEPREFIX:-/tmp/vortaine-wine}"
    VT_WINEARCH=win32
    VT_WINE=wine
    unset WINELOADER
  fi
  unset WINEARCH
}
