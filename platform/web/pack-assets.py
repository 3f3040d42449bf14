#!/usr/bin/env python3
"""Packs the game's assets for the page in two packages (emscripten's
file packager): the first screen's (first-screen.txt), loaded before the
game starts, and the rest, which the page fetches while the home scene is
shown.
    pack-assets.py FILE_PACKAGER RESOURCES FIRST_SCREEN_LIST FONT OUT_DIR LOADER_JS
writes OUT_DIR/tintaro.data with its loader LOADER_JS (linked into
tintaro.js) and OUT_DIR/tintaro-more.data with its loader
OUT_DIR/tintaro-more.js. Packages are named relative to the page, so no
build folder is written into what is served."""
import hashlib
import os
import re
import subprocess
import sys


def first_screen(resources, listing):
    chosen = set()
    with open(listing, encoding="utf-8") as f:
        for raw in f:
            entry = raw.split("#", 1)[0].strip()
            if not entry:
                continue
            path = os.path.join(resources, entry)
            if entry.endswith("/") and os.path.isdir(path):
                for base, _, files in os.walk(path):
                    chosen.update(os.path.relpath(os.path.join(base, n), resources) for n in files)
            elif os.path.isfile(path):
                chosen.add(entry)
            else:
                sys.exit("pack-assets: %s names no file or folder of %s" % (entry, resources))
    return chosen


def every_file(resources):
    found = set()
    for base, _, files in os.walk(resources):
        found.update(os.path.relpath(os.path.join(base, n), resources) for n in files)
    return found


def pack(packager, out_dir, name, loader, pairs):
    args = [sys.executable, packager, name, "--js-output=" + loader, "--preload"]
    args += ["%s@%s" % (src, dst) for src, dst in pairs]
    subprocess.run(args, cwd=out_dir, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    # The packager names each package with a random id; the data's digest
    # instead, so that the same assets make the same page (and the service
    # worker's version changes only when something did).
    with open(os.path.join(out_dir, name), "rb") as f:
        digest = hashlib.sha256(f.read()).hexdigest()[:32]
    with open(loader, encoding="utf-8") as f:
        text = f.read()
    text, found = re.subn(r'"package_uuid": "[^"]*"', '"package_uuid": "%s"' % digest, text)
    if found != 1:
        sys.exit("pack-assets: no package id in %s" % loader)
    with open(loader, "w", encoding="utf-8") as f:
        f.write(text)


def main():
    if len(sys.argv) != 7:
        sys.exit(__doc__)
    packager, resources, listing, font, out_dir, loader = sys.argv[1:]
    resources = os.path.abspath(resources)
    first = first_screen(resources, listing)
    rest = every_file(resources) - first
    os.makedirs(out_dir, exist_ok=True)
    as_pairs = lambda names: [(os.path.join(resources, n), "/Resources/" + n) for n in sorted(names)]
    pack(packager, out_dir, "tintaro.data", loader, as_pairs(first))
    pack(packager, out_dir, "tintaro-more.data", os.path.join(out_dir, "tintaro-more.js"),
         as_pairs(rest) + [(font, font)])


if __name__ == "__main__":
    main()
