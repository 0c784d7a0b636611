import itertools
import json
import threading
import time
from http.server import BaseHTTPRequestHandler, HTTPServer

import pytest
from harness import BIN, eventually
from media_support import apply_first_setting, colour_setting, generate, start_sound_server


def colour_of(levels):
    """The letter of the one colour that a frame lights, if it lights just one."""
    lit = [name for name, level in zip("rgb", levels) if level > 15]
    return lit[0] if len(lit) == 1 and max(levels[:3]) > 150 else None


@pytest.mark.parametrize("sound_server", [True, False])
def test_tones_in_three_formats_light_red_green_and_blue(computer, sound_server):
    if sound_server:
        start_sound_server(computer)
    songs = [generate(computer, name, f"aevalsrc=0.5*sin(2*PI*{hertz}*t):d=1.5:s={rate}:c=stereo")
             for name, hertz, rate in [("low.mp3", 80, 44100), ("middle.m4a", 1000, 48000), ("high.wav", 8000, 22050)]]
    computer.write("lights", colour_setting(100002, songs=songs))
    units = computer.units("LED5.1")
    computer.start()
    apply_first_setting(computer)

    def colours():
        runs = itertools.groupby(filter(None, map(colour_of, units.levels())))
        return "".join(colour for colour, frames in runs if len(list(frames)) > 5)

    eventually(lambda: len(colours()) >= 4, 90)
    assert colours().startswith("rgbr")
    computer.quit()


def start_following_the_screen(computer):
    computer.write("lights", colour_setting(2, locint="1"))
    units = computer.units("LED5.1")
    computer.start()
    apply_first_setting(computer)
    return units


def test_the_lamps_take_the_colour_of_the_screen(computer):
    units = start_following_the_screen(computer)
    eventually(units.levels)
    computer.run("xdotool", "windowminimize", computer.window)
    for colour, levels in [("#f00", [250, 0, 0]), ("#00f", [0, 0, 250]), ("#000", [0, 0, 0]), ("#408", [125, 0, 250])]:
        computer.run("xsetroot", "-solid", colour)
        eventually(lambda: units.levels()[-1][:3] == levels)


def test_hue_lamps_take_the_colour_of_the_screen(computer):
    bridge = ('<unit type="hue" mac="001788fffe100491" id="001788fffe100491" ip="10.99.0.3" usr="issued" state="1">'
              '<ch1 id="4" state="1" value="250"/></unit>')
    computer.write("lights", colour_setting(2, locint="1").replace("<units>", "<units>" + bridge))
    states = []

    class Bridge(BaseHTTPRequestHandler):
        def do_PUT(self):
            states.append((self.path, json.loads(self.rfile.read(int(self.headers["Content-Length"])))))
            self.send_response(204)
            self.end_headers()

    threading.Thread(target=HTTPServer(("10.99.0.3", 80), Bridge).serve_forever, daemon=True).start()
    computer.start()
    apply_first_setting(computer)
    eventually(lambda: states)
    computer.run("xdotool", "windowminimize", computer.window)
    computer.run("xsetroot", "-solid", "#00f")
    blue = {"on": True, "hue": 43690, "sat": 254, "bri": 250, "transitiontime": 1}
    eventually(lambda: states[-1] == ("/api/issued/lights/4/state", blue))


def test_nothing_is_sent_where_the_screen_cannot_be_read(computer):
    computer.env["XDG_SESSION_TYPE"] = "wayland"
    computer.env["QT_QPA_PLATFORM"] = "xcb"
    units = start_following_the_screen(computer)
    time.sleep(1)
    assert units.levels() == []


def test_without_the_plug_ins_a_notice_leads_to_their_download_page(computer):
    browser = computer.home / "xdg-open"
    browser.write_text('#!/bin/sh\necho "$1" > "$HOME/opened.tmp"\nmv "$HOME/opened.tmp" "$HOME/opened"\n')
    browser.chmod(0o755)
    computer.env.update(GST_PLUGIN_SYSTEM_PATH=str(computer.home), PATH=f"{computer.home}:{computer.env['PATH']}")
    computer.program = computer.spawn(BIN / "Lumivesta")
    computer.find_window("^Get GStreamer now!$")
    computer.key("Tab", "space")
    assert computer.program.wait(30) == 0
    eventually((computer.home / "opened").exists)
    assert (computer.home / "opened").read_text() == "https://gstreamer.freedesktop.org/download/\n"
