"""Music following to 99 units, web load, idle and slow connections, triggers, and panels opening and closing.

Passes if memory, and the open files that a leak would add to, are at the end as they were after the first quarter of
the time.
"""

import collections
import http.client
import os
import socket
import subprocess
import sys
import threading
import time
from contextlib import ExitStack, suppress
from pathlib import Path

from alarm_support import CAMERAS, PORCH, House
from harness import BIN, Computer, eventually, resident_megabytes
from media_support import colour_setting, generate

SERVER = ("10.99.0.1", 8080)
PAGES = ["", "lumivesta", "zones", "scenarios", "status", "music", "movies", "alarm", "lumivesta.css", "logo.png", "none"]
done = collections.Counter()


def get(page, source=None):
    connection = http.client.HTTPConnection(*SERVER, timeout=60, source_address=source)
    connection.request("GET", "/" + page)
    response = connection.getresponse()
    response.read()
    connection.close()
    assert response.status == (404 if page == "none" else 200), page


def browse():
    for page in PAGES:
        get(page)
    time.sleep(0.05)


def trigger():
    get("TRIGGER", (PORCH, 0))
    time.sleep(3)


def hold_connections():
    """Half stay silent and half read a large file slowly, from ten addresses: together they hold every place, and a
    page that is asked for meanwhile takes the place of one of them."""
    connections = [socket.create_connection(SERVER, source_address=(f"10.99.0.{110 + n % 10}", 0)) for n in range(100)]
    readers = connections[::2]
    for reader in readers:
        with suppress(ConnectionError):
            reader.sendall(b"GET /large.bin HTTP/1.1\r\n\r\n")
    for _ in range(12):
        time.sleep(1)
        for reader in readers:
            with suppress(BlockingIOError, ConnectionError):
                reader.recv(4096, socket.MSG_DONTWAIT)
    for connection in connections:
        connection.close()
    time.sleep(3)


def open_panels():
    for row in range(7):
        computer.click_row(row)
        time.sleep(0.1)
    computer.click_row(0)
    computer.key("Right", "Down")
    computer.click_row(0, x=22)
    computer.click_row(1)
    computer.click(795, 130)
    time.sleep(0.3)


def repeat(load, until):
    while time.monotonic() < until:
        load()
        done[load.__name__] += 1


def has_children(pid):
    return any(Path(f"/proc/{pid}/task/{task}/children").read_text().strip() for task in os.listdir(f"/proc/{pid}/task"))


def leakable_files(pid, data):
    """What a leak would add to: files of the data folder, TCP connections and timers, each as a kind and a name.

    A child process's pidfd and a playing song's sockets come and go, and say nothing of a leak."""
    connections = set()
    for table in ("tcp", "tcp6"):
        connections.update(line.split()[9] for line in Path(f"/proc/{pid}/net/{table}").read_text().splitlines()[1:])
    files = []
    for descriptor in os.listdir(f"/proc/{pid}/fd"):
        with suppress(FileNotFoundError):
            target = os.readlink(f"/proc/{pid}/fd/{descriptor}")
            if target.startswith(str(data)):
                files.append(("data folder", target))
            elif target.startswith("socket:[") and target[8:-1] in connections:
                files.append(("connections", target))
            elif target == "anon_inode:[timerfd]":
                files.append(("timers", target))
    return sorted(files)


def endure(minutes):
    """Returns memory and leakable files once the load has ebbed and no child runs; the music plays on."""
    failures = []
    threading.excepthook = failures.append
    until = time.monotonic() + minutes * 60
    threads = [threading.Thread(target=repeat, args=(load, until))
               for load in (browse, browse, trigger, hold_connections, open_panels)]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    assert not failures, failures[0].exc_value
    time.sleep(5)

    memory = []
    for _ in range(11):
        memory.append(resident_megabytes(computer.program))
        time.sleep(0.2)
    eventually(lambda: not has_children(computer.program.pid), 60)
    return sorted(memory)[5], leakable_files(computer.program.pid, computer.data)


def kinds(files):
    return collections.Counter(kind for kind, _ in files)


class Peers(House):
    async def handle_DATA(self, *_):
        done["mails"] += 1
        return "250 OK"


with Computer() as computer, ExitStack() as cleanup:
    peers = Peers(computer, cleanup)
    peers.serve_mail(25)
    simulator = computer.spawn(BIN / "unit-simulator", *["LED5.1"] * 99, stdout=subprocess.PIPE)
    counter = computer.spawn("grep", "--count", " levels ", stdin=simulator.stdout, stdout=subprocess.PIPE)

    songs = [generate(computer, name, "sine=80:beep_factor=12:duration=20") for name in ("a.mp3", "b.m4a")]
    computer.write("lights", colour_setting(100022, units=99, songs=songs))
    peers.write_alarm(CAMERAS, dict(port="25"))
    computer.write_prefs(usescenarios=1, ipalarm=1, showmusic=1, usemovies=1, sharemusic=1, logweb=1)
    computer.start()
    with open(computer.data / "www/large.bin", "wb") as large:
        large.truncate(1 << 30)
    get("lumivesta?mood=L-0")

    total = float(sys.argv[1])
    early_memory, early_files = endure(total / 4)
    late_memory, late_files = endure(total * 3 / 4)
    computer.quit()
    simulator.kill()
    done["frames"] = int(counter.stdout.read())

    print(dict(done))
    print(f"memory: {early_memory:.1f} MB after {total / 4:g} minutes, {late_memory:.1f} MB after {total:g}")
    print(f"open files that a leak would add to: {dict(kinds(early_files))}, then {dict(kinds(late_files))}")
    assert done["frames"] > 99 * 50 * 60 * total and done["mails"] > 0
    assert late_memory <= early_memory * 1.05
    grown = [kind for kind, count in kinds(late_files).items() if count > kinds(early_files)[kind]]
    assert not grown, "More open files at the end, of " + ", ".join(grown) + ":\n" + "\n".join(
        f"{kind}: {name}" for kind, name in late_files)
