#!/usr/bin/env python3
"""Writes the small fixture pictures of the voice tests (run from this folder)."""
import struct
import zlib


def png(path, width, height, pixel):
    rows = b""
    for y in range(height):
        rows += b"\0" + b"".join(bytes(pixel(x, y)) for x in range(width))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9))
                + chunk(b"IEND", b""))


def solid(colour):
    return lambda x, y: colour


def disc(colour, size):
    r = size / 2.0

    def pixel(x, y):
        inside = (x + 0.5 - r) ** 2 + (y + 0.5 - r) ** 2 <= r * r
        return colour if inside else (0, 0, 0, 0)
    return pixel


WHITE = (255, 255, 255, 255)
# The character: a white body and a white head, tinted per armature by its key frames.
png("character/body.png", 24, 40, solid(WHITE))
png("character/head.png", 20, 20, disc(WHITE, 20))
# The loading cover.
png("loading/loading.png", 160, 40, solid((40, 90, 200, 255)))
png("loading/prompt.png", 120, 30, solid((250, 200, 40, 255)))
png("loading/guide_taptostart.png", 100, 40, solid((230, 60, 60, 255)))
for n, colour in ((4, (90, 90, 90, 255)), (5, (255, 0, 0, 255)), (6, (0, 255, 0, 255)), (7, (0, 0, 255, 255))):
    png("loading/point_%d.png" % n, 12, 12, solid(colour))
png("loading/backdrop.png", 8, 8, solid((250, 250, 250, 255)))
# The pictures of layout.json (and one that no widget of it shows).
for name in ("back", "box", "star", "ok", "ok_on", "ok_off", "dots.v2", "not_a_picture"):
    png("voice/%s.png" % name, 4, 4, solid((10, 20, 30, 255)))
