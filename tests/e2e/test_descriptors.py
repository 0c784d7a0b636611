"""The program when a flood of connections holds every descriptor that it may have."""

import os
import select
import socket
import threading
import time
from contextlib import suppress

import pytest
from alarm_support import CAMERAS, GARAGE, PICTURES, PORCH
from harness import eventually, lights_document
from hue_support import start_with_discovery_service


def half_heads(count):
    """Connections from twenty addresses, each of them holding half the head of a request; those that the program's
    queue has no room for are left out."""
    callers = []
    for number in range(count):
        caller = socket.socket()
        caller.bind((f"10.99.0.{30 + number % 20}", 0))
        caller.setblocking(False)
        caller.connect_ex(("10.99.0.1", 8080))
        callers.append(caller)
    time.sleep(3)
    _, connected, _ = select.select([], callers, [], 0)
    held = []
    for caller in callers:
        if caller in connected and caller.getsockopt(socket.SOL_SOCKET, socket.SO_ERROR) == 0:
            caller.send(b"GET / HTTP/1.1\r\nHost: 10.99.0.1\r\n")
            held.append(caller)
        else:
            caller.close()
    return held


def mailed(house, count, seconds):
    """Whether the mail server has taken `count` mails within the seconds."""
    deadline = time.monotonic() + seconds
    while len(house.mails) < count and time.monotonic() < deadline:
        time.sleep(0.1)
    return len(house.mails) >= count


@pytest.mark.parametrize("limit", [128, 64])
def test_half_heads_that_would_hold_every_descriptor_leave_the_program_alive_and_then_answering(house, limit):
    computer = house.computer
    house.serve_mail(25)
    house.lamps = computer.units("LED5.1")
    house.write_alarm(CAMERAS, dict(port="25"), recdur="0", setting="L-0")
    computer.write("lights", lights_document(units=1, settings=1))
    computer.write_prefs(ipalarm=1, web=1, password="closed")
    service = start_with_discovery_service(computer, [], descriptors=limit)
    house.cleanup.callback(service.server_close)
    house.cleanup.callback(service.shutdown)
    eventually(lambda: service.asked)

    held = half_heads(200)
    assert len(held) > limit
    # The search for a Hue bridge asks its discovery service over https, through a helper program.
    computer.key("ctrl+l")
    eventually(lambda: len(service.asked) == 2)
    time.sleep(8)
    assert computer.program.poll() is None
    # Nor do they keep a camera waiting behind them in the system's queue.
    assert house.trigger() == 200
    assert eventually(house.lamps.levels)[0][0] == 250
    # The garage's picture comes over https too.
    assert house.attachments() == [PICTURES[PORCH], PICTURES[GARAGE]]

    for caller in held:
        caller.close()
    # A call while the program still ends the session of the last mail belongs to that alarm and sends nothing more;
    # one that follows it sends the pictures again.
    eventually(lambda: house.trigger() == 200 and mailed(house, 3, 10), 90)
    assert [part.get_content() for part in house.mails[2].iter_attachments()] == [PICTURES[PORCH], PICTURES[GARAGE]]
    computer.quit()


def open_files(process):
    with suppress(FileNotFoundError):
        return len(os.listdir(f"/proc/{process.pid}/fd"))
    return 0


def test_a_crowd_from_the_addresses_of_listed_cameras_leaves_the_program_its_reserve(house):
    computer = house.computer
    house.serve_mail(25)
    house.lamps = computer.units("LED5.1")
    # Eight listed cameras, switched off: anyone may take their addresses.
    taken = [f"10.99.0.{40 + n}" for n in range(8)]
    cameras = CAMERAS + [dict(name=f"Hall {n}", ip=address) for n, address in enumerate(taken)]
    house.write_alarm(cameras, dict(port="25"), recdur="0", setting="L-0")
    computer.write("lights", lights_document(units=1, settings=1))
    computer.write_prefs(ipalarm=1, web=1, password="closed")
    computer.start("sh", "-c", 'ulimit -n 128 && exec "$0"')
    eventually(lambda: house.trigger() == 200)
    peak = 0
    crowding = True

    def crowd():
        # Half heads, and keep-alive connections that ask a part of a file and then nothing, or read nothing of it,
        # opened again as they are closed.
        ask = b"GET /logo.png HTTP/1.1\r\nHost: x\r\nConnection: keep-alive\r\nRange: bytes=0-\r\n\r\n"
        held, asked = {}, set()
        while crowding:
            for number in range(400):
                if number not in held:
                    caller = socket.socket()
                    caller.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 2048)
                    caller.bind((taken[number % 8], 0))
                    caller.setblocking(False)
                    caller.connect_ex(("10.99.0.1", 8080))
                    held[number] = caller
            time.sleep(0.2)
            _, connected, _ = select.select([], list(held.values()), [], 0)
            for number, caller in list(held.items()):
                try:
                    if caller in connected and caller not in asked:
                        caller.send(ask if number % 2 else b"GET / HTTP/1.1\r\nHost: 10.99.0.1\r\n")
                        asked.add(caller)
                    if caller.recv(1, socket.MSG_PEEK):
                        continue
                except BlockingIOError:
                    continue
                except OSError:
                    pass
                caller.close()
                asked.discard(caller)
                del held[number]
        for caller in held.values():
            caller.close()

    crowder = threading.Thread(target=crowd)
    crowder.start()
    try:
        start = time.monotonic()
        calls, answered = 0, []
        while time.monotonic() - start < 30:
            peak = max(peak, open_files(computer.program))
            if int(time.monotonic() - start) % 5 == 4 and calls < (time.monotonic() - start) // 5:
                # A camera whose address the crowd shares calls.
                with suppress(OSError):
                    answered.append(house.trigger(taken[calls % 8]))
                calls += 1
            time.sleep(0.05)
        assert answered == [200] * calls
        assert house.trigger() == 200
        assert eventually(house.lamps.levels)[0][0] == 250
    finally:
        crowding = False
        crowder.join()
    print("the program's open files at their peak:", peak)
    assert computer.program.poll() is None
    # At least a quarter of the descriptors free throughout.
    assert peak <= 96
    computer.quit()
