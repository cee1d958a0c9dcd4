#!/usr/bin/env python3
"""Synthesises the hit sounds into data/sounds/ as 22050 Hz 16-bit mono AIFF files.

sound1.aiff to sound13.aiff are short bell-like pings rising in pitch with the order of the hit
(a pentatonic run upward); soundAbsorber.aiff is a dull thud. The output is deterministic, so
running this again gives the same bytes. Standard library only.
"""
import math
import os
import random
import struct
import sys

RATE = 22050


def extended80(value):
    """An IEEE 754 80-bit extended float, as the AIFF header stores the sample rate."""
    if value == 0:
        return b"\0" * 10
    exponent = int(math.floor(math.log2(value)))
    mantissa = int(value * (1 << (63 - exponent)))
    return struct.pack(">HQ", 16383 + exponent, mantissa)


def aiff_bytes(samples):
    data = struct.pack(">%dh" % len(samples), *samples)
    comm = struct.pack(">hIh", 1, len(samples), 16) + extended80(RATE)
    ssnd = struct.pack(">II", 0, 0) + data
    chunks = b"COMM" + struct.pack(">I", len(comm)) + comm
    chunks += b"SSND" + struct.pack(">I", len(ssnd)) + ssnd
    return b"FORM" + struct.pack(">I", 4 + len(chunks)) + b"AIFF" + chunks


def to_int16(values, peak=0.5):
    top = max(abs(v) for v in values) or 1.0
    return [int(round(v / top * peak * 32767)) for v in values]


def ping(freq, seconds=0.18):
    """A struck bell: three partials, a 4 ms attack and an exponential decay."""
    n = int(RATE * seconds)
    out = []
    for i in range(n):
        t = i / RATE
        env = min(1.0, t / 0.004) * math.exp(-t * 18.0)
        tail = min(1.0, (n - i) / (0.01 * RATE))  # no click at the end
        v = (math.sin(2 * math.pi * freq * t)
             + 0.30 * math.sin(2 * math.pi * 2 * freq * t)
             + 0.12 * math.sin(2 * math.pi * 3.01 * freq * t))
        out.append(v * env * tail)
    return to_int16(out)


def thud(seconds=0.3):
    """A low drum: a sine falling from 140 Hz to 50 Hz under a short burst of muffled noise."""
    rng = random.Random(7)
    n = int(RATE * seconds)
    out = []
    phase = 0.0
    noise = 0.0
    for i in range(n):
        t = i / RATE
        freq = 50 + 90 * math.exp(-t * 25.0)
        phase += 2 * math.pi * freq / RATE
        noise += 0.08 * (rng.uniform(-1, 1) - noise)  # one-pole low-pass
        env = min(1.0, t / 0.002) * math.exp(-t * 14.0)
        tail = min(1.0, (n - i) / (0.01 * RATE))
        out.append((math.sin(phase) + 1.5 * noise * math.exp(-t * 40.0)) * env * tail)
    return to_int16(out, peak=0.6)


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    outdir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "data", "sounds")
    os.makedirs(outdir, exist_ok=True)
    steps = [0, 2, 4, 7, 9, 12, 14, 16, 19, 21, 24, 26, 28]  # semitones above A4
    sounds = {"sound%d.aiff" % (k + 1): ping(440.0 * 2 ** (s / 12)) for k, s in enumerate(steps)}
    sounds["soundAbsorber.aiff"] = thud()
    for name, samples in sounds.items():
        with open(os.path.join(outdir, name), "wb") as f:
            f.write(aiff_bytes(samples))


if __name__ == "__main__":
    main()
