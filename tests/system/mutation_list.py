#!/usr/bin/env python3
"""The faults of scripts/mutations.txt still stand where scripts/mutate puts
them: each block's file is there and its '- ' text stands in it exactly once,
and the fault changes it ('+ ' another text). A change that moves or rewords
a fault's text fails here, naming the fault, in a second; the mutation run
itself is by hand (scripts/mutate).
  mutation_list.py SOURCE_TREE"""
import os
import sys


def faults(path):
    """Each block's name, file, text and fault, read as scripts/mutate reads them."""
    found, block = [], None
    for line in open(path, encoding="utf-8").read().splitlines():
        if line.startswith("== "):
            block = {"name": line[3:], "file": "", "from": None, "to": None}
            found.append(block)
        elif block is None or line.startswith("#") or not line:
            continue
        elif line.startswith("- "):
            block["from"] = line[2:]
        elif line.startswith("+ "):
            block["to"] = line[2:]
        elif not line.startswith("why "):
            block["file"] = line
    return found


def main(tree):
    wrong = []
    listed = faults(os.path.join(tree, "scripts", "mutations.txt"))
    for f in listed:
        path = os.path.join(tree, f["file"])
        if not f["file"] or not os.path.isfile(path):
            wrong.append(f"{f['name']}: no file {f['file']!r}")
        elif f["from"] is None or f["to"] is None or f["from"] == f["to"]:
            wrong.append(f"{f['name']}: no text and fault")
        else:
            count = open(path, encoding="utf-8").read().count(f["from"])
            if count != 1:
                wrong.append(f"{f['name']}: its text stands {count} times in {f['file']}")
    for w in wrong:
        print(w)
    print(f"{len(listed)} faults, {len(wrong)} that no longer stand")
    return 1 if wrong or not listed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
