#!/usr/bin/env python3
"""Pictures of Debian's Tiled with the game's project open, for docs/levels.md.

    python3 tools/levels/picture_tiled.py            # docs/levels/tiled-project.png, tiled-object-types.png

Tiled 1.8 has no command-line option for a project, so the tool gives it a throwaway home whose
settings name a session of the project (a copy of content/) with level 7 open, and runs it in
its own X server (Xvfb) with a window manager (openbox), so that clicks and keys reach it. A first
run sizes the window and quits, so that Tiled keeps the size; the second one selects the ferry,
shows the object icons and opens the Object Types Editor. The clicks are places in that window:
after a change to the level, the layout or Tiled, look at the pictures.

Needs: tiled, xvfb, openbox, xdotool, imagemagick (scripts/setup.sh installs them).
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
OUT = os.path.join(ROOT, "docs", "levels")
SCREEN = (1600, 900)
WINDOW = (1600, 870)
LEVEL = "levels/level-07.tmj"
VIEW = {"scale": 1.15, "selectedLayer": 1, "viewCenter": {"x": 588, "y": 112}}
# Places in the window, in screen pixels: the ferry, the object-icons tab, the View menu, its
# Object Types Editor item, and LoopMover in the editor's list.
FERRY, ICONS_TAB, VIEW_MENU, TYPES_ITEM, LOOP_MOVER = (755, 518), (1376, 507), (105, 30), (175, 81), (510, 493)


class Display:
    """An X server of its own with a window manager, for one run of Tiled."""

    def __init__(self):
        read, write = os.pipe()
        self.server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "%dx%dx24" % SCREEN],
                                       pass_fds=[write], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as fh:
            self.env = dict(os.environ, DISPLAY=":" + fh.readline().strip())
        self.manager = subprocess.Popen(["openbox"], env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(1)

    def run(self, *command):
        return subprocess.run(command, env=self.env, check=True, capture_output=True, text=True).stdout

    def click(self, at):
        self.run("xdotool", "mousemove", str(at[0]), str(at[1]), "click", "1")
        time.sleep(1)

    def close(self):
        for p in (self.manager, self.server):
            p.terminate()
            p.wait()


def start_tiled(display, home):
    tiled = subprocess.Popen(["tiled"], env=dict(display.env, HOME=home), stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL)
    window = display.run("xdotool", "search", "--sync", "--class", "tiled").split()[-1]
    time.sleep(4)
    return tiled, window


def write_session(content):
    session = {"activeFile": LEVEL, "expandedProjectPaths": [".", "levels"], "fileStates": {LEVEL: VIEW},
               "openFiles": [LEVEL], "project": "tagalong.tiled-project", "recentFiles": [LEVEL]}
    with open(os.path.join(content, "tagalong.tiled-session"), "w", encoding="utf-8") as fh:
        json.dump(session, fh, indent=4)


def main():
    work = tempfile.mkdtemp(prefix="tagalong-tiled-")
    try:
        content, home = os.path.join(work, "content"), os.path.join(work, "home")
        shutil.copytree(os.path.join(ROOT, "content"), content)
        os.makedirs(os.path.join(home, ".config", "mapeditor.org"))
        with open(os.path.join(home, ".config", "mapeditor.org", "tiled.conf"), "w", encoding="utf-8") as fh:
            fh.write("[General]\nHasShownWelcome=true\n[Project]\nLastSession=%s\n[Startup]\nRestorePreviousSession=true\n"
                     % os.path.join(content, "tagalong.tiled-session"))
        write_session(content)
        # First run: the window's size, kept by Tiled when it quits.
        display = Display()
        tiled, window = start_tiled(display, home)
        display.run("xdotool", "windowmove", window, "0", "0", "windowsize", window, str(WINDOW[0]), str(WINDOW[1]))
        time.sleep(1)
        display.run("xdotool", "windowactivate", "--sync", window, "key", "ctrl+q")
        tiled.wait(timeout=30)
        display.close()
        # Second run, on a fresh server (the first one's keys are not held over).
        write_session(content)
        display = Display()
        tiled, _ = start_tiled(display, home)
        display.click(FERRY)
        display.click(ICONS_TAB)
        display.run("xdotool", "mousemove", "900", "700")
        display.run("import", "-window", "root", os.path.join(OUT, "tiled-project.png"))
        display.click(VIEW_MENU)
        display.click(TYPES_ITEM)
        display.click(LOOP_MOVER)
        editor = display.run("xdotool", "search", "--name", "Object Types Editor").split()[-1]
        display.run("import", "-window", editor, os.path.join(OUT, "tiled-object-types.png"))
        tiled.terminate()
        tiled.wait()
        display.close()
    finally:
        shutil.rmtree(work, ignore_errors=True)
    for name in ("tiled-project.png", "tiled-object-types.png"):
        print("wrote docs/levels/" + name)
    return 0


if __name__ == "__main__":
    sys.exit(main())
