// The web build in headless Chromium (SwiftShader's WebGL 2): the served page boots to the game
// scene, the bot plays, a screenshot shows a drawn frame, and the saved game survives a reload.
//
//   node --experimental-websocket tests/web/smoke.mjs [--dir build-web] [--out DIR] [--play 20]
//        [--boot-limit 300] [--reload] [--every S] [--window 540x960] [--rotate] [--resume-play S]
//
// It serves the build itself (scripts/serve-web on a free loopback port), starts Chromium with a new
// empty profile, drives it over the DevTools protocol, writes its screenshots and the page's log
// into --out, and exits 0 only when every check held. --play is how many seconds the bot plays;
// --boot-limit only bounds how long a page that never boots is waited for; --every S keeps a
// screenshot of the play every S seconds (play-01.png, ...) to look at; --rotate turns the window
// on its side after the play (rotated.png) and checks the frame follows; --resume-play S lets the
// bot play on for S seconds after the reload (resume-01.png, ... every --every seconds), to see the
// upgrades bought before the reload in its shop visits. With --reload the saved files are copied
// out of the browser's storage into data/, for the desktop build's --data-dir.
import { spawn } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve, dirname } from 'node:path';
import { fileURLToPath } from 'node:url';

const repo = resolve(dirname(fileURLToPath(import.meta.url)), '..', '..');
const options = { dir: join(repo, 'build-web'), out: join(repo, 'build-web', 'smoke'), play: 20, bootLimit: 300,
                  reload: false, every: 0, width: 540, height: 960, rotate: false, resumePlay: 0 };
for (let i = 2; i < process.argv.length; i++) {
  const a = process.argv[i];
  const next = () => process.argv[++i];
  if (a === '--dir') options.dir = resolve(next());
  else if (a === '--out') options.out = resolve(next());
  else if (a === '--play') options.play = Number(next());
  else if (a === '--boot-limit') options.bootLimit = Number(next());
  else if (a === '--reload') options.reload = true;
  else if (a === '--rotate') options.rotate = true;
  else if (a === '--resume-play') options.resumePlay = Number(next());
  else if (a === '--every') options.every = Number(next());
  else if (a === '--window') [options.width, options.height] = next().split('x').map(Number);
  else { console.error(`smoke: unknown argument ${a}`); process.exit(2); }
}
mkdirSync(options.out, { recursive: true });

const failures = [];
const log = [];
let passed = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (ok) ++passed;
  else failures.push(what);
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Resolves with the first line of a child's output that matches, or rejects when it ends first.
function waitForLine(child, pattern, what) {
  return new Promise((resolveLine, reject) => {
    let text = '';
    const onData = (d) => {
      text += d.toString();
      const m = text.match(pattern);
      if (m) { child.stdout.off('data', onData); child.stderr.off('data', onData); resolveLine(m); }
    };
    child.stdout.on('data', onData);
    child.stderr.on('data', onData);
    child.on('exit', (code) => reject(new Error(`${what} ended (${code}) before it was ready:\n${text}`)));
  });
}

// A small DevTools protocol client over one browser connection, with flat sessions per page.
class Cdp {
  constructor(url) {
    this.nextId = 1;
    this.pending = new Map();
    this.listeners = [];
    this.ws = new WebSocket(url);
    this.open = new Promise((ok, fail) => {
      this.ws.onopen = ok;
      this.ws.onerror = (e) => fail(new Error(`DevTools connection failed: ${e.message || e}`));
    });
    this.ws.onclose = () => {
      for (const { fail } of this.pending.values()) fail(new Error('the DevTools connection closed'));
      this.pending.clear();
    };
    this.ws.onmessage = (event) => {
      const msg = JSON.parse(event.data);
      if (msg.id && this.pending.has(msg.id)) {
        const { ok, fail } = this.pending.get(msg.id);
        this.pending.delete(msg.id);
        if (msg.error) fail(new Error(`${msg.error.message} (${msg.error.code})`));
        else ok(msg.result);
      } else if (msg.method) {
        for (const l of this.listeners) l(msg);
      }
    };
  }
  send(method, params = {}, sessionId) {
    const id = this.nextId++;
    this.ws.send(JSON.stringify({ id, method, params, sessionId }));
    return new Promise((ok, fail) => this.pending.set(id, { ok, fail }));
  }
  on(listener) { this.listeners.push(listener); }
}

async function evaluate(cdp, session, expression) {
  const r = await cdp.send('Runtime.evaluate', { expression, awaitPromise: true, returnByValue: true }, session);
  if (r.exceptionDetails) throw new Error(`page script failed: ${r.exceptionDetails.text} ${expression}`);
  return r.result.value;
}

// Waits until the page's title is `title`; false when the limit passes first.
async function waitForTitle(cdp, session, title, limitSeconds) {
  const end = Date.now() + limitSeconds * 1000;
  while (Date.now() < end) {
    const now = await evaluate(cdp, session, 'document.title').catch(() => '');
    if (now === title) return true;
    await sleep(500);
  }
  return false;
}

async function screenshot(cdp, session, name) {
  const shot = await cdp.send('Page.captureScreenshot', { format: 'png' }, session);
  const file = join(options.out, name);
  writeFileSync(file, Buffer.from(shot.data, 'base64'));
  return { file, data: shot.data };
}

// What a screenshot holds, measured by the browser itself (it decodes the PNG): how many colours,
// and the share of the most common one. A frame the game drew has many colours and no colour
// covering nearly everything; a blank or failed canvas has one or two.
async function pictureStats(cdp, session, pngBase64) {
  return evaluate(cdp, session, `(async () => {
    const img = new Image();
    img.src = 'data:image/png;base64,${pngBase64}';
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width; c.height = img.height;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const px = g.getImageData(0, 0, c.width, c.height).data;
    const counts = new Map();
    for (let i = 0; i < px.length; i += 4) {
      const key = (px[i] >> 3) << 10 | (px[i + 1] >> 3) << 5 | (px[i + 2] >> 3);
      counts.set(key, (counts.get(key) || 0) + 1);
    }
    let top = 0;
    for (const n of counts.values()) top = Math.max(top, n);
    return { width: c.width, height: c.height, colours: counts.size, topShare: top / (px.length / 4) };
  })()`);
}

// One saved file's bytes, read from the browser's storage a piece at a time (a DevTools message
// has a size limit).
async function storedFile(cdp, session, path) {
  const pieces = [];
  const size = await evaluate(cdp, session, `new Promise((ok, fail) => {
    const open = indexedDB.open('/data');
    open.onerror = () => fail(open.error);
    open.onsuccess = () => {
      const db = open.result;
      const get = db.transaction(['FILE_DATA'], 'readonly').objectStore('FILE_DATA').get(${JSON.stringify(path)});
      get.onerror = () => fail(get.error);
      get.onsuccess = () => { db.close(); window.afSmokeFile = new Uint8Array(get.result.contents); ok(window.afSmokeFile.length); };
    };
  })`);
  const piece = 1 << 20;
  for (let at = 0; at < size; at += piece) {
    pieces.push(Buffer.from(await evaluate(cdp, session, `(() => {
      const bytes = window.afSmokeFile.subarray(${at}, ${at + piece});
      let text = '';
      for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
      return btoa(text);
    })()`), 'base64'));
  }
  return Buffer.concat(pieces);
}

// The saved files the browser's storage holds for the page (IDBFS keeps one entry per path).
async function storedFiles(cdp, session) {
  return evaluate(cdp, session, `new Promise((ok, fail) => {
    const open = indexedDB.open('/data');
    open.onerror = () => fail(open.error);
    open.onsuccess = () => {
      const db = open.result;
      if (!db.objectStoreNames.contains('FILE_DATA')) { ok({}); return; }
      const store = db.transaction(['FILE_DATA'], 'readonly').objectStore('FILE_DATA');
      const files = {};
      const cursor = store.openCursor();
      cursor.onerror = () => fail(cursor.error);
      cursor.onsuccess = () => {
        const c = cursor.result;
        if (!c) { db.close(); ok(files); return; }
        if (c.value && c.value.contents) files[c.key] = c.value.contents.length;
        c.continue();
      };
    };
  })`);
}

async function main() {
  if (!existsSync(join(options.dir, 'antfeast.html'))) throw new Error(`no web build in ${options.dir} (make web)`);
  const children = [];
  const profile = mkdtempSync(join(tmpdir(), 'antfeast-chromium-'));
  try {
    const server = spawn('python3', [join(repo, 'scripts', 'serve-web'), '--dir', options.dir, '--port', '0',
                                     '--quiet'], { stdio: ['ignore', 'pipe', 'pipe'] });
    children.push(server);
    const [, origin] = await waitForLine(server, /serving .* at (http:\/\/[0-9.:]+)\//, 'the server');

    const args = ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
                  '--disable-quic', '--no-first-run', '--no-default-browser-check', '--disable-background-networking',
                  '--disable-component-update', '--disable-sync', '--disable-extensions',
                  '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
                  '--autoplay-policy=no-user-gesture-required', `--window-size=${options.width},${options.height}`,
                  `--user-data-dir=${profile}`, '--remote-debugging-port=0', 'about:blank'];
    // Chromium's sandbox refuses to start as root; anyone else keeps it.
    if (process.getuid && process.getuid() === 0) args.unshift('--no-sandbox');
    const browser = spawn(process.env.CHROMIUM || 'chromium', args, { stdio: ['ignore', 'pipe', 'pipe'] });
    children.push(browser);
    const [, wsUrl] = await waitForLine(browser, /DevTools listening on (ws:\/\/\S+)/, 'Chromium');

    const cdp = new Cdp(wsUrl);
    await cdp.open;
    const { targetId } = await cdp.send('Target.createTarget', { url: 'about:blank' });
    const { sessionId: s } = await cdp.send('Target.attachToTarget', { targetId, flatten: true });
    cdp.on((msg) => {
      if (msg.sessionId !== s) return;
      if (msg.method === 'Runtime.consoleAPICalled')
        log.push(`[${msg.params.type}] ${msg.params.args.map((a) => a.value ?? a.description ?? '').join(' ')}`);
      if (msg.method === 'Runtime.exceptionThrown')
        log.push(`[exception] ${msg.params.exceptionDetails.exception?.description ?? msg.params.exceptionDetails.text}`);
    });
    await cdp.send('Page.enable', {}, s);
    await cdp.send('Runtime.enable', {}, s);
    await cdp.send('Emulation.setDeviceMetricsOverride', { width: options.width, height: options.height, deviceScaleFactor: 1,
                                                           mobile: false },
                   s);

    const page = `${origin}/antfeast.html`;
    const navigatedAt = Date.now();
    await cdp.send('Page.navigate', { url: `${page}?autoplay=1` }, s);
    // The loading screen: the first scene, drawn while the master data comes in.
    const loading = await waitForTitle(cdp, s, 'Antfeast — Loading', options.bootLimit);
    check(loading, 'the page starts the game (title "Antfeast — Loading")');
    if (loading) await screenshot(cdp, s, 'loading.png');
    const inGame = await waitForTitle(cdp, s, 'Antfeast — InGame', options.bootLimit);
    check(inGame, 'the game boots to the game scene (title "Antfeast — InGame")');
    if (inGame) console.log(`boot: ${((Date.now() - navigatedAt) / 1000).toFixed(1)} s from the page's address to the game scene`);
    if (inGame) {
      const frames0 = await evaluate(cdp, s, 'Module.afFramesRun || 0');
      const t0 = Date.now();
      if (options.every > 0) {
        for (let n = 1; n * options.every <= options.play; n++) {
          await sleep(options.every * 1000);
          await screenshot(cdp, s, `play-${String(n).padStart(2, '0')}.png`);
        }
      } else {
        await sleep(options.play * 1000);
      }
      const frames1 = await evaluate(cdp, s, 'Module.afFramesRun || 0');
      const fps = (frames1 - frames0) / ((Date.now() - t0) / 1000);
      console.log(`bot frame rate: ${fps.toFixed(1)} frames per second over ${options.play} s`);
      check(frames1 > frames0, 'the frame loop runs while the bot plays');
      check(await evaluate(cdp, s, 'document.title') === 'Antfeast — InGame', 'the game is still in the game scene');
      const shot = await screenshot(cdp, s, 'ingame.png');
      const stats = await pictureStats(cdp, s, shot.data);
      console.log(`screenshot ${stats.width}x${stats.height}: ${stats.colours} colours, the most common ` +
                  `${(stats.topShare * 100).toFixed(1)}%`);
      check(stats.colours >= 64 && stats.topShare < 0.8, 'the screenshot shows a drawn frame');
    }
    if (inGame && options.rotate) {
      // The canvas fills the window in either orientation, and the game draws at the new size.
      await cdp.send('Emulation.setDeviceMetricsOverride', { width: options.height, height: options.width,
                                                             deviceScaleFactor: 1, mobile: false }, s);
      await sleep(2000);
      const canvas = await evaluate(cdp, s, '[Module.canvas.width, Module.canvas.height]');
      check(canvas[0] === options.height && canvas[1] === options.width,
            `the canvas follows the turned window (${canvas[0]}x${canvas[1]})`);
      const shot = await screenshot(cdp, s, 'rotated.png');
      const stats = await pictureStats(cdp, s, shot.data);
      check(stats.colours >= 64 && stats.topShare < 0.8, 'the turned window shows a drawn frame');
      await cdp.send('Emulation.setDeviceMetricsOverride', { width: options.width, height: options.height,
                                                             deviceScaleFactor: 1, mobile: false }, s);
    }
    if (inGame && options.reload) {
      // Every save is copied to the browser's storage; a reload must find it there and resume.
      const settleEnd = Date.now() + 30000;
      while (Date.now() < settleEnd && !(await evaluate(cdp, s, '!Module.afPersistRunning()'))) await sleep(200);
      const before = await storedFiles(cdp, s);
      check(Object.keys(before).some((k) => k.endsWith('/tmp.png')), 'the database is in the browser storage');
      // A copy of the saved files, to open with the desktop build (--data-dir).
      const dataDir = join(options.out, 'data');
      rmSync(dataDir, { recursive: true, force: true });
      mkdirSync(dataDir, { recursive: true });
      for (const path of Object.keys(before)) {
        const bytes = await storedFile(cdp, s, path);
        check(bytes.length === before[path], `${path} is copied out whole (${bytes.length} bytes)`);
        writeFileSync(join(dataDir, path.replace(/^\/data\//, '').replace(/\//g, '_')), bytes);
      }
      await cdp.send('Page.navigate', { url: page }, s);
      const again = await waitForTitle(cdp, s, 'Antfeast — InGame', options.bootLimit);
      check(again, 'after a reload the game boots to the game scene again');
      if (again) {
        await sleep(3000);
        await screenshot(cdp, s, 'reloaded.png');
        // A finger on the canvas is the joystick: held and dragged down, the leader walks down the
        // path, onto the upgrade ring below the start, whose popup shows the upgrades bought.
        const x = options.width / 2, y = options.height * 0.5;
        const touch = (type, dy) => cdp.send('Input.dispatchTouchEvent',
                                             { type, touchPoints: type === 'touchEnd' ? [] : [{ x, y: y + dy, id: 1 }] }, s);
        await touch('touchStart', 0);
        for (let i = 1; i <= 10; i++) { await touch('touchMove', i * 8); await sleep(50); }
        await sleep(400);
        await touch('touchEnd', 0);
        await sleep(2500);
        await screenshot(cdp, s, 'touch.png');
        // A storage that fails to load once (then works) must not have the fresh game that run
        // starts copied over the saved one (the data directory is the database "/data").
        // (Compared on a page of the same origin without the game, once the game's page is gone.)
        await cdp.send('Page.navigate', { url: `${origin}/content/` }, s);
        await sleep(1000);
        const kept = await storedFiles(cdp, s);
        const { identifier } = await cdp.send('Page.addScriptToEvaluateOnNewDocument', { source: `(() => {
          const open = indexedDB.open.bind(indexedDB);
          let first = true;
          indexedDB.open = (name, ...rest) => {
            if (first && name === '/data') {
              first = false;
              throw new DOMException('the storage is not available', 'UnknownError');
            }
            return open(name, ...rest);
          };
        })()` }, s);
        await cdp.send('Page.navigate', { url: `${page}?autoplay=1` }, s);
        check(await waitForTitle(cdp, s, 'Antfeast — InGame', options.bootLimit),
              'the game starts when the storage fails to load');
        await sleep(8000);
        check(log.some((l) => l.includes('cannot load the saved game')), 'the page says it keeps no save this time');
        await cdp.send('Page.removeScriptToEvaluateOnNewDocument', { identifier }, s);
        await cdp.send('Page.navigate', { url: `${origin}/content/` }, s);
        await sleep(1000);
        const after = await storedFiles(cdp, s);
        check(JSON.stringify(after) === JSON.stringify(kept),
              'a run whose storage failed to load leaves the saved game as it was');
        if (options.resumePlay > 0) {
          await cdp.send('Page.navigate', { url: `${page}?autoplay=1` }, s);
          check(await waitForTitle(cdp, s, 'Antfeast — InGame', options.bootLimit), 'the bot plays on after the reload');
          const every = options.every > 0 ? options.every : options.resumePlay;
          for (let n = 1; n * every <= options.resumePlay; n++) {
            await sleep(every * 1000);
            await screenshot(cdp, s, `resume-${String(n).padStart(2, '0')}.png`);
          }
        }
      }
    }
    await cdp.send('Browser.close').catch(() => {});
  } finally {
    writeFileSync(join(options.out, 'page.log'), log.join('\n') + '\n');
    for (const child of children.reverse()) child.kill('SIGTERM');
    await sleep(500);
    rmSync(profile, { recursive: true, force: true });
  }
}

// A run whose connection dropped would otherwise just end, with nothing pending, as if it passed.
let finished = false;
process.on('exit', (code) => {
  if (!finished && code === 0) {
    console.error('web smoke test failed: it ended before its checks were done');
    process.exitCode = 1;
  }
});

main().then(() => {
  finished = true;
  const errors = log.filter((l) => l.startsWith('[exception]'));
  check(errors.length === 0, `the page threw no uncaught exception${errors.length ? `: ${errors[0]}` : ''}`);
  console.log(`screenshots and the page's log: ${options.out}`);
  console.log(`web: ${passed} passed, ${failures.length} failed`);
  if (failures.length) {
    console.log(`web smoke test failed: ${failures.length} check(s); the page's last lines:`);
    console.log(log.slice(-30).join('\n'));
    process.exit(1);
  }
  console.log('web smoke test passed');
}, (err) => {
  finished = true;
  console.error(`web smoke test failed: ${err.message}`);
  console.log(`web: ${passed} passed, ${failures.length + 1} failed`);
  console.error(log.slice(-30).join('\n'));
  process.exit(1);
});
