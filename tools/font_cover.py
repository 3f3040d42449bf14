"""Which characters a TrueType font can draw: its cmap read with the
standard library alone (format 4 and 12 subtables, the Unicode ones)."""
import struct


def _tables(data):
    count = struct.unpack(">H", data[4:6])[0]
    tables = {}
    for i in range(count):
        tag, _sum, offset, length = struct.unpack(">4sIII", data[12 + 16 * i:28 + 16 * i])
        tables[tag.decode("latin-1")] = (offset, length)
    return tables


def _format4(data, at):
    segments = struct.unpack(">H", data[at + 6:at + 8])[0] // 2
    ends = struct.unpack(">%dH" % segments, data[at + 14:at + 14 + 2 * segments])
    start_at = at + 16 + 2 * segments
    starts = struct.unpack(">%dH" % segments, data[start_at:start_at + 2 * segments])
    return [(s, e) for s, e in zip(starts, ends) if s != 0xFFFF]


def _format12(data, at):
    groups = struct.unpack(">I", data[at + 12:at + 16])[0]
    ranges = []
    for i in range(groups):
        start, end, _glyph = struct.unpack(">III", data[at + 16 + 12 * i:at + 28 + 12 * i])
        ranges.append((start, end))
    return ranges


def covered_ranges(path):
    """The code point ranges (first, last) the font maps to glyphs."""
    with open(path, "rb") as f:
        data = f.read()
    offset, _length = _tables(data)["cmap"]
    count = struct.unpack(">H", data[offset + 2:offset + 4])[0]
    best = None
    for i in range(count):
        platform, encoding, sub = struct.unpack(">HHI", data[offset + 4 + 8 * i:offset + 12 + 8 * i])
        at = offset + sub
        fmt = struct.unpack(">H", data[at:at + 2])[0]
        if fmt == 12 and (platform, encoding) in ((3, 10), (0, 4), (0, 6)):
            return _format12(data, at)
        if fmt == 4 and (platform, encoding) in ((3, 1), (0, 3)) and best is None:
            best = at
    return _format4(data, best) if best is not None else []


def missing(text, path):
    """The characters of `text` (but spaces) the font at `path` cannot draw."""
    ranges = covered_ranges(path)
    return [c for c in text if not c.isspace() and not any(a <= ord(c) <= b for a, b in ranges)]
