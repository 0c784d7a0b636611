"""How the program's windows stack and take the focus under a window manager."""

from harness import eventually

MAIN = "^Lumivesta.* [0-9]"
BOX = "^Lumivesta$"


def stacking(computer):
    """The program's windows that are shown, from the bottom to the top."""
    line = computer.run("xprop", "-root", "_NET_CLIENT_LIST_STACKING")
    shown = set(computer.run("xdotool", "search", "--onlyvisible", "--name", ".").split())
    return [str(int(window, 16)) for window in line.split("#")[-1].split(",") if str(int(window, 16)) in shown]


def test_a_box_of_the_preferences_leaves_them_on_top_and_gives_them_the_focus(computer):
    computer.start()
    computer.click(20, -10)
    computer.key("Down", "Down", "Return")
    prefs = computer.find_window("^Preferences")
    computer.click(375, 24, prefs)  # IP-Alarm Settings
    computer.click(400, 446, prefs)  # Add, under those who get the pictures
    computer.find_window("^Email$")
    computer.type("a@b.")
    computer.key("Return")

    box = computer.find_window(BOX)
    assert stacking(computer)[-2:] == [prefs, box]
    computer.key("Return")
    eventually(lambda: not computer.run("xdotool", "search", "--onlyvisible", "--name", BOX))
    assert eventually(lambda: computer.run("xdotool", "getwindowfocus") == prefs)
    assert stacking(computer)[-1] == prefs
    assert computer.window in stacking(computer)
