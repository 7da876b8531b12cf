#!/usr/bin/python3
# Makes the page's bold face from its regular one. The face has no bold, so
# each browser would make one itself, each its own way: one paints lighter
# strokes and wider advances than the others. Made here once, every engine
# paints the same bold, and the one the desktop's font renderer makes: each
# outline pushed out along its corners' bisectors so that it grows by a
# 24th of the em in width and height, its left and bottom edges kept, its
# advance unchanged. Hinting is dropped with the points it moved.
# Usage: embolden_face.py FACE.ttf OUT.ttf
import math
import sys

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


face, out = sys.argv[1:]
font = TTFont(face)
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
font.save(out)
