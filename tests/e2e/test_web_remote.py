import base64
import re
import select
import socket
import subprocess
import threading
import time
from contextlib import suppress
from pathlib import Path

from harness import eventually
from selenium.webdriver.common.by import By
from web_support import REMOTE, open_phone, tap


def furnish(computer):
    """A unit, a setting that lights it and has a song, and a movie."""
    song, movie = computer.home / "a song.mp3", computer.home / "a movie.mp4"
    computer.run("ffmpeg", "-v", "error", "-f", "lavfi", "-i", "sine=d=120", song)
    computer.run("ffmpeg", "-v", "error", "-f", "lavfi", "-i", "testsrc=d=120:s=256x144:r=5", "-pix_fmt", "yuv420p", movie)
    unit = ('<unit name="Hall" mac="02:4C:56:00:00:00" ip="10.99.0.11" port="1001" type="CCD2.1">'
            + '<channel state="1" value="200" dimspeed="0" watt="5">Lamp</channel>' * 12 + "</unit>")
    computer.write("lights", f"""<LumivestaLight><myunits><units>{unit}</units></myunits><mysettings>
        <setting id="L-1" name="Evening" effect="0"><units>{unit}</units>
        <music mode="-1" volume="-1"><song name="Hum" artist="Sine" location="{song}"/></music></setting>
        </mysettings></LumivestaLight>""")
    computer.write("movies", f"""<LumivestaMovies><movies>
        <movie name="Test card" dur="120" location="{base64.b64encode(bytes(movie)).decode()}"/>
        </movies></LumivestaMovies>""")
    computer.write_prefs(web=1, password="open sesame", sharemusic=1)
    return computer.units("CCD2.1")


def play_and_seek(phone, tag):
    player = phone.find_element(By.TAG_NAME, tag)
    phone.execute_script("arguments[0].play()", player)
    eventually(lambda: player.get_property("currentTime") > 0.2)
    phone.execute_script("arguments[0].currentTime = 90", player)
    eventually(lambda: player.get_property("currentTime") > 90.2)


def test_a_phone_logs_in_dims_the_light_and_plays_a_song_and_a_movie(computer, phone):
    units = furnish(computer)
    computer.start()
    phone.get(REMOTE)
    phone.find_element(By.NAME, "pw").send_keys("open sesame\n")
    tap(phone, "a[href='/lumivesta']")
    tap(phone, "img[src='p5.png']")
    eventually(lambda: units.levels() == [[100] * 12])
    phone.find_element(By.CSS_SELECTOR, ".dimmer img[src='a5a.png']")
    eventually(lambda: phone.execute_script("return [...document.images].every(image => image.naturalWidth)"))
    assert len({step.location["y"] for step in phone.find_elements(By.CSS_SELECTOR, ".dimmer img")}) == 1

    computer.quit()
    computer.start()
    phone.get(REMOTE + "/music")
    tap(phone, "a[href^='music?play=0'] h2")
    play_and_seek(phone, "audio")
    phone.get(REMOTE + "/movies")
    tap(phone, "a[href^='movies?play=0']")
    play_and_seek(phone, "video")


def test_a_phone_behind_a_tls_front_that_keeps_the_host_header_dims_the_light(computer):
    units = furnish(computer)
    computer.start()
    key, certificate = computer.home / "front.key", computer.home / "front.pem"
    computer.run("openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                 "-days", "1", "-subj", "/CN=lights.example", "-keyout", key, "-out", certificate)
    # It ends TLS and passes every byte on as it came, the Host header included, as a reverse proxy that keeps it does.
    proxy = computer.spawn("socat", f"OPENSSL-LISTEN:443,bind=10.99.0.1,fork,reuseaddr,cert={certificate},key={key},"
                           "verify=0", "TCP:10.99.0.1:8080")

    def listening():
        with suppress(OSError), socket.create_connection(("10.99.0.1", 443), timeout=1):
            return True

    eventually(listening, processes=[proxy])
    with open_phone(computer, "--ignore-certificate-errors", "--host-resolver-rules=MAP lights.example 10.99.0.1") as phone:
        phone.get("https://lights.example/")
        phone.find_element(By.NAME, "pw").send_keys("open sesame\n")
        tap(phone, "a[href='/lumivesta']")
        tap(phone, "img[src='p5.png']")
        eventually(lambda: units.levels() == [[100] * 12])


def test_the_service_is_announced_while_it_listens(computer):
    def start_avahi():
        daemon = computer.spawn("avahi-daemon", "--no-drop-root", "--no-chroot", "--no-rlimits", stderr=subprocess.DEVNULL)
        eventually(lambda: subprocess.run(["avahi-browse", "-c", "_http._tcp"], capture_output=True).returncode == 0,
                   processes=[daemon])
        return daemon

    def announced():
        lines = computer.run("avahi-browse", "--parsable", "--resolve", "--terminate", "_http._tcp").splitlines()
        return {(line.split(";")[3], line.split(";")[8]) for line in lines if line.startswith("=")}

    # avahi-daemon wants its runtime folder to belong to its own user, whom a plain user's namespace cannot make an
    # owner; on this LAN alone that user is whoever runs the tests.
    ids = {"passwd": (r"^(avahi:[^:]*):\d+:\d+:", r"\1:0:0:"), "group": (r"^(avahi:[^:]*):\d+:", r"\1:0:")}
    for name, (entry, ours) in ids.items():
        copy = computer.home / name
        copy.write_text(re.sub(entry, ours, Path("/etc", name).read_text(), flags=re.M))
        subprocess.run(["mount", "--bind", copy, "/etc/" + name], check=True)
    Path("/run/dbus").mkdir()
    bus = Path(__file__).with_name("system_bus.conf")
    bus_daemon = computer.spawn("dbus-daemon", "--config-file", bus, "--nofork", "--nopidfile")
    eventually(Path("/run/dbus/system_bus_socket").exists, processes=[bus_daemon])
    avahi = start_avahi()
    computer.write_prefs(web=1, port=8081)
    computer.start()
    service = {("Lumivesta\\064" + socket.gethostname(), "8081")}
    eventually(lambda: announced() == service)

    avahi.terminate()
    avahi.wait()
    start_avahi()
    eventually(lambda: announced() == service)

    computer.click(20, -10)
    computer.key("Down", "Down", "Return")
    computer.find_window("^Preferences")
    computer.key("Tab", "space")  # the box that enables the web interface
    eventually(lambda: not announced())
    computer.key("space")
    eventually(lambda: announced() == service)


def connect(source):
    connection = socket.socket()
    connection.bind((source, 0))
    connection.settimeout(5)
    connection.connect(("10.99.0.1", 8080))
    return connection


def get(path, source):
    """The first of the answer; the connection's time-out is all that it waits."""
    with connect(source) as connection:
        connection.sendall(f"GET {path} HTTP/1.1\r\nHost: x\r\n\r\n".encode())
        return connection.recv(65536)


def still_open(connection):
    try:
        if not select.select([connection], [], [], 0)[0] or connection.recv(1, socket.MSG_PEEK):
            return True
    except ConnectionError:
        pass
    connection.close()
    return False


def test_a_crowd_from_one_address_keeps_neither_the_owner_nor_a_camera_waiting(computer):
    computer.write("alarm", '<LumivestaAlarm><cams><cam name="Porch" ip="10.99.0.60" A="1"/></cams></LumivestaAlarm>')
    computer.write_prefs(web=1, password="closed", ipalarm=1)
    computer.start()
    ask = b"GET /logo.png HTTP/1.1\r\nHost: x\r\nConnection: keep-alive\r\nRange: bytes=0-0\r\n\r\n"

    eventually(lambda: get("/", "10.99.0.70"))
    # Kept after a part of a file and asking again before their time runs out, or idle and reopened as they close.
    for kept_alive in (True, False):
        crowd = []
        for _ in range(4):
            crowd = [connection for connection in crowd if still_open(connection)]
            while len(crowd) < 200:
                crowd.append(connect("10.99.0.66"))
                if kept_alive:
                    with suppress(ConnectionError):
                        crowd[-1].sendall(ask)
            time.sleep(0.5)
            for connection in select.select(crowd, [], [], 0)[0] if kept_alive else []:
                with suppress(ConnectionError):
                    if connection.recv(65536):
                        connection.sendall(ask)
            # Each answered before the connection's time-out.
            page = get("/", "10.99.0.70")
            trigger = get("/TRIGGER", "10.99.0.60")
            assert page.startswith(b"HTTP/1.1 200")
            assert b"OK!" in trigger
            time.sleep(2)
        for connection in crowd:
            connection.close()


def test_a_crowd_from_a_hundred_addresses_stops_neither_the_owners_movie_nor_a_camera(computer):
    owner, cameras = "10.99.0.70", [f"10.99.0.{71 + n}" for n in range(11)]
    addresses = [f"10.99.0.{n}" for n in range(2, 128) if not 70 <= n <= 81][:100]
    movie = computer.home / "a movie.mp4"
    movie.write_bytes(bytes(100 << 20))
    computer.write("movies", f'<LumivestaMovies><movies><movie name="Long" dur="3600" '
                             f'location="{base64.b64encode(bytes(movie)).decode()}"/></movies></LumivestaMovies>')
    computer.write("alarm", "<LumivestaAlarm><cams>" + "".join(f'<cam name="{ip}" ip="{ip}" A="1"/>' for ip in cameras)
                   + "</cams></LumivestaAlarm>")
    computer.write_prefs(web=1, password="closed", ipalarm=1)
    computer.start()
    eventually(lambda: get("/", owner))

    # The owner plays a movie, read as slowly as one is watched, and keeps a connection between requests.
    playing = socket.socket()
    playing.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 65536)
    playing.bind((owner, 0))
    playing.settimeout(5)
    playing.connect(("10.99.0.1", 8080))
    playing.sendall(b"GET /movies?id=1&pw=closed HTTP/1.1\r\nHost: x\r\nRange: bytes=0-\r\n\r\n")
    a_kept_one = b"GET /logo.png HTTP/1.1\r\nHost: x\r\nConnection: keep-alive\r\nRange: bytes=0-0\r\n\r\n"
    kept = connect(owner)
    kept.sendall(a_kept_one)
    # Another phone plays it as phones' players do, a part and the next a moment later over one connection, and then
    # keeps a connection between requests too.
    parts = connect("10.99.0.120")

    def next_part(number):
        first = number << 20
        parts.sendall(f"GET /movies?id=1&pw=closed HTTP/1.1\r\nHost: x\r\nConnection: keep-alive\r\n"
                      f"Range: bytes={first}-{first + (1 << 20) - 1}\r\n\r\n".encode())
        answer = b""
        while b"\r\n\r\n" not in answer or len(answer) < answer.index(b"\r\n\r\n") + 4 + (1 << 20):
            piece = parts.recv(1 << 20)
            assert piece, "The movie's parts stopped"
            answer += piece
        assert answer.startswith(b"HTTP/1.1 206")

    next_part(0)
    kept_too = connect("10.99.0.120")
    kept_too.sendall(a_kept_one)

    # Every address keeps two idle connections open, and opens another as soon as one is closed.
    crowding = True

    def crowd():
        open_ones = {connect(address): address for address in addresses * 2}
        while crowding:
            for closed in select.select(list(open_ones), [], [], 0.05)[0]:
                closed.close()
                address = open_ones.pop(closed)
                with suppress(OSError):
                    open_ones[connect(address)] = address
        for connection in open_ones:
            connection.close()

    crowder = threading.Thread(target=crowd)
    crowder.start()
    try:
        for turn in range(12):
            # The cameras call at once, their requests under way while the others come: the eleventh finds the
            # spare places held.
            calling = [connect(camera) for camera in cameras]
            for call in calling:
                call.sendall(b"GET /TRIGGER HT")
            time.sleep(0.2)
            for call in calling:
                with call:
                    call.sendall(b"TP/1.1\r\nHost: x\r\n\r\n")
                    assert b"OK!" in call.recv(65536)
            assert playing.recv(65536), "The movie stopped"
            next_part(turn + 1)
            time.sleep(0.3)
        # Far more than the two sides' buffers hold.
        received = 0
        while received < 20 << 20:
            piece = playing.recv(1 << 20)
            assert piece, "The movie stopped"
            received += len(piece)
    finally:
        crowding = False
        crowder.join()
