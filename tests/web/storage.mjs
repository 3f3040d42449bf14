// The browser test of what the page keeps: a picture painted in the page is
// in IndexedDB after a reload that comes soon after a stroke, while a finger
// is still down or after the page's renderer crashed; a picture saved to the
// gallery is there after a reload right after the save; and with the site's
// quota full, a save that cannot be kept says so, with a sign, and is kept
// once space is freed, without a further save.
//   node storage.mjs ROOT PAGE_DIR OUT_DIR
// Exits 1 naming every check that failed.
import { mkdirSync, rmSync, writeFileSync } from 'node:fs';
import path from 'node:path';

import { launchChromium, loadPuppeteer, servePage } from './browser.mjs';
import { PagePlayer, parseScript } from './script.mjs';

const [root, pageDir, out] = process.argv.slice(2);
const WIDTH = 1136;
const HEIGHT = 640;
const CONTENT_SERVER = 'http://127.0.0.1:9/';
const PROGRESS = '/tintaro/TintaroPacks/Pack3/L01_history_picture.png';
const GALLERY = '/tintaro/sdcard/Tintaro';
// From the home to picture 1 of book 3, its loading, the tap to start.
const START = 'wait 1\ntap 568 140\nwait 1.5\ntap 706 317\nwait 4.5\ntap 393 451\nwait 5\ntap 568 320\nwait 0.5';
const STROKE = 'drag 660 200 800 200 0.5';
const SECOND_STROKE = 'drag 660 230 800 170 0.5';
const SAVE_TO_GALLERY = 'tap 1078 582\nwait 0.5\ntap 1078 424\nwait 0.5\ntap 928 140';
// The same up to the finger on the dialog's save button.
const SAVE_TO_GALLERY_TAP = 'tap 1078 582\nwait 0.5\ntap 1078 424\nwait 0.5\npress 0 928 140';
// A stroke of the pen covers some thousands of the progress picture's pixels.
const MIN_STROKE_PIXELS = 800;

const failures = [];
function check(ok, what) {
  console.log((ok ? 'ok   ' : 'FAIL ') + what);
  if (!ok) failures.push(what);
}

const DEBUG = !!process.env.TIN_STORAGE_DEBUG;
const started = Date.now();
const stage = (what) => { if (DEBUG) console.log(`  ${((Date.now() - started) / 1000).toFixed(1)} s: ${what}`); };
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
// Polls `done` (maybe async) every 100 ms for at most `ms`; true once it held.
async function until(done, ms) {
  for (const end = Date.now() + ms; Date.now() < end; await sleep(100)) if (await done()) return true;
  return done();
}

// Pixels of the stored progress picture that differ from its corner (which
// no stroke reaches); -1 when there is no such file.
function paintedPixels(page) {
  return page.evaluate(async (file) => {
    let bytes;
    try { bytes = FS.readFile(file); } catch (e) { return -1; }
    const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const ctx = canvas.getContext('2d');
    ctx.drawImage(bitmap, 0, 0);
    const d = ctx.getImageData(0, 0, bitmap.width, bitmap.height).data;
    let n = 0;
    for (let i = 0; i < d.length; i += 4) {
      if (Math.abs(d[i] - d[0]) + Math.abs(d[i + 1] - d[1]) + Math.abs(d[i + 2] - d[2]) + Math.abs(d[i + 3] - d[3]) > 40) ++n;
    }
    return n;
  }, PROGRESS);
}

const galleryFiles = (page) => page.evaluate((dir) => {
  try { return FS.readdir(dir).filter((n) => n.endsWith('.jpg')); } catch (e) { return []; }
}, GALLERY);

// The time stamp IndexedDB holds for `file` (0 when it holds none), read
// with IndexedDB's own API, not through the page's copy.
const storedStamp = (page, file) => page.evaluate((file) => new Promise((resolve) => {
  const open = indexedDB.open('/tintaro');
  open.onerror = () => resolve(0);
  open.onsuccess = () => {
    const db = open.result;
    const get = db.transaction(['FILE_DATA'], 'readonly').objectStore('FILE_DATA').get(file);
    get.onsuccess = () => { db.close(); resolve(get.result ? get.result.timestamp.getTime() : 0); };
    get.onerror = () => { db.close(); resolve(0); };
  };
}), file);
const localStamp = (page, file) => page.evaluate((f) => {
  try { return FS.stat(f).mtime.getTime(); } catch (e) { return 0; }
}, file);

class Session {
  constructor(browser, server) {
    this.browser = browser;
    this.server = server;
    this.origin = new URL(server.url).origin;
    this.log = [];
    this.all = [];
  }

  // A new tab on picture 1 of book 3, loaded and started.
  // clear: the origin's data removed first; quota: the origin's quota in
  // bytes from then on (IndexedDB reads it when it first stores).
  async open(clear, quota = 0) {
    stage('open');
    this.page = await this.browser.newPage();
    this.page.on('console', (m) => {
      this.log.push(`${m.type()} ${m.text()}`);
      this.all.push(`${m.type()} ${m.text()}`);
    });
    this.page.on('pageerror', (e) => this.all.push('pageerror ' + e.message));
    this.cdp = await this.page.target().createCDPSession();
    if (this.beforeLoad) await this.page.evaluateOnNewDocument(this.beforeLoad);
    if (clear) {
      await this.page.goto(`${this.server.url}blank.html`);
      await this.cdp.send('Storage.clearDataForOrigin', { origin: this.origin, storageTypes: 'all' });
      await this.cdp.send('Storage.overrideQuotaForOrigin', quota ? { origin: this.origin, quotaSize: quota } : { origin: this.origin });
    }
    await this.page.goto(`${this.server.url}index.html?stepped&content-server=${encodeURIComponent(CONTENT_SERVER)}`);
    await this.ready();
  }

  async ready() {
    stage('loading');
    await this.page.waitForFunction('window.Module && Module.tinReady && Module.tinMoreLoaded', { timeout: 60000 });
    this.player = new PagePlayer(this.page, this.cdp, HEIGHT, async () => {}, true);
  }

  play(script) {
    stage('play ' + script.split('\n')[0]);
    return this.player.play(parseScript(script, 'storage test'));
  }

  // The way to the picture is stepped as fast as the page goes (each frame
  // still waits for the loading threads).
  start() {
    stage('start');
    const quick = new PagePlayer(this.page, this.cdp, HEIGHT, async () => {}, false);
    return quick.play(parseScript(START, 'storage test'));
  }

  async reload() {
    await this.page.reload();
    await this.ready();
  }

  async close() {
    if (this.page && !this.page.isClosed()) await this.page.close();
    this.page = null;
  }

  said(pattern) {
    return this.log.some((line) => pattern.test(line));
  }
}

// What was painted is in IndexedDB whatever ends the page soon after.
const ENDINGS = [
  { name: 'a reload 300 ms after the stroke', script: `${STROKE}\nwait 0.3`, end: 'reload' },
  { name: 'a reload 3 s after the stroke', script: `${STROKE}\nwait 3`, end: 'reload' },
  { name: 'a reload with the finger still down',
    script: 'press 0 660 200\nwait 0.1\nmove 0 700 200\nwait 0.1\nmove 0 760 200\nwait 0.1\nmove 0 800 200\nwait 0.2',
    end: 'reload' },
  { name: 'a crash of the page 1.5 s after the stroke', script: `${STROKE}\nwait 1.5`, end: 'crash' },
];

async function endingCase(session, c) {
  console.log(`---- ${c.name}`);
  await session.open(true);
  await session.start();
  await session.play(c.script);
  if (c.end === 'reload') {
    await session.reload();
  } else {
    // No pagehide, no unload: only what was stored before is there.
    const crashed = new Promise((resolve) => session.page.once('error', resolve));
    session.cdp.send('Page.crash').catch(() => {});
    await Promise.race([crashed, sleep(5000)]);
    await session.close();
    await session.open(false);
  }
  stage('reading the progress');
  const painted = await paintedPixels(session.page);
  check(painted >= MIN_STROKE_PIXELS, `${c.name}: the stroke is in the stored progress (${painted} painted pixels)`);
  await session.close();
}

// Save to the gallery, then a reload 0 or 50 ms later: the picture is kept.
async function galleryCase(session, delayMs) {
  await session.open(true);
  await session.start();
  await session.play(`${STROKE}\n${SAVE_TO_GALLERY_TAP}\nwait 0.016\nrelease 0 928 140`);
  // The frame that takes the lifted finger writes the picture; the reload
  // comes in the same task (0 ms) or 50 ms after it.
  await Promise.all([
    session.page.waitForNavigation(),
    session.page.evaluate((delay) => {
      Module._tin_web_step(1);
      if (delay) setTimeout(() => location.reload(), delay); else location.reload();
    }, delayMs).catch(() => {}),  // the reload may end the evaluation's context
  ]);
  await session.ready();
  const files = await galleryFiles(session.page);
  check(files.length === 1, `a reload ${delayMs} ms after save to gallery: the picture is in the gallery (${files.join(', ')})`);
  await session.close();
}

// Fills the site's quota but for less than a progress picture needs: a
// second database takes what the page's own data leaves free.
async function fillQuota(session, quota) {
  return session.page.evaluate(async (quota) => {
    const db = await new Promise((resolve, reject) => {
      const open = indexedDB.open('filler', 1);
      open.onupgradeneeded = () => open.result.createObjectStore('blocks');
      open.onsuccess = () => resolve(open.result);
      open.onerror = () => reject(open.error);
    });
    const put = (key, size) => new Promise((resolve) => {
      const block = new Uint8Array(size);  // random bytes: stored as big as they are
      for (let i = 0; i < size; i += 65536) crypto.getRandomValues(block.subarray(i, Math.min(size, i + 65536)));
      const tx = db.transaction(['blocks'], 'readwrite');
      tx.objectStore('blocks').put(block, key);
      tx.oncomplete = () => resolve(true);
      tx.onabort = () => resolve(false);
    });
    let filled = 0;
    for (let size = quota >> 1, key = 0; size >= 2048 && filled <= quota; ++key) {
      if (await put(key, size)) filled += size; else size >>= 1;
    }
    db.close();
    return filled;
  }, quota);
}

const redPixels = (page, shot) => page.evaluate(async (data) => {
  const bitmap = await createImageBitmap(await (await fetch('data:image/png;base64,' + data)).blob());
  const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
  const ctx = canvas.getContext('2d');
  ctx.drawImage(bitmap, 0, 0);
  // The sign's place at the left of the toast's box (centred, 90 design
  // units from the bottom), clear of the pens below and the strokes above.
  const d = ctx.getImageData(462, bitmap.height - 170, 78, 78).data;
  let n = 0;
  for (let i = 0; i < d.length; i += 4) if (d[i] > 170 && d[i + 1] < 110 && d[i + 2] < 110) ++n;
  return n;
}, shot);

const QUOTA = 32 * 1024 * 1024;

async function quotaCase(session, out) {
  await session.open(true, QUOTA);
  await session.start();
  await session.play(`${STROKE}\nwait 1.5`);
  await Promise.race([session.page.evaluate(() => Module.tinStorageSettled()), sleep(10000)]);
  const first = await paintedPixels(session.page);
  const stampBefore = await storedStamp(session.page, PROGRESS);
  check(stampBefore > 0 && first >= MIN_STROKE_PIXELS, `the first stroke is stored (${first} pixels)`);

  const filled = await fillQuota(session, QUOTA);
  session.log.length = 0;
  await session.play(SECOND_STROKE);
  const canvasShot = async () => (await session.page.$('#canvas')).screenshot({ encoding: 'base64' });
  const redBefore = await redPixels(session.page, await canvasShot());
  await session.play('wait 1.2');
  // The store's commit fails between frames: wait for it.
  const failure = /^error E web cannot store the writable folder: (.*)/;
  await until(() => session.said(failure), 10000);
  await session.play('wait 0.4');
  const shot = await canvasShot();
  writeFileSync(path.join(out, 'quota-full.png'), Buffer.from(shot, 'base64'));
  const reason = (session.log.find((l) => failure.test(l)) || '').replace(failure, '$1');
  check(/QuotaExceeded/.test(reason), `with the quota full (${filled} bytes of filler) the store fails and the console says why: ${reason}`);
  check(session.said(/toast: Save failed!/), 'the toast says the picture is not saved');
  const red = await redPixels(session.page, shot);
  check(red - redBefore > 100,
    `the toast shows the crossed-out save sign (${redBefore} red pixels there before, ${red} with it; shot quota-full.png)`);
  check((await storedStamp(session.page, PROGRESS)) === stampBefore, 'IndexedDB still holds the first save');

  session.log.length = 0;
  await session.play(`${SAVE_TO_GALLERY}\nwait 0.5`);
  await session.page.waitForFunction(() => Module.tinDownloads.length > 0, { timeout: 5000 }).catch(() => {});
  await sleep(500);
  check(session.said(/toast: Save failed!/) && !session.said(/toast: Saved!/),
    `save to gallery with the quota full says "Save failed!", never "Saved!"`);

  // Space freed by someone else: the page stores the folder again by itself.
  await session.page.evaluate(() => new Promise((resolve) => {
    const del = indexedDB.deleteDatabase('filler');
    del.onsuccess = del.onerror = del.onblocked = () => resolve();
  }));
  const local = await localStamp(session.page, PROGRESS);
  const freed = await until(async () => (await storedStamp(session.page, PROGRESS)) === local, 30000);
  check(local > stampBefore && freed,
    'once space is freed the page stores the second stroke\'s save without another save');
  check(session.said(/web the writable folder is stored again/), 'the console says so');
  await session.reload();
  const second = await paintedPixels(session.page);
  check(second > first, `after a reload both strokes are there (${first} then ${second} painted pixels)`);
  check((await galleryFiles(session.page)).length === 1, 'and the picture saved to the gallery');
  await session.close();
}

// Asked for persistent storage, a browser that grants it to the origin
// makes it so. (Last: the quota override leaves persistent storage alone.)
async function persistCase(session) {
  const browserCdp = await session.browser.target().createCDPSession();
  await browserCdp.send('Browser.grantPermissions', { origin: session.origin, permissions: ['durableStorage'] });
  session.beforeLoad = () => {
    // Counts the page's own calls (granted, persisted() is true either way).
    window.tinPersistAsked = 0;
    const persist = navigator.storage.persist.bind(navigator.storage);
    navigator.storage.persist = () => { ++window.tinPersistAsked; return persist(); };
  };
  await session.open(true);
  const asked = await session.page.evaluate(() => window.tinPersistAsked);
  check(asked > 0 && (await session.page.evaluate(() => navigator.storage.persisted())),
    `the page asked for persistent storage (${asked} time(s)): the browser does not evict its pictures`);
  check(session.said(/^log web persistent storage granted/), 'and logs the answer');
  session.beforeLoad = null;
  await session.close();
}

async function main() {
  rmSync(out, { recursive: true, force: true });
  mkdirSync(out, { recursive: true });
  const puppeteer = loadPuppeteer();
  const server = await servePage(root, pageDir);
  const browser = await launchChromium(puppeteer, WIDTH, HEIGHT);
  const session = new Session(browser, server);
  try {
    const only = process.env.TIN_STORAGE_ONLY || '';
    if (!only || only === 'endings') for (const c of ENDINGS) await endingCase(session, c);
    if (!only || only === 'gallery') for (const delay of [0, 50]) await galleryCase(session, delay);
    await quotaCase(session, out);
    await persistCase(session);
    const errors = session.all.filter((l) => l.startsWith('pageerror'));
    check(errors.length === 0, `no page error${errors.length ? ': ' + errors.join(' | ') : ''}`);
  } finally {
    writeFileSync(path.join(out, 'console.log'), session.all.join('\n') + '\n');
    await session.close().catch(() => {});
    await browser.close();
    server.stop();
  }
  if (failures.length) {
    console.log(`${failures.length} check(s) failed; console in ${out}/console.log`);
    process.exit(1);
  }
  console.log('browser storage: all checks passed');
}

main().catch((e) => {
  console.error(e.stack || String(e));
  process.exit(1);
});
