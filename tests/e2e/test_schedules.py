from harness import eventually

CHANNELS = "".join(f'<ch{n} state="1" value="200"/>' for n in range(1, 13))
LIGHTS = f"""<LumivestaLight>
<mysettings><setting id="L-1" name="Morning"><units>
  <unit ip="10.99.0.11" port="1001" type="LED5.1">{CHANNELS}</unit>
</units></setting></mysettings>
<myschedules><schedule type="5" setting="L-1" name="Morning" dim="0.5" sun="1" offset="-30"/></myschedules>
</LumivestaLight>"""


def test_a_sunrise_schedule_lights_the_lamp_and_is_logged(computer):
    units = computer.units("LED5.1")
    computer.write("lights", LIGHTS)
    computer.write_prefs(Longitude=-74, Latitude=40.7, DST=1, logsch=1)
    computer.env.update(TZ="UTC", FAKETIME_DONT_FAKE_MONOTONIC="1", FAKETIME_FORCE_MONOTONIC_FIX="0",
                        ASAN_OPTIONS=computer.env.get("ASAN_OPTIONS", "") + ":verify_asan_link_order=0")
    computer.start("faketime", "-f", "@2026-01-01 07:54:52")

    assert eventually(units.levels, 60)== [[100] * 12]
    log = computer.data / "Logs/2601_schedule.log"
    eventually(lambda: "schedule set" in log.read_text())
    _, sun, fired = log.read_text().split("\n")
    assert sun.endswith("Sunrise today is set to 08:25.15, Sunset today is set to 17:43.46")
    assert fired.startswith("2026-01-01 @ 07:55.")
    assert fired.endswith(" --> Sunrise schedule set: Morning, time offset=-30, dim=0.5")
