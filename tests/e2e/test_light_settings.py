import xml.etree.ElementTree as ET

from harness import eventually, lights_document

METER_LEFT = 262
SCREEN_WIDTH = 1280


def card(row, line=15):
    """A height on a card of the setting list: by default that of the name."""
    return 100 + 64 * row + line


def test_a_setting_is_edited_applied_after_a_restart_and_dimmed(computer):
    units = computer.units("LED5.1")

    def lamp_shows(first, others):
        eventually(lambda: units.levels()[-1:] == [[first] + [others] * 11])

    computer.start()
    eventually(lambda: computer.read("lights").findall("myunits/units/unit"))
    computer.key("ctrl+n")
    lamp_shows(40, 40)
    computer.drag((482, 255), (700, 255))
    lamp_shows(250, 40)
    computer.quit()

    sent = len(units.levels())
    computer.start()
    computer.click(600, card(0))
    eventually(lambda: len(units.levels()) > sent)
    lamp_shows(250, 40)

    computer.move(METER_LEFT + 128, card(0, 45))
    computer.run("xdotool", "mousedown", "1")
    lamp_shows(125, 20)
    computer.move(100, 400)
    lamp_shows(0, 0)
    computer.run("xdotool", "mouseup", "1")


def test_an_edit_is_saved_when_a_logout_takes_the_screen_away(computer):
    units = computer.units("LED5.1")
    computer.write("lights", lights_document(units=1, settings=1))
    computer.start()
    computer.click(795, card(0, 30))
    eventually(units.levels)
    computer.click(290, 253)
    eventually(lambda: units.levels()[-1][0] == 251)

    computer.xvfb.terminate()
    computer.program.wait(30)

    assert computer.read("lights").find("mysettings//ch1").get("state") == "0"


def test_one_drag_reorders_a_card_or_files_it_in_a_zone(computer):
    settings = "".join(f'<setting id="L-{name}" name="{name}"/>' for name in "abc")
    computer.write("lights", f'<LumivestaLight><mysettings>{settings}</mysettings>'
                             '<myzones><zone id="Z-1" name="Hall"/></myzones></LumivestaLight>')

    def names(condition=""):
        return "".join(setting.get("name") for setting in computer.read("lights").findall(f".//setting{condition}"))

    computer.start()
    computer.click_row(1, x=22)
    computer.drag((600, card(0)), (600, card(2, 55)))
    eventually(lambda: names() == "bca")
    computer.click(296, 530)
    eventually(lambda: names() == "bc")

    computer.drag((600, card(1)), (150, 157))
    eventually(lambda: names("[zones]") == "c")
    assert names() == "bc"


def test_a_unit_copy_that_lacks_channels_is_reported_in_a_box_that_paints_at_once(computer):
    units = computer.units("LED5.1", "LED5.1")
    house = ET.fromstring(lights_document(units=2, settings=1))
    for unit in house.iter("unit"):
        if unit.get("ip") == "10.99.0.11":
            for channel in list(unit)[3:]:
                unit.remove(channel)
    computer.write("lights", ET.tostring(house, encoding="unicode"))
    computer.start()

    screen = computer.pixels()
    computer.click(600, card(0))
    box = computer.find_window("^Lumivesta$")
    # Until it paints, a box shows black or what lay beneath it.
    x, y, width, height = computer.area(box)
    beneath = b"".join(screen[(row * SCREEN_WIDTH + x) * 3:(row * SCREEN_WIDTH + x + width) * 3]
                       for row in range(y, y + height))
    eventually(lambda: computer.pixels(box) not in (beneath, bytes(len(beneath))), seconds=1)
    eventually(lambda: units.levels(1) == [[250] * 12])
    assert not units.levels(0)
    computer.key("Return")
    eventually(lambda: not computer.run("xdotool", "search", "--onlyvisible", "--name", "^Lumivesta$"))
