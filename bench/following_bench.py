"""How steadily and how soon the music and the screen reach 99 units."""

import array
import base64
import select
import socket
import statistics
import struct
import subprocess
import time

from figures import record
from harness import Computer
from media_support import apply_first_setting, colour_setting, generate, start_sound_server

UNITS = 99
SECONDS = 10
SO_TIMESTAMPNS = 35
OPERATION, GREEN = 1, 3  # positions in a frame


class Listeners:
    """Units that never answer. The kernel stamps their frames, so this script's own delays do not count."""

    def __init__(self):
        self.sockets = [socket.socket(type=socket.SOCK_DGRAM | socket.SOCK_NONBLOCK) for _ in range(UNITS)]
        for number, each in enumerate(self.sockets):
            each.setsockopt(socket.SOL_SOCKET, SO_TIMESTAMPNS, 1)
            each.bind((f"10.99.0.{11 + number}", 1001))

    def drain(self, frames):
        for each, received in zip(self.sockets, frames):
            try:
                while True:
                    data, stamps, _, _ = each.recvmsg(64, 64)
                    seconds, nanoseconds = struct.unpack("qq", stamps[0][2])
                    if data[OPERATION] == 0:
                        received.append((seconds + nanoseconds / 1e9, data[GREEN]))
            except BlockingIOError:
                pass

    def record(self, seconds):
        """For each unit, the time and the green level of its frames."""
        self.drain([[] for _ in self.sockets])
        frames = [[] for _ in self.sockets]
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            time.sleep(0.1)
            self.drain(frames)
        return frames

    def wait_for_frames(self):
        self.record(0)
        assert select.select(self.sockets, [], [], 60)[0], "No frame came"
        time.sleep(3)


def slowest_rate(frames):
    return min((len(unit) - 1) / (unit[-1][0] - unit[0][0]) for unit in frames)


def report_music(title, frames, baseline=None):
    """Returns the slowest unit's rate and the share of short gaps, as a baseline for the next."""
    gaps = [later[0] - earlier[0] for unit in frames for earlier, later in zip(unit, unit[1:])]
    rate, steady = slowest_rate(frames), sum(gap < 0.015 for gap in gaps) / len(gaps)
    print(f"{title}: {rate:.1f} frames a second (at least 99), {steady:.2%} of the gaps under 15 ms (at least 99%)")
    if baseline:
        record(f"{title} on {UNITS} units, slowest unit", f"{rate:.1f} frames a second", "at least 99", rate >= 99,
               f"a bare loop: {baseline[0]:.1f}")
        record(f"{title} on {UNITS} units, gaps under 15 ms", f"{steady:.2%}", "at least 99%", steady >= 0.99,
               f"a bare loop: {baseline[1]:.2%}")
    return rate, steady


def start_bare_ticks(computer):
    """The baseline: how steadily this computer lets any program send 99 frames every 10 ms."""
    return computer.spawn("/usr/bin/python3", "-c", f"""
import socket, time
out = socket.socket(type=socket.SOCK_DGRAM)
units = [(f"10.99.0.{{11 + number}}", 1001) for number in range({UNITS})]
while True:
    time.sleep(0.01 - time.monotonic() % 0.01)
    for unit in units:
        out.sendto(bytes(29), unit)""")


def onsets(readings):
    """The times at which (time, loud) pairs turn loud after a silence."""
    loud = [when for when, is_loud in readings if is_loud]
    return [later for earlier, later in zip(loud, loud[1:]) if later - earlier > 0.2]


def tone_delays(computer, listeners):
    """From the sound server's output to the last unit."""
    recorder = computer.spawn("parec", "--device=null.monitor", "--format=s16le", "--channels=1", "--latency-msec=2",
                              stdout=subprocess.PIPE)
    sound, frames = [], [[] for _ in range(UNITS)]
    end = time.monotonic() + SECONDS
    while time.monotonic() < end:
        samples = array.array("h", recorder.stdout.buffer.read(176))
        sound.append((time.time(), max(samples) > 1000))
        if len(sound) % 50 == 0:
            listeners.drain(frames)
    recorder.kill()
    lit = onsets((when, green > 50) for when, green in frames[-1])
    return [min((light - tone for light in lit), key=abs) * 1000 for tone in onsets(sound)[2:-1]]


def keep_fetching(computer, target):
    script = f"import urllib.request as u\nwhile True:\n r = u.urlopen('http://10.99.0.1:8080{target}')\n" \
             " while r.read(1 << 16): pass"
    return computer.spawn("/usr/bin/python3", "-c", script)


listeners = Listeners()

with Computer() as computer:
    start_bare_ticks(computer)
    listeners.wait_for_frames()
    bare = report_music("a bare loop", listeners.record(SECONDS))

with Computer() as computer:
    start_sound_server(computer)
    song = generate(computer, "beeps.mp3", "aevalsrc='0.5*sin(2*PI*1000*t)*lt(mod(t,0.503),0.15)':d=120:c=stereo")
    movie = computer.home / "movie.mp4"
    with movie.open("wb") as file:
        file.truncate(1 << 30)
    computer.write("lights", colour_setting(100003, UNITS, [song]))
    computer.write("movies", '<LumivestaMovies><movies><movie name="Movie" '
                   f'location="{base64.b64encode(bytes(movie)).decode()}"/></movies></LumivestaMovies>')
    computer.start()
    apply_first_setting(computer)
    listeners.wait_for_frames()
    report_music("music", listeners.record(SECONDS), bare)

    phones = [keep_fetching(computer, target) for target in ("/movies?id=1", "/status")]
    report_music("music beside a movie and a status page", listeners.record(SECONDS), bare)
    for phone in phones:
        assert phone.poll() is None, "A page could not be fetched"
        phone.kill()

    delays = tone_delays(computer, listeners)
    print(f"a tone's start reaches the last unit after {statistics.median(delays):.0f} ms, "
          f"between {min(delays):.0f} and {max(delays):.0f} ms (within 40)")
    record("a tone's start to the last unit", f"{statistics.median(delays):.0f} ms, {min(delays):.0f} to "
           f"{max(delays):.0f} ms", "within 40 ms", max(map(abs, delays)) <= 40)

with Computer(screen="1920x1080x24") as computer:
    computer.write("lights", colour_setting(2, UNITS))
    computer.start()
    apply_first_setting(computer)
    listeners.wait_for_frames()
    rate = slowest_rate(listeners.record(SECONDS))
    print(f"screen: {rate:.1f} frames a second (25)")
    record(f"following a 1920 x 1080 screen on {UNITS} units", f"{rate:.1f} frames a second", "at least 24",
           rate >= 24, "its timer: 25")
