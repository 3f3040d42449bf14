"""Plays the colouring journey (colouring.txt) once per GL fault, with the
failing driver (libtin_glfaults.so) preloaded in front of the real one, on a
device that already holds a picture's progress (before.txt). After each run:
the runner did not crash, the fault was really injected, the log names the
failure, and every progress and gallery file is whole: either the one the
earlier session left or a new complete picture.

Run by tests/gl_faults.cmake:
  run_faults.py --tintaro T --faults LIB --data DIR --out DIR
"""
import argparse
import concurrent.futures
import os
import re
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "journey"))
from pngcheck import Png  # noqa: E402

TEXTURE = r"uploading a \d+x\d+ texture failed \(0x0505\)"
TARGET = r"render target framebuffer incomplete \(0x8CD6\)"
READBACK = r"OpenGL error 0x0505 in readFramebuffer"
LOST = r"OpenGL error 0x0507"

# name, fault (KIND@AFTER[:always]), what the log must say, what the
# progress files must be afterwards: "kept" (the earlier session's), "new"
# (this session's colouring) or "either".
#
# Places, as counted in this journey (the run's stderr ends with the call
# counts): readpixels 0 is the check of the restored canvas, 1 the undo
# history's copy of the opened canvas, 2 the thumbnail's cover (drawn in the
# frame after loading), 3 and 5 the two strokes' undo steps, 4 the
# background save's canvas, 6 the gallery picture; framebuffer 0 is the
# runner's own screen, 1 the canvas, 2 the thumbnail cover's target; texture
# 32 is the sparkle's particle texture. A context lost at readpixels 5 is
# lost after the background save, as the second stroke begins.
ROWS = [
    ("readback-restore-check", "readpixels@0", r"could not be drawn back into the canvas", "new"),
    ("readback-undo-history", "readpixels@1", r"cannot be read back: no undo", "new"),
    ("readback-thumbnail-cover", "readpixels@2", r"cover cannot be read back: the next save tries again", "new"),
    ("readback-undo-step", "readpixels@3", r"a step cannot be read back: it cannot be undone", "new"),
    ("readback-background-save", "readpixels@4", r"could not read the canvas back", "new"),
    ("readback-gallery", "readpixels@6", READBACK, "new"),
    ("readback-always", "readpixels@0:always", r"could not read the canvas back", "kept"),
    ("texture-first-use", "texture@0", TEXTURE, "new"),
    ("texture-mid-session", "texture@32", TEXTURE, "new"),
    ("texture-always", "texture@0:always", TEXTURE, "kept"),
    ("target-first-use", "framebuffer@1", r"the canvas of .* cannot be made: painting is disabled", "kept"),
    ("target-mid-session", "framebuffer@2", TARGET, "new"),
    ("target-always", "framebuffer@1:always", TARGET, "kept"),
    ("compile-first-use", "compile@0", r"shader failed to compile: injected fault", "either"),
    ("compile-mid-session", "compile@4", r"shader failed to compile: injected fault", "either"),
    ("link-first-use", "link@0", r"program failed to link: injected fault", "either"),
    ("link-mid-session", "link@2", r"program failed to link: injected fault", "either"),
    ("context-lost-first-use", "lost@100", LOST, "kept"),
    ("context-lost-mid-session", "lost-at-readpixels@5", LOST, "new"),
]

PROGRESS = ["L01_history_picture.png", "L01_history_logo.png"]


def play(args, script, writable, gallery, fault, log):
    env = dict(os.environ)
    env["TINTARO_SDCARD"] = gallery
    if fault:
        env["TINTARO_GL_FAULT"] = fault
        env["LD_PRELOAD"] = args.faults
        # The sanitizer builds' runtimes need not be first when a test
        # library is preloaded in front of the driver.
        env["ASAN_OPTIONS"] = (env.get("ASAN_OPTIONS", "") + ":verify_asan_link_order=0").lstrip(":")
    # The frames no shot reads are not drawn: the faults strike the same GL
    # work of the game, in a fraction of the time.
    command = [args.tintaro, "--headless", "--skip-unseen-frames", "--size", "1136x640", "--open", "1", "1",
               "--script", os.path.join(args.data, script), "--out", os.path.join(os.path.dirname(log), "shots"),
               "--writable", writable, "--content-server", "http://127.0.0.1:9/"]
    with open(log, "w") as out:
        return subprocess.run(command, env=env, stdout=out, stderr=subprocess.STDOUT, timeout=240).returncode


def jpeg_is_whole(path):
    done = subprocess.run(["djpeg", "-outfile", os.devnull, path], capture_output=True, text=True)
    return done.returncode == 0 and not done.stderr.strip()


def check_progress(pack, before, expected):
    problems = []
    for name in PROGRESS:
        path = os.path.join(pack, name)
        if not os.path.exists(path):
            problems.append("%s is gone" % name)
            continue
        with open(path, "rb") as f:
            data = f.read()
        try:
            picture = Png(path)
        except ValueError as error:
            problems.append("%s does not decode: %s" % (name, error))
            continue
        if (picture.width, picture.height) != before[name][1]:
            problems.append("%s is %dx%d" % (name, picture.width, picture.height))
        kept = data == before[name][0]
        if expected == "kept" and not kept:
            problems.append("%s was replaced though no good picture could be read" % name)
        if expected == "new" and kept and name == PROGRESS[0]:
            problems.append("%s still holds the earlier session's colouring" % name)
    leftovers = [n for n in os.listdir(pack) if ".tmp-" in n]
    if leftovers:
        problems.append("temporary files left: %s" % ", ".join(leftovers))
    return problems


def run_row(args, row, before_folder, before):
    name, fault, logged, expected = row
    folder = os.path.join(args.out, name)
    writable, gallery = os.path.join(folder, "writable"), os.path.join(folder, "gallery")
    shutil.copytree(before_folder, writable)
    os.makedirs(gallery)
    log = os.path.join(folder, "run.log")
    rc = play(args, "colouring.txt", writable, gallery, fault, log)
    with open(log, errors="replace") as f:
        text = f.read()
    problems = []
    if rc != 0:
        problems.append("the runner ended with %d" % rc)
    if not re.search(r"glfaults: [\w-]+ fault at call", text):
        problems.append("no fault was injected")
    if not re.search(logged, text):
        problems.append("the log does not say /%s/" % logged)
    problems += check_progress(os.path.join(writable, "TintaroPacks", "Pack1"), before, expected)
    for root, _, files in os.walk(gallery):
        for f in files:
            if not jpeg_is_whole(os.path.join(root, f)):
                problems.append("gallery picture %s is not a whole JPEG" % f)
    return name, fault, problems, log


def main():
    parser = argparse.ArgumentParser()
    for option in ("--tintaro", "--faults", "--data", "--out"):
        parser.add_argument(option, required=True)
    parser.add_argument("--only", help="run the rows whose name contains this")
    args = parser.parse_args()
    shutil.rmtree(args.out, ignore_errors=True)
    os.makedirs(args.out)

    before_folder = os.path.join(args.out, "before")
    rc = play(args, "before.txt", before_folder, os.path.join(args.out, "before-gallery"), None,
              os.path.join(args.out, "before.log"))
    pack = os.path.join(before_folder, "TintaroPacks", "Pack1")
    if rc != 0 or not all(os.path.exists(os.path.join(pack, n)) for n in PROGRESS):
        print("the session before the faults did not store its progress (exit %d)" % rc)
        return 1
    before = {}
    for n in PROGRESS:
        with open(os.path.join(pack, n), "rb") as f:
            picture = Png(os.path.join(pack, n))
            before[n] = (f.read(), (picture.width, picture.height))

    rows = [r for r in ROWS if not args.only or args.only in r[0]]
    failed = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=2) as pool:
        for name, fault, problems, log in pool.map(lambda r: run_row(args, r, before_folder, before), rows):
            print("%-28s %-22s %s" % (name, fault, "ok" if not problems else "FAILED: " + "; ".join(problems)))
            if problems:
                failed += 1
                print("    log: %s" % log)
    print("%d of %d fault runs failed" % (failed, len(rows)) if failed else "every fault run kept the picture")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
