"""Writes XML property lists: plistlib's output, with a fixed layout so that
the files are byte-for-byte the same on every run."""
import os
import plistlib


def dumps(value):
    return plistlib.dumps(value, fmt=plistlib.FMT_XML, sort_keys=False)


def write(path, value):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    tmp = path + ".tmp"
    with open(tmp, "wb") as f:
        f.write(dumps(value))
    os.replace(tmp, path)
