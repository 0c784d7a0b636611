"""A new user's first evening, from an empty home folder, with nothing but mouse, keyboard and a phone."""

import time

from alarm_support import MAIL_HOST, PICTURES, PORCH
from harness import eventually
from selenium.webdriver.common.by import By
from web_support import REMOTE, tap

# The rows of the source list while its sections are closed.
UNITS, SETTINGS, SCHEDULES, SCENARIOS, ALARM = range(5)
ADD_ZONE, ADD_TO_LIST = (24, 530), (264, 530)
FIRST_CARD = (600, 115)


def test_a_new_user_sets_up_a_home_that_survives_a_restart(computer, house, phone):
    house.serve_mail(25)
    computer.start()
    units = computer.units("CCD2.1", "LED5.1")

    detect_units(computer)
    make_a_setting(computer, units)
    file_it_in_a_zone(computer)
    schedule_it(computer)
    set_preferences(computer)
    make_a_scenario(computer, units)
    dim_from_the_phone(phone, units)
    set_up_the_alarm(computer)
    arm_and_trigger(house, phone, units)

    computer.key("ctrl+q")
    assert computer.program.wait(60) == 0
    computer.start()
    find_everything_again(house, phone, units)
    computer.quit()


def detect_units(computer):
    computer.key("ctrl+l")
    eventually(lambda: len(computer.read("lights").findall("myunits/units/unit")) == 2)
    computer.click_row(UNITS, x=22)


def make_a_setting(computer, units):
    computer.click(*ADD_TO_LIST)
    rename(computer, "Dinner")
    computer.click(292, 253)  # the first channel's box
    computer.drag((447, 255), (750, 255))
    lamp_shows(units, 250)
    computer.click_row(SETTINGS)
    saved(computer, "mysettings/setting[@name='Dinner']//ch1[@state='1'][@value='250']")


def file_it_in_a_zone(computer):
    computer.click(*ADD_ZONE)
    saved(computer, "myzones/zone")
    computer.click_row(SETTINGS, x=22)
    computer.drag(FIRST_CARD, (150, 157))
    saved(computer, "mysettings/setting/zones/zone")
    computer.click_row(SETTINGS + 1)
    rename(computer, "Kitchen")
    saved(computer, "myzones/zone[@name='Kitchen']")
    computer.click_row(SETTINGS, x=22)


def schedule_it(computer):
    hour = (time.localtime().tm_hour + 12) % 24  # never due while the test runs
    computer.click_row(SCHEDULES)
    choose(computer, (600, 155), 1)  # Weekdays
    fill_in(computer, (740, 186), f"{hour}\t30")
    computer.click(780, 217)
    saved(computer, f"myschedules/schedule[@name='Dinner'][@type='8'][@h='{hour}'][@m='30']")


def set_preferences(computer):
    computer.click(20, -10)
    computer.key("Down", "Down", "Return")
    window = computer.find_window("^Preferences")
    fill_in(computer, (200, 187), "open sesame", window)

    computer.click(250, 24, window)  # General settings
    computer.click(38, 405, window)  # Activate light scenarios

    computer.click(375, 24, window)  # IP-Alarm Settings
    computer.click(38, 101, window)  # Enable IP-Alarm
    fill_in(computer, (280, 101), "4711", window)
    fill_in(computer, (230, 180), MAIL_HOST + "\t25", window)
    fill_in(computer, (230, 242), "house@example.org", window)
    computer.click(400, 446, window)  # Add, under those who get the pictures
    computer.find_window("^Email$")
    computer.type("ann@example.org")
    computer.key("Return")
    wait_until_closed(computer, "^Email$")
    computer.find_window("^Preferences")
    computer.key("alt+F4")
    wait_until_closed(computer, "^Preferences")


def make_a_scenario(computer, units):
    computer.click_row(SCENARIOS)
    computer.click(*ADD_TO_LIST)
    fill_in(computer, (600, 124), "Good night")
    computer.click(730, 276)  # Add event
    computer.drag((762, 244), (300, 244))  # the dimmer, all the way down
    computer.click(730, 276)
    saved(computer, "myscenarios/scenario[@name='Good night']/event[@offset='1'][@dim='0']")
    computer.click_row(SCENARIOS)
    computer.click(266, 132)  # play
    lamp_shows(units, 0)


def dim_from_the_phone(phone, units):
    phone.get(REMOTE)
    phone.find_element(By.NAME, "pw").send_keys("open sesame\n")
    follow(phone, "Zones", "Kitchen")
    tap(phone, "img[src='p5.png']")
    lamp_shows(units, 125)


def set_up_the_alarm(computer):
    computer.click_row(ALARM)
    computer.click(310, 331)  # Add IP-camera
    window = computer.find_window("^IP Camera$")
    fill_in(computer, (400, 25), f"Porch\t{PORCH}\tann\tsecret", window)
    fill_in(computer, (400, 218), f"{PORCH}/image", window)
    choose(computer, (215, 217), 0, window)  # http://
    computer.click(670, 314, window)  # Add
    wait_until_closed(computer, "^IP Camera$")

    choose(computer, (400, 489), 1)  # Dinner, for a trigger while Armed
    computer.click_row(SETTINGS)
    saved(computer, f"cams/cam[@name='Porch'][@imgURL='http://{PORCH}/image']", "alarm")


def arm_and_trigger(house, phone, units):
    phone.get(REMOTE + "/alarm")
    phone.find_element(By.NAME, "pw").send_keys("4711\n")
    follow(phone, "Armed")
    phone.find_element(By.XPATH, "//h2[.='• Armed •']")

    assert house.trigger() == 200
    lamp_shows(units, 250)
    mail = eventually(lambda: house.mails, 60)[0]
    assert mail["To"] == "ann@example.org"
    assert [part.get_content() for part in mail.iter_attachments()] == [PICTURES[PORCH]]


def find_everything_again(house, phone, units):
    phone.get(REMOTE + "/alarm")
    phone.find_element(By.XPATH, "//h2[.='• Disarmed •']")
    assert (house.trigger(), house.trigger("10.99.0.99")) == (200, 401)

    phone.get(REMOTE)
    follow(phone, "Light scenarios", "Good night")
    lamp_shows(units, 0)
    house.computer.click(*FIRST_CARD)
    lamp_shows(units, 250)
    saved(house.computer, "myschedules/schedule[@name='Dinner']")


def fill_in(computer, place, text, window=None):
    computer.click(*place, window)
    computer.key("ctrl+a")
    computer.type(text)


def rename(computer, name):
    fill_in(computer, (540, 115), name)
    computer.key("Return")


def choose(computer, popup, row, window=None):
    computer.click(*popup, window)
    computer.key("Home", *["Down"] * row, "Return")


def wait_until_closed(computer, title):
    eventually(lambda: not computer.run("xdotool", "search", "--onlyvisible", "--name", title))
    computer.find_window("^Lumivesta.* [0-9]")


def follow(phone, *links):
    for text in links:
        phone.find_element(By.LINK_TEXT, text).click()


def saved(computer, path, document="lights"):
    eventually(lambda: computer.read(document).findall(path))


def lamp_shows(units, level):
    """Waits for the one lamp of the setting, whichever of the two units answered first."""
    eventually(lambda: any(frames[-1][0] == level for frames in map(units.levels, (0, 1)) if frames))
