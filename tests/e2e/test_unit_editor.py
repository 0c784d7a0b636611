from harness import eventually


def test_a_dragged_level_shows_live_and_is_stored_at_termination(computer):
    units = computer.units("CCD2.1")
    computer.start()
    eventually(lambda: computer.read("lights").find("myunits/units/unit") is not None)
    eventually(lambda: computer.click_row(1) or ["10.99.0.11", "status"] in units.lines)

    computer.click(350, 148)
    computer.move(498, 263)
    computer.run("xdotool", "mousedown", "1")
    computer.move(560, 263)
    eventually(units.levels)
    computer.move(800, 263)
    eventually(lambda: units.levels()[-1] == [250] + [50] * 11)
    computer.run("xdotool", "mouseup", "1")

    computer.quit()
    eventually(lambda: units.lines[-1][1:4] == ["defaults", "250", "50"])
    assert computer.read("lights").find("myunits/units/unit/ch1").get("value") == "250"
