import gzip
import re
import shutil
import socket
import subprocess
from pathlib import Path

import pytest
from alarm_support import AS_A_USER
from harness import BIN, cached, eventually

SETUP = Path(__file__).resolve().parents[2] / "scripts/setup"
SUDO = {
    # As the real one answers when it would need a password, which it cannot ask for without a terminal.
    "with a password": """[[ $1 == -n ]] && { echo "sudo: a password is required" >&2; exit 1; }
echo "sudo: a terminal is required to read the password; either use the -S option to read from standard input" >&2
exit 1""",
    "without a password": '[[ $1 == -n ]] && shift\nexport SUDO_USER=ann\nexec "$@"',
}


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


@pytest.mark.parametrize("as_user, sudo, installs", [
    (True, None, False), (True, "with a password", False), (True, "without a password", True), (False, None, True)])
def test_setup_installs_what_is_missing_or_says_in_one_line_what_to_install(tmp_path, as_user, sudo, installs):
    # Only what the script needs, so that a sudo of this computer stays out of reach.
    tools = tmp_path / "tools"
    tools.mkdir()
    for name in ("bash", "env", "sed", "grep", "true"):
        (tools / name).symlink_to(shutil.which(name))
    fakes = {"dpkg-query": "echo 'installed cmake'", "apt-get": 'echo "${SUDO_USER+sudo }apt-get $*" >>"$LOG"'}
    if sudo:
        fakes["sudo"] = SUDO[sudo]
    for name, body in fakes.items():
        (tools / name).write_text(f"#!{shutil.which('bash')}\n{body}\n")
        (tools / name).chmod(0o755)
    log = tmp_path / "log"
    log.touch()

    user = [shutil.which(AS_A_USER[0]), *AS_A_USER[1:]] if as_user else []
    done = subprocess.run([*user, SETUP], env=dict(PATH=str(tools), LOG=str(log)), capture_output=True, text=True)
    calls = log.read_text().splitlines()
    missing = "g++ ninja-build "
    if installs:
        assert done.returncode == 0, done.stderr
        through = "sudo " if sudo else ""
        assert [call.partition(missing)[0] for call in calls] == [
            f"{through}apt-get update --quiet", f"{through}apt-get install --quiet --yes --no-install-recommends "]
        assert " vlc " in calls[1] and " cmake " not in calls[1]
    else:
        assert (done.returncode, done.stdout, calls) == (1, "", [])
        line, = done.stderr.splitlines()
        assert line.startswith(f"Missing packages: as root, run apt-get install --no-install-recommends {missing}")
        assert " vlc " in line and " cmake " not in line


def test_setup_installs_no_web_server(tmp_path):
    # Debian starts an installed web server on port 80 of every address, and at every boot.
    tools = tmp_path / "tools"
    tools.mkdir()
    for name in ("bash", "env", "sed", "grep"):
        (tools / name).symlink_to(shutil.which(name))
    for name, body in {"dpkg-query": "true", "apt-get": 'echo "$*" >>"$LOG"'}.items():
        (tools / name).write_text(f"#!{shutil.which('bash')}\n{body}\n")
        (tools / name).chmod(0o755)
    log = tmp_path / "log"
    subprocess.run([SETUP], env=dict(PATH=str(tools), LOG=str(log)), check=True, capture_output=True)
    packages = log.read_text().splitlines()[-1].split("--no-install-recommends ")[1].split()
    assert "vlc" in packages and "xvfb" in packages

    # None of them, nor anything that they depend on, may be one.
    closure = subprocess.run(["apt-cache", "depends", "--recurse", "--no-recommends", "--no-suggests", "--no-conflicts",
                              "--no-breaks", "--no-replaces", "--no-enhances", *packages],
                             check=True, capture_output=True, text=True).stdout.splitlines()
    needed = {line for line in closure if not line.startswith(" ")}
    servers = subprocess.run(["apt-cache", "showpkg", "httpd"], check=True, capture_output=True, text=True).stdout
    servers = {line.split()[0] for line in servers.partition("Reverse Provides:")[2].splitlines()[1:] if line.strip()}
    assert {"nginx", "apache2", "lighttpd"} <= servers
    assert set(packages) <= needed
    assert needed & servers == set()
