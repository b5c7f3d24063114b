#!/usr/bin/env python3
"""Writes a level's route (tools/levels/routes/NN.jsonl) from the automated player's own controls.

    python3 tools/levels/record_route.py --tagalong build/release/tagalong 7      # routes/07.jsonl
    python3 tools/levels/record_route.py --tagalong build/release/tagalong --all

It plays level N with --autoplay, turns every move and jump control it pressed and released into
the input script's press and release lines at the same game second, plays the script back through
the keyboard's path and keeps it only if the player and every bot go through the door again. The
keyboard reaches the player a physics step after an on-screen control does, so where the script
as recorded misses, it is tried again a hundredth of a second later at a time, up to a tenth.
A route is timed to the frame: a change to a level or to the characters' movement wants it made anew.
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
CONTROLS = {
    "MoveLeftStartControlEvent": ("press", "left"), "MoveLeftStopControlEvent": ("release", "left"),
    "MoveRightStartControlEvent": ("press", "right"), "MoveRightStopControlEvent": ("release", "right"),
    "JumpStartControlEvent": ("press", "jump"), "JumpStopControlEvent": ("release", "jump"),
}


def run(tagalong, content, args):
    with tempfile.TemporaryDirectory() as folder:
        env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
        out = subprocess.run([tagalong, "--headless", "--content", content, "--prefs", os.path.join(folder, "prefs.json"),
                              "--trace", "-"] + args, capture_output=True, text=True, env=env)
    if out.returncode != 0:   # the program's own line says why (a level past the catalogue, a broken map)
        raise RuntimeError(out.stderr.strip() or f"{tagalong} exited with status {out.returncode}")
    return [json.loads(line) for line in out.stdout.splitlines()]


def finished_at(trace):
    for entry in trace:
        if entry["kind"] == "event" and entry["channel"] == "AllCharactersEnteredDoor":
            return entry["t"]
    return None


def record(tagalong, content, level, seconds):
    played = run(tagalong, content, ["--autoplay", "--level", str(level), "--seconds", str(seconds)])
    end = finished_at(played)
    if end is None:
        raise RuntimeError(f"level {level}: the automated player did not bring everyone through the door in {seconds} s")
    lines = []
    for entry in played:
        if entry["kind"] == "event" and entry["channel"] in CONTROLS and entry["t"] <= end:
            what, control = CONTROLS[entry["channel"]]
            lines.append({"t": entry["t"], what: control})
    return lines, end


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("levels", nargs="*", type=int)
    parser.add_argument("--all", action="store_true", help="every level of the catalogue")
    parser.add_argument("--tagalong", default=os.path.join(ROOT, "build", "release", "tagalong"))
    parser.add_argument("--content", default=os.path.join(ROOT, "content"))
    parser.add_argument("--seconds", type=float, default=90)
    args = parser.parse_args(argv)
    levels = args.levels
    if args.all:
        with open(os.path.join(args.content, "templates", "managers", "LevelsManager.json"), encoding="utf-8") as fh:
            manager = json.load(fh)
        catalogue = next(c["Levels"] for c in manager["components"] if c.get("type") == "LevelsManager")
        levels = list(range(1, len(catalogue) + 1))
    if not levels:
        parser.error("name the levels, or --all")
    failed = 0
    for level in levels:
        try:
            lines, end = record(args.tagalong, args.content, level, args.seconds)
        except RuntimeError as e:
            print(e, file=sys.stderr)
            failed += 1
            continue
        path = os.path.join(HERE, "routes", f"{level:02d}.jsonl")
        replayed = None
        for later in range(11):
            shifted = [dict(line, t=round(line["t"] + later / 100, 3)) for line in lines]
            text = "".join(json.dumps(line, separators=(",", ":")) + "\n" for line in shifted)
            with tempfile.NamedTemporaryFile("w", suffix=".jsonl", delete=False) as fh:
                fh.write(text)
                script = fh.name
            try:
                replayed = finished_at(run(args.tagalong, args.content, ["--level", str(level), "--inputs", script,
                                                                         "--seconds", str(end + 3)]))
            finally:
                os.unlink(script)
            if replayed is not None:
                break
        if replayed is None:
            print(f"level {level}: the recorded route does not finish the level through the keyboard's path", file=sys.stderr)
            failed += 1
            continue
        with open(path, "w", encoding="utf-8") as fh:
            fh.write(text)
        print(f"level {level}: {os.path.relpath(path, ROOT)}, everyone in at {replayed:.2f} s ({len(lines)} lines, "
              f"{later / 100:.2f} s later)")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
