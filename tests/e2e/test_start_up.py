import os
import subprocess
import time
import urllib.request
from contextlib import suppress
from pathlib import Path

import pytest
from harness import BIN, eventually
from hue_support import serve, start_with_discovery_service


def answers(address):
    with suppress(OSError), urllib.request.urlopen(address, timeout=5) as reply:
        return reply.status == 200


def refusal(computer):
    """Starts a Lumivesta that must refuse to run, and returns its reason."""
    program = computer.spawn(BIN / "Lumivesta", stderr=subprocess.PIPE)
    computer.find_window("^Lumivesta$")
    computer.key("Return")
    assert program.wait(30) == 1
    return program.stderr.read()


def test_without_a_screen_it_says_so_in_one_line_unless_its_platform_needs_none(computer):
    environment = {name: value for name, value in computer.env.items() if name not in ("DISPLAY", "WAYLAND_DISPLAY")}
    advice = ": start it on the desktop, over ssh -X, or with DISPLAY=:0 for the computer's own screen.\n"
    # A library of the xcb plugin's own that will not load, as when it is missing; the program itself does not need it.
    broken = computer.home / "broken"
    broken.mkdir()
    (broken / "libxcb-icccm.so.4").write_bytes(b"")
    # None named; an X server that is not there (a stale DISPLAY over ssh); Wayland without Qt's plugin for it; beside
    # a working display, a plugin that is not there, and one that cannot load.
    for named, arguments, why in [
            ({}, [], "neither DISPLAY nor WAYLAND_DISPLAY names one"),
            ({"DISPLAY": ":77"}, [], "it cannot reach the one that it was given (could not connect to display :77)"),
            ({"WAYLAND_DISPLAY": "wayland-9"}, [], "it cannot reach the one that it was given ("),
            (computer.env, ["-platform", "wayland"],
             'Qt could not load a platform plugin for it (Could not find the Qt platform plugin "wayland" in "")'),
            ({**computer.env, "QT_QPA_PLATFORM": "wayland"}, [], "Qt could not load a platform plugin for it (Could not "
             'find the Qt platform plugin "wayland" in "")'),
            ({**computer.env, "LD_LIBRARY_PATH": str(broken)}, [],
             'Qt could not load a platform plugin for it (Could not load the Qt platform plugin "xcb" in "" even though '
             "it was found; Cannot load library "),
    ]:
        refused = subprocess.run([BIN / "Lumivesta", *arguments], env={**environment, **named}, capture_output=True,
                                 text=True, timeout=60)
        assert refused.returncode == 1, (named, arguments)
        assert refused.stderr.startswith("Lumivesta needs a screen, and " + why), refused.stderr
        assert refused.stderr.endswith(advice) and refused.stderr.count("\n") == 1, refused.stderr
        if "LD_LIBRARY_PATH" in named:
            assert f"{broken}/libxcb-icccm.so.4: file too short))" + advice in refused.stderr

    # A platform that starts without a screen, after its own lines of why.
    refused = subprocess.run([BIN / "Lumivesta"], env={**environment, "QT_QPA_PLATFORM": "linuxfb:fb=/nonexistent"},
                             capture_output=True, text=True, timeout=60)
    assert refused.returncode == 1
    assert refused.stderr.endswith("\nLumivesta needs a screen, and it cannot reach the one that it was given (no "
                                   "screens available)" + advice), refused.stderr

    # Qt's own ways of naming a platform that needs no display.
    computer.write_prefs(web=1, password="")
    for arguments, variables in [([], {"QT_QPA_PLATFORM": "offscreen"}), (["-platform", "offscreen"], {}),
                                 (["--platform", "offscreen"], {})]:
        program = computer.spawn(BIN / "Lumivesta", *arguments, env={**environment, **variables})
        eventually(lambda: answers("http://10.99.0.1:8080/"))
        program.terminate()
        assert program.wait(30) == 0, arguments
        eventually(lambda: not answers("http://10.99.0.1:8080/"))


def test_the_first_start_finds_and_saves_three_units(computer):
    computer.units("CCD2.1", "LSD3.0", "LED5.1")
    computer.start()
    eventually(lambda: len(computer.read("lights").findall("myunits/units/unit")) == 3)
    assert {unit.get("name") for unit in computer.read("lights").iter("unit")} == {
        "Constant Current Driver", "LED strip driver", "LED driver"}

    assert "already running" in refusal(computer)
    computer.find_window("^Lumivesta.* [0-9]")
    computer.key("ctrl+q")
    assert computer.program.wait(30) == 0


def test_the_discovery_over_https_leaves_no_tls_in_the_program(computer):
    serve(("10.99.0.3", 80), lambda _method, _path, _body: [{"error": {"type": 101}}])
    start_with_discovery_service(computer, [{"id": "001788fffe100491", "internalipaddress": "10.99.0.3", "port": 443}])
    eventually(lambda: computer.read("lights").findall("myunits/units/unit[@type='hue']"))
    assert "/plugins/tls/" not in Path(f"/proc/{computer.program.pid}/maps").read_text()


@pytest.mark.parametrize("name, text", [("lights", "<LumivestaLight>"), ("movies", "<Other/>"), ("alarm", "")])
def test_an_unreadable_document_ends_start_up_and_is_left_alone(computer, name, text):
    computer.write(name, text)
    assert f"Lumivesta_{name}.xml" in refusal(computer)
    assert (computer.data / f"Lumivesta_{name}.xml").read_text() == text


def test_a_kill_during_saves_leaves_a_loadable_document(computer):
    computer.write("lights", f"<LumivestaLight><padding>{'x' * 2_000_000}</padding></LumivestaLight>")

    def zones():
        return len(computer.read("lights").findall("myzones/zone"))

    for attempt in range(int(os.environ.get("LUMIVESTA_KILLS", 5))):
        before = zones()
        computer.start()
        computer.move(24, 530)
        clicks = computer.spawn("xdotool", "click", "--repeat", "500", "--delay", "1", "1")
        eventually(lambda: zones() > before)
        time.sleep(attempt * 0.007 % 0.05)
        computer.program.kill()
        computer.program.wait()
        clicks.kill()
        computer.run("xdotool", "mouseup", "1")
        assert len(computer.read("lights").findtext("padding")) == 2_000_000
        assert zones() > before


def test_a_home_reached_through_another_accounts_link_reads_every_document_at_every_start(computer):
    # An administrator moved the home to a bigger disk and left a link of his own in its place, to a folder that
    # his account may not read.
    administrator = 2000
    (computer.home / "disk/owner").mkdir(parents=True)
    home = computer.home / "owner"
    home.symlink_to(computer.home / "disk/owner")
    os.lchown(home, administrator, administrator)
    os.chmod(computer.home, 0o700)
    computer.env["HOME"] = str(home)
    computer.data = home / ".local/share/Lumivesta"
    computer.write_prefs(web=1, password="")
    computer.write("movies", "<LumivestaMovies><movies><movie name='Holiday' dur='60'/></movies>"
                             "<categories/></LumivestaMovies>")
    computer.units("LED5.1")

    def documents():
        return {name: (computer.data / f"Lumivesta_{name}.xml").read_bytes()
                for name in ("prefs", "lights", "movies", "alarm")}

    for start in ("first", "second"):
        computer.start()
        eventually(lambda: answers("http://10.99.0.1:8080/"))
        eventually(lambda: computer.read("lights").findall("myunits/units/unit"))
        time.sleep(1)
        assert computer.run("xdotool", "search", "--onlyvisible", "--name", "^Lumivesta$") == "", start
        computer.quit()
        if start == "first":
            first = documents()
    assert documents() == first
    assert b"Holiday" in first["movies"] and b"LED5.1" in first["lights"]
    assert computer.log() == ""
