#!/usr/bin/env python3
"""Measures what an input script costs in memory: writes large scripts of each kind just under the
64 MB a script may hold, plays each for a moment headless, and prints the game's peak resident memory
over a run without a script, against the file's size.

    scripts/script_memory.py [--program build/release/tagalong] [--megabytes 63] [--keep FOLDER]

Kinds: "presses", press and release lines of the named controls, as a person or a tool writes them;
"recording", a recorded window session (a header, a frame line for every frame, mouse moves, keys);
"taps", taps on widgets whose names are all different; "shortest", the shortest lines a script may
have (fingers down and up on a one-letter widget); "long-names", taps on names as long as a line may
hold (4 MB). Exits 1 when a run fails or any script costs
more than twice its size (--most).
"""
import argparse
import os
import subprocess
import sys
import tempfile

KINDS = ("presses", "recording", "taps", "shortest", "long-names")


def lines_of(kind):
    """Endless lines of a script of that kind, in time order."""
    if kind == "recording":
        yield '{"seed":7,"width":1280,"height":720,"prefs":{"LastPlayedLevelIndex":2},"options":{}}'
    i = 0
    while True:
        t = i / 60 + (i % 7) * 1e-5   # a frame's time, as a real clock gives it: never round
        if kind == "presses":
            control = ("left", "right", "jump", "back")[i % 4]
            yield '{"t":%r,"press":"%s"}' % (round(i * 0.01, 2), control)
            yield '{"t":%r,"release":"%s"}' % (round(i * 0.01 + 0.005, 3), control)
        elif kind == "recording":
            yield '{"t":%r,"frame":true}' % t
            if i % 3 == 0:
                yield '{"t":%r,"pointer":"move","id":-1,"at":[%r,%r]}' % (t, 320.5 + i % 640, 180 + i % 360)
            if i % 90 == 0:
                yield '{"t":%r,"press":"jump"}' % t
            if i % 90 == 45:
                yield '{"t":%r,"release":"jump"}' % t
        elif kind == "taps":
            yield '{"t":%r,"tap":"Button%d"}' % (round(i * 0.01, 2), i)
        elif kind == "shortest":
            yield '{"t":0,"down":"a"}'
            yield '{"t":0,"up":"a"}'
        else:
            yield '{"t":%d,"tap":"%s"}' % (i, chr(65 + i % 26) * (4 * 1024 * 1024 - 20))
        i += 1


def write_script(path, kind, size):
    written = 0
    with open(path, "w") as out:
        for line in lines_of(kind):
            if written + len(line) + 1 > size:
                break
            out.write(line + "\n")
            written += len(line) + 1
    return written


def write_script_apart(path, kind, size):
    """write_script in a child process: the peak a run reports counts the memory of the process it
    was started from, so this one must stay small."""
    pid = os.fork()
    if pid == 0:
        write_script(path, kind, size)
        os._exit(0)
    _, status = os.waitpid(pid, 0)
    if status != 0:
        sys.exit(f"writing {path} failed")
    return os.path.getsize(path)


def peak_kib(command):
    """The peak resident memory of one run of the command, in KiB (as /usr/bin/time -v gives it)."""
    # Standard error goes to a file: a run may warn millions of times, and reading that here would
    # grow this process, whose memory a child started later counts as its own.
    with tempfile.TemporaryFile() as errors:
        game = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=errors)
        _, status, usage = os.wait4(game.pid, 0)
        game.returncode = os.waitstatus_to_exitcode(status)
        if game.returncode != 0:
            errors.seek(0)
            sys.exit(f"{' '.join(command)}: exit {game.returncode}\n{errors.read(4000).decode(errors='replace')}")
    return usage.ru_maxrss


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", default="build/release/tagalong")
    parser.add_argument("--content", default="content")
    parser.add_argument("--megabytes", type=float, default=63.0, help="each script's size, under 64")
    parser.add_argument("--most", type=float, default=2.0, help="peak over the baseline / file size")
    parser.add_argument("--keep", help="write the scripts into this folder and leave them there")
    args = parser.parse_args()
    if not 0 < args.megabytes < 64:
        parser.error("--megabytes must be more than 0 and less than 64")
    os.environ.setdefault("SDL_VIDEODRIVER", "offscreen")
    os.environ.setdefault("SDL_AUDIODRIVER", "dummy")

    folder = args.keep or tempfile.mkdtemp(prefix="tagalong-script-memory-")
    os.makedirs(folder, exist_ok=True)
    run = [args.program, "--headless", "--content", args.content, "--seconds", "0.5"]
    baseline = peak_kib(run + ["--prefs", os.path.join(folder, "baseline-prefs.json")])
    print(f"baseline (no script): {baseline / 1024:.1f} MiB")
    worst = 0.0
    for kind in KINDS:
        path = os.path.join(folder, kind + ".jsonl")
        size = write_script_apart(path, kind, int(args.megabytes * 1024 * 1024))
        peak = peak_kib(run + ["--prefs", os.path.join(folder, kind + "-prefs.json"), "--inputs", path])
        cost = max(0, peak - baseline) * 1024 / size
        worst = max(worst, cost)
        print(f"{kind:9s}: {size / 1048576:5.1f} MiB file, peak {peak / 1024:6.1f} MiB, "
              f"{(peak - baseline) / 1024:6.1f} MiB over the baseline = {cost:.2f} x the file")
        if not args.keep:
            os.remove(path)
    if not args.keep:
        for name in os.listdir(folder):
            os.remove(os.path.join(folder, name))
        os.rmdir(folder)
    if worst > args.most:
        print(f"a script costs {worst:.2f} x its size, more than {args.most:g} x")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
