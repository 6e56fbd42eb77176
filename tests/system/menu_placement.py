#!/usr/bin/python3
"""Where a desktop entry appears in a desktop's application menu.

The menu file is read and the entry placed as the freedesktop.org desktop
menu standard says, by python3-xdg's implementation of it, with the entry the
only one installed. Prints, one a line, the path of every menu that lists it.
    menu_placement.py MENU_FILE DESKTOP_FILE
"""
import os
import shutil
import sys
import tempfile


def main():
    # absolute: python3-xdg looks a relative name up among the system's menus
    menu_file, desktop_file = os.path.abspath(sys.argv[1]), sys.argv[2]
    desktop_id = os.path.basename(desktop_file)
    with tempfile.TemporaryDirectory() as scratch:
        # the folders the standard reads, holding nothing but the entry
        os.makedirs(os.path.join(scratch, "data", "applications"))
        shutil.copy(desktop_file, os.path.join(scratch, "data", "applications", desktop_id))
        os.environ["XDG_DATA_DIRS"] = os.path.join(scratch, "data")
        for name in ("XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CONFIG_DIRS"):
            os.environ[name] = os.path.join(scratch, name.lower())
        import xdg.Menu  # reads the folders above when first imported

        # the entries each menu takes by its rules (the layout, which only
        # orders them, left aside)
        def places(menu):
            if any(entry.DesktopFileID == desktop_id for entry in menu.MenuEntries):
                yield menu.getPath(org=True)
            for submenu in menu.Submenus:
                yield from places(submenu)

        for place in places(xdg.Menu.parse(menu_file)):
            print(place)


if __name__ == "__main__":
    main()
