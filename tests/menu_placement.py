#!/usr/bin/env python3
"""Where a desktop entry appears in a desktop's application menu.

Reads a menu file as the freedesktop.org desktop menu standard lays it out (menus,
their Include and Exclude rules of And, Or, Not, Category, Filename and All,
and OnlyUnallocated for the "Other" menus) and prints, one a line, the path
of every menu that lists the entry.
    menu_placement.py MENU_FILE DESKTOP_FILE
"""
import configparser
import os
import sys
import xml.etree.ElementTree as ET


def entry_of(path):
    parser = configparser.RawConfigParser(strict=False, interpolation=None)
    parser.optionxform = str
    parser.read(path, encoding="utf-8")
    entry = parser["Desktop Entry"]
    categories = {c for c in entry.get("Categories", "").split(";") if c}
    return os.path.basename(path), categories


def matches(rule, desktop_id, categories):
    tag = rule.tag
    if tag == "Category":
        return (rule.text or "").strip() in categories
    if tag == "Filename":
        return (rule.text or "").strip() == desktop_id
    if tag == "All":
        return True
    if tag in ("And", "Include"):
        return all(matches(r, desktop_id, categories) for r in rule)
    if tag == "Or":
        return any(matches(r, desktop_id, categories) for r in rule)
    if tag == "Not":
        return not any(matches(r, desktop_id, categories) for r in rule)
    return False


def included(menu, desktop_id, categories):
    """Whether the menu's own rules take the entry: any Include, then no Exclude."""
    taken = False
    for rule in menu:
        if rule.tag == "Include" and any(matches(r, desktop_id, categories) for r in rule):
            taken = True
        elif rule.tag == "Exclude" and any(matches(r, desktop_id, categories) for r in rule):
            taken = False
    return taken


def walk(menu, path, desktop_id, categories, unallocated_pass, found):
    name = menu.findtext("Name", default="").strip()
    here = path + [name] if name else path
    deleted = any(child.tag == "Deleted" for child in menu) and not any(child.tag == "NotDeleted" for child in menu)
    only_unallocated = any(child.tag == "OnlyUnallocated" for child in menu)
    if not deleted and only_unallocated == unallocated_pass and included(menu, desktop_id, categories):
        found.append("/".join(here))
    for child in menu.findall("Menu"):
        walk(child, here, desktop_id, categories, unallocated_pass, found)


def main():
    menu_file, desktop_file = sys.argv[1], sys.argv[2]
    desktop_id, categories = entry_of(desktop_file)
    root = ET.parse(menu_file).getroot()
    found = []
    walk(root, [], desktop_id, categories, False, found)
    if not found:  # nothing took it: the menus that take what is left
        walk(root, [], desktop_id, categories, True, found)
    for place in found:
        print(place)


if __name__ == "__main__":
    main()
