"""How long a scenario of 1000 steps of 10 ms takes, measured where its frames arrive."""

import socket
import time

from figures import record
from harness import Computer

STEPS = 1000
PERIOD = 0.010
EVENTS = "".join(f'<event offset="{step}" t_id="L-1" dim="250"/>' for step in range(STEPS))
CHANNELS = "".join(f'<ch{n} state="1" value="200"/>' for n in range(1, 13))
LIGHTS = f"""<LumivestaLight>
<mysettings><setting id="L-1" name="On"><units>
  <unit ip="10.99.0.11" port="1001" type="LED5.1">{CHANNELS}</unit>
</units></setting></mysettings>
<myscenarios><scenario id="S-1" name="Fast" period="10" loops="0" dur="{STEPS - 1}">{EVENTS}</scenario></myscenarios>
</LumivestaLight>"""

with Computer() as computer, socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as unit:
    unit.bind(("10.99.0.11", 1001))
    unit.settimeout(20)
    computer.write("lights", LIGHTS)
    computer.write_prefs(usescenarios=1)
    computer.start()
    computer.click_row(3)
    computer.move(265, 132)
    computer.spawn("xdotool", "sleep", "0.5", "click", "1")
    arrivals = []
    for _ in range(STEPS):
        unit.recv(64)
        arrivals.append(time.monotonic())

taken, nominal = arrivals[-1] - arrivals[0], (STEPS - 1) * PERIOD
print(f"{STEPS} steps: {taken:.3f} s, {taken / nominal - 1:+.2%} from the nominal {nominal:.2f} s (at most 1%)")
record(f"a scenario of {STEPS} steps of 10 ms", f"{taken:.3f} s", "at most 1% off", abs(taken / nominal - 1) <= 0.01,
       f"nominal: {nominal:.2f} s", f"{taken / nominal - 1:+.2%}")
