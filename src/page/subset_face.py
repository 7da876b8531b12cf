#!/usr/bin/python3
# Cuts the face down to the characters the lesson shows, under a name of its
# own: a face derived from an IPA-licensed one may not carry the original's
# name, and is shipped under the same licence (printed into the page).
# Usage: subset_face.py FACE.ttf OUT.ttf SOURCE...
import pathlib
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

face, out, *sources = sys.argv[1:]
# Everything a teacher may type into the boxes: ASCII and full-width ASCII.
chars = {chr(c) for c in range(0x20, 0x7F)} | {chr(c) for c in range(0xFF01, 0xFF5F)}
chars |= set("　、。・（）「」")
for src in sources:
    chars |= {c for c in pathlib.Path(src).read_text(encoding="utf-8") if ord(c) > 0x7F}
options = subset.Options()
options.layout_features = ["*"]
options.name_IDs = ["*"]
font = TTFont(face)
subsetter = subset.Subsetter(options)
subsetter.populate(text="".join(sorted(chars)))
subsetter.subset(font)
for record in font["name"].names:
    if record.nameID in (1, 3, 4, 6, 16, 17, 18, 21, 22):
        record.string = "LessonSubsetGothic" if record.nameID == 6 else "Lesson Subset Gothic"
font.save(out)
