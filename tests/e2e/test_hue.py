import json
import threading
import time

from harness import eventually
from hue_support import serve, start_with_discovery_service
from media_support import apply_first_setting
from selenium.webdriver.common.by import By
from web_support import REMOTE, tap


def write_evening(computer, address, *attributes):
    """A bridge with the lamps 1 and 4, and the setting "Evening", which lights both."""
    record = f'<unit mac="b" id="b" type="hue" {" ".join(attributes)} ip="{address}" port="80" usr="issued">{{}}</unit>'
    lamp = 'state="1" value="200" hue="1000" sat="100" dimspeed="4"'
    entry, copy = record.format('<ch1 id="1"/><ch2 id="4"/>'), record.format(f'<ch1 {lamp}/><ch2 {lamp}/>')
    computer.write("lights", f'<LumivestaLight><myunits><units>{entry}</units></myunits><mysettings>'
                             f'<setting id="L-0" name="Evening" effect="0"><units>{copy}</units>'
                             '<music mode="0" volume="-1"/></setting></mysettings></LumivestaLight>')


def test_the_first_start_finds_a_bridge_and_its_link_button_pairs_it(computer):
    link_button = threading.Event()
    refusals = []

    def bridge(method, path, _body):
        if (method, path) == ("GET", "/api/issued/lights"):
            return {str(number): {"name": f"Lamp {number}"} for number in (1, 4, 7)}
        if link_button.is_set():
            return [{"success": {"username": "issued"}}]
        refusals.append(path)
        return [{"error": {"type": 101}}]

    serve(("10.99.0.3", 80), bridge)
    start_with_discovery_service(computer, [{"id": "001788fffe100491", "internalipaddress": "10.99.0.3", "port": 443}])
    eventually(lambda: computer.read("lights").findall("myunits/units/unit[@type='hue'][@state='0']"))

    computer.click_row(1)
    eventually(lambda: len(refusals) >= 2)
    link_button.set()
    lamps = eventually(lambda: computer.read("lights").findall("myunits/units/unit[@usr='issued'][@state='1']/*"))
    assert [lamp.get("id") for lamp in lamps] == ["1", "4", "7"]
    computer.quit()


def test_the_lamps_that_are_on_take_the_colour_of_the_screen(computer):
    states = {}

    def bridge(_method, path, body):
        states[path] = json.loads(body)
        return [{"success": {}}]

    serve(("10.99.0.4", 80), bridge)
    record = '<unit mac="b" id="b" type="hue" ip="10.99.0.4" port="80" usr="issued">{}</unit>'.format
    entry, copy = record('<ch1 id="1"/><ch2 id="4"/>'), record('<ch1 state="0"/><ch2 state="1"/>')
    computer.write("lights", f'<LumivestaLight><myunits><units>{entry}</units></myunits><mysettings>'
                             f'<setting id="L-0" name="Film" effect="2" locint="1"><units>{copy}</units></setting>'
                             '</mysettings></LumivestaLight>')
    computer.start()
    apply_first_setting(computer)
    eventually(lambda: states)
    computer.run("xdotool", "windowminimize", computer.window)
    lit = {"on": True, "bri": 250, "sat": 254}
    for colour, state in [("#f00", {**lit, "hue": 0}), ("#000", {"on": False}), ("#008", {**lit, "hue": 43690})]:
        computer.run("xsetroot", "-solid", colour)
        eventually(lambda: states == {"/api/issued/lights/4/state": {**state, "transitiontime": 1}})


def test_lamps_asked_for_from_the_remote_while_the_bridge_is_away_take_their_state_once_it_is_back(computer, phone):
    states = []

    def bridge(_method, path, body):
        states.append((path, json.loads(body), time.monotonic()))
        return [{"success": {}}]

    write_evening(computer, "10.99.0.5")
    computer.write_prefs(web=1, password="open sesame")
    computer.start()
    phone.get(REMOTE)
    phone.find_element(By.NAME, "pw").send_keys("open sesame\n")
    tap(phone, "a[href='/lumivesta']")

    # The bridge goes just before the tap, and comes back 2 s later.
    away = serve(("10.99.0.5", 80), bridge)
    away.shutdown()
    away.server_close()
    tap(phone, "a[href^='/lumivesta?mood=L-0&dim=100'] h2")
    phone.find_element(By.CSS_SELECTOR, ".dimmer img[src='a5a.png']")
    time.sleep(2)
    serve(("10.99.0.5", 80), bridge)
    back = time.monotonic()
    eventually(lambda: len(states) == 2)
    time.sleep(2)
    stored = {"on": True, "bri": 200, "hue": 1000, "sat": 100, "transitiontime": 4}
    assert [(path, state) for path, state, _ in sorted(states, key=lambda each: each[0])] == [
        ("/api/issued/lights/1/state", stored), ("/api/issued/lights/4/state", stored)]
    print(f"both lamps had their state {max(at for *_, at in states) - back:.2f} s after the bridge was back")


def test_lamps_applied_while_the_bridge_fails_take_their_state_once_it_answers_and_the_log_says_so_once(computer):
    failing_until = [float("inf")]
    refused, states = [], {}

    def bridge(_method, path, body):
        left = failing_until[0] - time.monotonic()
        if left > 0:
            refused.append(path)
            # An error of its web server, then its pages while it starts up.
            return (500, b"<html><body>Internal Server Error</body></html>") if left > 2 else (200, b"<html></html>")
        states[path] = (json.loads(body), time.monotonic())
        return [{"success": {f"{path.removeprefix('/api/issued')}/on": True}}]

    write_evening(computer, "10.99.0.6", 'name="Living room"')
    computer.start()
    serve(("10.99.0.6", 80), bridge)

    # Applied, and applied again a second later, while the bridge fails for four seconds.
    failing_until[0] = time.monotonic() + 4
    apply_first_setting(computer)
    time.sleep(1)
    apply_first_setting(computer)
    eventually(lambda: len(states) == 2)
    time.sleep(2)
    stored = {"on": True, "bri": 200, "hue": 1000, "sat": 100, "transitiontime": 4}
    assert {path: state for path, (state, _) in states.items()} == {
        "/api/issued/lights/1/state": stored, "/api/issued/lights/4/state": stored}
    # Two lamps, applied twice, and a try in each pause.
    assert len(refused) <= 2 * 2 + 3
    shown = 'The Hue bridge "Living room" at http://10.99.0.6'
    lines = [line for line in computer.log().splitlines() if "Hue bridge" in line]
    assert lines == [f"{shown} takes no lamp states: it answered with status 500", f"{shown} answers again"]
    print(f"{len(refused)} requests while the bridge failed; both lamps had their state "
          f"{max(at for _, at in states.values()) - failing_until[0]:.2f} s after it was back")
