#!/usr/bin/python3
# The page's faces, made from the Japanese face it embeds, in one pass:
# - the check: the build fails when the face lacks a character the page can
#   show, which on a machine without a Japanese font would be a box;
# - the subset: the face cut down to those characters, under a name of its
#   own (a face derived from an IPA-licensed one may not carry the original's
#   name, and is shipped under the same licence, printed into the page);
# - its bold (below, at bold_of);
# - the two carried as WOFF2, the same outlines and tables in about half the
#   bytes, which every browser the lesson runs in unpacks;
# - the line metrics and advances the page sets its text by, as JSON.
# Without --subset the whole face is embedded unchanged and only checked
# and measured; each browser then makes its own bold.
# Usage: page_faces.py FACE.ttf TEXTS.txt PAGE.html MEASURES.json [--subset REGULAR.woff2 BOLD.woff2]
#   TEXTS.txt: every text the core's tables give the window (page-constants texts)
import argparse
import io
import json
import logging
import math
import pathlib
import re
import sys

from fontTools import subset
from fontTools.ttLib import TTFont
from fontTools.ttLib.tables import ttProgram
from fontTools.ttLib.tables._g_l_y_f import Glyph, GlyphCoordinates

# A turn sharper than about 160 degrees keeps its point where it is.
SHARPEST = -0.9375


def unit(dx, dy):
    length = math.hypot(dx, dy)
    return ((dx / length, dy / length) if length else (0.0, 0.0)), length


def embolden(points, half, clockwise):
    """One closed contour, every point moved out by `half` of the strength."""
    moved = [list(p) for p in points]
    last = len(points) - 1
    if last < 1:
        return moved
    step = lambda n: n + 1 if n < last else 0
    came, came_length = (0.0, 0.0), 0.0
    anchor, anchor_length = (0.0, 0.0), 0.0
    # j walks the points; i catches up to it, moving the points between
    # (those that coincide move together); k is the first point moved.
    i, j, k = last, 0, -1
    while j != i and i != k:
        if j != k:
            goes, goes_length = unit(points[j][0] - points[i][0], points[j][1] - points[i][1])
            if goes_length == 0:
                j = step(j)
                continue
        else:
            goes, goes_length = anchor, anchor_length
        if came_length != 0:
            if k < 0:
                k, anchor, anchor_length = i, came, came_length
            d = came[0] * goes[0] + came[1] * goes[1]
            if d > SHARPEST:
                d += 1
                sx, sy = came[1] + goes[1], came[0] + goes[0]
                if clockwise:
                    sx = -sx
                else:
                    sy = -sy
                q = goes[0] * came[1] - goes[1] * came[0]
                if clockwise:
                    q = -q
                # A short segment limits the push, so thin parts do not fold.
                shortest = min(came_length, goes_length)
                sx = sx * half / d if half * q <= shortest * d else sx * shortest / q
                sy = sy * half / d if half * q <= shortest * d else sy * shortest / q
            else:
                sx = sy = 0.0
            while i != j:
                moved[i] = [points[i][0] + half + sx, points[i][1] + half + sy]
                i = step(i)
        else:
            i = j
        came, came_length = goes, goes_length
        j = step(j)
    return moved


def bold_glyph(glyph, glyf, strength):
    coordinates, ends, flags = glyph.getCoordinates(glyf)  # components resolved
    points = list(coordinates)
    contours, start = [], 0
    for end in ends:
        contours.append(points[start:end + 1])
        start = end + 1
    # The outline's direction by its signed area: outer contours clockwise.
    area = sum(x0 * y1 - x1 * y0 for c in contours for (x0, y0), (x1, y1) in zip(c, c[1:] + c[:1]))
    moved = [p for c in contours for p in embolden(c, strength / 2, area < 0)]
    bold = Glyph()
    bold.numberOfContours = len(ends)
    bold.coordinates = GlyphCoordinates([(round(x), round(y)) for x, y in moved])
    bold.endPtsOfContours = list(ends)
    bold.flags = bytearray(f & 1 for f in flags)  # on or off the curve
    bold.program = ttProgram.Program()
    bold.program.fromBytecode(b"")
    bold.recalcBounds(glyf)
    return bold


# The characters the page can show: every text the core's tables give the
# window (one a line), the page's own notices in page.html (its markup,
# styles, scripts and comments left out), and everything a teacher may type
# into the boxes: ASCII and full-width ASCII, and the Japanese punctuation
# typed with them.
def shown(texts_file, html_file):
    typed = {chr(c) for c in range(0x20, 0x7F)} | {chr(c) for c in range(0xFF01, 0xFF5F)} | set("　、。・（）「」")
    from_core = pathlib.Path(texts_file).read_text(encoding="utf-8")
    html = pathlib.Path(html_file).read_text(encoding="utf-8")
    html = re.sub(r"<!--.*?-->|<style>.*?</style>|<script>.*?</script>", "", html, flags=re.S)
    page_own = {c for c in re.sub(r"<[^>]*>", "", html) if not c.isspace()}
    return typed | {c for c in from_core if c != "\n"} | page_own


def check(font, chars, name):
    mapped = set(font.getBestCmap())
    missing = sorted(c for c in chars if ord(c) not in mapped)
    if missing:
        sys.exit(f"{name} lacks {len(missing)} character(s) the page can show: "
                 + " ".join(f"{c} (U+{ord(c):04X})" for c in missing))


def subset_of(font, chars):
    options = subset.Options()
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    subsetter = subset.Subsetter(options)
    subsetter.populate(text="".join(sorted(chars)))
    subsetter.subset(font)
    for record in font["name"].names:
        if record.nameID in (1, 3, 4, 6, 16, 17, 18, 21, 22):
            record.string = "LessonSubsetGothic" if record.nameID == 6 else "Lesson Subset Gothic"
    return reloaded(font)


def reloaded(font):
    """The face as written and read again: its tables compiled, as a file of it holds them."""
    data = io.BytesIO()
    font.save(data)
    data.seek(0)
    return TTFont(data)


# The page's bold, made from its regular face. The face has no bold, so
# each browser would make one itself, each its own way: one paints lighter
# strokes and wider advances than the others. Made here once, every engine
# paints the same bold, and the one the desktop's font renderer makes: each
# outline pushed out along its corners' bisectors so that it grows by a
# 24th of the em in width and height, its left and bottom edges kept, its
# advance unchanged. Hinting is dropped with the points it moved.
def bold_of(font):
    glyf, hmtx = font["glyf"], font["hmtx"]
    strength = font["head"].unitsPerEm / 24
    # Every glyph from the regular outlines (a composite from its regular
    # parts) before any is replaced; each is then a simple glyph.
    bold = {name: bold_glyph(glyf[name], glyf, strength) for name in font.getGlyphOrder()
            if glyf[name].numberOfContours != 0}
    for name, glyph in bold.items():
        glyf[name] = glyph
        hmtx[name] = (hmtx[name][0], glyph.xMin)
    font["OS/2"].usWeightClass = 700
    font["OS/2"].fsSelection = (font["OS/2"].fsSelection & ~(1 << 6)) | (1 << 5)  # bold, not regular
    font["head"].macStyle |= 1
    for record in font["name"].names:
        if record.nameID in (2, 17):
            record.string = "Bold"
        elif record.nameID in (3, 4, 18):
            record.string = str(record) + " Bold"
        elif record.nameID == 6:
            record.string = str(record) + "-Bold"
    return font


def measures(font):
    """The line's ascent and descent as the desktop takes them, the OS/2
    table's Windows ones, in units of the em; and each character's advance
    in font units: the page sets and measures its text by them (the face
    has no kerning)."""
    em = font["head"].unitsPerEm
    os2, hmtx = font["OS/2"], font["hmtx"]
    advances = {chr(c): hmtx[glyph][0] for c, glyph in sorted(font.getBestCmap().items())
                if glyph != ".notdef"}
    return {"ascent": os2.usWinAscent / em, "descent": os2.usWinDescent / em, "em": em, "advances": advances}


def packed(font, out):
    font.flavor = "woff2"
    font.save(out)


# fontTools' notes on the face as Debian ships it (its old timestamps, a
# table of another tool's it drops when cutting) are no fault of the page's.
logging.getLogger("fontTools").setLevel(logging.ERROR)
parser = argparse.ArgumentParser()
parser.add_argument("face")
parser.add_argument("texts")
parser.add_argument("page")
parser.add_argument("measures")
parser.add_argument("--subset", nargs=2, metavar=("REGULAR.woff2", "BOLD.woff2"))
args = parser.parse_args()
chars = shown(args.texts, args.page)
face = TTFont(args.face)
check(face, chars, args.face)
if args.subset:
    face = subset_of(face, chars)
    packed(bold_of(reloaded(face)), args.subset[1])
    packed(face, args.subset[0])
pathlib.Path(args.measures).write_text(json.dumps(measures(face), ensure_ascii=False, separators=(",", ":")),
                                       encoding="utf-8")
