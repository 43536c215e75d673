#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Draws the settings kit's PNG pictures and writes the resource collection.

Run from anywhere: `python3 scripts/gen-theme-pictures.py`. It (re)writes the
PNG icons and loading frames under widgets/themes/ and then lists every file
under widgets/themes/ in widgets/widgets.qrc. Only the standard library is
used; shapes are drawn as anti-aliased distance fields on a 16-unit grid.
"""

import math
import os
import struct
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
WIDGETS = os.path.join(ROOT, "widgets")
THEMES = os.path.join(WIDGETS, "themes")

NORMAL = (0xC5, 0xCF, 0xE0, 0xCC)
HOVER = (0xFF, 0xFF, 0xFF, 0xFF)
PRESS = (0x00, 0x81, 0xFF, 0xFF)
ACCENT = (0x00, 0x81, 0xFF, 0xFF)
LIGHT_INK = (0x53, 0x60, 0x76, 0xFF)


def write_png(path, width, height, pixels):
    """pixels: list of rows, each a bytearray of RGBA values."""
    raw = b"".join(b"\x00" + bytes(row) for row in pixels)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9))
    png += chunk(b"IEND", b"")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(png)


# Distance helpers in design units.
def seg(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy
    t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / length2))
    qx, qy = ax + t * dx - px, ay + t * dy - py
    return math.sqrt(qx * qx + qy * qy)


def stroke(distance, width, scale):
    """Coverage of a stroke of the given width at a distance, both in units."""
    return max(0.0, min(1.0, (width / 2.0 - distance) * scale + 0.5))


def fill(signed, scale):
    """Coverage of a filled shape whose signed distance is negative inside."""
    return max(0.0, min(1.0, 0.5 - signed * scale))


def lines(points, width):
    def shape(x, y, s):
        best = 1e9
        for (ax, ay), (bx, by) in zip(points, points[1:]):
            best = min(best, seg(x, y, ax, ay, bx, by))
        return stroke(best, width, s)
    return shape


def ring(cx, cy, r, width):
    return lambda x, y, s: stroke(abs(math.hypot(x - cx, y - cy) - r), width, s)


def disc(cx, cy, r):
    return lambda x, y, s: fill(math.hypot(x - cx, y - cy) - r, s)


def ellipse_ring(cx, cy, rx, ry, width):
    def shape(x, y, s):
        # Approximate distance to an ellipse outline.
        nx, ny = (x - cx) / rx, (y - cy) / ry
        k = math.hypot(nx, ny)
        if k == 0:
            return 0.0
        gx, gy = nx / rx, ny / ry
        grad = math.hypot(gx, gy) / max(k, 1e-6)
        return stroke(abs(k - 1.0) / max(grad, 1e-6), width, s)
    return shape


def rect_outline(x0, y0, x1, y1, width):
    return lines([(x0, y0), (x1, y0), (x1, y1), (x0, y1), (x0, y0)], width)


def union(*shapes):
    return lambda x, y, s: max(shape(x, y, s) for shape in shapes)


def minus(shape, hole):
    return lambda x, y, s: shape(x, y, s) * (1.0 - hole(x, y, s))


def sun(rays_from, rays_to, core):
    parts = [disc(8, 8, core)]
    for i in range(8):
        a = i * math.pi / 4
        parts.append(lines([(8 + rays_from * math.cos(a), 8 + rays_from * math.sin(a)),
                            (8 + rays_to * math.cos(a), 8 + rays_to * math.sin(a))], 1.3))
    return union(*parts)


def render(shape, size, colour):
    scale = size / 16.0
    rows = []
    for py in range(size):
        row = bytearray()
        for px in range(size):
            coverage = shape((px + 0.5) / scale, (py + 0.5) / scale, scale)
            alpha = int(round(colour[3] * coverage))
            row += bytes((colour[0], colour[1], colour[2], alpha))
        rows.append(row)
    return rows


def icon(path, shape, colour, size=16):
    write_png(path + ".png", size, size, render(shape, size, colour))
    write_png(path + "@2x.png", size * 2, size * 2, render(shape, size * 2, colour))


SHAPES = {
    "back": lines([(10, 3), (5, 8), (10, 13)], 1.6),
    "enter_details": lines([(6, 3), (11, 8), (6, 13)], 1.6),
    "edit": union(lines([(3.5, 12.5), (11, 5)], 2.2), lines([(12, 4), (13, 3)], 1.6),
                  lines([(2.5, 13.5), (5, 13.5)], 1.2)),
    "select_files": union(lines([(2, 4), (6, 4), (7.5, 5.5), (14, 5.5), (14, 13), (2, 13), (2, 4)], 1.3),
                          lines([(2, 7.5), (14, 7.5)], 1.1)),
    "password_show": union(ellipse_ring(8, 8, 6.2, 3.8, 1.3), disc(8, 8, 1.8)),
    "password_hide": union(ellipse_ring(8, 8, 6.2, 3.8, 1.3), disc(8, 8, 1.8), lines([(3, 13), (13, 3)], 1.3)),
    "search": union(ring(7, 7, 4, 1.5), lines([(10, 10), (13.5, 13.5)], 1.8)),
    "select": minus(disc(8, 8, 6.5), lines([(5, 8.2), (7.2, 10.4), (11, 6)], 1.5)),
    "list_select": lines([(3.5, 8.5), (6.5, 11.5), (12.5, 4.5)], 1.6),
    "light_high": sun(5, 7.3, 2.6),
    "light_low": sun(4.8, 6, 2.2),
    "display_setting": union(rect_outline(2, 3, 14, 11, 1.3), lines([(8, 11), (8, 13.5)], 1.3),
                             lines([(5, 13.5), (11, 13.5)], 1.3)),
}


def loading_frame(index, count, size, colour):
    """A spinning arc whose tail fades out; one turn over all frames."""
    head = 2 * math.pi * index / count
    sweep = 1.5 * math.pi
    radius, width = 6.0, 1.8
    scale = size / 16.0
    rows = []
    for py in range(size):
        row = bytearray()
        for px in range(size):
            x, y = (px + 0.5) / scale - 8, (py + 0.5) / scale - 8
            coverage = stroke(abs(math.hypot(x, y) - radius), width, scale)
            alpha = 0
            if coverage > 0:
                behind = (head - math.atan2(y, x)) % (2 * math.pi)
                if behind <= sweep:
                    alpha = int(round(colour[3] * coverage * (1.0 - behind / sweep)))
            row += bytes((colour[0], colour[1], colour[2], alpha))
        rows.append(row)
    return rows


def svg_icon(path, shape_svg):
    with open(path, "w", encoding="utf-8") as f:
        f.write(shape_svg)


def write_svgs(icons):
    eye = ('<ellipse cx="8" cy="8" rx="6.2" ry="3.8" fill="none" stroke="{c}" stroke-width="1.3"/>'
           '<circle cx="8" cy="8" r="1.8" fill="{c}"/>')
    slash = '<path d="M3 13 L13 3" stroke="{c}" stroke-width="1.3" stroke-linecap="round"/>'
    for state, colour in (("normal", "#C5CFE0"), ("hover", "#FFFFFF"), ("press", "#0081FF")):
        for kind, body in (("show", eye), ("hide", eye + slash)):
            svg_icon(os.path.join(icons, "password_%s_%s.svg" % (kind, state)),
                     '<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16" viewBox="0 0 16 16">'
                     + body.format(c=colour) + "</svg>\n")
    svg_icon(os.path.join(icons, "select.svg"),
             '<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16" viewBox="0 0 16 16">'
             '<circle cx="8" cy="8" r="6.5" fill="#0081FF"/>'
             '<path d="M5 8.2 L7.2 10.4 L11 6" fill="none" stroke="#FFFFFF" stroke-width="1.5" '
             'stroke-linecap="round" stroke-linejoin="round"/></svg>\n')


def write_qrc():
    files = []
    for directory, _, names in os.walk(THEMES):
        for name in names:
            files.append(os.path.relpath(os.path.join(directory, name), WIDGETS).replace(os.sep, "/"))
    files.sort()
    with open(os.path.join(WIDGETS, "widgets.qrc"), "w", encoding="utf-8") as f:
        f.write("<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n    <qresource prefix=\"/widgets\">\n")
        for name in files:
            f.write("        <file>%s</file>\n" % name)
        f.write("    </qresource>\n</RCC>\n")


def main():
    dark = os.path.join(THEMES, "dark", "icons")
    light = os.path.join(THEMES, "light", "icons")
    for name in ("back", "edit", "enter_details", "select_files"):
        for state, colour in (("normal", NORMAL), ("hover", HOVER), ("press", PRESS)):
            icon(os.path.join(dark, "%s_%s" % (name, state)), SHAPES[name], colour)
    for name in ("password_show", "password_hide"):
        for state, colour in (("normal", NORMAL), ("hover", HOVER), ("press", PRESS)):
            icon(os.path.join(dark, "%s_%s" % (name, state)), SHAPES[name], colour)
    icon(os.path.join(dark, "search_dark"), SHAPES["search"], NORMAL)
    icon(os.path.join(light, "search_light"), SHAPES["search"], LIGHT_INK)
    icon(os.path.join(dark, "select"), SHAPES["select"], ACCENT)
    icon(os.path.join(dark, "list_select"), SHAPES["list_select"], ACCENT)
    icon(os.path.join(dark, "light_high"), SHAPES["light_high"], NORMAL)
    icon(os.path.join(dark, "light_low"), SHAPES["light_low"], NORMAL)
    icon(os.path.join(dark, "display_setting"), SHAPES["display_setting"], NORMAL)
    icon(os.path.join(dark, "brightness_high_32px"), SHAPES["light_high"], NORMAL, size=32)
    icon(os.path.join(dark, "brightness_low_32px"), SHAPES["light_low"], NORMAL, size=32)
    write_svgs(dark)

    frames = 90
    for index in range(frames):
        base = os.path.join(dark, "Loading", "loading_%03d" % index)
        write_png(base + ".png", 32, 32, loading_frame(index, frames, 32, NORMAL))
        write_png(base + "@2x.png", 64, 64, loading_frame(index, frames, 64, NORMAL))

    write_qrc()


if __name__ == "__main__":
    main()
