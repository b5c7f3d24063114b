#!/usr/bin/env python3
"""Runs the game with its trace on standard output and reads the process's resident memory (VmRSS of
/proc/PID/status) the moment the trace says the N-th level of the run has loaded.

The game writes its trace line by line into a pipe this script drains, so when a level's load line is
read the game is at most a pipe's worth of lines past it: the figure belongs to that level's start.

    level_rss.py --at 10,100,200 --finish 200 --max-growth 10 -- build/asan/tagalong --headless ...

Prints one line per sample and a summary; exits 1 when the run fails, finishes fewer levels than
--finish, warns or errs on standard error, or grows more than --max-growth percent from the first
sample to the last; exit 2 for a bad command line.
"""
import argparse
import json
import subprocess
import os
import sys
import tempfile
import time

LOADED = b'"channel":"LevelLoadedEvent"'
FINISHED = b'"channel":"FinishedGameEvent"'


def resident_kib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    raise RuntimeError(f"no VmRSS in /proc/{pid}/status")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--at", required=True, help="levels to sample at, comma-separated, rising")
    parser.add_argument("--finish", type=int, required=True, help="levels the run must finish")
    parser.add_argument("--max-growth", type=float, required=True, help="percent, first sample to last")
    parser.add_argument("--stderr", help="keep the game's standard error in this file")
    parser.add_argument("--fresh-prefs", action="store_true",
                        help="give the game --prefs in a new temporary folder, removed afterwards")
    parser.add_argument("command", nargs=argparse.REMAINDER)
    args = parser.parse_args()
    command = args.command[1:] if args.command[:1] == ["--"] else args.command
    try:
        levels = [int(n) for n in args.at.split(",")]
    except ValueError:
        parser.error(f"--at expects level numbers, not '{args.at}'")
    if not command or len(levels) < 2 or levels != sorted(set(levels)) or levels[0] < 1:
        parser.error("expects at least two rising level numbers and the game's command after --")

    folder = tempfile.TemporaryDirectory(prefix="tagalong-soak-") if args.fresh_prefs else None
    if folder:
        command = command + ["--prefs", os.path.join(folder.name, "prefs.json")]
    started = time.monotonic()
    err = open(args.stderr, "w+b") if args.stderr else subprocess.PIPE
    game = subprocess.Popen(command + ["--trace", "-"], stdout=subprocess.PIPE, stderr=err)
    samples = {}
    loaded = finished = 0
    for line in game.stdout:
        if LOADED in line:
            loaded += 1
            if loaded in levels:
                samples[loaded] = resident_kib(game.pid)
                print(f"level {loaded:4d}: VmRSS {samples[loaded] / 1024:8.1f} MiB  "
                      f"({time.monotonic() - started:6.1f} s)", flush=True)
        elif FINISHED in line:
            finished += 1
    if args.stderr:
        game.wait()
        err.seek(0)
        errors = err.read()
        err.close()
    else:
        errors = game.stderr.read()
        game.wait()
    wall = time.monotonic() - started
    if folder:
        folder.cleanup()

    problems = []
    if game.returncode != 0:
        problems.append(f"the game exited with status {game.returncode}")
    if errors.strip():
        problems.append("the game wrote to standard error:\n" + errors.decode(errors="replace")[-4000:])
    if finished < args.finish:
        problems.append(f"{finished} levels finished, fewer than {args.finish}")
    missing = [n for n in levels if n not in samples]
    if missing:
        problems.append(f"no sample at level(s) {missing}: {loaded} levels loaded")
    else:
        first, last = samples[levels[0]], samples[levels[-1]]
        growth = 100.0 * (last - first) / first
        print(f"levels loaded {loaded}, finished {finished}; VmRSS level {levels[0]} to level {levels[-1]}: "
              f"{growth:+.1f}% (at most {args.max_growth:+.1f}%); wall {wall:.0f} s")
        if growth > args.max_growth:
            problems.append(f"resident memory grew {growth:.1f}% from level {levels[0]} to level {levels[-1]}")
    print(json.dumps({"rssKiB": {str(k): v for k, v in samples.items()}, "loaded": loaded,
                      "finished": finished, "wallSeconds": round(wall, 1)}))
    for p in problems:
        print("FAIL: " + p, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
