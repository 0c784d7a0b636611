"""Hands each figure of a benchmark to scripts/bench, and judges them all at the end.

Run as a program, it prints the closing table of the figures recorded and exits non-zero when one is past its limit,
when a figure with a limit was not recorded, or when a benchmark could not run to its end.
"""

import fnmatch
import os
import sys

# Every figure that has a limit, by the benchmark of this folder that measures it. A figure that stopped being
# recorded would otherwise take its limit with it without a word; the C++ benchmarks name theirs beside their code.
LIMITED = {
    "following": [
        "music on 99 units, slowest unit",
        "music on 99 units, gaps under 15 ms",
        "music beside a movie and a status page on 99 units, slowest unit",
        "music beside a movie and a status page on 99 units, gaps under 15 ms",
        "a tone's start to the last unit",
        "following a 1920 x 1080 screen on 99 units",
    ],
    "scenario": ["a scenario of 1000 steps of 10 ms"],
    "start_up": [
        "start to a painted window",
        "idle for a minute",
        "idle memory after a minute at rest, RSS",
        "idle memory after a minute at rest, PSS",
    ],
    "web": [
        "streaming a 1 GB movie",
        "the page of 100 settings, * bytes",
        "memory for each of 100 slow readers",
    ],
}


def expected(what):
    return any(fnmatch.fnmatchcase(what, pattern) for patterns in LIMITED.values() for pattern in patterns)


def record(what, measured, limit, met, baseline="", ratio=""):
    """`limit` says in words what `met` judged, such as "at most 3"; a figure without a limit has None for both."""
    if limit is not None and not expected(what):
        raise ValueError(f"the figure {what!r} has a limit, but LIMITED in bench/figures.py does not name it")
    if path := os.environ.get("LUMIVESTA_FIGURES"):
        with open(path, "a", encoding="utf-8") as figures:
            verdict = "" if met is None else "yes" if met else "NO"
            figures.write("\t".join([what, measured, baseline, ratio, limit or "", verdict]) + "\n")


def judge(rows, ran, failed):
    """The rows of the table, with one that is not met for each figure with a limit that a benchmark in `ran` did not
    record, and the lines that say what went wrong."""
    rows = list(rows)
    for name in ran:
        for pattern in LIMITED.get(name, []):
            if not any(fnmatch.fnmatchcase(row[0], pattern) for row in rows):
                rows.append([pattern, "not recorded", "", "", "a limit", "NO"])
    complaints = [f"{name} could not run to its end." for name in failed]
    if unmet := [row[0] for row in rows if row[5] == "NO"]:
        complaints.append(f"Past the limit, or not measured: {', '.join(unmet)}.")
    if not rows:
        complaints.append("No figure was recorded.")
    return rows, complaints


def main(arguments):
    """figures.py FIGURES [--ran NAME...] [--failed NAME...]"""
    path, ran, failed, into = arguments[0], [], [], None
    for argument in arguments[1:]:
        if argument in ("--ran", "--failed"):
            into = ran if argument == "--ran" else failed
        else:
            into.append(argument)
    with open(path, encoding="utf-8") as figures:
        rows = [line.rstrip("\n").split("\t") for line in figures if line.strip()]
    rows, complaints = judge(rows, ran, failed)

    model = next((line.split(":", 1)[1].strip() for line in open("/proc/cpuinfo") if line.startswith("model name")), "")
    print(f"On {os.cpu_count()} cores ({model}), with a load average of {os.getloadavg()[0]:.1f} "
          "as the last benchmark ended:\n")
    print("| figure | measured | baseline | ratio | limit | met |")
    print("|---|---|---|---|---|---|")
    for row in rows:
        print("| " + " | ".join(row) + " |")
    for complaint in complaints:
        print(f"\n{complaint}")
    return 1 if complaints else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
