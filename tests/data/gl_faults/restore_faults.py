"""A GL fault at every call of the open-and-restore path must never cost the
child the picture coloured before.

A session first colours a picture (before.txt). The opening alone (open.txt)
is then played once per fault kind with a fault that never strikes, and the
failing driver's own count of its calls gives the places: one row per
(kind, call) strikes that call once, and one more strikes it and every
later call of the kind (a driver out of resources for good); the context is
also lost for good at each read-back. Each row plays restore.txt (a stroke elsewhere, a trip to the
background, back to the page browser: two saves) on a copy of the coloured
device. After each: the runner ended normally (or could not make its screen), the
fault really struck, the log says either that the progress was restored or
that it was not, and
every painted pixel of the earlier progress picture is still in the file on
disk (pixels_kept).

Run by tests/gl_faults.cmake:
  restore_faults.py --tintaro T --faults LIB --pixels-kept P --data DIR --out DIR
"""
import argparse
import concurrent.futures
import os
import re
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from run_faults import play  # noqa: E402

KINDS = ["compile", "link", "texture", "framebuffer", "readpixels"]
PROGRESS = os.path.join("TintaroPacks", "Pack1", "L01_history_picture.png")
RESTORED = r"progress restored from "
NOT_RESTORED = r"progress picture .* could not be drawn back"
NO_SCREEN = r"no headless GLES 2.0 context could be created"


def count_calls(args, before_folder, kind):
    """How many calls of the kind's function the opening makes."""
    folder = os.path.join(args.out, "count-" + kind)
    shutil.copytree(before_folder, os.path.join(folder, "writable"))
    log = os.path.join(folder, "run.log")
    rc = play(args, "open.txt", os.path.join(folder, "writable"), os.path.join(folder, "gallery"),
              "%s@1000000000" % kind, log)
    with open(log, errors="replace") as f:
        found = re.search(r"glfaults: (\d+) %s calls in all" % kind, f.read())
    if rc != 0 or not found:
        raise RuntimeError("the counting run of %s failed (exit %d); log: %s" % (kind, rc, log))
    return int(found.group(1))


def run_row(args, before_folder, fault):
    folder = os.path.join(args.out, fault.replace("@", "-").replace(":", "-"))
    writable = os.path.join(folder, "writable")
    shutil.copytree(before_folder, writable)
    log = os.path.join(folder, "run.log")
    rc = play(args, "restore.txt", writable, os.path.join(folder, "gallery"), fault, log)
    with open(log, errors="replace") as f:
        text = f.read()
    problems = []
    # A fault in the runner's own screen ends the run before the game starts.
    no_screen = re.search(NO_SCREEN, text)
    if rc != 0 and not no_screen:
        problems.append("the runner ended with %d" % rc)
    if not re.search(r"glfaults: [\w-]+ fault at call", text):
        problems.append("no fault was injected")
    restored, not_restored = re.search(RESTORED, text), re.search(NOT_RESTORED, text)
    if not no_screen and bool(restored) == bool(not_restored):
        problems.append("the log says %s" % ("both that the progress was restored and that it was not"
                                             if restored else "nothing of the restore"))
    kept = subprocess.run([args.pixels_kept, os.path.join(before_folder, PROGRESS), os.path.join(writable, PROGRESS)],
                          capture_output=True, text=True)
    if kept.returncode != 0:
        problems.append("the earlier colouring is not all on disk: %s" % (kept.stdout + kept.stderr).strip())
    leftovers = [n for n in os.listdir(os.path.dirname(os.path.join(writable, PROGRESS))) if ".tmp-" in n]
    if leftovers:
        problems.append("temporary files left: %s" % ", ".join(leftovers))
    return fault, problems, log


def main():
    parser = argparse.ArgumentParser()
    for option in ("--tintaro", "--faults", "--pixels-kept", "--data", "--out"):
        parser.add_argument(option, required=True)
    parser.add_argument("--only", help="run the rows of this fault kind")
    args = parser.parse_args()
    shutil.rmtree(args.out, ignore_errors=True)
    os.makedirs(args.out)

    before_folder = os.path.join(args.out, "before")
    rc = play(args, "before.txt", before_folder, os.path.join(args.out, "before-gallery"), None,
              os.path.join(args.out, "before.log"))
    if rc != 0 or not os.path.exists(os.path.join(before_folder, PROGRESS)):
        print("the session before the faults did not store its progress (exit %d)" % rc)
        return 1

    rows = []
    for kind in KINDS:
        if args.only and args.only != kind:
            continue
        calls = count_calls(args, before_folder, kind)
        print("the opening makes %d %s calls" % (calls, kind))
        rows += ["%s@%d" % (kind, n) for n in range(calls)] + ["%s@%d:always" % (kind, n) for n in range(calls)]
        if kind == "readpixels":  # the context lost for good at each read-back
            rows += ["lost-at-readpixels@%d" % n for n in range(calls)]

    failed = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=2) as pool:
        for fault, problems, log in pool.map(lambda fault: run_row(args, before_folder, fault), rows):
            print("%-22s %s" % (fault, "ok" if not problems else "FAILED: " + "; ".join(problems)))
            if problems:
                failed += 1
                print("    log: %s" % log)
    print("%d of %d fault runs lost earlier colouring" % (failed, len(rows)) if failed
          else "every fault run kept the earlier colouring")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
