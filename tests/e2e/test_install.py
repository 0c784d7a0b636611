import gzip
import os
import re
import shutil
import socket
import subprocess
from pathlib import Path

import pytest
from alarm_support import AS_A_USER
from harness import BIN, cached, eventually

SOURCE = Path(__file__).resolve().parents[2]
SETUP = SOURCE / "scripts/setup"
SUDO = {
    # As the real one answers when it would need a password, which it cannot ask for without a terminal.
    "with a password": """[[ $1 == -n ]] && { echo "sudo: a password is required" >&2; exit 1; }
echo "sudo: a terminal is required to read the password; either use the -S option to read from standard input" >&2
exit 1""",
    "without a password": '[[ $1 == -n ]] && shift\nexport SUDO_USER=ann\nexec "$@"',
}


def test_the_installed_program_finds_its_pictures_and_libraries(program_alone, computer):
    prefix = computer.home / "a prefix"
    subprocess.run(["cmake", "--install", program_alone, "--prefix", prefix], check=True, stdout=subprocess.DEVNULL)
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

    computer.program = computer.spawn(prefix / "bin/lumivesta")
    computer.find_window("^Lumivesta.* [0-9]")
    assert len(list((computer.data / "www").iterdir())) == 40

    # The sound server's library is loaded once somebody visits the remote.
    maps = Path(f"/proc/{computer.program.pid}/maps")
    assert "liblumivesta-pulse" not in maps.read_text()
    with socket.create_connection(("127.0.0.1", 8080), timeout=10):
        eventually(lambda: str(prefix / "lib/lumivesta/lib/liblumivesta-pulse.so") in maps.read_text())


@pytest.fixture(scope="module")
def program_alone():
    """A build folder with the settings of the one under test, in which only the program was built, as scripts/run
    builds it. It lies beside that one, so that the compiler's cache serves it, in a folder of the LAN's own in place
    of theirs, so that it ends with the test's LAN, and what an install writes into it (its list of files) with it."""
    subprocess.run([SOURCE / "scripts/own-folder", BIN.parent.parent], check=True)
    folder = BIN.parent.parent / f"{BIN.parent.name}-program-alone"
    folder.mkdir()
    kind = cached("CMAKE_BUILD_TYPE")
    settings = [f"-D{name}={cached(name)}" for name in (
        "CMAKE_BUILD_TYPE", f"CMAKE_CXX_FLAGS_{kind.upper()}", "CMAKE_CXX_COMPILER_LAUNCHER", "LUMIVESTA_SANITIZE")]
    # From the source as that build names it: reached through a link, the generated files' ways back to the source,
    # made from the build's name, would lead elsewhere.
    for step in (["cmake", "-S", cached("CMAKE_HOME_DIRECTORY"), "-B", folder, "-G", "Ninja", *settings],
                 ["cmake", "--build", folder, "--target", "Lumivesta", "--parallel", "4"]):
        done = subprocess.run(step, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        # Ninja tells what failed on its standard output.
        assert done.returncode == 0, done.stdout[-4000:]
    return folder


def package_of(folder):
    packages = list(folder.glob("lumivesta_*.deb"))
    return packages[0] if len(packages) == 1 else None


def test_a_build_of_the_program_alone_installs_and_makes_a_package_that_names_what_it_links(program_alone, tmp_path):
    # Into a folder of the test's, as a packager's DESTDIR; as root, as the README has it.
    root = tmp_path / "root"
    subprocess.run(["cmake", "--install", program_alone], env={**os.environ, "DESTDIR": str(root)}, check=True,
                   stdout=subprocess.DEVNULL)
    installed = root / "usr/local"
    assert os.readlink(installed / "bin/lumivesta") == "../lib/lumivesta/bin/Lumivesta"
    assert {file.name for file in (installed / "lib/lumivesta/lib").iterdir()} == {
        f"liblumivesta-{name}.so" for name in ("curl", "gstreamer", "pulse")}
    assert len(list((installed / "lib/lumivesta/Resources").glob("*.png"))) == len(
        list((SOURCE / "resources/pictures").glob("*.svg"))) * 2
    assert (installed / "share/doc/lumivesta/changelog.gz").is_file()

    # Then the package, by the account that owns the build folder; the install left its list of files there as root's.
    assert (program_alone / "install_manifest.txt").stat().st_uid == 0
    owner = 1000
    os.chown(program_alone, owner, owner)
    subprocess.run(["setpriv", f"--reuid={owner}", f"--regid={owner}", "--clear-groups", "cpack"], cwd=program_alone,
                   check=True, stdout=subprocess.DEVNULL)
    fields = subprocess.run(["dpkg-deb", "--field", package_of(program_alone), "Depends"], check=True,
                            capture_output=True, text=True).stdout
    depends = {name.split()[0] for name in fields.replace("|", ",").split(",")}
    # The libraries that the programs link, beside what they load or start.
    assert {"libpugixml1v5", "libqt6widgets6", "libqt6network6", "libc6", "qt6-qpa-plugins",
            "gstreamer1.0-plugins-good"} <= depends


def tree(folder):
    return {f"{entry.relative_to(folder)}{'/' * (entry.is_dir() and not entry.is_symlink())}"
            for entry in folder.rglob("*")}


def test_the_readmes_undo_removes_what_the_installs_wrote_and_made_whatever_ran_in_the_build_folder_since(
        program_alone, tmp_path):
    # A /usr/local of the test's own, as Debian 12 makes it, and a checkout whose build/release is the one installed.
    local = Path("/usr/local")
    subprocess.run(["mount", "-t", "tmpfs", "tmpfs", local], check=True)
    try:
        for name in ("bin", "etc", "games", "include", "lib", "sbin", "share/man", "src"):
            (local / name).mkdir(parents=True)
        (local / "man").symlink_to("share/man")
        before = tree(local)
        checkout = tmp_path / "checkout"
        (checkout / "build").mkdir(parents=True)
        (checkout / "build/release").symlink_to(program_alone)
        install = ["cmake", "--install", "build/release"]
        subprocess.run(install, cwd=checkout, check=True, stdout=subprocess.DEVNULL)
        # As the desktop's tools do once a package is installed.
        subprocess.run(["update-desktop-database", local / "share/applications"], check=True)
        subprocess.run(install, cwd=checkout, check=True, stdout=subprocess.DEVNULL)
        subprocess.run(["cpack"], cwd=program_alone, check=True, stdout=subprocess.DEVNULL)
        installed = tree(local)
        assert {"bin/lumivesta", "share/applications/mimeinfo.cache", "share/doc/"} <= installed - before

        text = (SOURCE / "README.md").read_text().partition("**To install it**")[2].partition("\n## ")[0]
        undo = [line.strip().removeprefix("sudo ") for line in text.splitlines() if line.startswith("    sudo ")]
        assert undo
        for line in undo:
            subprocess.run(["bash", "-c", line], cwd=checkout, check=True)
        changed = sorted(tree(local) ^ before)
        assert changed == [], f"left or removed below {local}: {changed}"
    finally:
        subprocess.run(["umount", "--lazy", local], check=True)
    # The package holds what the installs wrote, without their list or the desktop's index.
    subprocess.run(["dpkg-deb", "--extract", package_of(program_alone), tmp_path / "package"], check=True)
    packaged = {entry for entry in tree(tmp_path / "package/usr") if not entry.endswith("/")}
    written = {entry for entry in installed - before if not entry.endswith("/")}
    assert sorted(written - packaged) == ["lib/lumivesta/installed.txt", "share/applications/mimeinfo.cache"]
    assert sorted(packaged - written) == []


def test_a_package_or_an_install_that_would_lack_a_part_is_refused_before_it_is_written(program_alone, tmp_path):
    for package in program_alone.glob("lumivesta_*.deb"):
        package.unlink()
    # Without dpkg-shlibdeps, of dpkg-dev, which names the libraries that the programs link.
    hidden = tmp_path / "nothing"
    hidden.touch()
    refused = subprocess.run(["unshare", "--mount", "sh", "-c", 'mount --bind "$0" /usr/bin/dpkg-shlibdeps && cpack',
                              hidden], cwd=program_alone, capture_output=True, text=True)
    assert refused.returncode != 0
    assert ("The package would not name the libraries that Lumivesta needs: install dpkg-shlibdeps and file first "
            "(sudo apt-get install dpkg-dev file).") in refused.stderr
    assert package_of(program_alone) is None

    # A part that the build has not made, or that is gone.
    missing = program_alone / "lib/liblumivesta-pulse.so"
    missing.unlink()
    root = tmp_path / "root"
    refused = subprocess.run(["cmake", "--install", program_alone], env={**os.environ, "DESTDIR": str(root)},
                             capture_output=True, text=True)
    assert refused.returncode != 0
    assert f"Nothing was installed: {missing} is missing. Build it first: cmake --build {program_alone}" in " ".join(
        refused.stderr.split())
    assert not root.exists()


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
