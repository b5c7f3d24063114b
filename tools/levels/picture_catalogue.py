#!/usr/bin/env python3
"""Takes the catalogue's pictures for docs/levels: for each level, in both themes, its start as a
player first sees it (NN-THEME-1920x1080.png, just after the pre-level panel) and the middle of the
automated player's run through it (NN-THEME-2340x1080.png, at half the time it takes).

    python3 tools/levels/picture_catalogue.py --tagalong build/release/tagalong          # every level
    python3 tools/levels/picture_catalogue.py --tagalong build/release/tagalong 14 19    # some

Each picture is taken on fresh preferences, so no best run's ghost shows.
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
PICTURES = os.path.join(ROOT, "docs", "levels")
THEMES = ("default", "first")
LEVEL_SHOWN = 1.5   # game seconds: --level opens the game screen, whose pre-level panel waits this long


def run(tagalong, content, args):
    with tempfile.TemporaryDirectory() as folder:
        env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
        return subprocess.run([tagalong, "--headless", "--content", content, "--prefs", os.path.join(folder, "prefs.json")] + args,
                              capture_output=True, text=True, env=env, check=True).stdout


def run_seconds(tagalong, content, level):
    """Game seconds from the level's start to everyone through the door, as the automated player plays it."""
    trace = run(tagalong, content, ["--autoplay", "--level", str(level), "--seconds", "120", "--trace", "-"])
    loaded = None
    for line in trace.splitlines():
        entry = json.loads(line)
        if entry["kind"] != "event":
            continue
        if entry["channel"] == "LevelLoadedEvent":
            loaded = entry["t"]
        if entry["channel"] == "AllCharactersEnteredDoor" and loaded is not None:
            return entry["t"] - loaded
    raise RuntimeError(f"level {level}: the automated player did not finish it")


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("levels", nargs="*", type=int)
    parser.add_argument("--tagalong", default=os.path.join(ROOT, "build", "release", "tagalong"))
    parser.add_argument("--content", default=os.path.join(ROOT, "content"))
    args = parser.parse_args(argv)
    levels = args.levels
    if not levels:
        with open(os.path.join(args.content, "templates", "managers", "LevelsManager.json"), encoding="utf-8") as fh:
            manager = json.load(fh)
        catalogue = next(c["Levels"] for c in manager["components"] if c.get("type") == "LevelsManager")
        levels = list(range(1, len(catalogue) + 1))
    for level in levels:
        middle = LEVEL_SHOWN + run_seconds(args.tagalong, args.content, level) / 2
        for theme in THEMES:
            shots = [("1920", "1080", ["--at", str(LEVEL_SHOWN + 0.1)]),
                     ("2340", "1080", ["--autoplay", "--at", f"{middle:.2f}"])]
            for width, height, more in shots:
                path = os.path.join(PICTURES, f"{level:02d}-{theme}-{width}x{height}.png")
                at = float(more[more.index("--at") + 1])
                run(args.tagalong, args.content, ["--level", str(level), "--theme", theme, "--width", width, "--height", height,
                                                  "--screenshot", path, "--seconds", f"{at + 0.1:.2f}"] + more)
        print(f"level {level}: start and middle ({middle - LEVEL_SHOWN:.1f} s in) in both themes")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
