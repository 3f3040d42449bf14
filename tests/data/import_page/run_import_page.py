#!/usr/bin/env python3
"""tintaro --import-page FILE --writable DIR --headless: one case per row of
the table below. A picture the cleaning takes is stored as the next page of
My pages and reported on stdout (its path, then "<n> regions"); every refusal
exits 1 with the reason on stderr and stores nothing.

usage: run_import_page.py TINTARO RESOURCES OUT
"""
import os
import shutil
import struct
import subprocess
import sys
import zlib


def png(width, height, rows):
    """An 8-bit RGBA PNG of `rows` (a list of bytes objects, one per row)."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff)
    raw = b"".join(b"\0" + r for r in rows)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


def blank(width=300, height=200):
    return png(width, height, [b"\xff\xff\xff\xff" * width] * height)


def ring(size=400, outer=150, inner=130):
    """One closed shape: a black ring on white paper."""
    rows = []
    c = size / 2
    for y in range(size):
        row = bytearray()
        for x in range(size):
            d = ((x - c) ** 2 + (y - c) ** 2) ** 0.5
            row += b"\x00\x00\x00\xff" if inner <= d <= outer else b"\xff\xff\xff\xff"
        rows.append(bytes(row))
    return png(size, size, rows)


def huge_header(width=9000, height=8000):
    """A PNG whose header declares 72 megapixels (its pixels never follow)."""
    data = png(1, 1, [b"\0\0\0\0"])
    ihdr = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    head = struct.pack(">I", 13) + b"IHDR" + ihdr + struct.pack(">I", zlib.crc32(b"IHDR" + ihdr) & 0xffffffff)
    return data[:8] + head + data[33:]


def dropped_in_the_window(tintaro, line_art, out, env):
    """The headless runner plays a script that drops files on its window."""
    failures = []
    os.makedirs(out)
    script = os.path.join(out, "drop_a_picture.txt")
    shutil.copy(os.path.join(os.path.dirname(os.path.abspath(__file__)), "drop_a_picture.txt"), script)
    with open(os.path.join(out, "fish.png"), "wb") as f:
        f.write(line_art)
    writable = os.path.join(out, "writable")
    os.makedirs(writable)
    with open(os.path.join(writable, "settings.plist"), "w") as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n<plist version="1.0"><dict>'
                '<key>key_parental_gate</key><false/></dict></plist>\n')
    shots = os.path.join(out, "shots")
    run = subprocess.run([tintaro, "--headless", "--size", "1136x640", "--script", script, "--out", shots,
                          "--skip-unseen-frames", "--writable", writable, "--content-server", "http://127.0.0.1:9/"],
                         capture_output=True, text=True, env=env, timeout=240)
    log = run.stdout + run.stderr

    def check(ok, what):
        if not ok:
            failures.append("drop: %s\n%s" % (what, log[-3000:]))
    check(run.returncode == 0, "the script ran (exit %d)" % run.returncode)
    check("fish.png dropped on the window" in log, "the drop reached the game")
    check("fish.png kept as page 1" in log, "the dropped picture was kept")
    page = os.path.join(writable, "TintaroPacks", "MyPages", "L01_picture.png")
    check(os.path.isfile(page), "the page is stored")
    check("not-there.png refused: This file cannot be read" in log, "the unreadable file was refused")
    pages = os.listdir(os.path.dirname(page)) if os.path.isdir(os.path.dirname(page)) else []
    check(pages == ["L01_picture.png"], "only the kept page is stored (%s)" % pages)
    for shot in ("1-shelf-end", "2-empty-book", "3-preview", "4-kept", "5-one-page", "6-refused"):
        check(os.path.isfile(os.path.join(shots, shot + ".png")), "shot %s written" % shot)
    return failures


def main():
    tintaro, resources, out = sys.argv[1:4]
    shutil.rmtree(out, ignore_errors=True)
    os.makedirs(out)
    line_art = open(os.path.join(resources, "TintaroPacks", "Pack1", "L01_picture.png"), "rb").read()
    files = {
        "cat.png": line_art,
        "notes.txt": b"a shopping list, not a picture\n",
        "cut.png": line_art[: len(line_art) // 3],
        "huge.png": huge_header(),
        "blank.png": blank(),
        "ring.png": ring(),
    }
    for name, data in files.items():
        with open(os.path.join(out, name), "wb") as f:
            f.write(data)
    os.makedirs(os.path.join(out, "a folder.png"))
    writable = os.path.join(out, "writable")
    pages = os.path.join(writable, "TintaroPacks", "MyPages")
    # (file, exit code, page stored in this slot or None, text on stderr)
    cases = [
        ("cat.png", 0, 1, None),
        ("cat.png", 0, 2, None),
        ("notes.txt", 1, None, "This file is not a picture."),
        ("cut.png", 1, None, "This picture file is damaged or cut short."),
        ("huge.png", 1, None, "This picture is too large (more than 64 megapixels)."),
        ("blank.png", 1, None, "This picture has no lines to colour."),
        ("ring.png", 1, None, "This picture has only one shape to colour."),
        ("missing.png", 1, None, "This file cannot be read (No such file or directory)."),
        ("a folder.png", 1, None, "This is not a file."),
    ]
    failures = []
    env = dict(os.environ, LP_NUM_THREADS="0", SDL_AUDIODRIVER="dummy")
    env.pop("DISPLAY", None)
    env.pop("WAYLAND_DISPLAY", None)
    for name, code, slot, reason in cases:
        before = sorted(os.listdir(pages)) if os.path.isdir(pages) else []
        path = os.path.join(out, name)
        # Without a display the import runs headless even without --headless.
        args = [tintaro, "--import-page", path, "--writable", writable] + (["--headless"] if slot != 2 else [])
        run = subprocess.run(args, capture_output=True, text=True, env=env, timeout=120)
        after = sorted(os.listdir(pages)) if os.path.isdir(pages) else []

        def fail(what):
            failures.append("%s: %s (exit %d)\nstdout: %s\nstderr: %s" % (name, what, run.returncode, run.stdout,
                                                                          run.stderr[-2000:]))
        if run.returncode != code:
            fail("exit code %d, expected %d" % (run.returncode, code))
            continue
        if slot is not None:
            stored = os.path.join(pages, "L%02d_picture.png" % slot)
            lines = run.stdout.splitlines()
            if len(lines) != 2 or lines[0] != stored:
                fail("stdout is not the stored page's path and the region count")
            elif not (lines[1].endswith(" regions") and int(lines[1].split()[0]) > 2):
                fail("no region count on stdout")
            data = open(stored, "rb").read() if os.path.exists(stored) else b""
            if data[:8] != b"\x89PNG\r\n\x1a\n" or struct.unpack(">II", data[16:24]) != (772, 690):
                fail("the stored page is not a 772 x 690 PNG")
            if after != sorted(before + ["L%02d_picture.png" % slot]):
                fail("the folder holds %s" % after)
        else:
            if run.stdout:
                fail("stdout is not empty")
            if reason not in run.stderr:
                fail("stderr does not give the reason %r" % reason)
            if after != before:
                fail("a refusal stored %s" % sorted(set(after) - set(before)))
    # The command line itself: exit 2 with the usage.
    for args in (["--import-page"], ["--import-page", ""], ["--import-page", "x.png", "--script", "s.txt"]):
        run = subprocess.run([tintaro] + args, capture_output=True, text=True, env=env, timeout=60)
        if run.returncode != 2 or "usage:" not in run.stderr:
            failures.append("%s: exit %d, expected 2 with the usage" % (args, run.returncode))
    failures += dropped_in_the_window(tintaro, line_art, os.path.join(out, "drop"), env)
    if failures:
        print("\n\n".join(failures))
        return 1
    print("import-page: every case passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
