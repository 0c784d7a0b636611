"""Hands each figure of a benchmark to scripts/bench, which ends with a table of them all."""

import os


def record(what, measured, limit, met, baseline="", ratio=""):
    """`limit` says in words what `met` judged, such as "at most 3"; a figure without a limit has None for both."""
    if path := os.environ.get("LUMIVESTA_FIGURES"):
        with open(path, "a", encoding="utf-8") as figures:
            verdict = "" if met is None else "yes" if met else "NO"
            figures.write("\t".join([what, measured, baseline, ratio, limit or "", verdict]) + "\n")
