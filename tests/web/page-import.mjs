// The browser test of My pages' import: a grown-up's tap that answers the
// parental gate opens the page's file picker at once (a real user
// activation: Chromium's file chooser is intercepted, and refuses to open
// without one), a cancelled picker imports nothing, a chosen PNG (a shipped
// picture's line art) is cleaned, previewed and kept, and the kept page is
// in the page's storage after a reload and shows in My pages. Where a tap's
// activation is over, the page's own button opens the picker; a file larger
// than the page takes is refused with its reason before it is read.
//   node page-import.mjs ROOT PAGE_DIR OUT_DIR
// Exits 1 naming every check that failed.
import { copyFileSync, mkdirSync, readFileSync, rmSync, truncateSync, writeFileSync } from 'node:fs';
import path from 'node:path';

import { launchChromium, loadPuppeteer, servePage, waitForGame } from './browser.mjs';
import { PagePlayer, parseScript } from './script.mjs';

const [root, pageDir, out] = process.argv.slice(2);
const WIDTH = 1136;
const HEIGHT = 640;
const CONTENT_SERVER = 'http://127.0.0.1:9/';
const STORED = '/tintaro/TintaroPacks/MyPages/L01_picture.png';
const ART = path.join(root, 'Resources/TintaroPacks/Pack1/L01_picture.png');
// The shelf scrolled to its end, My pages opened (design units, 1136x640).
const TO_MY_PAGES = 'wait 3\ntap 568 140\nwait 1.5\ndrag 900 317 300 317 0.5\nwait 1\ntap 975 317\nwait 4';
const CAMERA = 'tap 1066 570\nwait 0.5';  // My pages' import button: the parental gate first
// A fresh page asks the same questions as the headless runner: "one, four,
// three", then "two, eight, zero" (keys at 344..792 x 202/310).
const GATE_1 = 'tap 792 310\ntap 456 202\ntap 344 202';
const GATE_2 = 'tap 456 310\ntap 344 202\ntap 792 310';
const KEEP = 'tap 688 115\nwait 0.3';
const DONE = 'tap 688 115\nwait 0.5';

const failures = [];
function check(ok, what) {
  console.log((ok ? 'ok   ' : 'FAIL ') + what);
  if (!ok) failures.push(what);
}
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
async function until(done, ms) {
  for (const end = Date.now() + ms; Date.now() < end; await sleep(50)) if (await done()) return true;
  return done();
}

const stored = (page) => page.evaluate((file) => {
  try { return Array.from(FS.readFile(file)); } catch (e) { return null; }
}, STORED);

// A file chooser of the page within `ms`, or null.
async function chooser(page, ms) {
  return page.waitForFileChooser({ timeout: ms }).catch(() => null);
}

async function main() {
  rmSync(out, { recursive: true, force: true });
  mkdirSync(out, { recursive: true });
  // A parent's file: a shipped picture's line art under a camera's name.
  const picked = path.join(out, 'IMG_0042.png');
  copyFileSync(ART, picked);
  const size = readFileSync(picked).length;
  // Larger than the page takes (64 MB): sparse, refused before it is read.
  const huge = path.join(out, 'huge.png');
  writeFileSync(huge, '');
  truncateSync(huge, 65 * 1024 * 1024);

  const puppeteer = loadPuppeteer();
  const server = await servePage(root, pageDir);
  const browser = await launchChromium(puppeteer, WIDTH, HEIGHT);
  const log = [];
  const all = [];
  let page;
  const open = async () => {
    page = await browser.newPage();
    page.on('console', (m) => { log.push(`${m.type()} ${m.text()}`); all.push(`${m.type()} ${m.text()}`); });
    page.on('pageerror', (e) => all.push('pageerror ' + e.message));
    const cdp = await page.target().createCDPSession();
    await page.goto(`${server.url}index.html?stepped&content-server=${encodeURIComponent(CONTENT_SERVER)}`);
    await waitForGame(page);
    const shot = async (name) => {
      const data = await (await page.$('#canvas')).screenshot({ encoding: 'base64' });
      writeFileSync(path.join(out, `${name}.png`), Buffer.from(data, 'base64'));
    };
    return new PagePlayer(page, cdp, HEIGHT, shot, true);
  };
  const said = (pattern) => log.some((line) => pattern.test(line));
  const play = (player, script) => player.play(parseScript(script, 'page import'));
  try {
    let player = await open();
    // Asked with no tap's activation: the page's own button, whose click
    // opens the picker. (Puppeteer's own evaluations carry an activation:
    // the request goes through plain CDP, once the last one ran out.)
    const cdp = await page.target().createCDPSession();
    const bare = async (expression) =>
      (await cdp.send('Runtime.evaluate', { expression, returnByValue: true })).result.value;
    check(await until(async () => !(await bare('navigator.userActivation.isActive')), 8000),
      'the page has no activation left');
    await bare('Module.tinPickPageImage()');
    const button = await page.$('#page-pick-open');
    check(!!button && await button.isVisible(), 'without an activation the page shows its own button for the picker');
    check(!(await chooser(page, 300)), 'and opens no picker by itself');
    const [fromButton] = await Promise.all([chooser(page, 5000), page.click('#page-pick-open')]);
    check(!!fromButton, 'the button\'s click opens the picker');
    check(!(await page.$eval('#page-pick', (e) => e.style.display !== 'none')), 'and the button goes');
    // A file too large for the page: its reason shows over the screen, then OK.
    log.length = 0;
    if (fromButton) await fromButton.accept([huge]);
    check(await until(() => said(/my pages huge\.png refused: This file is too large to be a picture \(more than 64 MB\)\./),
      5000), 'a file larger than 64 MB is refused with its reason');
    await play(player, 'wait 0.3');
    await player.onShot('0-too-large');
    await play(player, 'tap 568 115\nwait 0.3');  // OK
    const input = await page.evaluate(() => {
      const e = document.getElementById('page-picker');
      return e && { type: e.type, accept: e.accept, capture: e.hasAttribute('capture'), multiple: e.multiple };
    });
    check(JSON.stringify(input) === JSON.stringify({ type: 'file', accept: 'image/*', capture: true, multiple: false }),
      `the picker is <input type=file accept="image/*" capture> (${JSON.stringify(input)})`);

    // The gate's last tap opens the picker at once; cancelled: nothing.
    await play(player, TO_MY_PAGES);
    await play(player, CAMERA);
    // Which event of the page the game's request comes in.
    await page.evaluate(() => {
      const ask = Module.tinPickPageImage;
      Module.tinPickPageImage = function () {
        window.tinAskedIn = window.event ? window.event.type : 'no event';
        return ask.apply(this, arguments);
      };
    });
    log.length = 0;
    let waiting = chooser(page, 10000);
    await play(player, GATE_1);
    let picker = await waiting;
    check(said(/gate passed/), 'a grown-up passes the gate');
    check(!!picker, 'its last tap opens the page\'s file picker');
    const askedIn = await page.evaluate(() => window.tinAskedIn);
    check(askedIn === 'touchend', `within the tap's own event (${askedIn})`);
    if (picker) await picker.cancel();
    await play(player, 'wait 1');
    check(said(/web the file picker was closed with no picture: nothing is imported/), 'a cancelled picker is logged');
    check(!said(/my pages cleaning/) && (await stored(page)) === null, 'and imports nothing');
    await player.onShot('1-cancelled');

    // A chosen PNG: its bytes reach the game's import, the preview, kept.
    await play(player, CAMERA);
    log.length = 0;
    waiting = chooser(page, 10000);
    await play(player, GATE_2);
    picker = await waiting;
    check(!!picker, 'the second gate\'s last tap opens the picker again');
    if (picker) await picker.accept([picked]);
    const cleaning = new RegExp(`my pages cleaning IMG_0042\\.png \\(${size} bytes\\)`);
    check(await until(() => said(cleaning), 10000), `the chosen file's ${size} bytes reach the import`);
    await play(player, 'wait 1');
    check(said(/my pages IMG_0042\.png cleaned: \d+ regions/), 'it is cleaned into a page');
    await player.onShot('2-preview');
    await play(player, KEEP);
    await player.onShot('3-kept');
    await play(player, DONE);
    await player.onShot('4-my-pages');
    const kept = await stored(page);
    check(kept && kept.length > 1000, `the page is stored at ${STORED} (${kept ? kept.length : 0} bytes)`);
    await Promise.race([page.evaluate(() => Module.tinStorageSettled()), sleep(10000)]);

    // After a reload the page is still there, and My pages shows it.
    await page.close();
    player = await open();
    const again = await stored(page);
    check(again && kept && again.length === kept.length && again.every((b, i) => b === kept[i]),
      'after a reload the stored page is the same file');
    await play(player, TO_MY_PAGES);
    await player.onShot('5-after-reload');
    const errors = all.filter((l) => l.startsWith('pageerror'));
    check(errors.length === 0, `no page error${errors.length ? ': ' + errors.join(' | ') : ''}`);
  } finally {
    writeFileSync(path.join(out, 'console.log'), all.join('\n') + '\n');
    if (page && !page.isClosed()) await page.close().catch(() => {});
    await browser.close();
    server.stop();
  }
  if (failures.length) {
    console.log(`${failures.length} check(s) failed; console and shots in ${out}`);
    process.exit(1);
  }
  console.log('page import: all checks passed');
}

main().catch((e) => {
  console.error(e.stack || String(e));
  process.exit(1);
});
