#!/usr/bin/env bash
# The web build's two checks, after scripts/web.sh and a native release build:
#   bash scripts/web-check.sh [NATIVE_BINARY]   (default build/release/tagalong)
# 1. node plays 240 seconds of --autoplay --seed 1 headless to the same trace, byte for byte, as
#    the native program; 2. headless Chromium loads the page served on 127.0.0.1 and draws the
#    start screen (build/web/check/start-screen.png); 3. what the page does when storage or a
#    download fails, and that progress outlives a reload.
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

# A level the page was told to open is kept in IndexedDB: a second visit with the same browser
# storage reads it back.
page() { node scripts/web-page.js "$@"; }
profile=$out/profile
page "http://127.0.0.1:$port/tagalong.html?args=--level%203" "$out/level-3.png" --profile "$profile" --after 1500 \
  > "$out/page-level.json"
page "http://127.0.0.1:$port/tagalong.html" "$out/reloaded.png" --profile "$profile" --after 500 \
  --eval "Module.FS.readFile('/libsdl/Tagalong/Tagalong/prefs.json', {encoding: 'utf8'})" > "$out/page-reloaded.json"
grep -q 'LastPlayedLevelIndex\\":2' "$out/page-reloaded.json" ||
  { cat "$out/page-reloaded.json" >&2; echo "web-check: the level was not kept across the reload" >&2; exit 1; }
echo "web-check: progress outlives a reload"

# Without IndexedDB (a private window) the page says so once and the game plays.
page "http://127.0.0.1:$port/tagalong.html" "$out/no-storage.png" --no-indexeddb --after 500 > "$out/page-no-storage.json"
grep -q '"notice":"This browser offers no lasting storage: progress is not kept' "$out/page-no-storage.json" ||
  { cat "$out/page-no-storage.json" >&2; echo "web-check: no word of the missing storage" >&2; exit 1; }
echo "web-check: without IndexedDB the page says so and plays"

# A download that fails names the file, with a retry.
mkdir -p "$out/site"
for f in tagalong.html tagalong.js tagalong.wasm; do ln -sf "$PWD/build/web/$f" "$out/site/$f"; done
python3 -m http.server 0 --bind 127.0.0.1 --directory "$out/site" > "$out/site.log" 2>&1 &
broken=$!
trap 'kill "$server" "$broken" 2>/dev/null || true' EXIT
for _ in $(seq 50); do
  broken_port=$(sed -nE 's/.*port ([0-9]+).*/\1/p' "$out/site.log" | head -n 1)
  [ -n "$broken_port" ] && break
  sleep 0.1
done
if page "http://127.0.0.1:$broken_port/tagalong.html" "$out/failed-download.png" --timeout 15000 > "$out/page-failed.json"; then
  echo "web-check: a page without its data file claimed to start" >&2; exit 1
fi
grep -q '"status":"Could not download tagalong.data: HTTP 404' "$out/page-failed.json" ||
  { cat "$out/page-failed.json" >&2; echo "web-check: the failed download was not named" >&2; exit 1; }
grep -q 'Retry' "$out/page-failed.json" || { echo "web-check: no retry offered" >&2; exit 1; }
echo "web-check: a failed download is named, with a retry"
