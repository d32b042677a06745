// The browser build in Debian's chromium, headless (scripts/web-browser serves build-web/ and runs this):
// screenshots of the main panel and of a run the bot plays, and the store kept across page loads.
//   node browser-check.mjs BASE_URL SCREENSHOT_DIR
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const [base, shots] = process.argv.slice(2);
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'floorshot-chromium-'));
const args = ['--headless=new', '--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--mute-audio'];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');  // chromium refuses root otherwise
const browser = await puppeteer.launch({executablePath: process.env.CHROMIUM || '/usr/bin/chromium', args,
                                        userDataDir: profile});
let failed = false;
function fail(text) {
  console.log('FAILED: ' + text);
  failed = true;
}

// A page of the game at the size of a phone held upright; its console lines are kept.
async function open(context, query) {
  const page = await context.newPage();
  await page.setViewport({width: 450, height: 800});
  page.lines = [];
  page.on('console', (m) => page.lines.push(m.text()));
  page.on('pageerror', (e) => page.lines.push('page error: ' + e.message));
  await page.goto(base + '/' + query, {waitUntil: 'load'});
  return page;
}

async function waitForLine(page, pattern, seconds) {
  const until = Date.now() + seconds * 1000;
  while (Date.now() < until) {
    const line = page.lines.find((l) => pattern.test(l));
    if (line !== undefined) return line;
    await new Promise((r) => setTimeout(r, 100));
  }
  return undefined;
}

// The stored keys of a context's store, as --print-prefs lists them (?print-prefs).
async function storedKeys(context) {
  const page = await open(context, '?print-prefs');
  await page.waitForFunction(() => typeof Module == 'object' && Module.calledRun, {timeout: 30000});
  await new Promise((r) => setTimeout(r, 500));
  const keys = new Map();
  for (const line of page.lines) {
    const [key, type, value] = line.split('\t');
    if (type === 'int' || type === 'string') keys.set(key, value);
  }
  await page.close();
  return keys;
}

try {
  const context = browser.defaultBrowserContext();

  const menu = await open(context, '?seed=1');
  if (!(await waitForLine(menu, /^Preferences store \/libsdl\//, 60))) fail('the game did not open its store');
  await new Promise((r) => setTimeout(r, 3000));
  await menu.screenshot({path: path.join(shots, 'web-main-panel.png')});
  await menu.setViewport({width: 1000, height: 700});  // a desktop's wide window: bars at the sides
  await new Promise((r) => setTimeout(r, 1000));
  await menu.screenshot({path: path.join(shots, 'web-desktop.png')});
  await menu.close();

  const run = await open(context, '?seed=1&autoplay');
  if (!(await waitForLine(run, /^Stage finished$/, 120))) fail('the bot finished no stage in two minutes');
  await run.screenshot({path: path.join(shots, 'web-run.png')});
  // The page being hidden is the game's last sure moment: what it saves then reaches IndexedDB too.
  await run.evaluate(() => {
    Object.defineProperty(document, 'visibilityState', {value: 'hidden', configurable: true});
    document.dispatchEvent(new Event('visibilitychange'));
  });
  await new Promise((r) => setTimeout(r, 1500));
  await run.close();

  const kept = await storedKeys(context);
  if (kept.get('PREF_IS_FIRST_PLAY') !== '0') fail('a new page load did not find the first play stored');
  if (kept.get('PREF_IS_FIRST_OPEN') !== '0') fail('a new page load did not find what the hidden page saved');
  // A fresh profile has no store; a finger on PLAY starts its first run, which the store then holds.
  const touchContext = await browser.createBrowserContext();
  const fresh = await storedKeys(touchContext);
  if (fresh.has('PREF_IS_FIRST_PLAY')) fail('a fresh browser profile already had a store');
  const touched = await open(touchContext, '?seed=1');
  await waitForLine(touched, /^Preferences store /, 60);
  await new Promise((r) => setTimeout(r, 3000));
  // The browser holds sound back until a gesture; the first touch lets it play.
  const audio = () => touched.evaluate(() => Module.SDL2 && Module.SDL2.audioContext &&
                                               Module.SDL2.audioContext.state);
  if ((await audio()) !== 'suspended') fail('sound was not waiting for a gesture: ' + (await audio()));
  await touched.touchscreen.tap(225, 745);  // PLAY, at the foot of the 450 x 800 page
  await new Promise((r) => setTimeout(r, 1500));
  if ((await audio()) !== 'running') fail('sound did not start with the first touch: ' + (await audio()));
  await touched.close();
  if ((await storedKeys(touchContext)).get('PREF_IS_FIRST_PLAY') !== '0') fail('a tap on PLAY did not start a run');
  console.log('stored across page loads: ' + [...kept].map(([k, v]) => k + '=' + v).join(' '));
  for (const l of run.lines) if (/^(error|page error)/.test(l)) fail(l);
} finally {
  await browser.close();
  fs.rmSync(profile, {recursive: true, force: true});
}
process.exit(failed ? 1 : 0);
