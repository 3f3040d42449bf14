"""PNG pictures as numpy arrays (RGBA, straight alpha, rows from the top)."""
import cairo
import numpy as np


def load_rgba(path):
    surf = cairo.ImageSurface.create_from_png(path)
    if surf.get_format() != cairo.FORMAT_ARGB32:
        surf2 = cairo.ImageSurface(cairo.FORMAT_ARGB32, surf.get_width(), surf.get_height())
        c = cairo.Context(surf2)
        c.set_source_surface(surf, 0, 0)
        c.paint()
        surf = surf2
    surf.flush()
    w, h = surf.get_width(), surf.get_height()
    buf = np.frombuffer(surf.get_data(), dtype=np.uint8).reshape(h, surf.get_stride() // 4, 4)[:, :w]
    bgra = buf.astype(np.int32)
    a = bgra[..., 3]
    safe = np.maximum(a, 1)
    rgb = np.stack([(bgra[..., i] * 255 + safe // 2) // safe for i in (2, 1, 0)], axis=2)
    rgb = np.where(a[..., None] > 0, np.clip(rgb, 0, 255), 0)
    return np.concatenate([rgb, a[..., None]], axis=2).astype(np.uint8)


def surface_from_rgba(rgba):
    """An ARGB32 cairo surface holding straight-alpha RGBA pixels."""
    h, w = rgba.shape[:2]
    surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
    a = rgba[..., 3].astype(np.int32)
    pre = [(rgba[..., i].astype(np.int32) * a + 127) // 255 for i in (2, 1, 0)]
    data = np.stack(pre + [a], axis=2).astype(np.uint8)
    np.frombuffer(surf.get_data(), dtype=np.uint8).reshape(h, surf.get_stride() // 4, 4)[:, :w] = data
    surf.mark_dirty()
    return surf
