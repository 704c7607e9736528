# SPDX-License-Identifier: GPL-3.0-or-later
"""What the AT-SPI tests share: checks that are counted, waiting while events
are delivered, and finding and using the program's accessible objects."""
import contextlib
import subprocess
import time

import pyatspi
from gi.repository import GLib

failures = []


def check(condition, what):
    print(("ok    " if condition else "FAIL  ") + what)
    if not condition:
        failures.append(what)


def pump(seconds=0.0):
    """Delivers the events that have arrived, for at least `seconds`."""
    end = time.monotonic() + seconds
    context = GLib.MainContext.default()
    while True:
        while context.iteration(False):
            pass
        if time.monotonic() >= end:
            return
        time.sleep(0.02)


def wait_for(find, what, timeout=15.0):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        try:
            found = find()
        except Exception:  # an object can vanish while it is read
            found = None
        if found:
            return found
        pump(0.05)
    raise SystemExit(f"FAIL  timed out waiting for {what}")


def descendants(acc):
    for i in range(acc.childCount):
        child = acc.getChildAtIndex(i)
        if child is None:
            continue
        yield child
        yield from descendants(child)


@contextlib.contextmanager
def running(program):
    """The program started, and ended when the checks are done."""
    process = subprocess.Popen([program])
    try:
        yield process
    finally:
        process.terminate()
        process.wait(timeout=10)


def application(process):
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.get_process_id() == process.pid:
            return app
    return None


def click(acc):
    x, y, w, h = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    pyatspi.Registry.generateMouseEvent(x + w // 2, y + h // 2, "b1c")


def text_of(acc):
    t = acc.queryText()
    return t.getText(0, t.characterCount)


def finish():
    """The exit status: 1 when a check failed."""
    if failures:
        print(f"{len(failures)} check(s) failed")
        return 1
    print("every check passed")
    return 0
