#!/usr/bin/python3
"""Types keys and takes screenshots through GNOME's compositor's own D-Bus interfaces (remote desktop, screen cast).

desktop_bus.py keys NAME...   types each key (Escape, Return, Up, m, ...; Alt_L+Tab for a chord) as a keyboard would
desktop_bus.py shot OUT.png   writes one frame of the primary monitor
Runs with Debian's python3 (python3-dbus, gir1.2-glib-2.0) on the compositor's session bus.
"""
import subprocess
import sys
import time

import dbus
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

KEYSYMS = {"Escape": 0xff1b, "Return": 0xff0d, "Up": 0xff52, "Down": 0xff54, "Left": 0xff51, "Right": 0xff53,
           "Shift_L": 0xffe1, "Control_R": 0xffe4, "Alt_L": 0xffe9, "Tab": 0xff09, "space": 0x20}
MUTTER = "org.gnome.Mutter"


def keysym(name):
    if name in KEYSYMS:
        return KEYSYMS[name]
    if len(name) == 1:
        return ord(name)
    sys.exit(f"desktop_bus.py: unknown key {name}")


def send_keys(bus, names):
    desktop = bus.get_object(MUTTER + ".RemoteDesktop", "/org/gnome/Mutter/RemoteDesktop")
    path = desktop.CreateSession(dbus_interface=MUTTER + ".RemoteDesktop")
    session = dbus.Interface(bus.get_object(MUTTER + ".RemoteDesktop", path), MUTTER + ".RemoteDesktop.Session")
    session.Start()
    time.sleep(0.5)  # the session's keyboard takes a moment to come up
    # A new session's first key is lost: a Shift tap goes first. A chord (Alt_L+Tab) holds the first keys down
    # while the last one is tapped.
    for name in ["Shift_L"] + names:
        chord = [keysym(n) for n in name.split("+")] if len(name) > 1 else [keysym(name)]
        for sym in chord:
            session.NotifyKeyboardKeysym(dbus.UInt32(sym), True)
            time.sleep(0.08)
        for sym in reversed(chord):
            session.NotifyKeyboardKeysym(dbus.UInt32(sym), False)
            time.sleep(0.08)
        time.sleep(0.3)
    session.Stop()


def screenshot(bus, out):
    cast = bus.get_object(MUTTER + ".ScreenCast", "/org/gnome/Mutter/ScreenCast")
    path = cast.CreateSession(dbus.Dictionary({}, signature="sv"), dbus_interface=MUTTER + ".ScreenCast")
    session = dbus.Interface(bus.get_object(MUTTER + ".ScreenCast", path), MUTTER + ".ScreenCast.Session")
    stream_path = session.RecordMonitor("", dbus.Dictionary({"cursor-mode": dbus.UInt32(1)}, signature="sv"))
    stream = bus.get_object(MUTTER + ".ScreenCast", stream_path)
    nodes = []
    loop = GLib.MainLoop()

    def added(node):
        nodes.append(int(node))
        loop.quit()

    stream.connect_to_signal("PipeWireStreamAdded", added, dbus_interface=MUTTER + ".ScreenCast.Stream")
    session.Start()
    GLib.timeout_add_seconds(20, loop.quit)
    loop.run()
    if not nodes:
        sys.exit("desktop_bus.py: the screen cast gave no stream")
    done = subprocess.run(["timeout", "60", "gst-launch-1.0", "-q", "pipewiresrc", f"path={nodes[0]}", "num-buffers=1",
                           "!", "videoconvert", "!", "pngenc", "!", "filesink", f"location={out}"])
    session.Stop()
    if done.returncode != 0:
        sys.exit("desktop_bus.py: no frame came from the screen cast")


def main():
    if len(sys.argv) < 3 or sys.argv[1] not in ("keys", "shot"):
        sys.exit(__doc__)
    DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    if sys.argv[1] == "keys":
        send_keys(bus, sys.argv[2:])
    else:
        screenshot(bus, sys.argv[2])


if __name__ == "__main__":
    main()
