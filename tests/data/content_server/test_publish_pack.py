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


def publish(folder, out, *command):
    done = subprocess.run([TOOL] + list(command) + [folder, out], capture_output=True, text=True)
    return done.returncode, done.stdout + done.stderr


def lifecycle(out):
    """--update, --retire and --rename on the packs published above."""
    live = os.path.join(out, "tintaro_coralwisp", "live")

    def catalog():
        with open(os.path.join(out, CATALOG), "rb") as f:
            return {e["PackName"]: e for e in plistlib.load(f)["PacksInfo"]}

    before = catalog()["Sweets"]
    folder = pack_folder("Sweets", 6)
    shutil.copy(os.path.join(EXAMPLE, "L01_picture.png"), os.path.join(folder, "L03_picture.png"))
    os.remove(os.path.join(folder, "L06_picture.png"))
    rc, said = publish(folder, out, "--update")
    after = catalog()["Sweets"]
    check(rc == 0 and "updated: 0 added, 1 replaced, 1 removed, 4 unchanged" in said, "an update: " + said.strip())
    check(after["PackId"] == before["PackId"] and after["ItemsCount"] == 5, "the update keeps the PackId (%s)" % after)
    versions = after["PictureVersions"]
    check(versions[2] != before["PictureVersions"][2] and versions[:2] == before["PictureVersions"][:2],
          "only the replaced picture's version changes")
    files = sorted(os.listdir(os.path.join(live, "packs", "301")))
    check(files == ["L%02d_picture.png" % i for i in range(1, 6)], "the dropped picture is gone (%s)" % files)
    folder = pack_folder("Sweets", 7)
    rc, said = publish(folder, out, "--update")
    check(rc == 0 and "2 added, 1 replaced" in said, "an update that adds pictures: " + said.strip())

    rc, said = publish("Sweets", "Candy", "--rename")  # wrong order of words: OUT missing
    check(rc == 2, "a command with a missing argument shows the usage")
    done = subprocess.run([TOOL, "--rename", "Sweets", "Candy", out], capture_output=True, text=True)
    check(done.returncode == 0 and catalog()["Candy"]["PackId"] == 301 and "Sweets" not in catalog(),
          "a rename keeps the PackId: " + done.stdout.strip())
    done = subprocess.run([TOOL, "--retire", "Zebra", out], capture_output=True, text=True)
    check(done.returncode == 0 and "Zebra" not in catalog() and list(catalog()) == ["Apple", "Candy", "Double",
                                                                                   "Fox \U0001F98A"],
          "a retired pack leaves the catalog, the others keep their order: " + done.stdout.strip())
    for command, args, reason in ((["--retire"], ["Nobody"], "no pack named 'Nobody'"),
                                  (["--rename"], ["Apple", "Candy"], "a pack named 'Candy' is already"),
                                  (["--update"], [pack_folder("Unknown")], "no pack named 'Unknown'")):
        before_tree = tree(out)
        done = subprocess.run([TOOL] + command + args + [out], capture_output=True, text=True)
        check(done.returncode == 1 and reason in done.stderr and tree(out) == before_tree,
              "%s %s refused (%s), nothing written: %s" % (command[0], args[0], reason, done.stderr.strip()))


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
    def version(path):
        with open(path, "rb") as f:
            return hashlib.sha256(f.read()).hexdigest()[:16]
    sweets = pack_folder("Sweets")
    check(entries[2:] == [{"PackId": 301, "PackName": "Sweets", "Logo": "pack301_logo.png", "ItemsCount": 6,
                           "PictureVersions": [version(os.path.join(sweets, "L%02d_picture.png" % i))
                                               for i in range(1, 7)],
                           "LogoVersion": version(os.path.join(sweets, "logo.png"))}],
          "the new entry is appended, with a version per picture and for the logo (%s)" % entries[2:])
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

    refused("same name", lambda: pack_folder("Sweets"), "a pack named 'Sweets' is already in the catalog; to change "
            "its pictures use publish-pack --update")
    refused("no pictures", without("Empty", *["L%02d_picture.png" % i for i in range(1, 7)]), "no line-art pictures")
    refused("a gap in the numbers", without("Gappy", "L02_picture.png"), "numbered from L01 without gaps")
    refused("61 pictures", lambda: pack_folder("Huge", 61), "61 pictures; a pack has at most 60")
    refused("no logo", without("Bare", "logo.png"), "no logo.png in")
    refused("a logo too large", with_file("Wide", "logo.png", 1100, 20), "at most 1024 pixels a side")
    refused("a picture of another size", with_file("Small", "L04_picture.png", 400, 300),
            "L04_picture.png: it is 400x300: draw it at 772x690 (or at twice that")

    def off_the_edge(c):
        c.set_source_rgb(0, 0, 0)
        c.set_line_width(8)
        c.rectangle(4, 200, 400, 300)   # reaches the left edge, outside what a wide screen shows
        c.stroke()
    refused("a drawing cut on a screen", with_file("Edge", "L03_picture.png", 772, 690, off_the_edge),
            "keep the drawing inside that box")
    refused("a picture without alpha", with_file("Flat", "L02_picture.png", 772, 690, fmt=cairo.FORMAT_RGB24),
            "L02_picture.png: the paper must be transparent: save it as an 8-bit RGBA PNG")
    refused("a region too small", with_file("Tiny", "L05_picture.png", 772, 690, tiny_region),
            "L05_picture.png: region of")
    # A picture drawn at twice the size is scaled down and published.
    double = pack_folder("Double")
    source = cairo.ImageSurface.create_from_png(os.path.join(EXAMPLE, "L02_picture.png"))
    big = cairo.ImageSurface(cairo.FORMAT_ARGB32, 1544, 1380)
    c = cairo.Context(big)
    c.scale(2, 2)
    c.set_source_surface(source, 0, 0)
    c.get_source().set_filter(cairo.FILTER_NEAREST)
    c.paint()
    big.write_to_png(os.path.join(double, "L02_picture.png"))
    rc, said = publish(double, out)
    stored = os.path.join(out, "tintaro_coralwisp", "live", "packs", "302", "L02_picture.png")
    size = cairo.ImageSurface.create_from_png(stored) if os.path.exists(stored) else None
    check(rc == 0 and size is not None and (size.get_width(), size.get_height()) == (772, 690),
          "a picture at twice the size is published scaled to 772x690: " + said.strip())
    # A name the label font cannot draw is published, with a warning that says so.
    rc, said = publish(pack_folder("Fox \U0001F98A"), out)
    check(rc == 0 and "cannot draw \U0001F98A (U+1F98A)" in said and "change the name" in said,
          "a name with a character the label font lacks is published with a warning: " + said.strip()[-160:])
    lifecycle(out)
    with open(os.path.join(WORK, "bad.plist"), "w") as f:
        f.write("<html>not a catalog</html>")
    shutil.copy(os.path.join(WORK, "bad.plist"), os.path.join(out, CATALOG))
    refused("a catalog that does not read", lambda: pack_folder("Later"), "does not read")
    print("%d passed, %d failed" % (results["passed"], results["failed"]))
    return 1 if results["failed"] else 0


if __name__ == "__main__":
    sys.exit(main())
