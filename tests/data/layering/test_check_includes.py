#!/usr/bin/env python3
"""tools/check-includes passes on the tree and fails on each planted include
that runs up the engine's floors, in a copy of engine/."""
import os
import shutil
import subprocess
import sys
import tempfile

ROOT = sys.argv[1]
CHECK = os.path.join(ROOT, "tools", "check-includes")

# (file that gets the include, what it includes, words the report must hold)
PLANTED = [
    ("base/Log.cpp", "engine/scene/Node.h", "not below tin_base"),
    ("platform/FileUtils.h", "engine/renderer/Texture2D.h", "not below tin_platform"),
    ("network/HttpClient.cpp", "engine/audio/SoundEngine.h", "not below tin_network"),  # sideways
    ("audio/sdl/SdlAudioBackend.cpp", "engine/scene/Node.h", "not below tin_audio_sdl"),
    ("scene/actions/ActionManager.cpp", "engine/ui/Widget.h", "not below tin_scene"),
    ("renderer/Renderer.cpp", "Scene/GameScene.h", "includes nothing of the game"),
]


def run(root):
    return subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)


def main():
    failures = []
    clean = run(ROOT)
    if clean.returncode != 0:
        failures.append("the tree itself fails:\n" + clean.stdout)
    for target, included, words in PLANTED:
        with tempfile.TemporaryDirectory() as tmp:
            shutil.copytree(os.path.join(ROOT, "engine"), os.path.join(tmp, "engine"))
            path = os.path.join(tmp, "engine", target)
            if not os.path.exists(path):
                failures.append(f"{target}: no such file to plant into")
                continue
            with open(path, encoding="utf-8") as f:
                text = f.read()
            with open(path, "w", encoding="utf-8") as f:
                f.write(f'#include "{included}"\n' + text)
            result = run(tmp)
            if result.returncode != 1 or words not in result.stdout or target not in result.stdout:
                failures.append(f"{target} including {included}: exit {result.returncode}\n{result.stdout}")
    for f in failures:
        print("FAIL", f)
    print(f"{len(PLANTED) - len(failures)} planted includes caught" if not failures else "")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
