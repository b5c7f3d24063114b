// Opens the web build's page in headless Chromium, waits for the game's first frame, lets it play
// on, and writes a screenshot:
//   node scripts/web-page.js URL OUT.png [--size 960x540] [--after 2000] [--timeout 60000]
//                            [--profile DIR] [--no-indexeddb] [--eval EXPRESSION]
// --profile keeps the browser's storage in DIR (two runs on one DIR see one IndexedDB);
// --no-indexeddb opens the page as a browser without IndexedDB would (a private window); --eval
// reports the value of EXPRESSION, evaluated in the page once the game has played.
// Prints one JSON line: the page's timings (ms since navigation: firstFrameMs; since its files
// were downloaded: firstFrameAfterLoadMs), the console lines and what the page says on failure.
// Exit status 0 when the game drew its first frame, 1 otherwise. Talks to Chromium over
// --remote-debugging-pipe, so it needs nothing beyond node itself.
'use strict';
const { spawn } = require('child_process');
const fs = require('fs');

const [url, out, ...rest] = process.argv.slice(2);
if (!url || !out) {
  console.error('usage: node scripts/web-page.js URL OUT.png [--size WxH] [--after MS] [--timeout MS]');
  process.exit(2);
}
const option = (name, fallback) => {
  const i = rest.indexOf(name);
  return i >= 0 && i + 1 < rest.length ? rest[i + 1] : fallback;
};
const [width, height] = option('--size', '960x540').split('x').map(Number);
const after = Number(option('--after', '2000'));
const timeout = Number(option('--timeout', '60000'));
const profile = option('--profile', null);
const evaluate = option('--eval', null);

const chromium = spawn(process.env.CHROMIUM || 'chromium', [
  '--headless', '--no-sandbox', '--disable-gpu', '--enable-unsafe-swiftshader', '--use-angle=swiftshader',
  '--remote-debugging-pipe', '--no-first-run', '--autoplay-policy=no-user-gesture-required',
  `--window-size=${width},${height}`, ...(profile ? [`--user-data-dir=${profile}`] : []), 'about:blank',
], { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
chromium.stderr.on('data', () => {});

let nextId = 1, buffered = '', sessionId;
const waiting = new Map();
const consoleLines = [];
const note = (line) => { if (consoleLines.length < 20 && !consoleLines.includes(line)) consoleLines.push(line); };
chromium.stdio[4].on('data', (chunk) => {
  buffered += chunk.toString('utf8');
  let end;
  while ((end = buffered.indexOf('\0')) >= 0) {
    const message = JSON.parse(buffered.slice(0, end));
    buffered = buffered.slice(end + 1);
    if (message.id && waiting.has(message.id)) {
      const { resolve, reject } = waiting.get(message.id);
      waiting.delete(message.id);
      if (message.error) reject(new Error(message.error.message)); else resolve(message.result);
    } else if (message.method === 'Runtime.exceptionThrown') {
      const d = message.params.exceptionDetails;
      note('exception: ' + ((d.exception && d.exception.description) || d.text));
    } else if (message.method === 'Runtime.consoleAPICalled') {
      note(message.params.args.map((a) => a.value !== undefined ? String(a.value) : a.description || '').join(' '));
    }
  }
});
function send(method, params = {}, toPage = true) {
  const id = nextId++;
  const message = { id, method, params };
  if (toPage && sessionId) message.sessionId = sessionId;
  chromium.stdio[3].write(JSON.stringify(message) + '\0');
  return new Promise((resolve, reject) => waiting.set(id, { resolve, reject }));
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function main() {
  const { targetInfos } = await send('Target.getTargets', {}, false);
  const page = targetInfos.find((t) => t.type === 'page');
  ({ sessionId } = await send('Target.attachToTarget', { targetId: page.targetId, flatten: true }, false));
  await send('Runtime.enable');
  await send('Page.enable');
  if (rest.includes('--no-indexeddb')) {
    await send('Page.addScriptToEvaluateOnNewDocument', {
      source: "Object.defineProperty(window, 'indexedDB', { get() { throw new DOMException('denied', 'SecurityError'); } });",
    });
  }
  await send('Page.navigate', { url });
  const started = Date.now();
  let state = {};
  while (Date.now() - started < timeout) {
    await sleep(100);
    const { result } = await send('Runtime.evaluate', {
      expression: 'JSON.stringify({data: Object.assign({}, document.body && document.body.dataset), ' +
                  'status: (document.getElementById("status") || {}).textContent || "", ' +
                  'notice: (document.getElementById("notice") || {}).textContent || ""})',
      returnByValue: true,
    });
    state = JSON.parse(result.value);
    if (state.data.firstFrameMs || /Could not|stopped/.test(state.status)) break;
  }
  const drawn = Boolean(state.data.firstFrameMs);
  if (drawn) await sleep(after);
  let value = null;
  if (evaluate) {
    const { result } = await send('Runtime.evaluate', { expression: evaluate, returnByValue: true });
    value = result.value === undefined ? null : result.value;
  }
  const shot = await send('Page.captureScreenshot', { format: 'png' });
  fs.writeFileSync(out, Buffer.from(shot.data, 'base64'));
  console.log(JSON.stringify({ drawn, firstFrameMs: Number(state.data.firstFrameMs) || null,
                               firstFrameAfterLoadMs: Number(state.data.firstFrameAfterLoadMs) || null,
                               status: state.status, notice: state.notice, value, console: consoleLines }));
  return drawn ? 0 : 1;
}

main().then((status) => { chromium.kill(); process.exit(status); },
            (error) => { console.error('web-page: ' + error.message); chromium.kill(); process.exit(1); });
