"""The remote's logins against a caller who guesses, and against another site or another port of the computer that a
logged-in phone opens."""

import http.client
import http.server
import itertools
import select
import socket
import struct
import threading
import time

from harness import eventually
from media_support import apply_first_setting, colour_setting, generate, start_sound_server
from selenium.webdriver.common.by import By
from web_support import REMOTE, tap

CODE = "0049"  # the 50th that a search from 0000 tries
GUESSER, OWNER, CAMERA, OTHER_SITE = "10.99.0.50", "10.99.0.51", "10.99.0.2", "10.99.0.5"
SO_TIMESTAMPNS = 35
ARMED = "<h2>• Armed •</h2>"
DISARMED = "<h2>• Disarmed •</h2>"


def ask(source, target, timeout=20):
    """The status and the page of a GET from that address, and how long the answer took."""
    started = time.monotonic()
    connection = http.client.HTTPConnection("10.99.0.1", 8080, timeout=timeout, source_address=(source, 0))
    try:
        connection.request("GET", target)
        reply = connection.getresponse()
        return reply.status, reply.read().decode(), time.monotonic() - started
    finally:
        connection.close()


def is_login_form(page):
    return 'name="pw"' in page


class Unit:
    """An LED unit that never answers. The kernel stamps its frames, so this script's own delays do not count."""

    def __init__(self, address):
        self.socket = socket.socket(type=socket.SOCK_DGRAM | socket.SOCK_NONBLOCK)
        self.socket.setsockopt(socket.SOL_SOCKET, SO_TIMESTAMPNS, 1)
        self.socket.bind((address, 1001))
        self.times = []
        self.running = True
        self.thread = threading.Thread(target=self._receive, daemon=True)
        self.thread.start()

    def _receive(self):
        while self.running:
            if not select.select([self.socket], [], [], 0.2)[0]:
                continue
            while True:
                try:
                    _, stamps, _, _ = self.socket.recvmsg(64, 64)
                except BlockingIOError:
                    break
                seconds, nanoseconds = struct.unpack("qq", stamps[0][2])
                self.times.append(seconds + nanoseconds / 1e9)

    def stop(self):
        self.running = False
        self.thread.join()
        self.socket.close()


def test_one_address_cannot_find_the_alarm_code_while_all_else_goes_on(computer):
    start_sound_server(computer)
    song = generate(computer, "beeps.mp3", "aevalsrc='0.5*sin(2*PI*1000*t)*lt(mod(t,0.503),0.15)':d=180:c=stereo")
    computer.write("lights", colour_setting(100003, songs=[song]))
    computer.write("alarm", f'<LumivestaAlarm><cams><cam name="Porch" ip="{CAMERA}"/></cams></LumivestaAlarm>')
    computer.write_prefs(ipalarm=1, web=1, password="closed", apw=CODE)
    unit = Unit("10.99.0.11")
    try:
        computer.start()
        apply_first_setting(computer)
        eventually(lambda: len(unit.times) > 100, 60)
        status, page, _ = ask(OWNER, f"/alarm?pw={CODE}&arm=2")
        assert status == 200 and ARMED in page

        codes = (f"{number % 10000:04}" for number in itertools.count())
        tries, found = [], []
        lock = threading.Lock()
        deadline = time.monotonic() + 60

        def guess():
            while time.monotonic() < deadline:
                with lock:
                    code = next(codes)
                _, page, _ = ask(GUESSER, f"/alarm?pw={code}&arm=0")
                tries.append(code)
                if not is_login_form(page):
                    found.append(code)

        guessers = [threading.Thread(target=guess) for _ in range(4)]
        frames_before = len(unit.times)
        for each in guessers:
            each.start()
        owner, triggers, marks = [], [], [time.time()]
        while time.monotonic() < deadline - 5:
            time.sleep(5)
            owner.append(ask(OWNER, f"/alarm?pw={CODE}"))
            triggers.append(ask(CAMERA, "/TRIGGER"))
            marks.append(time.time())
        for each in guessers:
            each.join()
        frames = unit.times[frames_before:]

        rate = (len(frames) - 1) / (frames[-1] - frames[0])
        longest = max(later - earlier for earlier, later in zip(frames, frames[1:]))
        print(f"{len(tries) / 60:.0f} guesses a second; owner {max(t for *_, t in owner) * 1000:.0f} ms, "
              f"trigger {max(t for *_, t in triggers) * 1000:.0f} ms at most; {rate:.1f} frames a second, "
              f"longest gap {longest * 1000:.0f} ms")
        # How fast each of them was served is the bench's to say; here, that each was.
        assert not found
        assert tries.count(CODE) >= 1 and len(tries) > 100
        assert all(status == 200 and not is_login_form(page) for status, page, _ in owner)
        assert all(status == 200 for status, _, _ in triggers)
        # The music went on all the while.
        assert all(any(begin <= frame < end for frame in frames) for begin, end in zip(marks, marks[1:]))
        assert ARMED in ask(OWNER, f"/alarm?pw={CODE}")[1]
    finally:
        unit.stop()


def serve(address, pages):
    """A web site of its own, which answers each path with its page."""

    class Site(http.server.BaseHTTPRequestHandler):
        def do_GET(self):
            self.send_response(200)
            self.send_header("Content-Type", "text/html")
            self.end_headers()
            self.wfile.write(pages.get(self.path, "").encode())

        def log_message(self, *_):
            pass

    site = http.server.ThreadingHTTPServer(address, Site)
    threading.Thread(target=site.serve_forever, daemon=True).start()
    return site


def test_another_site_cannot_disarm_through_a_logged_in_phone(computer, phone):
    computer.write("alarm", "<LumivestaAlarm><cams/></LumivestaAlarm>")
    computer.write_prefs(ipalarm=1, web=1, password="closed", apw="1234")
    disarm = f"{REMOTE}/alarm?arm=0"
    leading_there = f'<script>location = "{disarm}"</script>'
    sites = [serve((OTHER_SITE, 80), {"/": leading_there}),
             # Another web service of the same computer, which a browser counts as the same site as the remote.
             serve(("10.99.0.1", 8081), {"/": leading_there, "/picture": f'<img src="{disarm}">'})]
    try:
        computer.start()
        phone.get(REMOTE + "/alarm")
        phone.find_element(By.NAME, "pw").send_keys("1234\n")
        tap(phone, "a[href='alarm?arm=2']")
        eventually(lambda: ARMED in phone.page_source)
        assert phone.execute_script("return document.cookie") == ""

        phone.get("http://10.99.0.1:8081/picture")
        eventually(lambda: phone.execute_script("return document.images[0].complete"))
        for site in (f"http://{OTHER_SITE}/", "http://10.99.0.1:8081/"):
            phone.get(site)
            eventually(lambda: phone.current_url == disarm)
            assert is_login_form(phone.page_source)
        # A bookmark still carries the cookie, and the remote's own link still acts.
        phone.get(REMOTE + "/alarm")
        assert ARMED in phone.page_source and not is_login_form(phone.page_source)
        tap(phone, "a[href='alarm?arm=0']")
        eventually(lambda: DISARMED in phone.page_source)
        # The cookie outlasts a restart.
        computer.quit()
        computer.start()
        phone.get(REMOTE + "/alarm")
        assert DISARMED in phone.page_source and not is_login_form(phone.page_source)
    finally:
        for site in sites:
            site.shutdown()
            site.server_close()
