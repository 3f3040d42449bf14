#!/usr/bin/python3
"""New books from the content server, end to end: the real program (the
headless runner) against a real HTTP server on 127.0.0.1, launch after
launch on one device, with packs published by tools/publish-pack.

  run_content_server.py REPO TINTARO OUT

Each launch plays a short script (its shots go to OUT/shots), then the test
looks at what the server was asked for, the files the game stored, its log
and its shots. A last pair of launches meets a hostile catalog of 1,000
packs with 4 MB logos and measures the program's memory and disk.
Exits 1 naming every check that failed."""
import os
import plistlib
import shutil
import struct
import subprocess
import sys
import urllib.error
import urllib.request
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "journey"))

from pngcheck import Png, near  # noqa: E402
from server import Server  # noqa: E402

REPO, TINTARO, OUT = sys.argv[1:4]
LIVE = "/tintaro_coralwisp/live/"
CATALOG = LIVE + "ServerPacksInfo.plist"
MIB = 1 << 20

failures = []


def check(ok, what):
    print(("ok   " if ok else "FAIL ") + what, flush=True)
    if not ok:
        failures.append(what)


# Shelf (1136x640 shots, pixels from the top left): the logo on the home
# scene, the row dragged to its end, where books 6 .. 9 stand.
TO_SHELF = "wait 3\ntap 568 140\nwait 1.5\n"
SCROLL = "drag 1000 317 300 317 0.6\nwait 1.5\n"
SHEETS = {"paper-1": (263, 94, 523, 284), "paper-3": (613, 94, 873, 284),
          "paper-2": (263, 354, 523, 544), "paper-4": (613, 354, 873, 544)}
SWEETS, WEATHER, DUO, LATE = 6, 7, 8, 9


def pictures(pack_id, count):
    return [LIVE + "packs/%d/L%02d_picture.png" % (pack_id, i) for i in range(1, count + 1)]


def logo(pack_id):
    return LIVE + "packs_logo/pack%d_logo.png" % pack_id


class Device:
    """One device: its writable folder kept from launch to launch."""

    def __init__(self, name, server):
        self.name, self.server = name, server
        self.writable = os.path.join(OUT, name + "-writable")
        self.count = 0

    # Launches that take no shot play on a small window: fewer pixels to draw.
    def launch(self, script, size="1136x640"):
        self.count += 1
        label = "%s-%d" % (self.name, self.count)
        path = os.path.join(OUT, label + ".txt")
        with open(path, "w") as f:
            f.write(script)
        log_path = os.path.join(OUT, label + ".log")
        with open(log_path, "w") as log:
            child = subprocess.Popen([TINTARO, "--headless", "--size", size, "--script", path,
                                      "--out", os.path.join(OUT, "shots"), "--skip-unseen-frames", "--writable", self.writable,
                                      "--content-server", self.server.url],
                                     stdout=log, stderr=subprocess.STDOUT)
            _pid, status, usage = os.wait4(child.pid, 0)
            child.returncode = rc = os.waitstatus_to_exitcode(status)
        self.peak = usage.ru_maxrss * 1024   # this launch's own peak resident memory
        with open(log_path, encoding="utf-8", errors="replace") as f:
            self.log = f.read()
        check(rc == 0, "%s: the runner ends with 0 (got %d)" % (label, rc))
        print("== %s asked for %d paths" % (label, len(self.server.requests)), flush=True)
        return self.server.take_requests()

    def pack_file(self, pack_id, picture):
        return os.path.join(self.writable, "TintaroPacks", "ServerPack%d" % pack_id, "L%02d_picture.png" % picture)

    def stored(self, path):
        return os.path.join(self.writable, "TintaroPacks", path)


def same_bytes(a, b):
    if not (os.path.exists(a) and os.path.exists(b)):
        return False
    with open(a, "rb") as fa, open(b, "rb") as fb:
        return fa.read() == fb.read()


def shot(name):
    path = os.path.join(OUT, "shots", name + ".png")
    check(os.path.exists(path), "shot %s was written" % name)
    return Png(path) if os.path.exists(path) else None


def count(png, box, test):
    x0, y0, x1, y1 = box
    return sum(1 for y in range(y0, y1) for x in range(x0, x1) if test(*png.rgb(x, y)))


def red(r, g, b):
    return r > 180 and g < 90 and b < 90


def not_white(r, g, b):
    return min(r, g, b) < 200


def publish(folder, site):
    done = subprocess.run([os.path.join(REPO, "tools", "publish-pack"), folder, site],
                          capture_output=True, text=True)
    check(done.returncode == 0, "publish-pack %s: %s" % (os.path.basename(folder),
                                                         (done.stdout + done.stderr).strip()))


def make_pack(name, pictures_from, count):
    folder = os.path.join(OUT, "packs", name)
    os.makedirs(folder)
    for i in range(1, count + 1):
        shutil.copy(os.path.join(pictures_from, "L%02d_picture.png" % i), folder)
    shutil.copy(os.path.join(pictures_from, "logo.png"), folder)
    with open(os.path.join(folder, "name.txt"), "w") as f:
        f.write(name + "\n")
    return folder


def journey():
    site = os.path.join(OUT, "site")
    example = os.path.join(REPO, "tools", "server-example")
    for name in ("Sweets", "Weather"):
        publish(os.path.join(example, name), site)
    server = Server(site)
    device = Device("device", server)

    # Launch 1: the catalog, both logos and all twelve pictures, once each.
    asked = device.launch(TO_SHELF + "wait 2\n")
    check(asked == sorted([CATALOG, logo(101), logo(102)] + pictures(101, 6) + pictures(102, 6)),
          "launch 1 asks for the catalog, two logos and twelve pictures, once each (got %s)" % asked)
    for pack, pack_id in ((SWEETS, 101), (WEATHER, 102)):
        for i in range(1, 7):
            check(same_bytes(device.pack_file(pack_id, i), os.path.join(site, LIVE[1:], "packs", str(pack_id),
                                                                       "L%02d_picture.png" % i)),
                  "picture %d of pack %d is stored byte for byte" % (i, pack))
    check("5 books on the shelf, 0 from the content server" in device.log,
          "launch 1 still shows the five local books")

    # The device as a game that kept server packs by their place on the shelf
    # left it: the next launch moves them to their PackId's folders.
    root = device.stored("")
    for pack, pack_id in ((SWEETS, 101), (WEATHER, 102)):
        os.rename(os.path.join(root, "ServerPack%d" % pack_id), os.path.join(root, "Pack%d" % pack))
    os.remove(os.path.join(root, "PacksLayout"))

    # Launch 2: seven books; Sweets opens and paints inside its regions; only the catalog is asked for.
    asked = device.launch(TO_SHELF + SCROLL + """shot shelf-seven
tap 842 317
wait 4.5
shot sweets-browser
tap 393 451
wait 5
tap 568 320
wait 1
drag 700 232 765 232 0.5
wait 0.5
shot sweets-coloured
""")
    check(asked == [CATALOG], "launch 2 asks for the catalog only (got %s)" % asked)
    sent = [h for p, h in server.headers_seen if p == CATALOG][-1]
    check("If-Modified-Since" in sent and "server catalog not modified since the stored one" in device.log,
          "launch 2 asks for the catalog with the stored one's Last-Modified and keeps it on a 304 (sent %s)" % sent)
    # What the server sends, as docs/content-server.md asks of a content server.
    for path, want in ((CATALOG, "no-cache"), (LIVE + "packs/101/L01_picture.png?v=1", "max-age=31536000"),
                       (LIVE + "packs/101/L99_picture.png", None)):
        try:
            answer = urllib.request.urlopen(server.url.rstrip("/") + path, timeout=10)
        except urllib.error.HTTPError as e:
            answer = e
        cache = answer.headers.get("Cache-Control", "")
        check(answer.headers.get("Access-Control-Allow-Origin") == "*" and (want is None or want in cache),
              "the test server answers %s with %s and CORS (%s)" % (path, want or "an error", cache))
    server.take_requests()   # the test's own requests
    check("7 books on the shelf, 2 from the content server" in device.log, "launch 2 shows seven books")
    check(all(os.path.exists(device.pack_file(i, 6)) and not os.path.exists(os.path.join(root, "Pack%d" % p))
              for p, i in ((SWEETS, 101), (WEATHER, 102))),
          "launch 2 moved the server packs stored by shelf place into their PackId folders")
    p = shot("shelf-seven")
    if p:
        # The two server books: teal and pink covers, each with its logo in the window.
        check(near((46, 196, 182), 30)(*p.rgb(800, 300)), "Sweets stands on a teal cover (%s)" % (p.rgb(800, 300),))
        check(near((255, 126, 182), 30)(*p.rgb(933, 300)), "Weather stands on a pink cover (%s)" % (p.rgb(933, 300),))
        check(count(p, (820, 270, 870, 330), lambda r, g, b: r > 220 and g > 180 and b < 120) > 100,
              "the Sweets logo (a yellow star) is in its window")
    p = shot("sweets-browser")
    if p:
        for name, box in SHEETS.items():
            check(count(p, box, not_white) > 300, "the Sweets browser shows a picture on %s" % name)
    p = shot("sweets-coloured")
    if p:
        # The stroke starts between two stripes of the cupcake's paper cup and
        # crosses the stripe at x 728: paint stops there.
        check(count(p, (690, 395, 722, 420), red) > 400, "the stroke painted its region")
        check(count(p, (734, 380, 775, 440), red) == 0, "no paint beyond the stripe")

    # Launch 3: two more packs, one of two pictures, one whose pictures 3 to 6 fail.
    duo = make_pack("Duo", os.path.join(example, "Weather"), 2)
    late = make_pack("Late", os.path.join(example, "Sweets"), 6)
    publish(duo, site)
    publish(late, site)
    late_files = os.path.join(site, LIVE[1:], "packs", "104")
    held = os.path.join(OUT, "held")
    os.makedirs(held)
    for i in (4, 5, 6):
        shutil.move(os.path.join(late_files, "L%02d_picture.png" % i), held)
    with open(os.path.join(late_files, "L03_picture.png"), "rb") as f:
        good_third = f.read()
    with open(os.path.join(late_files, "L03_picture.png"), "wb") as f:
        f.write(good_third[:len(good_third) // 2])           # a body cut short: does not decode
    asked = device.launch("wait 4\n", "480x320")
    check(asked == sorted([CATALOG, logo(103), logo(104)] + pictures(103, 2) + pictures(104, 6)),
          "launch 3 asks for the new logos and pictures (got %s)" % asked)
    late_folder = os.path.dirname(device.pack_file(104, 1))
    late_files_stored = sorted(f for f in os.listdir(late_folder) if not f.endswith(".version"))
    check(late_files_stored == ["L01_picture.png", "L02_picture.png"],
          "only the good pictures of Late are stored, no partial file (%s)" % late_files_stored)
    check("picture 3 of server pack 104 rejected" in device.log, "the cut picture is rejected with a log line")

    # Launch 4: Late is coming soon (its missing pictures are asked for again
    # and fail again); Duo opens on one page of two pictures.
    asked = device.launch(TO_SHELF + SCROLL + """shot shelf-coming-soon
tap 1000 317
wait 1
shot coming-soon-tapped
tap 868 317
wait 4.5
shot duo-browser
tap 1076 60
wait 1.2
shot duo-next
""")
    check(asked == sorted([CATALOG] + pictures(104, 6)[2:]),
          "launch 4 asks again for the four pictures that failed (got %s)" % asked)
    check("9 books on the shelf, 4 from the content server" in device.log, "launch 4 shows nine books")
    p = shot("shelf-coming-soon")
    if p:
        check(count(p, (950, 240, 1030, 300), lambda r, g, b: abs(r - 155) < 25 and abs(g - 107) < 25 and b > 200)
              > 50, "Late shows the coming-soon words and spinner")
    p = shot("coming-soon-tapped")
    if p:
        check(count(p, (950, 240, 1030, 300), lambda r, g, b: abs(r - 155) < 25 and abs(g - 107) < 25 and b > 200)
              > 50, "a tap on Late keeps it coming soon (it does not open)")
    for name in ("duo-browser", "duo-next"):
        p = shot(name)
        if p:
            for sheet, box in SHEETS.items():
                full = count(p, box, not_white) > 300
                check(full == (sheet in ("paper-1", "paper-3")),
                      "%s: %s %s" % (name, sheet, "shows a picture" if full else "is empty"))
    check(os.path.exists(device.pack_file(103, 2)) and not os.path.exists(device.pack_file(103, 3)),
          "Duo has its two pictures and no third")

    # Launch 5: the server has Late's pictures now; they arrive at launch and the book opens.
    for i in (4, 5, 6):
        shutil.move(os.path.join(held, "L%02d_picture.png" % i), late_files)
    with open(os.path.join(late_files, "L03_picture.png"), "wb") as f:
        f.write(good_third)
    # They failed twice in a row: the launch puts them off (for an hour); a
    # tap on the book asks for them once more, and it opens at the next tap.
    asked = device.launch(TO_SHELF + SCROLL + """wait 1
shot late-put-off
tap 1000 317
wait 3
shot late-ready
tap 1000 317
wait 4.5
shot late-browser
""")
    check(asked == sorted([CATALOG] + pictures(104, 6)[2:]), "launch 5 fetches Late's last four on a tap (got %s)" % asked)
    check("4 put off after earlier failures" in device.log, "the launch summary says four were put off")
    p = shot("late-put-off")
    if p:
        check(count(p, (950, 240, 1030, 300), lambda r, g, b: abs(r - 155) < 25 and abs(g - 107) < 25 and b > 200)
              > 50, "Late is still coming soon before the tap")
    p = shot("late-ready")
    if p:
        check(count(p, (950, 240, 1030, 300), lambda r, g, b: abs(r - 155) < 25 and abs(g - 107) < 25 and b > 200)
              < 10, "Late is no longer coming soon")
    p = shot("late-browser")
    if p:
        check(all(count(p, box, not_white) > 300 for box in SHEETS.values()), "Late opens on four pictures")
    server.close()


def lifecycle():
    """A pack updated with publish-pack --update (a picture replaced by one of
    other outlines, one added), then retired and another renamed, on a device
    that stored both packs and coloured three pictures."""
    site = os.path.join(OUT, "site-lifecycle")
    example = os.path.join(REPO, "tools", "server-example")
    sweets = make_pack("Sweets", os.path.join(example, "Sweets"), 6)
    publish(sweets, site)
    publish(os.path.join(example, "Weather"), site)
    server = Server(site)
    tool = os.path.join(REPO, "tools", "publish-pack")
    done = subprocess.run([tool, "--verify", server.url, site], capture_output=True, text=True)
    check(done.returncode == 0 and "serves all 15 files" in done.stdout, "--verify: " + (done.stdout + done.stderr).strip())
    plain = Server(site, plain=True)
    os.rename(os.path.join(site, LIVE[1:], "packs", "102", "L05_picture.png"), os.path.join(OUT, "held-L05"))
    done = subprocess.run([tool, "--verify", plain.url, site], capture_output=True, text=True)
    said = done.stderr
    check(done.returncode == 1 and "packs/102/L05_picture.png?v=" in said and "HTTP status 404" in said
          and "send \"no-cache\"" in said and "Access-Control-Allow-Origin" in said and "always" in said,
          "--verify names a missing file and the missing headers with what to change: " + said.strip()[:300])
    os.rename(os.path.join(OUT, "held-L05"), os.path.join(site, LIVE[1:], "packs", "102", "L05_picture.png"))
    plain.close()
    device = Device("operator", server)
    device.launch("wait 4\n", "480x320")
    folder = os.path.dirname(device.pack_file(101, 1))
    check(len([f for f in os.listdir(folder) if f.endswith("_picture.png")]) == 6, "the device stored Sweets")
    progress = {}
    for i in (1, 2, 3):
        for role in ("history_picture.png", "history_logo.png"):
            path = os.path.join(folder, "L%02d_%s" % (i, role))
            shutil.copy(os.path.join(example, "Weather", "L%02d_picture.png" % i), path)
            progress[path] = open(path, "rb").read()

    # Version 2: picture 3 redrawn (other outlines), picture 7 added.
    weather = os.path.join(example, "Weather")
    shutil.copy(os.path.join(weather, "L03_picture.png"), os.path.join(sweets, "L03_picture.png"))
    shutil.copy(os.path.join(weather, "L04_picture.png"), os.path.join(sweets, "L07_picture.png"))
    done = subprocess.run([os.path.join(REPO, "tools", "publish-pack"), "--update", sweets, site],
                          capture_output=True, text=True)
    check(done.returncode == 0 and "1 added, 1 replaced" in done.stdout, "publish-pack --update: " + done.stdout.strip())
    served = os.path.join(site, LIVE[1:], "packs", "101")
    asked = device.launch("wait 4\n", "480x320")
    asked_pictures = sorted(p.split("?")[0] for p in asked if "/packs/" in p)
    check(CATALOG in asked and asked_pictures == [LIVE + "packs/101/L03_picture.png", LIVE + "packs/101/L07_picture.png"],
          "the launch after the update fetches the changed and the new picture only (got %s)" % asked)
    check(all("?v=" in p for p in server.last_queries if "/packs/" in p),
          "versioned pictures are asked for with their version (%s)" % server.last_queries)
    check(same_bytes(device.pack_file(101, 7), os.path.join(served, "L07_picture.png")), "the new picture is stored")
    asked = device.launch(TO_SHELF + "wait 1\n", "480x320")
    check(asked == [CATALOG], "the next launch asks for the catalog only (got %s)" % asked)
    check(same_bytes(device.pack_file(101, 3), os.path.join(served, "L03_picture.png")),
          "the device has version 2's bytes of the changed picture")
    for path, data in progress.items():
        kept = os.path.exists(path) and open(path, "rb").read() == data
        picture = os.path.basename(path)[:3]
        if picture == "L03":
            aside = os.path.join(folder, "aside", os.path.basename(path))
            check(not os.path.exists(path) and os.path.exists(aside) and open(aside, "rb").read() == data,
                  "the progress on the redrawn picture is set aside, not painted over its new outlines (%s)"
                  % os.path.basename(path))
        else:
            check(kept, "the progress on an unchanged picture is kept (%s)" % os.path.basename(path))
    check("7 books on the shelf, 2 from the content server" in device.log, "both server books are on the shelf")

    # Weather retired, Sweets renamed Candy.
    for command in (["--retire", "Weather"], ["--rename", "Sweets", "Candy"]):
        done = subprocess.run([os.path.join(REPO, "tools", "publish-pack")] + command + [site],
                              capture_output=True, text=True)
        check(done.returncode == 0, "publish-pack %s: %s" % (command[0], (done.stdout + done.stderr).strip()))
    device.launch("wait 4\n", "480x320")
    stored_catalog = device.stored("ServerPacksInfo.plist")
    check(same_bytes(stored_catalog, os.path.join(site, LIVE[1:], "ServerPacksInfo.plist")),
          "the catalog without Weather and with Candy is accepted and stored")
    check('server pack "Weather" (PackId 102) is retired' in device.log and 'renamed "Candy"' in device.log,
          "the log names the retired and the renamed pack")
    device.launch(TO_SHELF + "wait 1\n", "480x320")
    check("6 books on the shelf, 1 from the content server" in device.log, "the next launch shows one server book")
    check(not os.path.exists(os.path.dirname(device.pack_file(102, 1))), "Weather's folder is removed")
    check(all(os.path.exists(p) for p in progress if "L03" not in p) and os.path.exists(device.pack_file(101, 7)),
          "Candy keeps Sweets's pictures and progress")
    with open(stored_catalog, "rb") as f:
        names = [e["PackName"] for e in plistlib.load(f)["PacksInfo"]]
    check(names == ["Candy"], "the shelf's server book is called Candy (%s)" % names)
    check(sorted(os.listdir(device.stored("PacksLogo"))) == ["pack101_logo.png", "pack101_logo.png.version"],
          "Weather's logo is gone (%s)" % sorted(os.listdir(device.stored("PacksLogo"))))
    server.close()


def hostile():
    """1,000 packs, each with a 4 MB logo: the game keeps to its limits."""
    # A PNG header of a logo the shelf could show, then 4 MB of nothing.
    ihdr = b"IHDR" + struct.pack(">IIBBBBB", 512, 512, 8, 6, 0, 0, 0)
    head = b"\x89PNG\r\n\x1a\n" + struct.pack(">I", 13) + ihdr + struct.pack(">I", zlib.crc32(ihdr))
    logo_body = head + b"\0" * (4000000 - len(head))
    entries = "".join("<dict><key>PackId</key><integer>%d</integer><key>PackName</key><string>Pack %d</string>"
                      "<key>Logo</key><string>big%d.png</string><key>ItemsCount</key><integer>6</integer></dict>"
                      % (1000 + i, i, i) for i in range(1000))
    catalog = ("<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict><key>PacksInfo</key>"
               "<array>%s</array></dict></plist>" % entries).encode()
    small = ("<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict><key>PacksInfo</key><array>"
             "<dict><key>PackId</key><integer>7</integer><key>PackName</key><string>One</string><key>Logo</key>"
             "<string>one.png</string><key>ItemsCount</key><integer>6</integer></dict></array></dict></plist>").encode()
    served = {"catalog": small}

    def routes(path):
        if path == CATALOG:
            return served["catalog"]
        if path.startswith(LIVE + "packs_logo/"):
            return logo_body if served["catalog"] is catalog else logo_body[:100]
        return None

    server = Server(OUT)
    server.routes = routes

    def peak(device):
        asked = device.launch("wait 4\n", "480x320")
        return asked, device.peak

    # The baseline first (a one-pack catalog), so the largest child so far is the plain game.
    base_asked, base_peak = peak(Device("baseline", server))
    check(len(base_asked) >= 2, "the baseline launch asks for its catalog and logo (%s)" % base_asked)
    served["catalog"] = catalog
    device = Device("hostile", server)
    asked, hostile_peak = peak(device)
    logos = [p for p in asked if p.startswith(LIVE + "packs_logo/")]
    stored = 0
    for root, _dirs, files in os.walk(os.path.join(device.writable, "TintaroPacks")):
        stored += sum(os.path.getsize(os.path.join(root, f)) for f in files)
    print("hostile catalog: %d logos asked for, %.1f MiB stored, peak memory %.0f MiB (baseline %.0f MiB)"
          % (len(logos), stored / MIB, hostile_peak / MIB, base_peak / MIB), flush=True)
    check(len(logos) <= 64, "at most 64 packs' logos are asked for (%d)" % len(logos))
    check(len(logos) == 4, "the 16 MiB budget holds four 4 MB logos (%d asked)" % len(logos))
    check(stored <= 16 * MIB + len(catalog), "at most 16 MiB of logos stored, plus the catalog (%.1f MiB)" % (stored / MIB))
    check(hostile_peak - base_peak < 96 * MIB,
          "memory stays near the game's own (%.0f MiB over the baseline)" % ((hostile_peak - base_peak) / MIB))
    check("left for the next launch" in device.log, "the log says what was left for the next launch")
    # The next launch takes the next logos.
    kept = sorted(os.listdir(device.stored("PacksLogo")))
    again = [p.split("/")[-1] for p in device.launch("wait 4\n", "480x320") if p.startswith(LIVE + "packs_logo/")]
    check(len(kept) == 4 and again and not set(again) & set(kept),
          "the next launch asks for logos not stored yet (stored %s, asked %s)" % (kept, again))
    server.close()


def main():
    shutil.rmtree(OUT, ignore_errors=True)
    os.makedirs(OUT)
    journey()
    lifecycle()
    hostile()
    passed = "passed" if not failures else "failed"
    print("content server: %s (%d failed checks)" % (passed, len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
