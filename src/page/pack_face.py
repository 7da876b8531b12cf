#!/usr/bin/python3
# Packs a face as the page carries it: WOFF2, the same outlines, metrics and
# tables in about half the bytes, so the page has less to read and decode
# before its first frame. Every browser the lesson runs in unpacks it.
# Usage: pack_face.py FACE.ttf OUT.woff2
import sys

from fontTools.ttLib import TTFont

face, out = sys.argv[1:3]
packed = TTFont(face)
packed.flavor = "woff2"
packed.save(out)
