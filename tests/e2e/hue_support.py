"""What the search for Hue bridges talks to: the discovery service, over https, and the bridges."""

import json
import ssl
import threading
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

DISCOVERY_HOST = "discovery.meethue.com"


def serve(address, answer, tls=None):
    """Answers every request with the JSON of `answer(method, path, body)`, or with the status and bytes that it
    gives as a pair, until the returned server is shut down."""

    class Handler(BaseHTTPRequestHandler):
        def reply(self):
            request = self.rfile.read(int(self.headers.get("Content-Length", 0)))
            reply = answer(self.command, self.path, request)
            status, body = reply if isinstance(reply, tuple) else (200, json.dumps(reply).encode())
            self.send_response(status)
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)

        do_GET = do_POST = do_PUT = reply

    server = ThreadingHTTPServer(address, Handler)
    if tls:
        server.socket = tls.wrap_socket(server.socket, server_side=True)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def start_with_discovery_service(computer, bridges, descriptors=None):
    """Starts Lumivesta on a computer that finds the service in this LAN and trusts its certificate, with at most
    `descriptors` open files if that is given. Returns the service, whose `asked` lists the paths asked for."""
    hosts, certificates, key = (computer.home / name for name in ("hosts", "certificates", "key.pem"))
    hosts.write_text(f"10.99.0.2 {DISCOVERY_HOST}\n")
    certificates.mkdir()
    computer.run("openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes",
                 "-subj", f"/CN={DISCOVERY_HOST}", "-keyout", key, "-out", certificates / "service.pem")
    computer.run("openssl", "rehash", certificates)
    tls = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    tls.load_cert_chain(certificates / "service.pem", key)
    asked = []
    service = serve(("10.99.0.2", 443), lambda _method, path, _body: asked.append(path) or (bridges if path == "/" else []),
                    tls)
    service.asked = asked
    limit = f"ulimit -n {descriptors} && " if descriptors else ""
    computer.start("unshare", "--mount", "sh", "-c",
                   f'mount --bind "$0" /etc/hosts && mount --bind "$1" /etc/ssl/certs && {limit}exec "$2"', hosts,
                   certificates)
    return service
