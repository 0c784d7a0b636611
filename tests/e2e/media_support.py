"""A light setting that shows red, green and blue on its first three channels, and sounds to go with it."""

import xml.etree.ElementTree as ET

from harness import eventually, lights_document


def colour_setting(effect, units=1, songs=(), **attributes):
    """The lights document, with one setting. Its songs play by themselves."""
    root = ET.fromstring(lights_document(units, settings=1))
    root.find(".//setting").attrib.update(attributes, effect=str(effect))
    music = root.find(".//music")
    music.set("mode", "2")
    for song in songs:
        ET.SubElement(music, "song", location=str(song), name=song.name, artist="Tester")
    return ET.tostring(root, encoding="unicode")


def apply_first_setting(computer):
    computer.click(300, 115)


def generate(computer, name, *sources):
    """Has ffmpeg write a file from its own sources, in the format that the name's ending asks for."""
    inputs = [word for source in sources for word in ("-f", "lavfi", "-i", source)]
    computer.run("ffmpeg", "-v", "error", "-nostdin", *inputs, str(computer.home / name))
    return computer.home / name


def start_sound_server(computer):
    server = computer.spawn("pulseaudio", "-n", "--exit-idle-time=-1", "--log-level=error",
                            "-L", "module-null-sink norewinds=1", "-L", "module-native-protocol-unix")
    eventually(lambda: computer.run("sh", "-c", "pactl get-default-sink 2>/dev/null") == "null", processes=[server])
