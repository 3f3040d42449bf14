"""Decodes MP3 files with libmpg123 (the decoder the game's sound engine
uses) to check that they play: their length and loudness."""
import ctypes
import ctypes.util
import math
import struct

_lib = None


def _load():
    global _lib
    if _lib is None:
        name = ctypes.util.find_library("mpg123") or "libmpg123.so.0"
        lib = ctypes.CDLL(name)
        lib.mpg123_init()
        lib.mpg123_new.restype = ctypes.c_void_p
        lib.mpg123_new.argtypes = [ctypes.c_char_p, ctypes.POINTER(ctypes.c_int)]
        lib.mpg123_open.argtypes = [ctypes.c_void_p, ctypes.c_char_p]
        lib.mpg123_getformat.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_long),
                                         ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int)]
        lib.mpg123_read.argtypes = [ctypes.c_void_p, ctypes.c_void_p, ctypes.c_size_t,
                                    ctypes.POINTER(ctypes.c_size_t)]
        lib.mpg123_close.argtypes = [ctypes.c_void_p]
        lib.mpg123_delete.argtypes = [ctypes.c_void_p]
        _lib = lib
    return _lib


def decode(path):
    """(seconds, rms in 0..1, peak in 0..1) of the decoded sound; raises
    ValueError when the file does not decode."""
    lib = _load()
    err = ctypes.c_int(0)
    h = lib.mpg123_new(None, ctypes.byref(err))
    if not h:
        raise ValueError("mpg123_new failed")
    try:
        if lib.mpg123_open(h, path.encode()) != 0:
            raise ValueError("cannot open")
        rate, channels, enc = ctypes.c_long(), ctypes.c_int(), ctypes.c_int()
        if lib.mpg123_getformat(h, ctypes.byref(rate), ctypes.byref(channels), ctypes.byref(enc)) != 0:
            raise ValueError("no audio format")
        buf = ctypes.create_string_buffer(16384)
        done = ctypes.c_size_t()
        total = 0
        sq = 0.0
        peak = 0
        while True:
            r = lib.mpg123_read(h, buf, len(buf), ctypes.byref(done))
            n = done.value // 2
            if n:
                samples = struct.unpack("<%dh" % n, buf.raw[:n * 2])
                total += n
                sq += sum(s * s for s in samples)
                peak = max(peak, max(abs(s) for s in samples))
            if r != 0:   # MPG123_DONE (-12) or an error
                if r not in (-12, -10):   # DONE, NEW_FORMAT
                    raise ValueError("decoder error %d" % r)
                if r == -12:
                    break
        lib.mpg123_close(h)
        frames = total / max(channels.value, 1)
        secs = frames / float(rate.value or 1)
        rms = math.sqrt(sq / total) / 32768.0 if total else 0.0
        return secs, rms, peak / 32768.0
    finally:
        lib.mpg123_delete(h)
