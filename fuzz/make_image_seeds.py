#!/usr/bin/env python3
"""Writes the seed pictures of fuzz_image_decode into fuzz/corpus/image_decode/:
small PNGs of every colour type and bit depth (palette with transparency,
grey, 16-bit, Adam7 interlacing) and JPEGs in the codings cjpeg writes
(baseline, progressive, grey, restart markers, arithmetic, 4:2:0 and 4:4:4),
and an Adobe CMYK JPEG written through libjpeg by a small C program.
Run from anywhere; needs python3, cjpeg (libjpeg-turbo-progs) and cc with
libjpeg's headers."""
import os
import struct
import subprocess
import sys
import tempfile
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "image_decode")
W, H = 13, 9  # odd sizes: partial bytes at low bit depths, partial MCUs in JPEG


def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)


def sample(x, y, channel, depth):
    if depth < 8:
        return (x * 7 + y * 5 + channel * 3) % (1 << depth)
    return ((x * 37 + y * 59 + channel * 91) * 257) & ((1 << depth) - 1)


def pack_row(values, depth):
    if depth == 16:
        return b"".join(struct.pack(">H", v) for v in values)
    if depth == 8:
        return bytes(values)
    per_byte, out = 8 // depth, bytearray()
    for i in range(0, len(values), per_byte):
        byte = 0
        for j in range(per_byte):
            v = values[i + j] if i + j < len(values) else 0
            byte |= v << (8 - depth * (j + 1))
        out.append(byte)
    return bytes(out)


CHANNELS = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}
ADAM7 = [(0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4), (0, 2, 2, 4), (1, 0, 2, 2), (0, 1, 1, 2)]


def scanlines(colour, depth, interlaced):
    n = CHANNELS[colour]

    def row(xs, y):
        values = []
        for x in xs:
            values += [sample(x, y, c, depth) for c in range(n)]
        return b"\x01" + filter_sub(pack_row(values, depth), max(1, n * depth // 8)) if xs else b""

    if not interlaced:
        return b"".join(row(range(W), y) for y in range(H))
    out = b""
    for x0, y0, dx, dy in ADAM7:
        xs = list(range(x0, W, dx))
        for y in range(y0, H, dy):
            out += row(xs, y)
    return out


def filter_sub(raw, bpp):
    return bytes((raw[i] - (raw[i - bpp] if i >= bpp else 0)) & 0xFF for i in range(len(raw)))


def png(colour, depth, interlaced=False, extra=b""):
    header = struct.pack(">IIBBBBB", W, H, depth, colour, 0, 0, 1 if interlaced else 0)
    body = chunk(b"IHDR", header) + extra
    body += chunk(b"IDAT", zlib.compress(scanlines(colour, depth, interlaced), 9))
    return b"\x89PNG\r\n\x1a\n" + body + chunk(b"IEND", b"")


def write(name, data):
    with open(os.path.join(OUT, name), "wb") as f:
        f.write(data)


def pngs():
    palette = chunk(b"PLTE", bytes(v for i in range(16) for v in (i * 16, 255 - i * 16, i * 8)))
    write("palette_trns.png", png(3, 4, extra=palette + chunk(b"tRNS", bytes(range(0, 256, 32)))))
    write("palette_1bit.png", png(3, 1, extra=chunk(b"PLTE", b"\x00\x00\x00\xff\xff\xff")))
    write("grey_2bit.png", png(0, 2))
    write("grey_trns_16bit.png", png(0, 16, extra=chunk(b"tRNS", struct.pack(">H", 0))))
    write("grey_alpha.png", png(4, 8))
    write("rgb_16bit_adam7.png", png(2, 16, interlaced=True, extra=chunk(b"gAMA", struct.pack(">I", 45455))))
    write("rgb_trns.png", png(2, 8, extra=chunk(b"tRNS", struct.pack(">HHH", 0, 0, 0))))
    write("rgba_adam7.png", png(6, 8, interlaced=True, extra=chunk(b"tEXt", b"Title\x00seed")))


def jpegs():
    with tempfile.TemporaryDirectory() as tmp:
        ppm, pgm = os.path.join(tmp, "in.ppm"), os.path.join(tmp, "in.pgm")
        with open(ppm, "wb") as f:
            f.write(b"P6 %d %d 255\n" % (W, H) + bytes(sample(x, y, c, 8) for y in range(H) for x in range(W) for c in range(3)))
        with open(pgm, "wb") as f:
            f.write(b"P5 %d %d 255\n" % (W, H) + bytes(sample(x, y, 0, 8) for y in range(H) for x in range(W)))
        codings = {
            "baseline.jpg": ([], ppm),
            "progressive.jpg": (["-progressive"], ppm),
            "grey.jpg": (["-grayscale"], pgm),
            "restart.jpg": (["-restart", "1B"], ppm),
            "arithmetic.jpg": (["-arithmetic"], ppm),
            "full_chroma.jpg": (["-sample", "1x1", "-optimize"], ppm),
        }
        for name, (options, source) in codings.items():
            result = subprocess.run(["cjpeg", "-quality", "60"] + options + [source], capture_output=True)
            if result.returncode != 0:
                sys.exit("cjpeg %s failed: %s" % (" ".join(options), result.stderr.decode()))
            write(name, result.stdout)


CMYK_WRITER = r"""
#include <stdio.h>
#include <jpeglib.h>
int main(void) {
    struct jpeg_compress_struct c;
    struct jpeg_error_mgr e;
    unsigned char row[%(w)d * 4];
    c.err = jpeg_std_error(&e);
    jpeg_create_compress(&c);
    jpeg_stdio_dest(&c, stdout);
    c.image_width = %(w)d;
    c.image_height = %(h)d;
    c.input_components = 4;
    c.in_color_space = JCS_CMYK;
    jpeg_set_defaults(&c);  /* writes the Adobe marker for CMYK */
    jpeg_set_quality(&c, 60, TRUE);
    jpeg_start_compress(&c, TRUE);
    while (c.next_scanline < c.image_height) {
        for (int x = 0; x < %(w)d; ++x)
            for (int k = 0; k < 4; ++k) row[x * 4 + k] = (unsigned char)((x * 37 + c.next_scanline * 59 + k * 91) & 255);
        JSAMPROW r = row;
        jpeg_write_scanlines(&c, &r, 1);
    }
    jpeg_finish_compress(&c);
    return 0;
}
"""


def cmyk_jpeg():
    with tempfile.TemporaryDirectory() as tmp:
        source, program = os.path.join(tmp, "cmyk.c"), os.path.join(tmp, "cmyk")
        with open(source, "w") as f:
            f.write(CMYK_WRITER % {"w": W, "h": H})
        subprocess.run(["cc", "-o", program, source, "-ljpeg"], check=True)
        write("cmyk_adobe.jpg", subprocess.run([program], check=True, capture_output=True).stdout)


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    pngs()
    jpegs()
    cmyk_jpeg()
