import json
import ssl
import threading
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

from harness import eventually
from media_support import apply_first_setting

DISCOVERY_HOST = "discovery.meethue.com"


def serve(address, answer, tls=None):
    """Answers every request with the JSON of `answer(method, path, body)`."""

    class Handler(BaseHTTPRequestHandler):
        def reply(self):
            request = self.rfile.read(int(self.headers.get("Content-Length", 0)))
            body = json.dumps(answer(self.command, self.path, request)).encode()
            self.send_response(200)
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)

        do_GET = do_POST = do_PUT = reply

    server = ThreadingHTTPServer(address, Handler)
    if tls:
        server.socket = tls.wrap_socket(server.socket, server_side=True)
    threading.Thread(target=server.serve_forever, daemon=True).start()


def start_with_discovery_service(computer, bridges):
    """Starts Lumivesta on a computer that finds the service in this LAN and trusts its certificate."""
    hosts, certificates, key = (computer.home / name for name in ("hosts", "certificates", "key.pem"))
    hosts.write_text(f"10.99.0.2 {DISCOVERY_HOST}\n")
    certificates.mkdir()
    computer.run("openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes",
                 "-subj", f"/CN={DISCOVERY_HOST}", "-keyout", key, "-out", certificates / "service.pem")
    computer.run("openssl", "rehash", certificates)
    tls = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    tls.load_cert_chain(certificates / "service.pem", key)
    serve(("10.99.0.2", 443), lambda _method, path, _body: bridges if path == "/" else [], tls)
    computer.start("unshare", "--mount", "sh", "-c",
                   'mount --bind "$0" /etc/hosts && mount --bind "$1" /etc/ssl/certs && exec "$2"', hosts, certificates)


def test_the_first_start_finds_a_bridge_and_its_link_button_pairs_it(computer):
    link_button = threading.Event()
    refusals = []

    def bridge(method, path, _body):
        if (method, path) == ("GET", "/api/issued/lights"):
            return {str(number): {"name": f"Lamp {number}"} for number in (1, 4, 7)}
        if link_button.is_set():
            return [{"success": {"username": "issued"}}]
        refusals.append(path)
        return [{"error": {"type": 101}}]

    serve(("10.99.0.3", 80), bridge)
    start_with_discovery_service(computer, [{"id": "001788fffe100491", "internalipaddress": "10.99.0.3", "port": 443}])
    eventually(lambda: computer.read("lights").findall("myunits/units/unit[@type='hue'][@state='0']"))

    computer.click_row(1)
    eventually(lambda: len(refusals) >= 2)
    link_button.set()
    lamps = eventually(lambda: computer.read("lights").findall("myunits/units/unit[@usr='issued'][@state='1']/*"))
    assert [lamp.get("id") for lamp in lamps] == ["1", "4", "7"]
    computer.quit()


def test_the_lamps_that_are_on_take_the_colour_of_the_screen(computer):
    states = {}

    def bridge(_method, path, body):
        states[path] = json.loads(body)
        return [{"success": {}}]

    serve(("10.99.0.4", 80), bridge)
    record = '<unit mac="b" id="b" type="hue" ip="10.99.0.4" port="80" usr="issued">{}</unit>'.format
    entry, copy = record('<ch1 id="1"/><ch2 id="4"/>'), record('<ch1 state="0"/><ch2 state="1"/>')
    computer.write("lights", f'<LumivestaLight><myunits><units>{entry}</units></myunits><mysettings>'
                             f'<setting id="L-0" name="Film" effect="2" locint="1"><units>{copy}</units></setting>'
                             '</mysettings></LumivestaLight>')
    computer.start()
    apply_first_setting(computer)
    eventually(lambda: states)
    computer.run("xdotool", "windowminimize", computer.window)
    lit = {"on": True, "bri": 250, "sat": 254}
    for colour, state in [("#f00", {**lit, "hue": 0}), ("#000", {"on": False}), ("#008", {**lit, "hue": 43690})]:
        computer.run("xsetroot", "-solid", colour)
        eventually(lambda: states == {"/api/issued/lights/4/state": {**state, "transitiontime": 1}})
