import socket
import subprocess
from pathlib import Path

from harness import BIN, eventually


def test_the_installed_program_finds_its_pictures_and_libraries(computer):
    prefix = computer.home / "a prefix"
    subprocess.run(["cmake", "--install", BIN.parent, "--prefix", prefix], check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["desktop-file-validate", prefix / "share/applications/lumivesta.desktop"], check=True)
    assert (prefix / "lib/lumivesta/bin/lumivesta-fetch").is_file()

    program = computer.spawn(prefix / "bin/lumivesta")
    computer.find_window("^Lumivesta.* [0-9]")
    assert len(list((computer.data / "www").iterdir())) == 40

    # The sound server's library is loaded once somebody visits the remote.
    maps = Path(f"/proc/{program.pid}/maps")
    assert "liblumivesta-pulse" not in maps.read_text()
    with socket.create_connection(("127.0.0.1", 8080), timeout=10):
        eventually(lambda: str(prefix / "lib/lumivesta/lib/liblumivesta-pulse.so") in maps.read_text())
