"""What the tests stand on: a program that cannot start fails its test at once, in its own words, and a test leaves
nothing behind, whatever the names in its folders and however it ends."""

import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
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


@pytest.mark.parametrize("strays, closed", [(3000, False), (0, True)])
def test_scripts_test_names_what_the_tests_left_of_another_accounts_and_a_folder_it_may_not_search(strays, closed):
    # Its own copy, in a tree of the test's, with the steps before the check made to do nothing.
    with tempfile.TemporaryDirectory() as made:
        tree = Path(made)
        tree.chmod(0o755)
        (tree / "scripts").mkdir()
        shutil.copy(E2E.parents[1] / "scripts/test", tree / "scripts")
        tools = tree / "tools"
        tools.mkdir()
        for name, body in {"scripts/setup": "", "scripts/check": "", "tools/cmake": "", "tools/ctest": "",
                           "scripts/private-lan": '[[ $1 != --way-to-accounts ]] || echo root'}.items():
            (tree / name).write_text(f"#!/bin/bash\n{body}\n")
            (tree / name).chmod(0o755)
        # What the tests left, of another account's, since the run began.
        later = time.time() + 3600
        (tree / "strays").mkdir()
        for number in range(strays):
            stray = tree / f"strays/{number}"
            stray.touch()
            os.utime(stray, (later, later))
            os.chown(stray, 1001, 1001)
        if closed:
            (tree / "closed").mkdir(mode=0)
            os.chown(tree / "closed", 1000, 1000)
        done = subprocess.run([tree / "scripts/test"], env={"PATH": f"{tools}:/usr/bin:/bin"}, user=1000, group=1000,
                              extra_groups=[], capture_output=True, text=True, timeout=60)
    said = done.stderr.splitlines()
    assert done.returncode == 1, done
    if strays:
        assert re.fullmatch(r"The tests left 3000 files of another account's in the tree, the first of them "
                            r"\./strays/\d+", said[-1]), said
    if closed:
        # Find's own words, and then the script's.
        assert said[-1:] == ["Not every folder of the tree could be searched for what the tests left: see what find "
                             "said above."] and "./closed" in " ".join(said[:-1]), said
