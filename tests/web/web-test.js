// Plays the browser page as a phone would: 360 x 640, touch, pixel ratio 2, in Debian's headless Chromium.
// Decides from what the game says on the console (its trace lines, the pointer presses it was given, the page's
// storage notes), never from pixels; takes a screenshot of each step. Usage: node web-test.js URL SHOT_FOLDER
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

const [url, shots] = process.argv.slice(2);
const PHONE = { width: 360, height: 640, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
const DESIGN = { width: 540, height: 960 };  // the game's picture; the phone shows it scaled to 360 x 640
// Places in the game's picture (pixels from the top left), where a finger goes.
const PLAY = { x: 270, y: 607 };
const HANDLE = { x: 460, y: 686 };
const TRIPLE = { x: 270, y: 604 };        // the lost drill's "x3 VIDEO"
const DRILL_UPGRADE = { x: 97, y: 837 };  // the menu's drill upgrade

let passed = 0;
let failed = 0;
function check(name, ok, detail) {
  console.log(`${ok ? 'pass' : 'FAIL'}: ${name}${detail ? ` (${detail})` : ''}`);
  if (ok) passed++;
  else failed++;
  return ok;
}

// What the page said, as it said it.
const trace = [];     // the game's trace lines, parsed
const pointers = [];  // "down" and "up", as the game received them (the console line also says where)
const lines = [];     // everything since the last page load, with the time it came
const everything = [];  // all of it, for the log file
function listen(page) {
  page.on('console', (msg) => {
    const text = msg.text();
    lines.push({ at: Date.now(), text });
    everything.push(text);
    if (text.startsWith('{"t":')) {
      try { trace.push({ at: Date.now(), ...JSON.parse(text) }); } catch (e) { /* a partial line */ }
    } else if (text.startsWith('[pointer] ')) {
      pointers.push(text.slice('[pointer] '.length).split(' ')[0]);
    }
  });
  page.on('pageerror', (err) => lines.push({ at: Date.now(), text: `pageerror: ${err.message}` }));
}

// Waits (at most `ms`) until `test` is true; every wait of the test has a limit.
async function until(test, ms) {
  const end = Date.now() + ms;
  while (Date.now() < end) {
    const v = test();
    if (v) return v;
    await new Promise((r) => setTimeout(r, 50));
  }
  return test();
}
const pause = (ms) => new Promise((r) => setTimeout(r, ms));
const at = (p) => ({ x: (p.x * PHONE.width) / DESIGN.width, y: (p.y * PHONE.height) / DESIGN.height });
const event = (name, extra) => (e) => e.event === name && Object.entries(extra || {}).every(([k, v]) => e[k] === v);
async function shot(page, name) { await page.screenshot({ path: path.join(shots, name) }); }

// Whether the browser's storage (IDBFS's database for /saves) holds every kept file under /saves (the records,
// the preferences, the install id) with the bytes the game's file system has: "same", or what differs.
async function storageAgrees(page) {
  return page.evaluate(() => new Promise((resolve) => {
    const open = indexedDB.open('/saves');
    open.onerror = () => resolve(`cannot open the storage: ${open.error}`);
    open.onsuccess = () => {
      const db = open.result;
      const store = db.transaction(['FILE_DATA'], 'readonly').objectStore('FILE_DATA');
      const keys = store.getAllKeys();
      const values = store.getAll();
      values.onsuccess = () => {
        const kept = new Map(keys.result.map((k, i) => [k, values.result[i]]));
        const differ = [];
        const walk = (dir) => {
          for (const name of FS.readdir(dir)) {
            if (name === '.' || name === '..') continue;
            const file = `${dir}/${name}`;
            if (FS.isDir(FS.stat(file).mode)) { walk(file); continue; }
            if (name.startsWith('analytics.jsonl')) continue;  // a log, appended between saves, not a save
            const ours = FS.readFile(file);
            const theirs = kept.get(file);
            const same = theirs && theirs.contents && theirs.contents.length === ours.length &&
              ours.every((b, i) => theirs.contents[i] === b);
            if (!same) differ.push(file);
          }
        };
        walk('/saves');
        db.close();
        resolve(differ.length ? `not stored: ${differ.join(', ')}` : 'same');
      };
      values.onerror = () => resolve(`cannot read the storage: ${values.error}`);
    };
  }));
}

async function hide(page) {
  // The page as a phone hides it (another app in front): the document says it is hidden.
  await page.evaluate(() => {
    Object.defineProperty(document, 'hidden', { value: true, configurable: true });
    Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  });
}

async function main() {
  const args = ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
    '--disable-quic', '--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--mute-audio'];
  if (process.getuid?.() === 0) args.push('--no-sandbox');  // Chromium refuses to run as root with its sandbox
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'drill-web-test-'));
  const browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true, args,
    userDataDir: profile, protocolTimeout: 60000 });
  try {
    const page = await browser.newPage();
    await page.emulate({ viewport: PHONE, userAgent:
      'Mozilla/5.0 (Linux; Android 14; Pixel 7) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/126.0 Mobile Safari/537.36' });
    listen(page);

    // 1. The menu.
    const start = Date.now();
    await page.goto(`${url}?trace&frametimes${process.env.WEB_TEST_QUERY || ''}`, { waitUntil: 'load', timeout: 30000 });
    const running = await until(() => lines.find((l) => l.text === '[page] running'), 30000);
    const menu = await until(() => trace.find(event('scene', { name: 'MAIN' })), 30000);
    check('the menu comes up', !!menu, menu ? `${menu.at - start} ms from load` : 'no MAIN scene');
    if (running) console.log(`figure: load to the game's first frame ${running.at - start} ms`);
    if (menu) console.log(`figure: load to the menu ${menu.at - start} ms`);
    check('the page asked for nothing but its own files', !lines.some((l) => /pageerror|Failed to load/.test(l.text)),
      lines.filter((l) => /pageerror|Failed to load/.test(l.text)).map((l) => l.text).join('; '));
    await pause(2500);  // the menu's buttons animate in, as on the desktop
    await shot(page, '1-menu.png');

    // 2. PLAY by touch: one tap is one press and one release, and the game scene starts.
    const soundBefore = await page.evaluate(() => Module.soundState());
    pointers.length = 0;
    await page.touchscreen.tap(at(PLAY).x, at(PLAY).y);
    const game = await until(() => trace.find(event('scene', { name: 'GAME' })), 10000);
    await pause(300);
    check('one tap on PLAY is one press and one release', pointers.join(' ') === 'down up', pointers.join(' '));
    check('PLAY by touch starts the game', !!game);
    let sound = 'none';
    for (let i = 0; i < 60 && sound !== 'running'; i++) {
      sound = await page.evaluate(() => Module.soundState());
      if (sound !== 'running') await pause(50);
    }
    check('the sound runs after the first touch', sound === 'running', `before ${soundBefore}, after ${sound}`);
    await pause(1500);
    await shot(page, '2-game.png');

    // 3. Hold the handle by touch until the drill goes down and an attempt ends. The attempt opens with the
    // camera showing the ground; the handle takes the finger once the drill is ready, so a press that came too
    // early is made again.
    await pause(4000);
    const handle = at(HANDLE);
    let outcome = null;
    for (let attempt = 0; attempt < 4 && !outcome; attempt++) {
      await page.touchscreen.touchStart(handle.x, handle.y);
      for (let i = 0; i < 400 && !outcome; i++) {  // 400 moves of 50 ms: 20 s a press
        await page.touchscreen.touchMove(handle.x, handle.y + Math.min(100, 10 * i) + (i % 2));  // down, then a little
        await pause(50);
        if (attempt === 0 && i === 60) await shot(page, '3-drilling.png');
        outcome = trace.find((e) => e.event === 'outcome');
      }
      await page.touchscreen.touchEnd();
    }
    check('holding the handle drills down until the attempt ends', !!outcome && outcome.depth > 0,
      outcome ? `${outcome.kind} at depth ${outcome.depth}` : 'no outcome within 80 s');
    await pause(1500);
    await shot(page, '4-attempt-ended.png');
    // The attempt's dollars: the lost drill's offer, tripled by a video, paid into the wallet.
    const lost = await until(() => trace.find(event('popup_open', { type: 'DEAD_POPUP' })), 15000);
    await pause(1500);
    await shot(page, '5-drill-lost.png');
    if (lost) await page.touchscreen.tap(at(TRIPLE).x, at(TRIPLE).y);
    const payout = await until(() => trace.find(event('payout')), 15000);
    const wallet = await until(() => [...trace].reverse().find(event('wallet')), 2000);
    check('the attempt pays into the wallet', !!payout && !!wallet, payout ? `${payout.dollars} $` : 'no payout');
    await pause(1500);
    await shot(page, '6-paid.png');

    // Frame work at 360 x 640, pixel ratio 2, from the game's own per-frame lines.
    const work = lines.map((l) => l.text.match(/^(\d+) ([\d.]+) ([\d.]+) ([\d.]+)$/)).filter(Boolean)
      .map((m) => Number(m[2]) + Number(m[3]) + Number(m[4])).sort((a, b) => a - b);
    if (work.length) {
      const q = (f) => work[Math.floor(f * (work.length - 1))].toFixed(2);
      console.log(`figure: frame work over ${work.length} frames: p50 ${q(0.5)} ms, p99 ${q(0.99)} ms, max ${q(1)} ms`);
    }

    // 4. Hide the page: the game saves and the saves reach the browser's storage. Then reload.
    const savesBefore = trace.filter(event('save')).length;
    await hide(page);
    const saved = await until(() => trace.filter(event('save')).length > savesBefore, 5000);
    // A save writes only the files that changed (none, when the last save wrote them already): what counts is
    // that the browser's storage holds every file of the saves' folder as the game has it.
    let stored = 'not compared';
    for (const end = Date.now() + 10000; Date.now() < end && stored !== 'same'; await pause(100)) {
      stored = await storageAgrees(page);
    }
    check('a hidden page saves', !!saved);
    const hiddenSound = await page.evaluate(() => Module.soundState());
    check('a hidden page plays no sound', hiddenSound !== 'running', hiddenSound);
    check('the saves reach the browser\'s storage', stored === 'same', stored);

    trace.length = 0;
    lines.length = 0;
    await page.reload({ waitUntil: 'load', timeout: 30000 });
    const loaded = await until(() => lines.find((l) => l.text === '[page] saves loaded'), 30000);
    const menuAgain = await until(() => trace.find(event('scene', { name: 'MAIN' })), 30000);
    check('after a reload the saves are read back', !!loaded && !!menuAgain);
    await pause(2500);
    await shot(page, '7-reloaded.png');
    // The dollars kept: one tap on the drill upgrade buys it once, from the wallet the last attempt filled.
    pointers.length = 0;
    await page.touchscreen.tap(at(DRILL_UPGRADE).x, at(DRILL_UPGRADE).y);
    const bought = await until(() => trace.find(event('purchase', { part: 'drill' })), 5000);
    const left = await until(() => trace.find(event('wallet')), 2000);
    await pause(500);
    check('the wallet is kept across the reload', !!bought && !!left && !!wallet &&
      left.dollars === wallet.dollars - bought.price,
      bought && left && wallet ? `${wallet.dollars} $ before, ${bought.price} $ paid, ${left.dollars} $ left`
        : 'no purchase');
    check('one tap on an upgrade is one press, one release and one purchase',
      pointers.join(' ') === 'down up' && trace.filter(event('purchase')).length === 1, pointers.join(' '));
    await shot(page, '8-bought.png');

    // 5. A browser with no storage for the page (a private window that refuses it): one warning, then the game.
    const bare = await browser.newPage();
    await bare.emulate({ viewport: PHONE });
    await bare.evaluateOnNewDocument(() => {
      Object.defineProperty(window, 'indexedDB', { value: undefined, configurable: true });
    });
    trace.length = 0;
    lines.length = 0;
    listen(bare);
    await bare.goto(`${url}?trace`, { waitUntil: 'load', timeout: 30000 });
    const bareMenu = await until(() => trace.find(event('scene', { name: 'MAIN' })), 30000);
    const warnings = lines.filter((l) => l.text.includes('The browser keeps no saves here'));
    check('without storage the game warns once and plays on', !!bareMenu && warnings.length === 1,
      `${warnings.length} warning(s)${bareMenu ? ', menu shown' : ', no menu'}`);
    await shot(bare, '9-no-storage.png');
    await bare.close();
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

main()
  .catch((err) => check('the test ran to its end', false, err.stack || String(err)))
  .finally(() => {
    const log = path.join(shots, 'console.log');
    fs.writeFileSync(log, everything.join('\n') + '\n');
    console.log(`${passed} passed, ${failed} failed`);
    process.exitCode = failed === 0 && passed > 0 ? 0 : 1;
  });
