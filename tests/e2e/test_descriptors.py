"""The program when a flood of connections holds every descriptor that it may have."""

import select
import socket
import time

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
    assert house.trigger() == 200
    eventually(lambda: len(house.mails) == 3, 60)
    assert [part.get_content() for part in house.mails[2].iter_attachments()] == [PICTURES[PORCH], PICTURES[GARAGE]]
    computer.quit()
