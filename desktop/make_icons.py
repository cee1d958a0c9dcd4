#!/usr/bin/env python3
"""Draws the three programs' icons (our own art) from one list of shapes each: an SVG for the
scalable size and PNGs for the fixed sizes, into icons/. Run from this folder."""
import math
import struct
import zlib

VIEW = 48.0          # the drawings' own coordinates: 0..48 both ways
SIZES = (48, 128)    # PNG sizes; the SVG serves every other size
SAMPLES = 4          # samples per pixel along each axis, for smooth edges


def parabola(x0, x1, f, steps=40):
    return [(x0 + (x1 - x0) * i / steps, f(x0 + (x1 - x0) * i / steps)) for i in range(steps + 1)]


def paper(fill, grid, step=8):
    """A rounded sheet with faint grid lines."""
    shapes = [("rect", 2, 2, 44, 44, 6, fill)]
    for v in range(2 + step, 46, step):
        shapes.append(("line", [(v, 4), (v, 44)], 0.8, grid))
        shapes.append(("line", [(4, v), (44, v)], 0.8, grid))
    return shapes


def axes(colour=(40, 40, 40)):
    return [("line", [(24, 6), (24, 42)], 1.6, colour), ("line", [(6, 24), (42, 24)], 1.6, colour)]


ICONS = {
    # Plimkit: graph paper, axes, a red parabola and a blue line.
    "plimkit": paper((250, 250, 255), (170, 190, 230)) + axes() + [
        ("line", parabola(9.5, 38.5, lambda x: 40 - (x - 24) ** 2 / 10), 3.2, (205, 30, 30)),
        ("line", [(8, 40), (40, 8)], 2.6, (20, 70, 170)),
    ],
    # Storygraph: a story told as a graph: a climb, a rest, a fall, with its turning points.
    "storygraph": paper((255, 250, 232), (225, 205, 150)) + [
        ("line", [(8, 8), (8, 40), (40, 40)], 1.8, (40, 40, 40)),
        ("line", [(9, 36), (18, 16), (29, 16), (38, 31)], 3.2, (30, 130, 60)),
        ("circle", 18, 16, 2.8, (30, 130, 60)),
        ("circle", 29, 16, 2.8, (30, 130, 60)),
    ],
    # Fleeton: a street grid, the robbers' car and the way it came from the bank (the blue dot).
    "fleeton": [("rect", 2, 2, 44, 44, 6, (118, 178, 110))] + [
        ("line", [(v, 3), (v, 45)], 5.0, (235, 235, 228)) for v in (12, 24, 36)
    ] + [
        ("line", [(3, v), (45, v)], 5.0, (235, 235, 228)) for v in (12, 24, 36)
    ] + [
        ("line", [(12, 36), (12, 24), (30, 24)], 1.6, (200, 40, 40)),
        ("rect", 29, 21, 9, 6, 1.5, (200, 40, 40)),
        ("circle", 12, 36, 3.2, (30, 60, 170)),
    ],
}


def hexcolour(c):
    return "#%02x%02x%02x" % c


def svg(shapes):
    out = ['<svg xmlns="http://www.w3.org/2000/svg" width="48" height="48" viewBox="0 0 48 48">']
    for s in shapes:
        if s[0] == "rect":
            _, x, y, w, h, r, c = s
            out.append(f'  <rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{r}" fill="{hexcolour(c)}"/>')
        elif s[0] == "circle":
            _, x, y, r, c = s
            out.append(f'  <circle cx="{x}" cy="{y}" r="{r}" fill="{hexcolour(c)}"/>')
        else:
            _, pts, w, c = s
            p = " ".join(f"{x:.2f},{y:.2f}" for x, y in pts)
            out.append(f'  <polyline points="{p}" fill="none" stroke="{hexcolour(c)}" stroke-width="{w}"'
                       ' stroke-linecap="round" stroke-linejoin="round"/>')
    out.append("</svg>")
    return "\n".join(out) + "\n"


def inside(s, x, y):
    if s[0] == "rect":
        _, rx, ry, w, h, r, _c = s
        cx = min(max(x, rx + r), rx + w - r)
        cy = min(max(y, ry + r), ry + h - r)
        return rx <= x <= rx + w and ry <= y <= ry + h and (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    if s[0] == "circle":
        _, cx, cy, r, _c = s
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    _, pts, w, _c = s
    half = w / 2
    for (ax, ay), (bx, by) in zip(pts, pts[1:]):
        dx, dy = bx - ax, by - ay
        t = ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy) if dx or dy else 0.0
        t = min(max(t, 0.0), 1.0)
        if (x - ax - t * dx) ** 2 + (y - ay - t * dy) ** 2 <= half * half:
            return True
    return False


def bounds(s):
    if s[0] == "rect":
        return s[1], s[2], s[1] + s[3], s[2] + s[4]
    if s[0] == "circle":
        return s[1] - s[3], s[2] - s[3], s[1] + s[3], s[2] + s[3]
    half = s[2] / 2
    xs = [p[0] for p in s[1]]
    ys = [p[1] for p in s[1]]
    return min(xs) - half, min(ys) - half, max(xs) + half, max(ys) + half


def png(shapes, size):
    n = size * SAMPLES
    scale = VIEW / n
    rgba = [[None] * n for _ in range(n)]   # colour of each sample, None where transparent
    for s in shapes:
        x0, y0, x1, y1 = bounds(s)
        for j in range(max(0, int(y0 / scale)), min(n, int(math.ceil(y1 / scale)) + 1)):
            y = (j + 0.5) * scale
            row = rgba[j]
            for i in range(max(0, int(x0 / scale)), min(n, int(math.ceil(x1 / scale)) + 1)):
                if inside(s, (i + 0.5) * scale, y):
                    row[i] = s[-1]
    raw = bytearray()
    for py in range(size):
        raw.append(0)
        for px in range(size):
            r = g = b = a = 0
            for j in range(py * SAMPLES, (py + 1) * SAMPLES):
                for i in range(px * SAMPLES, (px + 1) * SAMPLES):
                    c = rgba[j][i]
                    if c is not None:
                        r, g, b, a = r + c[0], g + c[1], b + c[2], a + 1
            raw += bytes((r // a, g // a, b // a, 255 * a // SAMPLES ** 2) if a else (0, 0, 0, 0))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


for name, shapes in ICONS.items():
    with open(f"icons/{name}.svg", "w") as f:
        f.write(svg(shapes))
    for size in SIZES:
        with open(f"icons/{name}-{size}.png", "wb") as f:
            f.write(png(shapes, size))
