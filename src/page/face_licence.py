#!/usr/bin/env python3
"""Prints the face's licence, as the page carries it: the stand-alone
License paragraph of the given name in a Debian machine-readable copyright
file (not the Files paragraphs that only name it, nor any other licence)."""
import sys


def licence(copyright_text, name):
    for paragraph in copyright_text.split("\n\n"):
        lines = paragraph.strip("\n").splitlines()
        if lines and lines[0].strip() == "License: " + name:
            return "\n".join(lines) + "\n"
    sys.exit(f"face_licence: no stand-alone 'License: {name}' paragraph")


if __name__ == "__main__":
    path, name = sys.argv[1], sys.argv[2]
    with open(path, encoding="utf-8") as f:
        sys.stdout.write(licence(f.read(), name))
