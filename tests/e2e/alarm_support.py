"""What an alarm talks to: cameras, mail servers and speech-dispatcher."""

import email
import email.policy
import http.client
import http.server
import random
import socket
import ssl
import subprocess
import threading
import xml.etree.ElementTree as ET
from contextlib import suppress

from aiosmtpd.controller import Controller
from harness import eventually, lights_document

MAIL_HOST = "10.99.0.25"
PORCH, GARAGE = "10.99.0.2", "10.99.0.3"


def photo(ip, pattern):
    """A JPEG that a browser can show, with trailing bytes that make it as large as a camera's."""
    jpeg = subprocess.check_output(f"ffmpeg -v error -f lavfi -i {pattern}=size=320x240 -frames:v 1 -c:v mjpeg "
                                   "-f image2pipe -".split())
    return jpeg + random.Random(ip).randbytes(200_000 - len(jpeg))


PICTURES = {PORCH: photo(PORCH, "testsrc"), GARAGE: photo(GARAGE, "smptebars")}
# Cheap cameras label their pictures oddly: as text, or twice over.
PICTURE_TYPES = {PORCH: ["text/plain"], GARAGE: ["image/jpeg", "image/jpeg"]}
CAMERAS = [dict(name="Förstu", ip=PORCH, imgURL=f"http://{PORCH}/image", vidURL=f"http://{PORCH}/video"),
           dict(name="Garage", ip=GARAGE, imgURL=f"https://{GARAGE}/image")]
# Prints the number of frames of a video that can be played.
PLAYABLE = "ffprobe -v quiet -count_frames -show_entries stream=nb_read_frames -of csv=p=0".split()
# VLC refuses to run as root, which is who the private LAN makes us.
AS_A_USER = ("unshare", "--user", "--map-user=1000", "--map-group=1000")


class CameraRequest(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        admitted = self.path != "/image" or self.headers["Authorization"] == "Basic YW5uOnNlY3JldA=="
        self.send_response(200 if admitted else 401)
        if self.path != "/video":
            for kind in PICTURE_TYPES[self.server.server_address[0]]:
                self.send_header("Content-Type", kind)
        self.end_headers()
        with suppress(OSError):
            while self.path == "/endless":
                self.wfile.write(bytes(1 << 20))
            self.wfile.write(self.server.video if self.path == "/video" else PICTURES[self.server.server_address[0]])

    def log_message(self, *_):
        pass


class House:
    """Two cameras, the garage's with a certificate of its own making, and what else an alarm talks to."""

    def __init__(self, computer, cleanup):
        self.computer, self.cleanup = computer, cleanup
        self.recordings = computer.home / "alarm films (it's {mine})"
        self.mails = []
        self.lamps = None
        video = subprocess.check_output("ffmpeg -v error -f lavfi -i testsrc=duration=8:size=160x120:rate=10 "
                                        "-c:v libx264 -g 10 -pix_fmt yuv420p -f mpegts -".split())
        for address, port in ((PORCH, 80), (GARAGE, 443)):
            server = http.server.ThreadingHTTPServer((address, port), CameraRequest)
            server.video = video
            if port == 443:
                server.socket = self.tls(address).wrap_socket(server.socket, server_side=True)
            threading.Thread(target=server.serve_forever, daemon=True).start()
            cleanup.callback(server.server_close)
            cleanup.callback(server.shutdown)

    def tls(self, address, trusted=False):
        key, certificate = (self.computer.home / f"{address}.{suffix}" for suffix in ("key", "crt"))
        subprocess.run(["openssl", "req", "-x509", "-newkey", "ed25519", "-nodes", "-subj", "/CN=peer", "-addext",
                        f"subjectAltName=IP:{address}", "-keyout", key, "-out", certificate],
                       check=True, capture_output=True)
        if trusted:
            # The private LAN has mounts of its own, so only this test sees the change.
            subprocess.run(["mount", "--bind", certificate, "/etc/ssl/certs/ca-certificates.crt"], check=True)
            self.cleanup.callback(subprocess.run, ["umount", "/etc/ssl/certs/ca-certificates.crt"])
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(certificate, key)
        return context

    def serve_mail(self, port, **options):
        controller = Controller(self, hostname=MAIL_HOST, port=port, server_hostname="mail", ready_timeout=60, **options)
        controller.start()
        self.cleanup.callback(controller.stop)

    def serve_silent_mail(self, port):
        """A mail server that takes each connection and never answers; returns the connections that it holds."""
        listener = socket.create_server((MAIL_HOST, port))
        held = []

        def take():
            with suppress(OSError):
                while True:
                    held.append(listener.accept()[0])

        threading.Thread(target=take, daemon=True).start()
        self.cleanup.callback(lambda: [connection.close() for connection in held])
        self.cleanup.callback(listener.close)
        self.cleanup.callback(listener.shutdown, socket.SHUT_RDWR)
        return held

    async def handle_DATA(self, _server, _session, envelope):
        self.mails.append(email.message_from_bytes(envelope.content, policy=email.policy.default))
        return "250 OK"

    def serve_speech(self):
        """Starts speech-dispatcher, and returns a function that gives its log."""
        (self.computer.home / ".libao").write_text("default_driver=null\n")
        settings = self.computer.home / ".config/speech-dispatcher/speechd.conf"
        settings.parent.mkdir(parents=True)
        settings.write_text('AudioOutputMethod "libao"\nAddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"\n')
        log = self.computer.home / "speech-dispatcher.log"
        server = self.computer.spawn("speech-dispatcher", "--run-single", "--log-level", "5", "--log-dir", log.parent,
                                     "--timeout", "0", stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        eventually(lambda: log.exists() and "waiting for clients" in log.read_text(errors="replace"), 60, [server])
        return lambda: log.read_text(errors="replace")

    def write_alarm(self, cameras, mail, **actions):
        root = ET.Element("LumivestaAlarm", recloc="".join("\\" + c for c in str(self.recordings)))
        cams = ET.SubElement(root, "cams")
        for camera in cameras:
            ET.SubElement(cams, "cam", {"un": "ann", "pw": "secret", "DA": "1", **camera})
        ET.SubElement(ET.SubElement(root, "actions"), "disarmed", alert="10", **actions)
        emails = ET.SubElement(root, "emails", {"smtp": MAIL_HOST, "from": "house@example.org", **mail})
        for mode in "12":
            ET.SubElement(emails, "email", adr=f"reader{mode}@example.org", mode=mode)
        self.computer.write("alarm", ET.tostring(root, encoding="unicode"))

    def start(self, cameras, mail, umask=-1, **prefs):
        self.lamps = self.computer.units("LED5.1")
        self.write_alarm(cameras, mail, recdur="2", setting="L-0")
        self.computer.write("lights", lights_document(units=1, settings=1))
        self.computer.write_prefs(ipalarm=1, web=1, password="closed", **prefs)
        self.computer.start(*AS_A_USER, umask=umask)

    def trigger(self, source=PORCH):
        connection = http.client.HTTPConnection("10.99.0.1", 8080, timeout=20, source_address=(source, 0))
        connection.request("GET", "/TRIGGER")
        status = connection.getresponse().status
        connection.close()
        return status

    def attachments(self):
        eventually(lambda: len(self.mails) == 2, 60)
        return [part.get_content() for part in self.mails[1].iter_attachments()]

    def has_playable_video(self, number):
        return any(self.computer.run(*PLAYABLE, file).isdigit() for file in self.recordings.glob(f"*-{number}.mp4"))
