"""The game's sound effects and music, synthesised from code and text scores (see audio_build.py)."""
