"""The web remote's streaming beside nginx, its memory under slow readers, and its settings page beside a plain file."""

import base64
import os
import socket
import statistics
import time

from figures import record
from harness import Computer, eventually, lights_document, resident_megabytes

OURS, NGINX = 8080, 8081
MOVIE_BYTES = 1 << 30
CHUNK_BYTES = 1_310_720
BUFFER = bytearray(1 << 20)


def request(port, target, source="10.99.0.1"):
    connection = socket.create_connection(("10.99.0.1", port), source_address=(source, 0))
    connection.sendall(f"GET {target} HTTP/1.0\r\n\r\n".encode())
    return connection


def download(port, target):
    """The seconds that a whole reply takes, and its bytes."""
    began, size = time.perf_counter(), 0
    with request(port, target) as connection:
        while count := connection.recv_into(BUFFER):
            size += count
    return time.perf_counter() - began, size


def medians(rounds, least_bytes, *addresses):
    """The addresses take turns, so that a busy moment costs them alike."""
    results = [[download(*address) for address in addresses] for _ in range(rounds)]
    assert all(size >= least_bytes for turn in results for _, size in turn)
    return [statistics.median(seconds for seconds, _ in column) for column in zip(*results)]


def start_nginx(computer):
    folders = "".join(f"{kind}_temp_path {computer.home};" for kind in ("client_body", "proxy", "fastcgi", "uwsgi", "scgi"))
    configuration = computer.home / "nginx.conf"
    configuration.write_text(f"""daemon off; master_process off; user root; pid {computer.home}/nginx.pid; events {{}}
        http {{ sendfile on; access_log off; {folders} server {{ listen {NGINX}; root {computer.home}; }} }}""")
    # scripts/bench unpacks it into the build folder, so that no web server is installed on the computer.
    computer.spawn(os.environ["LUMIVESTA_NGINX"], "-e", "stderr", "-c", configuration)
    eventually((computer.home / "nginx.pid").exists)


with Computer() as computer:
    movie = computer.home / "movie.mp4"
    with movie.open("wb") as file:
        file.writelines([os.urandom(1 << 20)] * (MOVIE_BYTES >> 20))
    location = base64.b64encode(bytes(movie)).decode()
    computer.write("movies", f'<LumivestaMovies><movies><movie location="{location}"/></movies></LumivestaMovies>')
    computer.write("lights", lights_document(units=10, settings=100))
    computer.start()
    start_nginx(computer)

    # Copies and sendfile suffer unlike when other work shares the memory's bandwidth: many turns steady the ratio.
    ours, bare = medians(15, MOVIE_BYTES, (OURS, "/movies?id=1"), (NGINX, "/movie.mp4"))
    print(f"a 1 GB movie: {MOVIE_BYTES / ours / 1e6:.0f} MB/s, {bare / ours:.2f} of nginx's rate (at least 0.7)")
    record("streaming a 1 GB movie", f"{MOVIE_BYTES / ours / 1e6:.0f} MB/s", "at least 0.7", bare / ours >= 0.7,
           f"nginx: {MOVIE_BYTES / bare / 1e6:.0f} MB/s", f"{bare / ours:.2f}")

    _, size = download(OURS, "/lumivesta")
    (computer.data / "www/plain.html").write_bytes(bytes(size))
    page, plain = medians(1000, size - 2400, (OURS, "/lumivesta"), (OURS, "/plain.html"))
    print(f"100 settings, {size} bytes: {page * 1e6:.0f} µs, {page / plain:.2f} times a file's {plain * 1e6:.0f} µs (at most 3)")
    record(f"the page of 100 settings, {size} bytes", f"{page * 1e6:.0f} µs", "at most 3", page / plain <= 3,
           f"a file of that size: {plain * 1e6:.0f} µs", f"{page / plain:.2f}")

    before = resident_megabytes(computer.program)
    # From ten addresses, since the remote serves one address on a share of its places only.
    readers = [request(OURS, "/movies?id=1", f"10.99.0.{110 + n % 10}") for n in range(100)]
    for _ in range(20):
        assert all(reader.recv(20_000) for reader in readers)
        time.sleep(0.1)
    each = (resident_megabytes(computer.program) - before) * 1e6 / len(readers)
    print(f"100 slow readers: {each:.0f} bytes each, {each / CHUNK_BYTES:.3f} of a chunk (at most 1)")
    record("memory for each of 100 slow readers", f"{each:.0f} bytes", "at most 1", each <= CHUNK_BYTES,
           f"a chunk: {CHUNK_BYTES} bytes", f"{each / CHUNK_BYTES:.3f}")
