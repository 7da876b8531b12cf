#!/usr/bin/python3
# Cuts the face down to the characters the page can show, under a name of
# its own: a face derived from an IPA-licensed one may not carry the
# original's name, and is shipped under the same licence (printed into the page).
# Usage: subset_face.py FACE.ttf OUT.ttf TEXTS.txt PAGE.html
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

from page_texts import shown

face, out, texts, html = sys.argv[1:]
options = subset.Options()
options.layout_features = ["*"]
options.name_IDs = ["*"]
font = TTFont(face)
subsetter = subset.Subsetter(options)
subsetter.populate(text="".join(sorted(shown(texts, html))))
subsetter.subset(font)
for record in font["name"].names:
    if record.nameID in (1, 3, 4, 6, 16, 17, 18, 21, 22):
        record.string = "LessonSubsetGothic" if record.nameID == 6 else "Lesson Subset Gothic"
font.save(out)
