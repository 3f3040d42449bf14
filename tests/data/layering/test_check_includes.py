#!/usr/bin/env python3
"""tools/check-includes passes on the tree and fails on each planted include
that runs up the engine's floors, or out of the game into the platforms'
and runners' code, in a copy of the tree's sources."""
import os
import shutil
import subprocess
import sys
import tempfile

ROOT = sys.argv[1]
CHECK = os.path.join(ROOT, "tools", "check-includes")

# (file that gets the include, what it includes, words the report must hold)
PLANTED = [
    ("engine/base/Log.cpp", "engine/scene/Node.h", "not below tin_base"),
    ("engine/platform/FileUtils.h", "engine/renderer/Texture2D.h", "not below tin_platform"),
    ("engine/network/HttpClient.cpp", "engine/audio/SoundEngine.h", "not below tin_network"),  # sideways
    ("engine/audio/sdl/SdlAudioBackend.cpp", "engine/scene/Node.h", "not below tin_audio_sdl"),
    ("engine/scene/actions/ActionManager.cpp", "engine/ui/Widget.h", "not below tin_scene"),
    ("engine/renderer/Renderer.cpp", "Scene/GameScene.h", "includes nothing of the game"),
    # The game asks the device through its own DeviceServices.h: a bare name
    # that only the Android glue's include directory finds, a platform's path,
    # a path that climbs out of Classes/, and the runners' code.
    ("Classes/Scene/SaveLayer.cpp", "QVSystemFunction.h", "platform/android/QVSystemFunction.h"),
    ("Classes/Model/GalleryFolder.cpp", "platform/desktop/DesktopDeviceServices.h", "includes nothing of platform/"),
    ("Classes/Model/v2.0/Scribble.h", "../../../platform/web/PageStorage.h", "platform/web/PageStorage.h"),
    ("Classes/AppLauncher.cpp", "Lifecycle.h", "app/Lifecycle.h"),
    ("Classes/Widget/UITools.h", "NoSuchHeader.h", "found neither in Classes/ nor in engine/"),
]
COPIED = ("engine", "Classes", "platform", "app")


def copy_sources(tmp):
    """The folders the check reads, without the Android host's build files."""
    for folder in COPIED:
        shutil.copytree(os.path.join(ROOT, folder), os.path.join(tmp, folder),
                        ignore=shutil.ignore_patterns("java", "gradle", "*.png", "*.jar"))


def run(root):
    return subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)


def main():
    failures = []
    clean = run(ROOT)
    if clean.returncode != 0:
        failures.append("the tree itself fails:\n" + clean.stdout)
    for target, included, words in PLANTED:
        with tempfile.TemporaryDirectory() as tmp:
            copy_sources(tmp)
            path = os.path.join(tmp, target)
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
