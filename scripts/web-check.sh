#!/usr/bin/env bash
# The web build's two checks, after scripts/web.sh and a native release build:
#   bash scripts/web-check.sh [NATIVE_BINARY]   (default build/release/tagalong)
# 1. node plays 240 seconds of --autoplay --seed 1 headless to the same trace, byte for byte, as
#    the native program; 2. headless Chromium loads the page served on 127.0.0.1 and draws the
#    start screen (build/web/check/start-screen.png).
set -euo pipefail
cd "$(dirname "$0")/.."
native=${1:-build/release/tagalong}
out=build/web/check
rm -rf "$out"
mkdir -p "$out"

run=(--headless --autoplay --seed 1 --seconds 240 --content content)
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$native" "${run[@]}" --prefs "$out/native-prefs.json" --trace "$out/native.jsonl"
node build/web/tagalong.js "${run[@]}" --prefs "$out/node-prefs.json" --trace "$out/node.jsonl"
if ! cmp "$out/native.jsonl" "$out/node.jsonl"; then
  diff "$out/native.jsonl" "$out/node.jsonl" | head -n 20 >&2
  echo "web-check: the node trace differs from the native one" >&2
  exit 1
fi
echo "web-check: node and native traces agree ($(wc -l < "$out/node.jsonl") lines)"

port=${WEB_CHECK_PORT:-$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')}
python3 -m http.server "$port" --bind 127.0.0.1 --directory build/web >/dev/null 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true' EXIT
for _ in $(seq 50); do
  python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/tagalong.html')" 2>/dev/null && break
  sleep 0.1
done
node scripts/web-page.js "http://127.0.0.1:$port/tagalong.html" "$out/start-screen.png" --size 960x540 --after 2000 \
  | tee "$out/page.json"
# The start screen fills the page with the game's drawing: many colours, not the page's own few.
python3 scripts/web_png_colours.py "$out/start-screen.png" --at-least 200
echo "web-check: the page drew the start screen ($out/start-screen.png)"
