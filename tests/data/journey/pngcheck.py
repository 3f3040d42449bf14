"""Reads PNG files with nothing but zlib (8-bit greyscale, RGB, RGBA, grey +
alpha, every filter), and answers the questions the journey asks of its
screenshots: the colour of a pixel, how many pixels of a rectangle match a
test, how different two shots are."""
import struct
import zlib


class Png:
    def __init__(self, path):
        with open(path, "rb") as f:
            data = f.read()
        if data[:8] != b"\x89PNG\r\n\x1a\n":
            raise ValueError("%s is not a PNG file" % path)
        pos, idat, header = 8, [], None
        while pos < len(data):
            length, kind = struct.unpack(">I4s", data[pos:pos + 8])
            body = data[pos + 8:pos + 8 + length]
            if zlib.crc32(kind + body) & 0xFFFFFFFF != struct.unpack(">I", data[pos + 8 + length:pos + 12 + length])[0]:
                raise ValueError("%s: bad CRC in %s" % (path, kind))
            if kind == b"IHDR":
                header = struct.unpack(">IIBBBBB", body)
            elif kind == b"IDAT":
                idat.append(body)
            elif kind == b"IEND":
                break
            pos += 12 + length
        if header is None:
            raise ValueError("%s has no IHDR" % path)
        self.width, self.height, depth, colour, _, _, interlace = header
        channels = {0: 1, 2: 3, 4: 2, 6: 4}.get(colour)
        if depth != 8 or channels is None or interlace:
            raise ValueError("%s: unsupported PNG (depth %d, colour %d)" % (path, depth, colour))
        self.channels = channels
        raw = zlib.decompress(b"".join(idat))
        stride = self.width * channels
        rows, prev = [], bytearray(stride)
        for y in range(self.height):
            kind = raw[y * (stride + 1)]
            line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
            for i in range(stride):
                a = line[i - channels] if i >= channels else 0
                b = prev[i]
                c = prev[i - channels] if i >= channels else 0
                if kind == 1:
                    line[i] = (line[i] + a) & 255
                elif kind == 2:
                    line[i] = (line[i] + b) & 255
                elif kind == 3:
                    line[i] = (line[i] + (a + b) // 2) & 255
                elif kind == 4:
                    p = a + b - c
                    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                    line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
            rows.append(bytes(line))
            prev = line
        self.rows = rows

    def rgb(self, x, y):
        """(r, g, b) of pixel (x, y), y from the top."""
        row, n = self.rows[y], self.channels
        if n >= 3:
            return tuple(row[x * n:x * n + 3])
        return (row[x * n],) * 3

    def count(self, rect, test, step=2):
        """Pixels of rect (x0, y0, x1, y1) that pass test(r, g, b), every step-th."""
        x0, y0, x1, y1 = rect
        return sum(1 for y in range(y0, y1, step) for x in range(x0, x1, step) if test(*self.rgb(x, y)))

    def difference(self, other, rect, step=4):
        """Mean absolute channel difference over rect."""
        x0, y0, x1, y1 = rect
        total = n = 0
        for y in range(y0, y1, step):
            for x in range(x0, x1, step):
                total += sum(abs(p - q) for p, q in zip(self.rgb(x, y), other.rgb(x, y)))
                n += 3
        return total / float(max(n, 1))


def dark(r, g, b):
    return r < 90 and g < 90 and b < 90


def red(r, g, b):
    return r > 170 and g < 110 and b < 110


def near(colour, tolerance=6):
    return lambda r, g, b: all(abs(p - q) <= tolerance for p, q in zip((r, g, b), colour))


def whitish(limit):
    return lambda r, g, b: r >= limit and g >= limit and b >= limit
