import gzip
import re
import socket
import subprocess
from pathlib import Path

from harness import BIN, cached, eventually


def test_the_installed_program_finds_its_pictures_and_libraries(computer):
    prefix = computer.home / "a prefix"
    subprocess.run(["cmake", "--install", BIN.parent, "--prefix", prefix], check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["desktop-file-validate", prefix / "share/applications/lumivesta.desktop"], check=True)
    assert (prefix / "lib/lumivesta/bin/lumivesta-fetch").is_file()
    doc = prefix / "share/doc/lumivesta"
    assert (doc / "copyright").read_text().startswith("Format: https://www.debian.org/doc/packaging-manuals/")
    changes = gzip.decompress((doc / "changelog.gz").read_bytes()).decode()
    assert changes.startswith(f"lumivesta ({cached('CMAKE_PROJECT_VERSION')}) ")
    for elf in [*(prefix / "lib/lumivesta/bin").iterdir(), *(prefix / "lib/lumivesta/lib").iterdir()]:
        dynamic = subprocess.run(["readelf", "--dynamic", elf], check=True, capture_output=True, text=True).stdout
        assert "BIND_NOW" in dynamic and "[libc.so.6]" in dynamic, elf
    if cached("LUMIVESTA_SANITIZE") == "OFF":
        symbols = subprocess.run(["readelf", "--dyn-syms", "--wide", prefix / "lib/lumivesta/bin/Lumivesta"],
                                 check=True, capture_output=True, text=True).stdout
        assert re.search(r" __\w+_chk@", symbols), "built without checked buffer calls"

    program = computer.spawn(prefix / "bin/lumivesta")
    computer.find_window("^Lumivesta.* [0-9]")
    assert len(list((computer.data / "www").iterdir())) == 40

    # The sound server's library is loaded once somebody visits the remote.
    maps = Path(f"/proc/{program.pid}/maps")
    assert "liblumivesta-pulse" not in maps.read_text()
    with socket.create_connection(("127.0.0.1", 8080), timeout=10):
        eventually(lambda: str(prefix / "lib/lumivesta/lib/liblumivesta-pulse.so") in maps.read_text())
