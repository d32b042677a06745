// The browser build in Debian's chromium, headless, as phones and a desktop see it (scripts/web-browser
// runs it): it serves build-web/dist/ with scripts/serve on 127.0.0.1 itself, and stops it.
//   node browser-check.mjs REPO_ROOT SCREENSHOT_DIR
//
// Nothing the page unlocks only for a gesture is triggered or read through puppeteer's page.evaluate
// (which counts as a gesture): pages are read with the DevTools protocol's Runtime.evaluate with
// userGesture false, and every tap, drag and two-finger hold is a real touch event (Input.dispatchTouchEvent).
import {spawn, spawnSync} from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const [root, shots] = process.argv.slice(2);
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'floorshot-chromium-'));
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

const PROFILES = {
  phone: {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true},
  tall: {width: 412, height: 915, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true},
  landscape: {width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true},
  // The narrowest common phone, short, at ratio 2.
  small: {width: 360, height: 780, deviceScaleFactor: 2, isMobile: true, hasTouch: true},
  // A tablet held sideways: tall enough for the upright game with bars at its sides.
  tablet: {width: 1180, height: 820, deviceScaleFactor: 2, isMobile: true, hasTouch: true, isLandscape: true},
  desktop: {width: 1280, height: 800, deviceScaleFactor: 1},
};
// Phones' guidelines: a finger needs at least 44 CSS px each way.
const MIN_TARGET = 44;

let failed = 0, passed = 0;
function check(ok, text) {
  if (ok) {
    passed++;
    console.log('ok: ' + text);
  } else {
    failed++;
    console.log('FAILED: ' + text);
  }
  return ok;
}

// scripts/serve on 127.0.0.1; port 0 the first time (a free one), then the same port again.
let server = null, port = 0;
async function startServer() {
  server = spawn('python3', [path.join(root, 'scripts/serve'), '--bind', '127.0.0.1', '--port', String(port),
                             '--quiet'], {stdio: ['ignore', 'pipe', 'inherit']});
  let out = '';
  server.stdout.on('data', (d) => { out += d; });
  for (let i = 0; i < 100 && !/port (\d+)/.test(out); i++) await sleep(100);
  const m = /port (\d+)/.exec(out);
  if (!m) throw new Error('scripts/serve did not start: ' + out);
  port = +m[1];
}
async function stopServer() {
  if (!server) return;
  const gone = new Promise((r) => server.once('exit', r));
  server.kill();
  await gone;
  server = null;
}
const base = () => 'http://127.0.0.1:' + port;

const args = ['--headless=new', '--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--mute-audio'];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');  // chromium refuses root otherwise
await startServer();
const browser = await puppeteer.launch({executablePath: process.env.CHROMIUM || '/usr/bin/chromium', args,
                                        userDataDir: profile, protocolTimeout: 240000});

// A page of the game in a profile; its console lines are kept. before(page, cdp) runs before the load.
async function open(context, query, profileName, before) {
  const page = await context.newPage();
  await page.setViewport(PROFILES[profileName]);
  page.cdp = await page.createCDPSession();
  page.lines = [];
  page.on('console', (m) => page.lines.push(m.text()));
  page.on('pageerror', (e) => page.lines.push('page error: ' + e.message));
  if (before) await before(page);
  await page.goto(base() + '/' + query, {waitUntil: 'load'});
  return page;
}

// Reads the page without a user gesture.
async function read(page, expression) {
  const r = await page.cdp.send('Runtime.evaluate', {expression, userGesture: false, returnByValue: true,
                                                     awaitPromise: true});
  if (r.exceptionDetails) throw new Error(expression + ': ' + r.exceptionDetails.text +
                                          (r.exceptionDetails.exception ? ' ' + r.exceptionDetails.exception.description : ''));
  return r.result.value;
}
const audioState = (page) => read(page, 'Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : "none"');
const buttons = (page) => read(page, 'typeof Module == "object" && Module.floorshotButtons && Module.calledRun ? Module.floorshotButtons() : []');

async function waitFor(what, seconds, test) {
  const until = Date.now() + seconds * 1000;
  for (;;) {
    const value = await test();
    if (value) return value;
    if (Date.now() > until) return undefined;
    await sleep(150);
  }
}
const waitForLine = (page, pattern, seconds) =>
  waitFor(pattern, seconds, async () => page.lines.find((l) => pattern.test(l)));
const waitForButton = (page, name, seconds) =>
  waitFor(name, seconds, async () => (await buttons(page)).find((b) => b.name === name));

// Real touches: one finger down and up at a button's centre, or several fingers held.
function centre(b) {
  return {x: (b.left + b.right) / 2, y: (b.top + b.bottom) / 2};
}
async function touch(page, type, points) {
  await page.cdp.send('Input.dispatchTouchEvent', {type, touchPoints: points.map((p, i) => ({...p, id: i}))});
}
async function tap(page, name) {
  const b = await waitForButton(page, name, 30);
  if (!b) {
    await page.screenshot({path: path.join(os.tmpdir(), 'floorshot-no-' + name + '.png')});
    throw new Error('no button ' + name + ' to tap (the page: ' + path.join(os.tmpdir(), 'floorshot-no-' + name + '.png') +
                    '; buttons: ' + (await buttons(page)).map((x) => x.name).join(' ') + ')');
  }
  const p = centre(b);
  await touch(page, 'touchStart', [p]);
  await sleep(60);
  await touch(page, 'touchEnd', []);
  await sleep(400);
}

// The main panel, after the daily gift that a second day's start shows over it (claimed with a tap).
async function mainPanel(page) {
  const first = await waitFor('main panel', 60, async () =>
    (await buttons(page)).find((b) => b.name === 'btnPlay' || b.name === 'btnDailyClose'));
  await sleep(1500);
  if ((await buttons(page)).find((b) => b.name === 'btnDailyClose')) await tap(page, 'btnDailyClose');
  return first && (await waitForButton(page, 'btnPlay', 10));
}

// Every button a finger can press: inside the viewport's safe area and at least 44 CSS px each way.
async function checkTargets(page, profileName, where, safe = {top: 0, right: 0, bottom: 0, left: 0}) {
  const view = PROFILES[profileName];
  const all = await buttons(page);
  const small = all.filter((b) => b.right - b.left < MIN_TARGET - 0.5 || b.bottom - b.top < MIN_TARGET - 0.5);
  const outside = all.filter((b) => b.left < safe.left - 0.5 || b.top < safe.top - 0.5 ||
                                    b.right > view.width - safe.right + 0.5 ||
                                    b.bottom > view.height - safe.bottom + 0.5);
  const describe = (list) => list.map((b) => b.name + ' ' + Math.round(b.right - b.left) + 'x' +
                                             Math.round(b.bottom - b.top) + '@' + Math.round(b.left) + ',' +
                                             Math.round(b.top)).join(', ');
  check(all.length > 0 && outside.length === 0, profileName + ' ' + where + ': every button inside the safe area' +
        (outside.length ? ' (outside: ' + describe(outside) + ')' : ''));
  check(small.length === 0, profileName + ' ' + where + ': every button at least ' + MIN_TARGET + ' CSS px' +
        (small.length ? ' (smaller: ' + describe(small) + ')' : ''));
}

// The stored keys of a context's store, as --print-prefs lists them (?print-prefs).
async function storedKeys(context) {
  const page = await open(context, '?print-prefs', 'phone');
  await waitForLine(page, /^PREF_|^LAST_|^Preferences store|stored keys/, 30);
  await sleep(1000);
  const keys = new Map();
  for (const line of page.lines) {
    const [key, type, value] = line.split('\t');
    if (type === 'int' || type === 'string') keys.set(key, value);
  }
  await page.close();
  return keys;
}

// A record the page made ({name, base64}, Module.floorshotRecords()) verified by the desktop build: its
// JSON line (build/floorshot --verify), or {verified: false, reason} when it prints none.
function verifyOnDesktop(record) {
  const file = path.join(profile, record.name);
  fs.writeFileSync(file, Buffer.from(record.base64, 'base64'));
  const run = spawnSync(path.join(root, 'build/floorshot'), ['--verify', file], {encoding: 'utf8'});
  try {
    return JSON.parse(run.stdout);
  } catch (e) {
    return {verified: false, reason: 'exit code ' + run.status + ': ' + run.stdout + run.stderr};
  }
}
// The page asks killAt (a synchronous request: nothing else of the page runs meanwhile, and the answer
// never comes) once the first commit after a won level is made, at the end of that task; with
// afterIndexedDB, once IndexedDB holds that commit (the first copy of its generation or a later one).
// The request carries the moment of the commit (?committed=, the page's Date.now()).
function killAfterWin(page, killAt, afterIndexedDB) {
  return page.evaluateOnNewDocument((killAt, afterIndexedDB) => {
    let won = false;
    const error = console.error;
    console.error = (...a) => {
      if (String(a[0]) === 'Level finished WIN') won = true;
      error.apply(console, a);
    };
    const ask = (committed) => {
      const request = new XMLHttpRequest();
      request.open('GET', killAt + '?committed=' + committed, false);
      try {
        request.send();
      } catch (e) {}
    };
    window.addEventListener('floorshot-store-commit', (event) => {
      if (!won) return;
      won = false;
      const generation = event.detail.generation, committed = Date.now(), before = Module.onStoreSynced;
      if (!afterIndexedDB) return queueMicrotask(() => ask(committed));
      Module.onStoreSynced = (failure, kept) => {
        if (before) before(failure, kept);
        if (!failure && kept >= generation) ask(committed);
      };
    });
  }, killAt, afterIndexedDB);
}
const pageText = (page, id) => read(page, 'document.getElementById(' + JSON.stringify(id) + ').textContent');
const shown = (page, id) => read(page, 'getComputedStyle(document.getElementById(' + JSON.stringify(id) +
                                       ')).display !== "none"');

try {
  // --- A phone held upright, touch only: sound from the first touch, two fingers, the market's drag.
  // The default context: the others are incognito-like, where nothing installs.
  const phone = browser.defaultBrowserContext();
  const menu = await open(phone, '?seed=1', 'phone');
  check(await waitForButton(menu, 'btnPlay', 60), 'phone: the main panel shows PLAY');
  await sleep(1500);
  check(await read(menu, 'matchMedia("(pointer: coarse)").matches'), 'phone: the pointer is a finger');
  await menu.screenshot({path: path.join(shots, 'web-phone.png')});
  await checkTargets(menu, 'phone', 'main panel');
  const before = await audioState(menu);
  check(before === 'suspended', 'phone: sound waits for a gesture (' + before + ')');
  await tap(menu, 'btnPlay');
  await sleep(600);
  const after = await audioState(menu);
  check(after === 'running', 'phone: sound runs after the first touch (' + after + ')');
  const right = await waitForButton(menu, 'btnRightShot', 20);
  const left = (await buttons(menu)).find((b) => b.name === 'btnLeftShot');
  if (check(right && left, 'phone: a touch on PLAY started a run')) {
    await checkTargets(menu, 'phone', 'run');
    await touch(menu, 'touchStart', [centre(left), centre(right)]);
    await sleep(400);
    const held = (await buttons(menu)).filter((b) => b.pressed).map((b) => b.name).sort();
    check(held.join() === 'btnLeftShot,btnRightShot', 'phone: two fingers hold both shot buttons (' + held + ')');
    await touch(menu, 'touchEnd', []);
    await sleep(300);
    // A phone turned sideways: the hint, and the run paused beneath it.
    await menu.setViewport(PROFILES.landscape);
    await sleep(1200);
    check(await shown(menu, 'turn'), 'landscape: "Turn your phone upright to play" shows');
    await menu.screenshot({path: path.join(shots, 'web-landscape.png')});
    await menu.setViewport(PROFILES.phone);
    check(await waitForButton(menu, 'btnResume', 10), 'landscape: the run paused while the hint showed');
    check(!(await shown(menu, 'turn')), 'phone: upright again, the hint is gone');
  }
  check(await read(menu, 'navigator.serviceWorker.ready.then((r) => !!r.active)'),
        'phone: the service worker is active');
  const install = await menu.cdp.send('Page.getInstallabilityErrors');
  check(install.installabilityErrors.length === 0, 'phone: the manifest is installable' +
        (install.installabilityErrors.length ? ' (' + JSON.stringify(install.installabilityErrors) + ')' : ''));
  await menu.close();

  const market = await open(phone, '?seed=1', 'phone');
  await mainPanel(market);
  await tap(market, 'btnMarketGun');
  const tile = await waitForButton(market, 'btnGunItem0', 20);
  if (check(tile, 'phone: the gun market opened')) {
    await sleep(1000);
    const y = (tile.top + tile.bottom) / 2;
    await touch(market, 'touchStart', [{x: 330, y}]);
    for (let x = 310; x >= 70; x -= 30) {
      await sleep(16);
      await touch(market, 'touchMove', [{x, y}]);
    }
    await touch(market, 'touchEnd', []);
    await sleep(1500);
    const moved = (await buttons(market)).find((b) => b.name === 'btnGunItem0');
    check(!moved || moved.left < tile.left - 200, 'phone: a finger drags the gun market to its next page' +
          (moved ? ' (the first tile is still at ' + Math.round(moved.left) + ')' : ''));
  }
  await market.close();

  // An offline reload: the server is gone, the service worker's copy plays.
  const online = await open(phone, '?seed=1', 'phone');
  await waitFor('controller', 20, () => read(online, '!!navigator.serviceWorker.controller'));
  await stopServer();
  online.lines = [];
  await online.reload({waitUntil: 'load'});
  check(await mainPanel(online), 'offline: a reload without the server still plays');
  await online.screenshot({path: path.join(shots, 'web-offline.png')});
  await online.close();
  await startServer();

  // --- A tall phone with a notch and a gesture bar (the insets a browser reports as env(safe-area-inset-*)).
  const notch = {top: 48, right: 0, bottom: 34, left: 0};
  const tallContext = await browser.createBrowserContext();
  const tall = await open(tallContext, '?seed=1', 'tall', (page) =>
    page.cdp.send('Emulation.setSafeAreaInsetsOverride', {insets: notch}));
  check(await waitForButton(tall, 'btnPlay', 60), 'tall: the main panel shows PLAY');
  await sleep(1500);
  await tall.screenshot({path: path.join(shots, 'web-tall.png')});
  await checkTargets(tall, 'tall', 'main panel', notch);
  const canvas = await read(tall, '[Module.canvas.width, Module.canvas.height, Module.canvas.clientWidth, ' +
                                  'Module.canvas.clientHeight]');
  check(canvas[3] === PROFILES.tall.height && canvas[2] === PROFILES.tall.width,
        'tall: the canvas fills the screen (' + canvas[2] + ' x ' + canvas[3] + ' CSS px, ' + canvas[0] + ' x ' +
        canvas[1] + ' pixels)');
  await tap(tall, 'btnSettings');
  if (check(await waitForButton(tall, 'btnSettingsBack', 10), 'tall: the settings panel opened')) {
    await sleep(800);
    await checkTargets(tall, 'tall', 'settings', notch);
    await tap(tall, 'btnSettingsBack');
  }
  await tap(tall, 'btnPlay');
  if (check(await waitForButton(tall, 'btnRightShot', 20), 'tall: a touch on PLAY started a run')) {
    await sleep(1000);
    await checkTargets(tall, 'tall', 'run', notch);
    await tall.screenshot({path: path.join(shots, 'web-tall-run.png')});
  }
  await tall.close();

  // --- Sessions: a page hidden (another tab brought to the front) ends its session, shown again it
  // starts the next one, anew from the store as the hide left it. Each session's record, read from the
  // page's store, verifies on the desktop build (build/floorshot --verify): the notch's safe area, the
  // touches and the frame times of the page replay there exactly.
  {
    const context = await browser.createBrowserContext();
    const other = await context.newPage();  // the tab that hides the game's when brought to the front
    const page = await open(context, '?seed=1', 'tall', (p) =>
      p.cdp.send('Emulation.setSafeAreaInsetsOverride', {insets: notch}));
    const records = async () => JSON.parse(await read(page, 'JSON.stringify(Module.floorshotRecords())'));
    const playAndHide = async (shot) => {
      await tap(page, 'btnPlay');
      const button = await waitForButton(page, shot, 20);
      if (button) {
        await touch(page, 'touchStart', [centre(button)]);
        await sleep(1500);
        await touch(page, 'touchEnd', []);
        await sleep(500);
      }
      await other.bringToFront();
      await sleep(1000);
      return button;
    };
    check(await mainPanel(page) && await playAndHide('btnRightShot'), 'sessions: a run was played, then another tab hid the page');
    const first = await records();
    check(first.length === 1, 'sessions: the hidden page has one finished session record (' + first.length + ')');
    await page.bringToFront();
    const again = await mainPanel(page);
    check(again && !(await buttons(page)).find((b) => b.name === 'btnRightShot'),
          'sessions: shown again, the page starts the next session at the main panel');
    await playAndHide('btnLeftShot');
    const both = await records();
    check(both.length === 2 && both[0].base64 === first[0].base64,
          'sessions: hidden again, a second record beside the first (' + both.map((r) => r.name).join(' ') + ')');
    const verified = both.map(verifyOnDesktop);
    verified.forEach((j, i) => check(j.verified === true && j.complete === true && j.build === 'browser' && j.seconds > 3,
                                     'sessions: record ' + (i + 1) + ' made in Chromium verifies on the desktop (' +
                                     (j.verified ? j.seconds + ' s, ' + j.frames + ' frames' : j.reason) + ')'));
    if (verified.length === 2) {
      check(JSON.stringify(verified[1].start_store) === JSON.stringify(verified[0].store) &&
            verified[1].clock_start >= verified[0].clock_end,
            'sessions: the second session starts from the store and the time the first one ended with');
    }
    await page.close();
    await other.close();
    await context.close();
  }

  // --- The other panels on both phones: the daily gift, the dead list owing an act's reward (its TAKE
  // REWARD button), the gun and outfit markets and the end panel. The store is one played by the desktop
  // game with --autoplay up to the moment its first act was won, its reward not yet taken
  // (tests/web/owed-reward.sqlite, made by tests/web/make-owed-reward-store); it is put where the page keeps
  // its synchronous copy, so the game starts with that reward owed, and a day after its last gift.
  const owed = fs.readFileSync(path.join(root, 'tests/web/owed-reward.sqlite')).toString('base64');
  const deep = {top: 59, right: 0, bottom: 34, left: 0};
  for (const [profileName, safe] of [['phone', undefined], ['tall', notch], ['small', deep]]) {
    const context = await browser.createBrowserContext();
    const page = await open(context, '?seed=1', profileName, async (p) => {
      if (safe) await p.cdp.send('Emulation.setSafeAreaInsetsOverride', {insets: safe});
      await p.evaluateOnNewDocument((files) => {
        if (!localStorage.getItem('floorshot-store')) {
          localStorage.setItem('floorshot-store', JSON.stringify({generation: 1, files}));
        }
      }, {'/libsdl/floorshot/floorshot/prefs.sqlite': owed});
    });
    if (check(await waitForButton(page, 'btnDailyClose', 60), profileName + ': the daily gift shows')) {
      await sleep(1500);
      await checkTargets(page, profileName, 'daily gift', safe);
      await tap(page, 'btnDailyClose');
    }
    if (check(await waitForButton(page, 'btnDeadlistReward', 20), profileName + ': the dead list owes its reward')) {
      await sleep(1500);
      await page.screenshot({path: path.join(shots, 'web-' + profileName + '-deadlist.png')});
      await checkTargets(page, profileName, 'dead list', safe);
      await tap(page, 'btnDeadlistReward');
    }
    if (check(await waitForButton(page, 'btnPlay', 20), profileName + ': TAKE REWARD went back to the main panel')) {
      await sleep(1500);
      await checkTargets(page, profileName, 'main panel with gold', safe);
    }
    for (const [open, back, name] of [['btnSettings', 'btnSettingsBack', 'settings panel'],
                                      ['btnMarketGun', 'btnMarketGunBack', 'gun market'],
                                      ['btnMarketOutfit', 'btnMarketOutfitBack', 'outfit market']]) {
      await tap(page, open);
      if (check(await waitForButton(page, back, 20), profileName + ': the ' + name + ' opened')) {
        await sleep(1500);
        await checkTargets(page, profileName, name, safe);
        await tap(page, back);
        await waitForButton(page, 'btnPlay', 20);
      }
    }
    // A run left alone ends: the enemies win, the end panel shows.
    await tap(page, 'btnPlay');
    if (check(await waitForButton(page, 'btnEndMainMenu', 180), profileName + ': a run left alone ends on the end panel')) {
      await sleep(1500);
      await checkTargets(page, profileName, 'end panel', safe);
    }
    await page.close();
    await context.close();
  }

  // --- A new version while a page of the old one is open: version B (another worker version, and a mark at
  // the end of floorshot.js and of floorshot.wasm: a comment and a custom section) is served on the same
  // address. The open page, and its reload, keep taking every file of A; once that page is closed, the
  // next page is all B.
  {
    const versions = fs.mkdtempSync(path.join(os.tmpdir(), 'floorshot-versions-'));
    const dist = path.join(root, 'build-web/dist');
    const a = path.join(versions, 'a'), b = path.join(versions, 'b');
    fs.cpSync(dist, a, {recursive: true});
    fs.cpSync(dist, b, {recursive: true});
    for (const name of ['sw.js', 'floorshot.js', 'floorshot.wasm']) {
      for (const ext of ['.br', '.gz']) fs.rmSync(path.join(b, name + ext), {force: true});
    }
    fs.writeFileSync(path.join(b, 'sw.js'),
                     fs.readFileSync(path.join(b, 'sw.js'), 'utf8').replace(/var VERSION = '([^']*)'/, "var VERSION = '$1b'"));
    fs.appendFileSync(path.join(b, 'floorshot.js'), '\n// version B\n');
    const mark = Buffer.from('versionB');
    fs.appendFileSync(path.join(b, 'floorshot.wasm'), Buffer.concat([Buffer.from([0, mark.length + 1, mark.length]), mark]));
    const versionPort = 22650;
    let versionServer = null;
    const serve = async (dir) => {
      versionServer = spawn('python3', [path.join(root, 'scripts/serve'), '--bind', '127.0.0.1', '--port',
                                        String(versionPort), '--quiet', '--dir', dir], {stdio: ['ignore', 'pipe', 'inherit']});
      let out = '';
      versionServer.stdout.on('data', (d) => { out += d; });
      await waitFor('serve', 10, async () => /port/.test(out));
    };
    const unserve = async () => {
      const gone = new Promise((r) => versionServer.once('exit', r));
      versionServer.kill();
      await gone;
    };
    // Which version's files the page gets now (through its worker): 'A', 'B' or a mix.
    const filesOf = (page) => read(page, `Promise.all([fetch('floorshot.js').then((r) => r.text()),
        fetch('floorshot.wasm').then((r) => r.arrayBuffer())]).then(([js, wasm]) => {
      const jsB = js.includes('// version B');
      const wasmB = new TextDecoder().decode(new Uint8Array(wasm).slice(-8)) === 'versionB';
      return jsB && wasmB ? 'B' : !jsB && !wasmB ? 'A' : 'mixed (js ' + (jsB ? 'B' : 'A') + ', wasm ' + (wasmB ? 'B' : 'A') + ')';
    })`);
    const context = await browser.createBrowserContext();
    const at = 'http://127.0.0.1:' + versionPort + '/?seed=1';
    try {
      await serve(a);
      const old = await context.newPage();
      await old.setViewport(PROFILES.phone);
      old.cdp = await old.createCDPSession();
      await old.goto(at, {waitUntil: 'load'});
      // The first page is not under the worker (no clients.claim): the worker of A controls the next load.
      await read(old, 'navigator.serviceWorker.ready.then(() => true)');
      await old.reload({waitUntil: 'load'});
      check(await waitFor('controller', 30, () => read(old, '!!navigator.serviceWorker.controller')) &&
            (await mainPanel(old)), 'update: version A plays under its worker');
      await unserve();
      await serve(b);
      const waiting = await read(old, `navigator.serviceWorker.getRegistration().then(async (r) => {
        await r.update();
        for (let i = 0; i < 100 && !r.waiting; i++) await new Promise((d) => setTimeout(d, 200));
        return !!r.waiting;
      })`);
      check(waiting, 'update: version B installed and waits while the page of A is open');
      const beforeReload = await filesOf(old);
      await old.reload({waitUntil: 'load'});
      check(await mainPanel(old), 'update: the page of A reloaded still plays');
      const afterReload = await filesOf(old);
      check(beforeReload === 'A' && afterReload === 'A', 'update: the open page takes only A\'s files (' +
            beforeReload + ', after a reload ' + afterReload + ')');
      await old.close();
      await sleep(1500);
      const fresh = await context.newPage();
      await fresh.setViewport(PROFILES.phone);
      fresh.cdp = await fresh.createCDPSession();
      await fresh.goto(at, {waitUntil: 'load'});
      const now = await waitFor('version B', 30, async () => ((await filesOf(fresh)) === 'B' ? 'B' : ''));
      check(now === 'B' && (await mainPanel(fresh)), 'update: with the old page closed, the next page is all B and plays (' +
            (now || (await filesOf(fresh))) + ')');
      await fresh.close();
    } finally {
      await context.close();
      if (versionServer && versionServer.exitCode === null) await unserve();
      fs.rmSync(versions, {recursive: true, force: true});
    }
  }

  // --- The tab killed in the same task as a level's end: nothing the game committed is lost, and the
  // session's record reaches it. At the end of the task of the first commit after the win, the page asks
  // this script (a synchronous request, so nothing else of the page runs) to kill its renderer, as a phone
  // kills a tab in the background: no pagehide, no timer, no IndexedDB copy after that moment. The next
  // page finds the store and the record's tail in the page's synchronous copy.
  const killer = http.createServer(async (request, response) => {
    const client = await browser.target().createCDPSession();
    const {processInfo} = await client.send('SystemInfo.getProcessInfo');
    for (const p of processInfo) if (p.type === 'renderer') process.kill(p.id, 'SIGKILL');
    killed = true;
    response.destroy();
  });
  let killed = false;
  await new Promise((r) => killer.listen(0, '127.0.0.1', r));
  const closing = await browser.createBrowserContext();
  const run = await open(closing, '?seed=1&autoplay', 'phone', (page) =>
    killAfterWin(page, 'http://127.0.0.1:' + killer.address().port + '/kill', false));
  run.on('error', () => {});
  await waitFor('the kill', 200, async () => killed);
  killer.close();
  if (check(killed, 'kill: the tab was killed in the task of the first commit after the level was won')) {
    await sleep(500);
    const kept = await storedKeys(closing);
    check(kept.get('LAST_LEVEL') === '1' && +kept.get('PREF_GOLD') > 0 && +kept.get('PREF_HIGHSCORE') > 0,
          'kill: the level, the gold and the high score were kept (' +
          ['LAST_LEVEL', 'PREF_GOLD', 'PREF_HIGHSCORE'].map((k) => k + '=' + kept.get(k)).join(' ') + ')');
    const next = await open(closing, '?seed=2', 'phone');
    await mainPanel(next);
    const records = JSON.parse(await read(next, 'JSON.stringify(Module.floorshotRecords())'));
    await next.close();
    const [killedRun, following] = ['session-000001.fsrec', 'session-000002.fsrec'].map((name) => {
      const record = records.find((r) => r.name === name);
      return record ? verifyOnDesktop(record) : {verified: false, reason: 'no ' + name};
    });
    const won = killedRun.verified && killedRun.runs.find((r) => r.won && r.level === 1);
    check(killedRun.verified === true && killedRun.complete === false && won &&
          String(won.score) === kept.get('PREF_HIGHSCORE'),
          'kill: the killed session\'s record verifies on the desktop, unfinished, with the won run the store kept (' +
          (killedRun.verified ? killedRun.seconds + ' s, runs ' + JSON.stringify(killedRun.runs) : killedRun.reason) + ')');
    check(following.verified === true &&
          JSON.stringify(following.start_store) === JSON.stringify(killedRun.store),
          'kill: the next session starts from the store the killed session\'s record ends with' +
          (following.verified ? '' : ' (' + following.reason + ')'));
  }
  await run.close().catch(() => {});

  // --- A tablet held sideways: no hint to turn it, a touch on PLAY starts a run.
  const tablet = await open(await browser.createBrowserContext(), '?seed=1', 'tablet');
  check(await waitForButton(tablet, 'btnPlay', 60), 'tablet: the main panel shows PLAY');
  await sleep(1500);
  check(!(await shown(tablet, 'turn')), 'tablet: sideways, no hint to turn it');
  await checkTargets(tablet, 'tablet', 'main panel');
  await tap(tablet, 'btnPlay');
  check(await waitForButton(tablet, 'btnRightShot', 20), 'tablet: a touch on PLAY started a run');
  await tablet.close();

  // --- A desktop's wide window: bars at the sides.
  const desk = await open(await browser.createBrowserContext(), '?seed=1', 'desktop');
  await waitForButton(desk, 'btnPlay', 60);
  await sleep(1500);
  await desk.screenshot({path: path.join(shots, 'web-desktop.png')});
  check(!(await shown(desk, 'turn')), 'desktop: no hint to turn anything');
  await desk.close();

  // --- Two tabs on one store: the second says the game is open in the other and does not start; the
  // stored keys can still be read (?print-prefs); once the first tab is gone, a reload plays.
  const tabs = await browser.createBrowserContext();
  const firstTab = await open(tabs, '?seed=1', 'phone');
  check(await mainPanel(firstTab), 'two tabs: the first tab plays');
  const secondTab = await open(tabs, '?seed=1', 'phone');
  const refused = await waitFor('the second tab refused', 30, async () => {
    const t = await pageText(secondTab, 'status');
    return /already open in another tab/.test(t) ? t : '';
  });
  await sleep(2000);
  check(refused && (await buttons(secondTab)).length === 0,
        'two tabs: the second tab says "' + (refused || (await pageText(secondTab, 'status'))) + '" and does not start');
  check((await storedKeys(tabs)).has('PREF_IS_FIRST_OPEN'), 'two tabs: ?print-prefs still reads the store');
  await firstTab.close();
  await secondTab.reload({waitUntil: 'load'});
  check(await mainPanel(secondTab), 'two tabs: with the first tab closed, a reload plays');
  await secondTab.close();
  await tabs.close();

  // --- The shared board: build/floorshot-board on 127.0.0.1 with its own SQLite database, allowing this
  // page's origin (CORS), verifying with the game's own replay as a real board does. A session is played before any
  // board is known, in a browser of its own that is killed (SIGKILL, no hide, no pagehide) once the won run it
  // committed has reached IndexedDB; a new browser on the same profile plays on. In its page the player types a name (a refused one first) and the board's
  // address on the game's own keys, while the board is not running yet: the page's fetch fails and it waits;
  // once the board runs the page registers, sets the name, uploads the earlier session, follows it until
  // the board has verified it, and the LEADERBOARD panel shows everyone's best with the player's rank. The
  // address stays set across a reload, and the board takes the session that reload ended too: the chain of
  // stores from the killed session on is whole.
  await (async () => {
    const boardBinary = path.join(root, 'build/floorshot-board');
    if (!check(fs.existsSync(boardBinary), 'board: build/floorshot-board is there (scripts/test builds it)')) return;
    const boardDir = fs.mkdtempSync(path.join(os.tmpdir(), 'floorshot-board-'));
    const boardPort = 22520;
    const boardAddress = 'http://127.0.0.1:' + boardPort;
    const boardLog = path.join(boardDir, 'board.log');
    let boardProcess = null;
    const startBoard = async () => {
      boardProcess = spawn(boardBinary, ['--port', String(boardPort), '--db', 'sqlite:' + path.join(boardDir, 'board.sqlite'),
                                         '--cors-origin', base()],
                           {stdio: ['ignore', 'ignore', fs.openSync(boardLog, 'a')]});
      return waitFor('the board', 20, async () => {
        try {
          return (await fetch(boardAddress + '/v1/health')).ok;
        } catch (e) {
          return false;
        }
      });
    };
    const ownProfile = fs.mkdtempSync(path.join(os.tmpdir(), 'floorshot-chromium-killed-'));
    const launchOwn = () => puppeteer.launch({executablePath: process.env.CHROMIUM || '/usr/bin/chromium', args,
                                              userDataDir: ownProfile, protocolTimeout: 240000});
    let own = await launchOwn();
    // The first IndexedDB copy that holds the won run's commit (its generation or a later one) asks this
    // server to kill the whole browser, in a synchronous request: nothing else of the page runs after it.
    let killedAt = 0, committedAt = 0;
    const killer = http.createServer((request, response) => {
      committedAt = +new URL(request.url, 'http://x').searchParams.get('committed');
      killedAt = Date.now();
      own.process().kill('SIGKILL');
      response.destroy();
    });
    await new Promise((r) => killer.listen(21601, '127.0.0.1', r));
    try {
      const first = await open(own.defaultBrowserContext(), '?seed=1&autoplay', 'phone', (p) =>
        killAfterWin(p, 'http://127.0.0.1:21601/kill', true));
      first.on('error', () => {});
      check(await waitForLine(first, /Level finished WIN/, 200), 'board: a session is played while no board is known');
      await waitFor('the kill', 30, async () => killedAt > 0);
      check(killedAt > 0 && killedAt - committedAt < 1000,
            'board: the browser was killed ' + (killedAt - committedAt) + ' ms after the won run was committed, once IndexedDB had it');
      await new Promise((r) => (own.process().exitCode === null && own.process().signalCode === null ? own.process().once('exit', r) : r()));
      await sleep(1000);
      own = await launchOwn();

      const page = await open(own.defaultBrowserContext(), '?seed=2', 'phone');
      const texts = async () => Object.fromEntries((await read(page, 'Module.floorshotTexts()')).map((t) => [t.name, t.text]));
      const waitForText = (name, pattern, seconds) =>
        waitFor(name, seconds, async () => { const t = (await texts())[name]; return pattern.test(t || '') ? t : ''; });
      const status = 'btnBoardStatus/Caption';
      // The game's keys: letters, digits, then four signs (a name's ' ', '_', '-', '.'; an address's '.', ':',
      // '/', '-'); key 40 is a name's shift, key 41 deletes.
      let shifted = true;
      const type = async (text, signs) => {
        for (const c of text) {
          let key = /[a-z]/i.test(c) ? c.toLowerCase().charCodeAt(0) - 97 : /[0-9]/.test(c) ? 26 + +c : 36 + signs.indexOf(c);
          if (signs === ' _-.' && /[a-z]/i.test(c) && (c !== c.toLowerCase()) !== shifted) {
            await tap(page, 'btnBoardKey40');
            shifted = !shifted;
          }
          await tap(page, 'btnBoardKey' + key);
        }
      };
      await mainPanel(page);
      // What the board should rank: the best run of that session's record as the desktop build replays it.
      const records = JSON.parse(await read(page, 'JSON.stringify(Module.floorshotRecords())'));
      const [replayed, current] = ['session-000001.fsrec', 'session-000002.fsrec'].map((name) => {
        const record = records.find((r) => r.name === name);
        return record ? verifyOnDesktop(record) : {verified: false, reason: 'no record ' + name};
      });
      const best = replayed.verified ? Math.max(...replayed.runs.map((r) => r.score)) : 0;
      const stored = await storedKeys(own.defaultBrowserContext());
      check(replayed.verified === true && replayed.complete === false && replayed.runs.some((r) => r.won) &&
            best > 0 && String(best) === stored.get('PREF_HIGHSCORE'),
            'board: the killed session\'s record verifies on the desktop, unfinished, with the won run the store kept (' +
            (replayed.verified ? replayed.seconds + ' s, best ' + best + ', stored ' + stored.get('PREF_HIGHSCORE') : replayed.reason) + ')');
      check(current.verified === true && JSON.stringify(current.start_store) === JSON.stringify(replayed.store),
            'board: the next session starts from the store the killed session\'s record ends with' +
            (current.verified ? '' : ' (' + current.reason + ')'));
      await tap(page, 'btnLeaderboard');  // the first press signs in
      await sleep(1000);
      await tap(page, 'btnLeaderboard');
      check(await waitForText(status, /^no shared board/, 10), 'board: the panel says there is no board yet ("' +
            (await texts())[status] + '")');
      await checkTargets(page, 'phone', 'leaderboard');
      await tap(page, 'btnBoardName');
      await type('ab', ' _-.');
      await tap(page, 'btnBoardEntryOk');
      const refused = await waitForText('Card/Message', /refused/, 5);
      check(/3 to 16 characters/.test(refused || ''), 'board: a name of two letters is refused with why ("' + refused + '")');
      await checkTargets(page, 'phone', 'name keys');
      await tap(page, 'btnBoardKey41');
      await tap(page, 'btnBoardKey41');
      await type('Tess ', ' _-.');
      check((await texts())['Field/Typed'] === 'Tess\u2423|', 'board: a space at the end of the name shows as a mark, not as "_" (' +
            (await texts())['Field/Typed'] + ')');
      await type('7', ' _-.');
      await tap(page, 'btnBoardEntryOk');
      check(await waitForText(status, /your name: Tess 7$/, 5), 'board: the name is taken and kept ("' + (await texts())[status] + '")');
      await tap(page, 'btnBoardAddress');
      await type('127.0.0.1:' + boardPort, '.:/-');
      check((await texts())['Field/Typed'] === boardAddress + '|', 'board: the address is typed (' + (await texts())['Field/Typed'] + ')');
      await tap(page, 'btnBoardEntryOk');
      // The board is not there yet: the page's fetch fails, and it tries again a little later.
      check(await waitForLine(page, /Board: cannot register the player/, 20) &&
            (await waitForLine(page, /Board: upload failed; trying again in 1 s/, 5)),
            'board: with the board not answering the page says so and waits before trying again');
      if (!check(await startBoard(), 'board: it answers on ' + boardAddress)) return;
      const uploaded = await waitForLine(page, /Board: uploaded session-000001/, 30);
      check(uploaded && page.lines.some((l) => /Board: player registered/.test(l)),
            'board: with the address set the page registers and uploads the session played before');
      check(await waitForText(status, /verified by the board/, 40), 'board: the panel follows the session until the board verified it ("' +
            (await texts())[status] + '")');
      check(await waitForLine(page, /Board: the player's name is set/, 10), 'board: the name went to the board');
      await tap(page, 'btnLeaderboardClose');
      await tap(page, 'btnLeaderboard');
      const rank = await waitForText('Card/Subtitle', /your rank: 1$/, 20);
      const row = await texts();
      check(rank && row['Global1/Rank'] === '1' && row['Global1/Name'] === 'Tess 7' && row['Global1/Score'] === String(best),
            'board: the panel shows everyone\'s best and the player\'s rank ("' + (rank || row['Card/Subtitle']) + '"; first row ' +
            [row['Global1/Rank'], row['Global1/Name'], row['Global1/Score']].join(' ') + ')');
      await page.screenshot({path: path.join(shots, 'web-board.png')});
      check(!page.lines.concat(first.lines).some((l) => /[0-9a-f]{64}/.test(l)), 'board: no console line carries the token');
      page.lines = [];
      // Another tab to the front ends the session (a hide) over a second before the reload starts the
      // next: the board takes a session whose clock starts after the last one's end, to the second.
      const cover = await own.defaultBrowserContext().newPage();
      await sleep(1500);
      await page.reload({waitUntil: 'load'});
      await page.bringToFront();
      await cover.close();
      await mainPanel(page);
      await tap(page, 'btnLeaderboard');
      check(await waitForText('Card/Subtitle', /your rank: 1$/, 20) && !page.lines.some((l) => /player registered/.test(l)),
            'board: after a reload the address is still set and the player is not registered again');
      const boardLines = () => fs.readFileSync(boardLog, 'utf8');
      await waitFor('the second session verified', 60, async () =>
        (boardLines().match(/session \d+ verified/g) || []).length >= 2 || /refused/.test(boardLines()));
      check((boardLines().match(/session \d+ verified/g) || []).length >= 2 && !/refused/.test(boardLines()),
            'board: the session the hide ended is verified too, going on from the killed one\'s store');
      await page.setViewport(PROFILES.small);
      await sleep(800);
      await checkTargets(page, 'small', 'leaderboard');

      // Killed again, seconds after anything was committed (the page sits on the leaderboard panel): the
      // record still reaches its last second or so, since IndexedDB gets it after each of its blocks. The
      // frames of a shown page follow real time, so the record must have grown by the seconds in between,
      // less a second or so.
      const lastRecord = async (p) => {
        const all = JSON.parse(await read(p, 'JSON.stringify(Module.floorshotRecords())'));
        return all.length ? all[all.length - 1] : {name: 'none', base64: ''};
      };
      const before = await lastRecord(page), beforeAt = Date.now();
      const atFirst = verifyOnDesktop(before);
      await sleep(4000);
      const gone = new Promise((r) => own.process().once('exit', r));
      own.process().kill('SIGKILL');
      const killedAgainAt = Date.now();
      await gone;
      await sleep(1000);
      own = await launchOwn();
      const after = await open(own.defaultBrowserContext(), '?seed=3', 'phone');
      await mainPanel(after);
      const kept = JSON.parse(await read(after, 'JSON.stringify(Module.floorshotRecords())')).find((r) => r.name === before.name);
      const atKill = kept ? verifyOnDesktop(kept) : {verified: false, reason: 'no ' + before.name};
      const grown = atKill.verified && atFirst.verified ? atKill.seconds - atFirst.seconds : -1;
      const waited = (killedAgainAt - beforeAt) / 1000;
      check(atKill.verified === true && atKill.complete === false && grown >= waited - 1.5,
            'board: a browser killed ' + waited.toFixed(1) + ' s after its record was read keeps ' + grown.toFixed(2) +
            ' s more of it (' + before.name + (atKill.verified ? '' : ': ' + atKill.reason) + ')');
      await waitFor('the third session verified', 60, async () =>
        (boardLines().match(/session \d+ verified/g) || []).length >= 3 || /refused/.test(boardLines()));
      check((boardLines().match(/session \d+ verified/g) || []).length >= 3 && !/refused/.test(boardLines()),
            'board: that killed session is verified too, the chain still whole');
      await after.close();
    } finally {
      killer.close();
      await own.close().catch(() => {});
      fs.rmSync(ownProfile, {recursive: true, force: true});
      if (boardProcess) {
        boardProcess.kill();
        await new Promise((r) => (boardProcess.exitCode === null ? boardProcess.once('exit', r) : r()));
      }
      if (failed && fs.existsSync(boardLog)) console.log('the board\'s log:\n' + fs.readFileSync(boardLog, 'utf8'));
      fs.rmSync(boardDir, {recursive: true, force: true});
    }
  })();

  // --- Failures the player reads, each simulated.
  const failing = async (name, before, id, pattern, then) => {
    const context = await browser.createBrowserContext();
    const page = await open(context, '?seed=1', 'phone', before);
    if (then) await then(page);
    const text = await waitFor(name, 30, async () => {
      const t = (await shown(page, id)) ? await pageText(page, id) : '';
      return pattern.test(t) ? t : '';
    });
    check(text && !/CompileError|opcode/.test(text), name + ': "' + (text || (await pageText(page, id))) + '"');
    await page.close();
    await context.close();
  };
  await failing('no WebAssembly', (page) => page.evaluateOnNewDocument(() => { delete window.WebAssembly; }),
                'loading', /cannot run Floorshot.*Update this browser/s);
  await failing('a module that fails to compile', async (page) => {
    await page.setRequestInterception(true);
    page.on('request', (request) => {
      if (request.url().endsWith('/floorshot.wasm')) {
        request.respond({status: 200, contentType: 'application/wasm',
                         body: Buffer.from([0, 97, 115, 109, 1, 0, 0, 0, 10, 4, 1, 2, 0, 18])});
      } else {
        request.continue();
      }
    });
  }, 'loading', /cannot run Floorshot.*Update this browser/s);
  await failing('IndexedDB refused', (page) => page.evaluateOnNewDocument(() => {
    indexedDB.open = () => { throw new DOMException('The user denied permission to access the database.', 'SecurityError'); };
  }), 'notice', /cannot use this browser's storage.*normal window/s);
  await failing('storage full', async (page) => {
    await page.cdp.send('Storage.overrideQuotaForOrigin', {origin: base(), quotaSize: 1});
  }, 'notice', /storage is full|cannot use this browser's storage/, async (page) => {
    await mainPanel(page);
    await tap(page, 'btnPlay');
  });
} finally {
  await browser.close();
  await stopServer();
  fs.rmSync(profile, {recursive: true, force: true});
}
console.log(passed + ' passed, ' + failed + ' failed');
process.exit(failed ? 1 : 0);
