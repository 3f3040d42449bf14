"""The local packs as the game reads them: config/LocalPacksInfo.plist below a
resources folder (tools/gen_pictures.py writes it from its PACKS). Every tool
that needs the number of books or of pictures in a book asks here."""
import os
import plistlib

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
RESOURCES = os.path.join(ROOT, "Resources")
CATALOG = os.path.join("config", "LocalPacksInfo.plist")


def local_packs(resources=RESOURCES):
    """[(pack number, name, picture count)] in catalog order; pack n is the
    n-th entry, its pictures in TintaroPacks/Pack<n>/."""
    with open(os.path.join(resources, CATALOG), "rb") as f:
        entries = plistlib.load(f).get("PacksInfo", [])
    return [(n, e.get("PackName", ""), e.get("ItemsCount", 0)) for n, e in enumerate(entries, start=1)]


def picture_name(pack, index):
    return "TintaroPacks/Pack%d/L%02d_picture.png" % (pack, index)


def picture_names(resources=RESOURCES):
    return [picture_name(p, i) for p, _name, count in local_packs(resources) for i in range(1, count + 1)]
