#!/usr/bin/python3
# Fails the page's build when the face it carries lacks a character the page
# can show: on a machine without a Japanese font that character would be a box.
# Usage: check_face.py FACE.ttf TEXTS.txt PAGE.html STAMP
import pathlib
import sys

from fontTools.ttLib import TTFont

from page_texts import shown

face, texts, html, stamp = sys.argv[1:]
mapped = set(TTFont(face).getBestCmap())
missing = sorted(c for c in shown(texts, html) if ord(c) not in mapped)
if missing:
    sys.exit(f"{face} lacks {len(missing)} character(s) the page can show: "
             + " ".join(f"{c} (U+{ord(c):04X})" for c in missing))
pathlib.Path(stamp).write_text(f"{len(mapped)} characters mapped\n", encoding="utf-8")
