// The browser build's page against the browser's empty present loop (bench/browser/limit.html), in
// Debian's chromium, headless with its software WebGL, as a phone (scripts/bench-browser runs it):
//   node bench-browser.mjs REPO_ROOT SERVED_DIR GAME RUNS PORT
// SERVED_DIR holds build-web/dist/'s files and limit.html; GAME is the desktop build, which makes the
// stores the screens start from. Each case runs in a browser of its own with a fresh profile, cases
// interleaved, RUNS rounds; each figure is the median of the rounds. Prints the table (see
// scripts/bench-browser).
import {spawn, spawnSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const [root, served, game, runsText, portText] = process.argv.slice(2);
const runs = +runsText || 3;
const port = +portText;
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const PHONE = {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true};
// CPU is counted from this long after the screen is reached, for this long.
const SETTLE_MS = 3000, WINDOW_MS = 6000;
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'floorshot-bench-browser-'));
const tick = +spawnSync('getconf', ['CLK_TCK']).stdout.toString() || 100;

// --- The stores the screens start from, made by the desktop game (as scripts/bench-window makes them).
function headless(dir, ...args) {
  const r = spawnSync(game, ['--headless', '--data-dir', dir, ...args], {stdio: ['ignore', 'ignore', 'ignore']});
  if (r.status !== 0) throw new Error(game + ' ' + args.join(' ') + ' failed');
}
function prefs(dir) {
  const out = spawnSync(game, ['--print-prefs', '--data-dir', dir]).stdout.toString();
  const map = {};
  for (const line of out.split('\n')) {
    const f = line.split('\t');
    if (f.length === 3) map[f[0]] = f[2];
  }
  return map;
}
// A store's files as the page keeps its synchronous copy (web/page.js): {path: base64}, records left out.
function pageCopy(dir) {
  const files = {};
  for (const name of fs.readdirSync(dir)) {
    const file = path.join(dir, name);
    if (fs.statSync(file).isFile() && !name.endsWith('-shm'))
      files['/libsdl/floorshot/floorshot/' + name] = fs.readFileSync(file).toString('base64');
  }
  return files;
}
const giftDir = path.join(work, 'gift');
headless(giftDir, '--seconds', '2');
const last = new Date(prefs(giftDir).LAST_DAILY_REWARD_TIME.replace(' ', 'T') + 'Z');
const later = new Date(last.getTime() + 3 * 86400e3);
const giftClock = later.toISOString().slice(0, 10) + ' 12:00:00';  // three days on: the gift shows
let lo = 200, hi = 3000;
while (hi - lo > 20) {  // the bot's seconds to reach level 11 won: bisected
  const mid = Math.floor((lo + hi) / 2), probe = path.join(work, 'probe-' + mid);
  headless(probe, '--autoplay', '--seed', '1', '--seconds', String(mid));
  if (+(prefs(probe).LAST_LEVEL || 0) >= 11) hi = mid;
  else lo = mid;
}
const level12Dir = path.join(work, 'level12');
headless(level12Dir, '--autoplay', '--seed', '1', '--seconds', String(hi));
const stores = {gift: pageCopy(giftDir), level12: pageCopy(level12Dir)};

// --- The page server and the browsers.
const server = spawn('python3', [path.join(root, 'scripts', 'serve'), '--bind', '127.0.0.1',
                                 '--port', String(port), '--dir', served, '--quiet'],
                     {stdio: ['ignore', 'pipe', 'inherit']});
{
  let out = '';
  server.stdout.on('data', (d) => { out += d; });
  for (let i = 0; i < 100 && !/port (\d+)/.test(out); i++) await sleep(100);
  if (!/port (\d+)/.test(out)) throw new Error('scripts/serve did not start: ' + out);
}
const base = 'http://127.0.0.1:' + port + '/';
const args = ['--headless=new', '--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--mute-audio'];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');

// CPU seconds (user + system) of a process and all its descendants, by kind (--type=..., else browser).
function treeCpu(root) {
  const parent = new Map(), stat = new Map();
  for (const name of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const text = fs.readFileSync('/proc/' + name + '/stat', 'utf8');
      const f = text.slice(text.lastIndexOf(')') + 2).split(' ');
      parent.set(+name, +f[1]);
      stat.set(+name, (+f[11] + +f[12]) / tick);
    } catch (e) {
      // gone meanwhile
    }
  }
  const inTree = (pid) => {
    for (let p = pid, n = 0; p > 1 && n < 64; p = parent.get(p), n++) if (p === root) return true;
    return false;
  };
  const byKind = {};
  for (const [pid, seconds] of stat) {
    if (!inTree(pid)) continue;
    let kind = 'browser';
    try {
      const m = /--type=([a-z-]+)/.exec(fs.readFileSync('/proc/' + pid + '/cmdline', 'utf8'));
      if (m) kind = m[1];
    } catch (e) {
      // gone meanwhile
    }
    byKind[kind] = (byKind[kind] || 0) + seconds;
  }
  return byKind;
}
const total = (kinds) => Object.values(kinds).reduce((a, b) => a + b, 0);

async function read(cdp, expression) {
  const r = await cdp.send('Runtime.evaluate', {expression, userGesture: false, returnByValue: true, awaitPromise: true});
  if (r.exceptionDetails) throw new Error(expression + ': ' + r.exceptionDetails.text);
  return r.result.value;
}
async function tapButton(cdp, name) {
  let b;
  for (let i = 0; i < 200 && !b; i++) {
    b = (await read(cdp, 'Module.calledRun && Module.floorshotButtons ? Module.floorshotButtons() : []'))
        .find((x) => x.name === name);
    if (!b) await sleep(100);
  }
  if (!b) throw new Error('no button ' + name);
  const p = {x: (b.left + b.right) / 2, y: (b.top + b.bottom) / 2, id: 0};
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [p]});
  await sleep(60);
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
}

let attributes = null;  // of the game's WebGL context, which the limit page takes too
// One case in a browser of its own: the page loaded, the marker's time from the navigation's start, then
// (after before(cdp), if any) the CPU of every process of the browser, the animation frames and the
// game's frame counts over the window.
async function measure(query, marker, {store, before, again} = {}) {
  const profile = fs.mkdtempSync(path.join(work, 'profile-'));
  const browser = await puppeteer.launch({executablePath: process.env.CHROMIUM || '/usr/bin/chromium', args,
                                          userDataDir: profile, pipe: true, protocolTimeout: 120000});
  try {
    const page = (await browser.pages())[0] || await browser.newPage();
    await page.setViewport(PHONE);
    const cdp = await page.createCDPSession();
    const lines = [];
    cdp.on('Runtime.consoleAPICalled', (e) => lines.push({
      text: e.args.map((a) => a.value === undefined ? '' : String(a.value)).join(' '), at: e.timestamp}));
    await cdp.send('Runtime.enable');
    // Every animation frame callback counted (the page's own, the game's through emscripten).
    await page.evaluateOnNewDocument(() => {
      window.floorshotAnimationFrames = 0;
      const request = window.requestAnimationFrame.bind(window);
      window.requestAnimationFrame = (callback) => request((t) => {
        window.floorshotAnimationFrames++;
        callback(t);
      });
    });
    if (store) {
      await page.evaluateOnNewDocument((files) => {
        if (!localStorage.getItem('floorshot-store'))
          localStorage.setItem('floorshot-store', JSON.stringify({generation: 1, files}));
      }, store);
    }
    // The marker's time from the navigation's start.
    const load = async (go) => {
      lines.length = 0;
      await go();
      let seen;
      for (let i = 0; i < 600 && !seen; i++) {
        seen = lines.find((l) => l.text.includes(marker));
        if (!seen) await sleep(50);
      }
      if (!seen) throw new Error(query + ': no "' + marker + '" (' + lines.map((l) => l.text).join(' | ') + ')');
      return seen.at - await read(cdp, 'performance.timeOrigin');
    };
    const startup = await load(() => page.goto(base + query, {waitUntil: 'load'}));
    const isGame = await read(cdp, 'typeof Module == "object"');
    if (isGame && !attributes) attributes = await read(cdp, 'Module.ctx.getContextAttributes()');
    const canvas = await read(cdp, 'document.getElementById("canvas").width + "x" + document.getElementById("canvas").height');
    if (before) await before(cdp);
    await sleep(SETTLE_MS);
    const frames = () => read(cdp, 'typeof Module == "object" && Module.floorshotFrames ? Module.floorshotFrames() : {}');
    const pid = browser.process().pid;
    const c0 = treeCpu(pid), a0 = await read(cdp, 'floorshotAnimationFrames'), f0 = await frames();
    const t0 = performance.now();
    await sleep(WINDOW_MS);
    const c1 = treeCpu(pid), a1 = await read(cdp, 'floorshotAnimationFrames'), f1 = await frames();
    const seconds = (performance.now() - t0) / 1000;
    const kinds = {};
    for (const k of new Set([...Object.keys(c0), ...Object.keys(c1)])) kinds[k] = ((c1[k] || 0) - (c0[k] || 0)) / seconds;
    const rate = (k) => ((f1[k] || 0) - (f0[k] || 0)) / seconds;
    // The same page loaded again in the same browser: its files come from the service worker's cache
    // (the game's) and the browser's code cache, as for a player coming back.
    const startupAgain = again ? await load(() => page.reload({waitUntil: 'load'})) : NaN;
    return {startup, startupAgain, cpu: total(kinds), kinds, fps: (a1 - a0) / seconds, canvas, run: rate('run'),
            gameMs: rate('run') > 0 ? ((f1.ms || 0) - (f0.ms || 0)) / ((f1.run || 0) - (f0.run || 0)) : NaN,
            drawn: rate('drawn'), partial: rate('partial'), skipped: rate('skipped'),
            errors: lines.filter((l) => /error|abort/i.test(l.text)).map((l) => l.text)};
  } finally {
    await browser.close();
  }
}

const shown = "Scene 'Game' on the screen";
const cases = {
  main: () => measure('?seed=1', shown, {again: true}),
  limit: () => measure('limit.html?attributes=' + encodeURIComponent(JSON.stringify(attributes || {})), 'first present',
                       {again: true}),
  gift: () => measure('?seed=1&clock=' + encodeURIComponent(giftClock), shown, {store: stores.gift}),
  paused: () => measure('?seed=1', shown, {before: async (cdp) => {
    await sleep(1500);
    await tapButton(cdp, 'btnPlay');
    await sleep(1000);
    await tapButton(cdp, 'btnPause');
  }}),
  playing: () => measure('?seed=1&autoplay', shown, {store: stores.level12}),
};
const results = Object.fromEntries(Object.keys(cases).map((k) => [k, []]));
for (let r = 0; r < runs; r++) {
  for (const [name, run] of Object.entries(cases)) {
    const m = await run();
    results[name].push(m);
    for (const e of m.errors) console.error(name + ': ' + e);
  }
}
server.kill();
fs.rmSync(work, {recursive: true, force: true});

const median = (values) => {
  const v = values.filter((x) => !Number.isNaN(x)).sort((a, b) => a - b);
  if (!v.length) return NaN;
  return v.length % 2 ? v[(v.length - 1) / 2] : (v[v.length / 2 - 1] + v[v.length / 2]) / 2;
};
const med = (name, key) => median(results[name].map((m) => m[key]));
const kind = (name, k) => median(results[name].map((m) => m.kinds[k] || 0));
const fix = (v, n = 2) => (Number.isNaN(v) ? '-' : v.toFixed(n));
const limitCpu = med('limit', 'cpu');
console.log('Canvas ' + results.main[0].canvas + ' (game), ' + results.limit[0].canvas + ' (limit); WebGL ' +
            JSON.stringify(attributes));
// A frame's CPU too: a case that cannot keep up shows fewer frames a second, not more CPU than its cores.
console.log('| figure | Floorshot | the limit | ratio | ratio a frame |');
console.log('|---|---|---|---|---|');
const limitFrame = limitCpu / med('limit', 'fps');
const screens = [['main', 'idle on the main panel'], ['gift', 'idle on the daily gift'], ['paused', 'a paused run'],
                 ['playing', 'playing (level 12, the bot)']];
for (const [name, label] of screens) {
  const frame = med(name, 'cpu') / med(name, 'fps');
  console.log('| CPU a second, ' + label + ' | ' + fix(1000 * med(name, 'cpu'), 0) + ' ms (' + fix(med(name, 'fps'), 1) +
              ' frames) | empty present loop ' + fix(1000 * limitCpu, 0) + ' ms (' + fix(med('limit', 'fps'), 1) +
              ' frames) | ' + fix(med(name, 'cpu') / limitCpu) + '× | ' + fix(frame / limitFrame) + '× |');
}
const start = med('main', 'startup'), limitStart = med('limit', 'startup');
console.log('| navigation to the main panel drawn, first visit | ' + fix(start, 0) + ' ms | first frame ' +
            fix(limitStart, 0) + ' ms | ' + fix(start / limitStart) + '× | |');
const again = med('main', 'startupAgain'), limitAgain = med('limit', 'startupAgain');
console.log('| the same, the page loaded again | ' + fix(again, 0) + ' ms | first frame ' + fix(limitAgain, 0) +
            ' ms | ' + fix(again / limitAgain) + '× | |');
console.log();
console.log('| case | animation frames/s | game frames drawn/s (in part) / not drawn again/s | game ms a frame | CPU ms a second by process |');
console.log('|---|---|---|---|---|');
for (const name of ['limit', 'main', 'gift', 'paused', 'playing']) {
  const kinds = [...new Set(results[name].flatMap((m) => Object.keys(m.kinds)))].sort();
  console.log('| ' + name + ' | ' + fix(med(name, 'fps'), 1) + ' | ' +
              (name === 'limit' ? '-' : fix(med(name, 'drawn'), 1) + ' (' + fix(med(name, 'partial'), 1) + ') / ' +
                                        fix(med(name, 'skipped'), 1)) + ' | ' +
              fix(med(name, 'gameMs')) + ' | ' + kinds.map((k) => k + ' ' + fix(1000 * kind(name, k), 0)).join(', ') + ' |');
}
