#!/usr/bin/env bash
# Checks that a desktop entry stands exactly once in the application menu of
# GNOME, KDE, Xfce, MATE and LXDE, with their menu files as Debian ships
# them (the packages are fetched and unpacked into CACHE, not installed).
#   tests/system/menu_check.sh DESKTOP_FILE CACHE
set -euo pipefail
entry=$1
cache=$2
here=$(dirname "$0")
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
mkdir -p "$cache"
for line in "GNOME gnome-menus etc/xdg/menus/gnome-applications.menu" \
            "KDE libkf5service-data etc/xdg/menus/kf5-applications.menu" \
            "Xfce libgarcon-common etc/xdg/menus/xfce-applications.menu" \
            "MATE mate-menus etc/xdg/menus/mate-applications.menu" \
            "LXDE lxmenu-data etc/xdg/menus/lxde-applications.menu"; do
  read -r desktop package file <<<"$line"
  if [ ! -s "$cache/$package/$file" ]; then
    rm -rf "${cache:?}/$package" "$cache/$package"_*.deb
    # apt-get download writes where it runs; a machine without package lists fetches them first
    (cd "$cache" && apt-get download -qq "$package" 2>/dev/null) ||
      { "${sudo[@]}" apt-get update -qq && (cd "$cache" && apt-get download -qq "$package" 2>/dev/null); }
    dpkg-deb -x "$cache/$package"_*.deb "$cache/$package"
  fi
  places=$(/usr/bin/python3 "$here/menu_placement.py" "$cache/$package/$file" "$entry")
  if [ "$(printf '%s' "$places" | grep -c .)" -ne 1 ]; then
    echo "menu_check: in $desktop's menu (${file##*/}) the entry stands ${places:+in: }${places:-nowhere}" | tr '\n' ' ' >&2
    echo >&2
    exit 1
  fi
  echo "$desktop: $places"
done
