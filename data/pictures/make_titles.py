#!/usr/bin/env python3
"""Draws Plimkit's title pictures (our own art): a program name in a blocky letter face over a
small graph, as binary PPM files title133.ppm .. title137.ppm. Run from this folder."""

FONT = {
    'A': ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    'B': ["11110", "10001", "10001", "11110", "10001", "10001", "11110"],
    'C': ["01111", "10000", "10000", "10000", "10000", "10000", "01111"],
    'E': ["11111", "10000", "10000", "11110", "10000", "10000", "11111"],
    'H': ["10001", "10001", "10001", "11111", "10001", "10001", "10001"],
    'I': ["11111", "00100", "00100", "00100", "00100", "00100", "11111"],
    'L': ["10000", "10000", "10000", "10000", "10000", "10000", "11111"],
    'M': ["10001", "11011", "10101", "10101", "10001", "10001", "10001"],
    'O': ["01110", "10001", "10001", "10001", "10001", "10001", "01110"],
    'P': ["11110", "10001", "10001", "11110", "10000", "10000", "10000"],
    'R': ["11110", "10001", "10001", "11110", "10100", "10010", "10001"],
    'S': ["01111", "10000", "10000", "01110", "00001", "00001", "11110"],
    'T': ["11111", "00100", "00100", "00100", "00100", "00100", "00100"],
    'U': ["10001", "10001", "10001", "10001", "10001", "10001", "01110"],
    'V': ["10001", "10001", "10001", "10001", "01010", "01010", "00100"],
}

TITLES = {133: "CURVELAB", 134: "MATCHPLOT", 135: "PLIMSHOT", 136: "VORBIT", 137: "PLIMORA"}
COLOURS = {133: (200, 30, 30), 134: (20, 110, 190), 135: (20, 140, 60), 136: (130, 40, 160),
           137: (20, 60, 150)}
CELL = 6          # pixels per letter dot
TOP_MARGIN = 44   # room above the art: class 1 places pictures 40 pixels above the window


def draw(pid):
    text = TITLES[pid]
    letter_w = 5 * CELL + CELL
    w = max(len(text) * letter_w + 2 * CELL, 420)
    h = TOP_MARGIN + 7 * CELL + 90
    px = [[(255, 255, 255)] * w for _ in range(h)]

    def dot(x, y, c):
        if 0 <= x < w and 0 <= y < h:
            px[y][x] = c

    colour = COLOURS[pid]
    x0 = (w - len(text) * letter_w + CELL) // 2
    for i, ch in enumerate(text):
        rows = FONT[ch]
        for r, bits in enumerate(rows):
            for c, b in enumerate(bits):
                if b == '1':
                    for yy in range(CELL - 1):
                        for xx in range(CELL - 1):
                            dot(x0 + i * letter_w + c * CELL + xx, TOP_MARGIN + r * CELL + yy, colour)
    # A small grid with a curve under the name.
    gy0 = TOP_MARGIN + 7 * CELL + 12
    gh = 70
    cx = w // 2
    for x in range(cx - 150, cx + 151):
        dot(x, gy0 + gh // 2, (0, 0, 0))
    for y in range(gy0, gy0 + gh):
        dot(cx, y, (0, 0, 0))
    for t in range(-10, 11):
        for k in (-2, -1, 0, 1, 2):
            dot(cx + t * 15, gy0 + gh // 2 + k, (0, 0, 0))
    prev = None
    for x in range(-150, 151):
        u = x / 50.0
        if pid == 135:
            y = -(u * u) * 8 + 25
        elif pid == 136:
            y = 28 * (1 if (x // 40) % 2 == 0 else -1) * (1 - abs((x % 40) - 20) / 20.0)
        elif pid == 134:
            y = u * 10
        else:
            y = (u ** 3 - 3 * u) * 7
        yy = int(gy0 + gh // 2 - y)
        if gy0 <= yy < gy0 + gh:
            for k in range(2):
                dot(cx + x, yy + k, (220, 40, 40))
    if pid == 135:
        for gx in (-6, -2, 3, 7):
            for yy in range(-3, 4):
                for xx in range(-3, 4):
                    if xx * xx + yy * yy <= 9:
                        dot(cx + gx * 15 + xx, gy0 + gh // 2 - 15 + yy, (30, 170, 60))
    with open(f"title{pid}.ppm", "wb") as f:
        f.write(f"P6\n{w} {h}\n255\n".encode())
        f.write(bytes(v for row in px for p in row for v in p))


for pid in TITLES:
    draw(pid)
