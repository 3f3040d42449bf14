#!/usr/bin/python3
"""tools/publish-pack: a pack appended to a server folder's catalog without
touching the entries before it, and every refusal with its reason and
nothing written.   test_publish_pack.py REPO WORK"""
import hashlib
import os
import plistlib
import shutil
import subprocess
import sys

import cairo

REPO, WORK = sys.argv[1:3]
TOOL = os.path.join(REPO, "tools", "publish-pack")
EXAMPLE = os.path.join(REPO, "tools", "server-example", "Sweets")
CATALOG = os.path.join("tintaro_coralwisp", "live", "ServerPacksInfo.plist")
results = {"passed": 0, "failed": 0}


def check(ok, what):
    print(("ok   " if ok else "FAIL ") + what, flush=True)
    results["passed" if ok else "failed"] += 1


def publish(folder, out):
    done = subprocess.run([TOOL, folder, out], capture_output=True, text=True)
    return done.returncode, done.stdout + done.stderr


def tree(folder):
    """Every file below `folder` with a hash of its bytes."""
    found = {}
    for root, _dirs, files in os.walk(folder):
        for f in files:
            with open(os.path.join(root, f), "rb") as fh:
                found[os.path.relpath(os.path.join(root, f), folder)] = hashlib.sha1(fh.read()).hexdigest()
    return found


def pack_folder(name, pictures=6):
    folder = os.path.join(WORK, "packs", name)
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    for i in range(1, pictures + 1):
        shutil.copy(os.path.join(EXAMPLE, "L%02d_picture.png" % (1 + (i - 1) % 6)),
                    os.path.join(folder, "L%02d_picture.png" % i))
    shutil.copy(os.path.join(EXAMPLE, "logo.png"), folder)
    with open(os.path.join(folder, "name.txt"), "w") as f:
        f.write(name + "\n")
    return folder


def png(path, w, h, draw=None, fmt=cairo.FORMAT_ARGB32):
    s = cairo.ImageSurface(fmt, w, h)
    c = cairo.Context(s)
    if draw:
        draw(c)
    s.write_to_png(path)


def tiny_region(c):
    c.set_source_rgb(0, 0, 0)
    c.set_line_width(6)
    c.arc(380, 330, 150, 0, 6.3)
    c.stroke()
    c.new_sub_path()
    c.arc(380, 330, 11, 0, 6.3)   # a region no finger can hit
    c.stroke()


def main():
    shutil.rmtree(WORK, ignore_errors=True)
    os.makedirs(WORK)
    out = os.path.join(WORK, "site")
    # Two packs already published by hand, in an order of their own.
    os.makedirs(os.path.dirname(os.path.join(out, CATALOG)))
    known = [{"PackId": 300, "PackName": "Zebra", "Logo": "z.png", "ItemsCount": 6},
             {"PackId": 120, "PackName": "Apple", "Logo": "a.png", "ItemsCount": 3}]
    with open(os.path.join(out, CATALOG), "wb") as f:
        plistlib.dump({"PacksInfo": known}, f)

    rc, said = publish(pack_folder("Sweets"), out)
    check(rc == 0 and "published as pack 301 with 6 pictures" in said, "a good pack is published: " + said.strip())
    with open(os.path.join(out, CATALOG), "rb") as f:
        entries = plistlib.load(f)["PacksInfo"]
    check(entries[:2] == known, "the entries already there keep their order and content")
    check(entries[2:] == [{"PackId": 301, "PackName": "Sweets", "Logo": "pack301_logo.png", "ItemsCount": 6}],
          "the new entry is appended (%s)" % entries[2:])
    live = os.path.join(out, "tintaro_coralwisp", "live")
    check(sorted(os.listdir(os.path.join(live, "packs", "301"))) == ["L%02d_picture.png" % i for i in range(1, 7)],
          "its pictures are below packs/301/")
    check(os.path.exists(os.path.join(live, "packs_logo", "pack301_logo.png")), "its logo is in packs_logo/")

    def refused(name, prepare, reason):
        folder = prepare()
        before = tree(out)
        rc, said = publish(folder, out)
        check(rc == 1 and reason in said and tree(out) == before,
              "%s: refused (%s), nothing written: %s" % (name, reason, said.strip().splitlines()[0] if said else ""))

    def with_file(name, path, w, h, draw=None, fmt=cairo.FORMAT_ARGB32, pictures=6):
        def prepare():
            folder = pack_folder(name, pictures)
            png(os.path.join(folder, path), w, h, draw, fmt)
            return folder
        return prepare

    def without(name, *files):
        def prepare():
            folder = pack_folder(name)
            for f in files:
                os.remove(os.path.join(folder, f))
            return folder
        return prepare

    refused("same name", lambda: pack_folder("Sweets"), "a pack named 'Sweets' is already in the catalog")
    refused("no pictures", without("Empty", *["L%02d_picture.png" % i for i in range(1, 7)]), "no line-art pictures")
    refused("a gap in the numbers", without("Gappy", "L02_picture.png"), "numbered from L01 without gaps")
    refused("61 pictures", lambda: pack_folder("Huge", 61), "61 pictures; a pack has at most 60")
    refused("no logo", without("Bare", "logo.png"), "logo")
    refused("a logo too large", with_file("Wide", "logo.png", 1100, 20), "at most 1024 pixels a side")
    refused("a picture of another size", with_file("Small", "L04_picture.png", 400, 300), "L04_picture.png: size 400x300")
    refused("a picture without alpha", with_file("Flat", "L02_picture.png", 772, 690, fmt=cairo.FORMAT_RGB24),
            "L02_picture.png: want 8-bit RGBA")
    refused("a region too small", with_file("Tiny", "L05_picture.png", 772, 690, tiny_region),
            "L05_picture.png: region of")
    with open(os.path.join(WORK, "bad.plist"), "w") as f:
        f.write("<html>not a catalog</html>")
    shutil.copy(os.path.join(WORK, "bad.plist"), os.path.join(out, CATALOG))
    refused("a catalog that does not read", lambda: pack_folder("Later"), "does not read")
    print("%d passed, %d failed" % (results["passed"], results["failed"]))
    return 1 if results["failed"] else 0


if __name__ == "__main__":
    sys.exit(main())
