"""Time to a painted window, and the cost of doing nothing, beside an empty Qt window."""

import ctypes
import statistics
import time
from ctypes import c_char_p, c_int, c_ulong, c_void_p

from figures import record
from harness import (BIN, Computer, eventually, lights_document, processor_seconds, proportional_megabytes,
                     resident_megabytes)

X11 = ctypes.CDLL("libX11.so.6")
X11.XOpenDisplay.restype = X11.XGetImage.restype = c_void_p
X11.XDefaultRootWindow.restype = X11.XGetPixel.restype = c_ulong


def centre_is_painted(display):
    root = c_ulong(X11.XDefaultRootWindow(display))
    image = c_void_p(X11.XGetImage(display, root, 640, 400, 1, 1, c_ulong(0xFFFFFF), c_int(2)))
    pixel = X11.XGetPixel(image, 0, 0)
    X11.XDestroyImage(image)
    return pixel != 0


def start(computer, display, name):
    eventually(lambda: not centre_is_painted(display))
    began = time.perf_counter()
    process = computer.spawn(BIN / name)
    while not centre_is_painted(display):
        assert time.perf_counter() - began < 20
        time.sleep(0.001)
    return process, time.perf_counter() - began


with Computer() as computer:
    computer.write("lights", lights_document(units=10, settings=20))
    display = c_void_p(X11.XOpenDisplay(c_char_p(computer.env["DISPLAY"].encode())))
    seconds = {"empty-window": [], "Lumivesta": []}
    for _ in range(9):
        for name, times in seconds.items():
            process, took = start(computer, display, name)
            times.append(took)
            process.terminate()
            process.wait()
    bare, ours = (statistics.median(times) * 1000 for times in seconds.values())
    print(f"start to a painted window: {ours:.0f} ms, {ours / bare:.2f} times an empty window's {bare:.0f} ms (at most 3)")
    record("start to a painted window", f"{ours:.0f} ms", "at most 3", ours / bare <= 3,
           f"an empty Qt window: {bare:.0f} ms", f"{ours / bare:.2f}")

    empty, program = (computer.spawn(BIN / name) for name in seconds)
    time.sleep(10)
    before = processor_seconds(program)
    time.sleep(60)
    idle = (processor_seconds(program) - before) / 60
    print(f"idle for a minute: {idle:.3%} of a core (under 0.2%)")
    record("idle for a minute", f"{idle:.3%} of a core", "under 0.2%", idle < 0.002)

    # Resident memory counts each shared library whole; proportional memory gives each process its share of them.
    for kind, measure, limit in (("RSS", resident_megabytes, 1.5), ("PSS", proportional_megabytes, 2)):
        bare, ours = measure(empty), measure(program)
        print(f"idle memory, {kind}: {ours:.1f} MB, {ours / bare:.2f} times an empty window's {bare:.1f} MB "
              f"(at most {limit})")
        record(f"idle memory after a minute at rest, {kind}", f"{ours:.1f} MB", f"at most {limit}", ours / bare <= limit,
               f"an empty Qt window: {bare:.1f} MB", f"{ours / bare:.2f}")
