#!/usr/bin/python3
"""A sixth local book added as CONTRIBUTING.md says: in a copy of the tools
and the resources, a generator module for its pictures and one entry in
PACKS, then tools/make-assets. Only the new pack's files, its cover and the
catalog may change; tools/check-assets passes on the copy; the shell tests
of the shelf and the page browser pass on it; and the game plays the book:
the shelf scrolled to it, opened, a page coloured, its progress stored.

  test_sixth_book.py SOURCE_ROOT TINTARO TEST_SHELL SEGMENT_TOOL OUT"""
import filecmp
import os
import shutil
import subprocess
import sys

GENERATOR = '''"""Pack 6: toys (drawn by the garden's and the animals' hands)."""
from pictures import animals, garden

PICTURES = [("flower", garden.flower), ("tree", garden.tree), ("cat", animals.PICTURES[0][1])]
'''

failures = []


def check(ok, what):
    print(("ok   " if ok else "FAIL ") + what)
    if not ok:
        failures.append(what)


def add_pack(tree):
    with open(os.path.join(tree, "tools", "pictures", "toys.py"), "w") as f:
        f.write(GENERATOR)
    path = os.path.join(tree, "tools", "gen_pictures.py")
    with open(path) as f:
        text = f.read()
    entry = '    ("Space", space.PICTURES),\n'
    assert entry in text and "from pictures import " in text, "PACKS is not as this test knows it"
    text = text.replace(entry, entry + '    ("Toys", toys.PICTURES),\n')
    text = text.replace("from pictures import ", "from pictures import toys, ", 1)
    with open(path, "w") as f:
        f.write(text)


def changed_files(before, after):
    out = []
    for top, _dirs, files in os.walk(after):
        for name in files:
            rel = os.path.relpath(os.path.join(top, name), after)
            old = os.path.join(before, rel)
            if not os.path.exists(old) or not filecmp.cmp(old, os.path.join(after, rel), shallow=False):
                out.append(rel)
    return sorted(out)


def run(cmd, log, env=None, cwd=None):
    with open(log, "w") as f:
        rc = subprocess.call(cmd, stdout=f, stderr=subprocess.STDOUT, env=env, cwd=cwd)
    with open(log) as f:
        return rc, f.read()


def main(source, tintaro, test_shell, segment_tool, out):
    shutil.rmtree(out, ignore_errors=True)
    tree = os.path.join(out, "tree")
    shutil.copytree(os.path.join(source, "tools"), os.path.join(tree, "tools"),
                    ignore=shutil.ignore_patterns("__pycache__"))
    shutil.copytree(os.path.join(source, "Resources"), os.path.join(tree, "Resources"))
    resources = os.path.join(tree, "Resources")
    add_pack(tree)
    rc, text = run([os.path.join(tree, "tools", "make-assets"), "pictures", "ui"], os.path.join(out, "make.log"))
    check(rc == 0, "make-assets pictures ui (%s)" % text.strip().splitlines()[-1:])
    changed = changed_files(os.path.join(source, "Resources"), resources)
    wanted = ["TintaroPacks/Pack6/L0%d_picture.png" % i for i in (1, 2, 3)]
    wanted += ["config/LocalPacksInfo.plist", "layouts/choose-1/book-6.png"]
    check(changed == sorted(wanted), "only the new pack, its cover and the catalog changed (%s)" % changed)

    env = dict(os.environ, TINTARO_SEGMENT_TOOL=segment_tool, TINTARO_RESOURCES=resources,
               LP_NUM_THREADS="0", SDL_AUDIODRIVER="dummy")
    rc, text = run([os.path.join(tree, "tools", "check-assets"), resources], os.path.join(out, "check.log"), env)
    check(rc == 0 and "Pack6/L03_picture.png" in text, "check-assets passes with six books")

    rc, text = run([test_shell, "--gtest_filter=ShelfTest.*:ServerShelfTest.*:PageBrowserTest.*:ChooseSceneTest.*"],
                   os.path.join(out, "shell.log"), env)
    check(rc == 0 and "[  PASSED  ]" in text, "the shelf (local and server books), choose scene and page browser tests pass on six books")

    here = os.path.dirname(os.path.abspath(__file__))
    shots, writable = os.path.join(out, "shots"), os.path.join(out, "writable")
    rc, log = run([tintaro, "--headless", "--size", "1136x640", "--script", os.path.join(here, "play_sixth_book.txt"),
                   "--out", shots, "--skip-unseen-frames", "--writable", writable,
                   "--content-server", "http://127.0.0.1:9/"], os.path.join(out, "play.log"), env)
    check(rc == 0, "the game ran the script (exit %d)" % rc)
    check("6 books on the shelf, 0 from the content server" in log, "six books on the shelf")
    check("packindex =  6  ,  pictureIndex = 1" in log, "picture 1 of pack 6 opened")
    pack = os.path.join(writable, "TintaroPacks", "Pack6")
    for name in ("L01_history_picture.png", "L01_history_logo.png"):
        check(os.path.isfile(os.path.join(pack, name)), "the coloured page kept %s" % name)
    print("%d failed" % len(failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:6]))
