"""What the tests stand on: a program that cannot start fails its test at once, in its own words, and a test leaves
nothing behind, whatever the names in its folders and however it ends."""

import os
import signal
import subprocess
import sys
from pathlib import Path

import pytest
from harness import BIN, eventually

E2E = Path(__file__).resolve().parent
PRIVATE_LAN = E2E.parents[1] / "scripts/private-lan"


def test_a_program_that_cannot_start_fails_its_test_at_once_in_its_own_words(computer):
    # As a wrapper that cannot run it, like an account that may not reach the build.
    with pytest.raises(AssertionError) as failure:
        computer.start("env", "--chdir=/nowhere")
    assert "ended with status 125, having written:\nenv: cannot change directory to '/nowhere'" in str(failure.value)


def test_a_test_that_its_time_out_ends_leaves_no_home_behind():
    started = ("import sys, time\n"
               f"sys.path.insert(0, {str(E2E)!r})\n"
               "from harness import Computer\n"
               "computer = Computer()\n"
               "(computer.home / 'key.pem').write_text('secret')\n"
               "print(computer.home, flush=True)\n"
               "time.sleep(600)\n")
    lan = subprocess.Popen([PRIVATE_LAN, "--accounts", sys.executable, "-B", "-c", started], stdout=subprocess.PIPE,
                           text=True)
    home = Path(lan.stdout.readline().strip())
    assert home.name, lan.wait()
    # As ctest ends it.
    lan.send_signal(signal.SIGKILL)
    lan.wait()
    try:
        eventually(lambda: not (home / "key.pem").exists())
    except AssertionError:
        raise AssertionError(f"{home} stayed, with its key") from None


def test_a_test_removes_its_home_whatever_the_names_in_it(tmp_path):
    # Its files are given names that are no characters.
    test = "MediaPanels.AFileWhoseNameNoDocumentCanKeepIsRefusedInALine"
    done = subprocess.run([BIN / "ui_media_tests", f"--gtest_filter={test}"], env={**os.environ, "TMPDIR": str(tmp_path)},
                          capture_output=True, text=True, timeout=120)
    assert done.returncode == 0, done.stdout
    # Where sudo runs the tests, GStreamer's list of plugins is kept there too.
    assert [entry for entry in tmp_path.iterdir() if entry.is_dir()] == []


def test_what_a_lan_that_acts_as_nobody_else_saves_in_a_closed_folder_stays_there(tmp_path):
    # As the demo's program saves into a home of 0700: a new file at its top, and a file put in place of another.
    home = tmp_path / "home"
    (home / "lumivesta").mkdir(parents=True)
    (home / "lights.xml").write_text("old")
    home.chmod(0o700)
    done = subprocess.run([PRIVATE_LAN, "sh", "-c", "echo exported >../export.xml; echo saved >../lights.xml.new "
                           "&& mv ../lights.xml.new ../lights.xml"], cwd=home / "lumivesta", capture_output=True,
                          text=True)
    saved = {entry.name: entry.read_text() for entry in home.iterdir() if entry.is_file()}
    assert saved == {"export.xml": "exported\n", "lights.xml": "saved\n"}, done.stderr
