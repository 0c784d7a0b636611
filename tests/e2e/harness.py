"""Runs the built program and its peers from outside, inside scripts/private-lan."""

import os
import re
import shlex
import subprocess
import tempfile
import threading
import time
import weakref
import xml.etree.ElementTree as ET
from pathlib import Path

assert os.environ.get("LUMIVESTA_PRIVATE_LAN"), "Run this inside scripts/private-lan"
BIN = Path(os.environ["LUMIVESTA_BIN"])


def cached(name):
    """A value of the build's CMake cache."""
    return re.search(rf"^{name}:\w+=(.*)$", (BIN.parent / "CMakeCache.txt").read_text(), re.M)[1]


# The computers in use, whose programs' end ends every wait.
COMPUTERS = weakref.WeakSet()


def eventually(condition, seconds=20, processes=()):
    """Returns the condition's first true value. A wait for what a program would do ends at once, with how the program
    ended and what it wrote, once it has ended while nobody waited for it: the program that a computer started, or one
    of the processes given."""
    deadline = time.monotonic() + seconds
    while not (value := condition()):
        watched = [*processes, *(computer.program for computer in list(COMPUTERS))]
        if ended := next((p for p in watched if p and p.returncode is None and p.poll() is not None), None):
            # What it did just before its end counts.
            if value := condition():
                return value
            raise AssertionError(ending(ended))
        assert time.monotonic() < deadline, "It did not happen in time"
        time.sleep(0.02)
    return value


def ending(process):
    """How a process ended, and the last of what it wrote to its log, if it has one."""
    words = f"{shlex.join(map(str, process.args))} ended with status {process.returncode}"
    log = getattr(process, "log", None)
    if log and log.exists():
        words += ", having written:\n" + log.read_text(errors="replace")[-4000:]
    return words


def processor_seconds(process):
    user, system = Path(f"/proc/{process.pid}/stat").read_text().split()[13:15]
    return (int(user) + int(system)) / os.sysconf("SC_CLK_TCK")


def resident_megabytes(process):
    return int(Path(f"/proc/{process.pid}/statm").read_text().split()[1]) * os.sysconf("SC_PAGESIZE") / 1e6


def proportional_megabytes(process):
    """Resident memory with each shared page divided among the processes that map it."""
    for line in Path(f"/proc/{process.pid}/smaps_rollup").read_text().splitlines():
        if line.startswith("Pss:"):
            return int(line.split()[1]) * 1024 / 1e6
    raise AssertionError("No Pss line")


def lights_document(units, settings):
    """A house of simulated units, with the settings "L-0", "L-1", ... that light all their channels."""
    channels = "".join(f'<ch{n + 1} state="1" value="250" dimspeed="8" color="{"rgbw"[n % 4]}">Channel {n + 1}</ch{n + 1}>'
                       for n in range(12))
    records = "".join(f'<unit mac="02:4C:56:00:00:{n:02X}" ip="10.99.0.{11 + n}" port="1001" type="LED5.1" name="Unit {n}">'
                      f"{channels}</unit>" for n in range(units))
    scenes = "".join(f'<setting id="L-{n}" effect="0" name="Setting {n}"><units>{records}</units>'
                     '<music mode="0" volume="-1"/></setting>' for n in range(settings))
    return f"<LumivestaLight><myunits><units>{records}</units></myunits><mysettings>{scenes}</mysettings></LumivestaLight>"


def registry_folder():
    """Where GStreamer keeps what it found of its plugins: beside the program, where the scan serves every test, but in
    the LAN's temporary folder where the build is another account's, as the user's is when sudo runs the tests."""
    return BIN if BIN.stat().st_uid == os.geteuid() else Path(tempfile.gettempdir())


class Units:
    """Simulated LED units from 10.99.0.11 up, and what they print."""

    def __init__(self, process, count):
        self.lines = []
        threading.Thread(target=lambda: [self.lines.append(line.split()) for line in process.stdout], daemon=True).start()
        eventually(lambda: len(self.lines) >= count, processes=[process])

    def levels(self, number=0):
        """The twelve level bytes of each set-levels frame that a unit has received."""
        return [[int(word) for word in line[2:14]] for line in list(self.lines)
                if line[:2] == [f"10.99.0.{11 + number}", "levels"]]


class Computer:
    """A home folder and a screen. Whatever is started through it ends with it."""

    def __init__(self, screen="1280x800x24"):
        self._folder = tempfile.TemporaryDirectory()
        self._processes = []
        self.home = Path(self._folder.name)
        self.data = self.home / ".local/share/Lumivesta"
        self.env = {name: value for name, value in os.environ.items()
                    if not name.startswith(("XDG_", "QT_")) or name == "XDG_RUNTIME_DIR"}
        self.env.update(HOME=str(self.home), LANG="C.UTF-8", GST_REGISTRY=str(registry_folder() / "e2e.gstreamer"))
        # Only the abstract socket, which belongs to this LAN: other test runs have a display of the same number.
        self.xvfb = self.spawn("Xvfb", "-displayfd", "1", "-nolisten", "unix", "-noreset", "-screen", "0", screen,
                          stdout=subprocess.PIPE)
        if not (display := self.xvfb.stdout.readline().strip()):
            self.xvfb.wait(30)
            raise AssertionError(ending(self.xvfb))
        self.env["DISPLAY"] = ":" + display
        # A window that opens while the window manager is starting may never be shown.
        self.spawn("openbox", "--startup", "echo", stdout=subprocess.PIPE, stderr=subprocess.DEVNULL).stdout.readline()
        self.program = None
        self.window = None
        COMPUTERS.add(self)

    def __enter__(self):
        return self

    def __exit__(self, *_):
        for process in reversed(self._processes):
            process.kill()
            process.wait()
        self._folder.cleanup()

    def spawn(self, *command, **options):
        self._processes.append(subprocess.Popen(command, **{"env": self.env, "text": True, **options}))
        return self._processes[-1]

    def run(self, *command):
        return subprocess.run(command, env=self.env, text=True, stdout=subprocess.PIPE, timeout=60).stdout.strip()

    def units(self, *types):
        return Units(self.spawn(BIN / "unit-simulator", *types, stdout=subprocess.PIPE), len(types))

    def write(self, name, text):
        """Writes the document "prefs", "lights", "movies" or "alarm"."""
        self.data.mkdir(parents=True, exist_ok=True)
        (self.data / f"Lumivesta_{name}.xml").write_text(text)

    def write_prefs(self, **values):
        root = ET.Element("Lumivesta")
        for key, value in values.items():
            ET.SubElement(root, key).text = str(value)
        self.write("prefs", ET.tostring(root, encoding="unicode"))

    def read(self, name):
        """The document's root element; an empty one while there is no file."""
        file = self.data / f"Lumivesta_{name}.xml"
        return ET.parse(file).getroot() if file.exists() else ET.Element("none")

    def start(self, *wrapper, umask=-1):
        """Starts Lumivesta, through a wrapper command if one is given, and waits for its window. What it writes to
        its log output, `log` reads. A umask of -1 is this process's own."""
        with open(self.home / "Lumivesta.log", "a") as log:
            self.program = self.spawn(*wrapper, BIN / "Lumivesta", stderr=log, umask=umask)
        self.program.log = Path(log.name)
        self.window = self.find_window("^Lumivesta.* [0-9]")

    def log(self):
        return (self.home / "Lumivesta.log").read_text(errors="replace")

    def quit(self):
        self.program.terminate()
        assert self.program.wait(30) == 0

    def find_window(self, title):
        """Waits for a window whose title matches, and gives it the focus."""
        window = eventually(lambda: self.run("xdotool", "search", "--onlyvisible", "--name", title), 60).split()[-1]

        def activated():
            self.run("xdotool", "windowactivate", window)
            return self.run("xdotool", "getwindowfocus") == window

        eventually(activated)
        return window

    def move(self, x, y, window=None):
        """Moves the pointer to a point of a window; of the main window below its menu bar when none is given."""
        menu_bar = 0 if window else 20
        self.run("xdotool", "mousemove", "--window", window or self.window, str(x), str(y + menu_bar))

    def click(self, x, y, window=None):
        self.move(x, y, window)
        self.run("xdotool", "click", "1")

    def click_row(self, number, x=150):
        """Clicks a visible row of the source list; at x = 22, the triangle of a section."""
        self.click(x, 111 + 23 * number)

    def drag(self, start, end):
        self.move(*start)
        self.run("xdotool", "mousedown", "1")
        for step in range(1, 9):
            self.move(*(a + (b - a) * step // 8 for a, b in zip(start, end)))
            time.sleep(0.05)
        self.run("xdotool", "mouseup", "1")

    def key(self, *keys):
        self.run("xdotool", "key", *keys)

    def type(self, text):
        self.run("xdotool", "type", text)

    def pixels(self, window="root"):
        """What a window shows now, row by row in RGB, without waiting for it to settle."""
        command = ["import", "-window", window, "-depth", "8", "rgb:-"]
        return subprocess.run(command, env=self.env, stdout=subprocess.PIPE, check=True, timeout=60).stdout

    def area(self, window):
        """Where a window's inside lies on the screen: x, y, width, height."""
        info = dict(line.strip().split(": ", 1) for line in self.run("xwininfo", "-id", window).splitlines()
                    if ": " in line)
        return tuple(int(info[key]) for key in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"))

    def screenshot(self, file, window=None):
        time.sleep(0.4)
        self.run("import", "-window", window or self.window, str(file))
