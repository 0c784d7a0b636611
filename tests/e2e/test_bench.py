import subprocess
import sys
from pathlib import Path

import pytest

BENCH = Path(__file__).resolve().parents[2] / "bench"
sys.path.insert(0, str(BENCH))
import figures  # noqa: E402


def every_figure(of):
    return [[pattern.replace("*", "1"), "1", "", "", "a limit", "yes"] for pattern in figures.LIMITED[of]]


def judged(tmp_path, rows, *arguments):
    path = tmp_path / "figures"
    path.write_text("".join("\t".join(row) + "\n" for row in rows))
    return subprocess.run([sys.executable, "-B", BENCH / "figures.py", path, *arguments], capture_output=True, text=True)


@pytest.mark.parametrize("left_out, other", [
    ("idle memory after a minute at rest, RSS", "web"), ("the page of 100 settings, * bytes", "start_up")])
def test_a_figure_with_a_limit_that_was_not_recorded_fails_the_bench(tmp_path, left_out, other):
    rows = every_figure("start_up") + every_figure("web")
    assert judged(tmp_path, rows, "--ran", "start_up", "web").returncode == 0

    kept = [row for row in rows if row[0] != left_out.replace("*", "1")]
    done = judged(tmp_path, kept, "--ran", "start_up", "web", "--failed")
    assert done.returncode == 1
    assert f"| {left_out} | not recorded |" in done.stdout
    assert f"Past the limit, or not measured: {left_out}." in done.stdout
    # A benchmark that was not asked for expects nothing.
    assert judged(tmp_path, kept, "--ran", other).returncode == 0


def test_a_figure_with_a_limit_must_be_named_where_the_bench_expects_it(tmp_path, monkeypatch):
    monkeypatch.setenv("LUMIVESTA_FIGURES", str(tmp_path / "figures"))
    figures.record("the page of 100 settings, 109718 bytes", "416 µs", "at most 3", True)
    figures.record("a figure without a limit", "1 ms", None, None)
    with pytest.raises(ValueError, match="does not name it"):
        figures.record("a new figure", "1 ms", "at most 2", True)
    assert [line.split("\t")[0] for line in (tmp_path / "figures").read_text().splitlines()] == [
        "the page of 100 settings, 109718 bytes", "a figure without a limit"]
