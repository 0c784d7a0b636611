"""The alarm against real peers: mail servers, VLC and speech-dispatcher."""

import os
import signal
import socket
import stat
import time
from contextlib import suppress
from pathlib import Path

import pytest
from aiosmtpd.smtp import AuthResult
from alarm_support import CAMERAS, GARAGE, MAIL_HOST, PICTURES, PLAYABLE, PORCH
from harness import eventually
from selenium.webdriver.common.by import By
from web_support import REMOTE


@pytest.mark.parametrize("folder_mode", [None, 0o2770])
def test_a_trigger_lights_mails_records_and_speaks(house, folder_mode):
    """The recordings folder is made, or is one that the household shares."""
    if folder_mode:
        house.recordings.mkdir()
        house.recordings.chmod(folder_mode)
    house.serve_mail(25)
    speech = house.serve_speech()
    # A umask that would open every file to everyone.
    house.start(CAMERAS, dict(port="25"), umask=0, vlcloc="/usr/bin/vlc")
    assert house.trigger() == 200

    assert eventually(house.lamps.levels)[0][0] == 250
    assert house.attachments() == [PICTURES[PORCH], PICTURES[GARAGE]]
    assert [(mail["To"], mail["Subject"]) for mail in house.mails] == [
        ("reader1@example.org", "Lumivesta Alarm Notification!"),
        ("reader2@example.org", "Lumivesta Alarm Camera Images!")]
    assert house.mails[0].get_body().get_content().endswith(f" by Förstu ({PORCH})")
    for sentence in ("Remote video recording started", "Alarm notifications have been sent",
                     "Camera images have been sent"):
        eventually(lambda: sentence in speech(), 60)
    house.computer.quit()
    eventually(lambda: house.has_playable_video(1), 60)
    # What the cameras saw of the home is the user's alone, in a folder that keeps the modes it had.
    assert stat.S_IMODE(house.recordings.stat().st_mode) == (folder_mode or 0o700)
    assert {(file.suffix, stat.S_IMODE(file.stat().st_mode)) for file in house.recordings.iterdir()} == {
        (".jpg", 0o600), (".mp4", 0o600)}


@pytest.mark.parametrize("port, password, trusted, refusal", [
    (587, "right", True, None), (465, "right", True, None), (587, "Wr0ng-pw", True, "Login denied"),
    (587, "right", False, "SSL certificate problem")])
def test_secure_mail_needs_a_trusted_server_and_the_right_login(house, port, password, trusted, refusal):
    logins = []

    def check(_server, _session, _envelope, _mechanism, login):
        logins.append(login)
        return AuthResult(success=login == (b"house", b"right"), handled=False)

    tls = house.tls(MAIL_HOST, trusted)
    # The server knows only STARTTLS as TLS, and would offer no login on a port that is secure from the start.
    house.serve_mail(port, authenticator=check,
                     **dict(ssl_context=tls, auth_require_tls=False) if port == 465 else
                     dict(tls_context=tls, require_starttls=True, auth_required=True))
    house.start(CAMERAS, dict(port=str(port), ssl="1", auth="1", un="house", pw=password))
    house.trigger()

    # The snapshots are taken at once, whatever the mail server makes of the notice.
    eventually(lambda: list(house.recordings.glob("*.jpg")))
    failures = lambda: [line for line in house.computer.log().splitlines() if line.startswith("A mail was not sent")]
    if not refusal:
        assert house.attachments() == [PICTURES[PORCH], PICTURES[GARAGE]]
        assert not failures()
    else:
        # The reason is kept for whoever has to find out why, and the password is not.
        reason = f"A mail was not sent through smtp://{MAIL_HOST}:{port}: {refusal}"
        assert all(line.startswith(reason) for line in eventually(failures))
        assert not house.mails
        assert password not in house.computer.log()
    assert bool(logins) == trusted


def test_bad_cameras_and_a_dead_mail_server_leave_the_rest_working(house):
    hacked = house.computer.home / "hacked"
    house.start([dict(ip=PORCH, imgURL=f"http://{PORCH}/image", pw="wrong", vidURL=f"http://{PORCH}:9/;touch {hacked}"),
                 dict(imgURL=f"http://{PORCH}/endless", vidURL=f"--logfile={hacked}"),
                 dict(imgURL="file:///etc/passwd"), CAMERAS[0]], dict(port="25"), vlcloc="/usr/bin/vlc")
    assert house.trigger() == 200

    eventually(house.lamps.levels)
    eventually(lambda: house.trigger("10.99.0.99") == 401 and list(house.recordings.glob("*-4.jpg")), 60)
    eventually(lambda: house.has_playable_video(4), 60)
    assert len(list(house.recordings.glob("*.jpg"))) == 1
    assert not hacked.exists()
    # Each camera that gave no picture says why, by the number of its files when it has no name.
    lines = house.computer.log().splitlines()
    for start in (f"number 1 ({PORCH}) at http://{PORCH}: it answered with status 401", f"number 2 at http://{PORCH}: ",
                  "number 3: it is no http or https address"):
        assert any(line.startswith("No snapshot came from the camera " + start) for line in lines), start
    assert not [line for line in lines if "secret" in line]


def test_a_recorder_holds_nothing_of_the_program_while_a_mail_hangs(house):
    held = house.serve_silent_mail(25)
    # A VLC that notes its process id and sleeps, so that what it holds can be seen.
    vlc = house.computer.home / "vlc"
    vlc.write_text('#!/bin/sh\necho $$ >> "$0.pids"\nexec sleep 60\n')
    vlc.chmod(0o755)
    pids = vlc.with_name("vlc.pids")

    def recorders():
        return [int(pid) for pid in pids.read_text().split()] if pids.exists() else []

    def end_recorders():
        for pid in recorders():
            with suppress(ProcessLookupError):
                os.kill(pid, signal.SIGKILL)

    house.cleanup.callback(end_recorders)
    house.start(CAMERAS, dict(port="25"), vlcloc="".join("\\" + c for c in str(vlc)))
    assert house.trigger() == 200
    eventually(lambda: held and recorders())
    # The first recording holds the next off for its length and ten seconds; the mail still waits for the server.
    eventually(lambda: house.trigger() == 200 and len(recorders()) == 2, 60)
    with pytest.raises(BlockingIOError):  # rather than the end of a connection that has been given up
        held[0].recv(1, socket.MSG_PEEK | socket.MSG_DONTWAIT)
    for pid in recorders():
        eventually(lambda pid=pid: Path(f"/proc/{pid}/comm").read_text() == "sleep\n")
        # As it starts, sleep opens and closes its locale's file itself; what it was given, it keeps: its streams and
        # the file that it is to record into.
        eventually(lambda pid=pid: sorted(os.listdir(f"/proc/{pid}/fd"), key=int) == ["0", "1", "2", "3"], 5)
        assert {os.readlink(f"/proc/{pid}/fd/{number}") for number in "012"} == {"/dev/null"}
        assert Path(os.readlink(f"/proc/{pid}/fd/3")).parent == house.recordings


def stamps(seconds):
    """The names that the program gives an alarm's files, less the camera, for the coming seconds."""
    start = time.time()
    return [time.strftime("%Y%m%d%H%M%S", time.localtime(start + second)) for second in range(-2, seconds)]


def test_links_put_under_the_next_names_divert_neither_a_picture_nor_the_real_vlc(house):
    """Another member of the household, who shares the folder, puts links where the next files will be."""
    house.recordings.mkdir()
    house.recordings.chmod(0o2770)
    diary, film, nowhere, device = (house.computer.home / name
                                    for name in ("diary.txt", "film.mp4", "planted.mp4", "null device"))
    for mine in (diary, film):
        mine.write_text("mine")
        mine.chmod(0o644)
    # Of the test's own: a program that follows a link to the computer's /dev/null replaces it.
    os.mknod(device, stat.S_IFCHR | 0o666, os.makedev(1, 3))
    house.serve_mail(25)
    house.start(CAMERAS, dict(port="25"), vlcloc="/usr/bin/vlc")
    planted = {}
    for stamp in stamps(30):
        planted |= {f"{stamp}-1.jpg": diary, f"{stamp}-2.jpg": device, f"{stamp}-1.mp4": film,
                    f"{stamp}-1-2.mp4": nowhere}
    for name, target in planted.items():
        (house.recordings / name).symlink_to(target)
    assert house.trigger() == 200

    assert house.attachments() == [PICTURES[PORCH], PICTURES[GARAGE]]
    kept = lambda: {file.name for file in house.recordings.iterdir() if not file.is_symlink()}
    eventually(lambda: len(kept()) == 3)
    [video] = [name for name in kept() if name.endswith(".mp4")]
    stamp = video.split("-")[0]
    assert kept() == {f"{stamp}-1-2.jpg", f"{stamp}-2-2.jpg", f"{stamp}-1-3.mp4"}
    eventually(lambda: house.computer.run(*PLAYABLE, house.recordings / video).isdigit(), 60)
    assert (house.recordings / f"{stamp}-1-2.jpg").read_bytes() == PICTURES[PORCH]
    assert (house.recordings / f"{stamp}-2-2.jpg").read_bytes() == PICTURES[GARAGE]
    assert {stat.S_IMODE((house.recordings / name).stat().st_mode) for name in kept()} == {0o600}
    # Nothing outside the folder has changed, and what was put there is as it was.
    assert [(mine.read_text(), stat.S_IMODE(mine.stat().st_mode)) for mine in (diary, film)] == [("mine", 0o644)] * 2
    assert not nowhere.exists() and device.is_char_device()
    assert {name: Path(os.readlink(house.recordings / name)) for name in planted} == {
        name: Path(target) for name, target in planted.items()}


@pytest.mark.parametrize("case", ["a file", "another's", "under a closed parent"])
def test_a_recordings_folder_that_cannot_keep_the_files_says_why_once_for_the_alarm(house, case):
    other = 2000  # an account of the computer's that is not the program's
    if case == "a file":
        house.recordings.write_text("mine")
        why = "No video or picture of the alarm can be kept in the recordings folder {}: it is a file"
    elif case == "another's":
        house.recordings.mkdir(mode=0o755)
        os.chown(house.recordings, other, other)
        # Inside the user namespace that the program runs in, an account that it does not map is "nobody".
        why = ("A video or picture of the alarm could not be kept in the recordings folder {}: it belongs to the "
               "account nobody, and this one may not write in it")
    else:
        closed = house.computer.home / "closed"
        closed.mkdir(mode=0o755)
        os.chown(closed, other, other)
        house.recordings = closed / "films"
        why = (f"No video or picture of the alarm can be kept in the recordings folder {{}}: it is not there, and "
               f"cannot be made, since this account may not write in {closed}")
    house.serve_mail(25)
    house.start(CAMERAS, dict(port="25"), vlcloc="/usr/bin/vlc")
    assert house.trigger() == 200

    # The mails go as ever.
    assert house.attachments() == [PICTURES[PORCH], PICTURES[GARAGE]]
    told = lambda: [line for line in house.computer.log().splitlines() if "recordings folder" in line]
    assert eventually(told) == [why.format(house.recordings)]
    if case == "a file":
        assert house.recordings.read_text() == "mine"
    else:
        assert not list(house.recordings.glob("*"))


def test_the_heartbeat_reports_an_unplugged_camera(house):
    house.serve_mail(25)
    house.start([*CAMERAS, dict(name="Shed", ip="10.99.0.200")], dict(port="25"), monitorcams=1,
                sabotageemail="guard@example.org")
    notice = eventually(lambda: house.mails, 60)[0]
    assert notice["Subject"] == "Lumivesta Sabotage Notification!"
    assert notice.get_body().get_content() == "IP-cameras are offline: Shed (10.99.0.200)"


def test_the_phone_shows_each_camera_s_picture_whatever_its_type(house, phone):
    house.start(CAMERAS, dict(port="25"))
    phone.get(REMOTE + "/alarm?showcams=1&pw=closed")
    images = phone.find_elements(By.TAG_NAME, "img")
    assert [image.get_attribute("src").split("?")[0] for image in images] == [
        f"{REMOTE}/cam0.jpg", f"{REMOTE}/cam1.jpg"]
    for image in images:
        assert eventually(lambda: phone.execute_script("return arguments[0].naturalWidth", image)) == 320
