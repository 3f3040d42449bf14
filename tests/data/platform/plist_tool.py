#!/usr/bin/env python3
"""Reference property lists from Python's plistlib, for the plist tests.

  plist_tool.py write PATH   writes the reference document (with a date and a data entry)
  plist_tool.py check PATH   reads PATH with plistlib; exit 0 when it equals the reference
                             without the date and data entries, 1 (and the difference) otherwise
"""
import datetime
import plistlib
import sys


def reference():
    return {
        "name": "Tintaro & <friends>",
        "spaces": "  two each side  ",
        "one space": " ",
        "back-1 ": "key with a trailing space",
        "unicode": "Mal\u00e9 \u2603 \u3053\u3093\u306b\u3061\u306f",
        "empty": "",
        "count": 42,
        "negative": -7,
        "big": 9007199254740993,
        "volume": 0.8,
        "third": 1.0 / 3.0,
        "tiny": 1.5e-300,
        "yes": True,
        "no": False,
        "PacksInfo": [
            {"PackId": 1, "PackName": "Animals", "Logo": "animals.png", "ItemsCount": 12},
            {"PackId": 2, "PackName": "Sea", "Logo": "sea.png", "ItemsCount": 8},
        ],
        "nested": {"deeper": {"list": [1, "two", 3.5, True, [], {}]}},
        "emptyList": [],
        "emptyDict": {},
    }


def main():
    mode, path = sys.argv[1], sys.argv[2]
    if mode == "write":
        doc = reference()
        doc["when"] = datetime.datetime(2024, 5, 1, 12, 30, 0)
        doc["blob"] = b"\x00\x01binary"
        with open(path, "wb") as f:
            plistlib.dump(doc, f, fmt=plistlib.FMT_XML)
        return 0
    with open(path, "rb") as f:
        got = plistlib.load(f)
    want = reference()
    if got == want:
        return 0
    for key in sorted(set(got) | set(want)):
        if got.get(key) != want.get(key):
            print("%r: got %r, want %r" % (key, got.get(key), want.get(key)))
    return 1


if __name__ == "__main__":
    sys.exit(main())
