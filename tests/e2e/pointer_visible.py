#!/usr/bin/env python3
"""Says whether the X server shows a mouse pointer where it is now: prints "visible" or "hidden" (the X fixes extension)."""
import ctypes
import sys


class CursorImage(ctypes.Structure):
    _fields_ = [("x", ctypes.c_short), ("y", ctypes.c_short),
                ("width", ctypes.c_ushort), ("height", ctypes.c_ushort),
                ("xhot", ctypes.c_ushort), ("yhot", ctypes.c_ushort),
                ("cursor_serial", ctypes.c_ulong), ("pixels", ctypes.POINTER(ctypes.c_ulong)),
                ("atom", ctypes.c_ulong), ("name", ctypes.c_char_p)]


def main():
    x11 = ctypes.CDLL("libX11.so.6")
    fixes = ctypes.CDLL("libXfixes.so.3")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    fixes.XFixesGetCursorImage.restype = ctypes.POINTER(CursorImage)
    fixes.XFixesGetCursorImage.argtypes = [ctypes.c_void_p]
    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit("no display")
    image = fixes.XFixesGetCursorImage(display)
    if not image:
        sys.exit("the server does not tell its pointer")
    c = image.contents
    # A pixel is 32-bit ARGB in an unsigned long; a pointer is shown when any pixel is not fully transparent.
    shown = any((c.pixels[i] >> 24) & 0xFF for i in range(c.width * c.height))
    print("visible" if shown else "hidden")


if __name__ == "__main__":
    main()
