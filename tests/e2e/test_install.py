import subprocess

from harness import BIN


def test_the_installed_program_finds_its_pictures(computer):
    prefix = computer.home / "a prefix"
    subprocess.run(["cmake", "--install", BIN.parent, "--prefix", prefix], check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["desktop-file-validate", prefix / "share/applications/lumivesta.desktop"], check=True)
    assert (prefix / "lib/lumivesta/bin/lumivesta-fetch").is_file()

    computer.spawn(prefix / "bin/lumivesta")
    computer.find_window("^Lumivesta.* [0-9]")
    assert len(list((computer.data / "www").iterdir())) == 40
