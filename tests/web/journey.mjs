// The browser test: the game's page in Debian's Chromium (headless,
// software WebGL) plays the headless journey's scripts with real touch
// events, and its screenshots are compared with the native headless
// runner's shots of the same scripts.
//   node journey.mjs ROOT PAGE_DIR NATIVE_TINTARO OUT_DIR
// Launches on one device: the first launch, a reload (the progress must
// have survived it), another reload for a pinch that zooms and paints
// nothing. Exits 1 naming every check that failed.
import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, openSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import path from 'node:path';

import { launchChromium, loadPuppeteer, servePage, waitForGame } from './browser.mjs';
import { PagePlayer, parseScript } from './script.mjs';

const [root, pageDir, nativeBin, out] = process.argv.slice(2);
const WIDTH = 1136;
const HEIGHT = 640;
// Nothing listens there: the catalog check fails at once, as in the native journey test.
const CONTENT_SERVER = 'http://127.0.0.1:9/';
const LAUNCHES = [
  path.join(root, 'tests/data/journey/1-first-launch.txt'),
  path.join(root, 'tests/data/journey/2-reset.txt'),
  path.join(root, 'tests/web/3-pinch.txt'),
  path.join(root, 'tests/data/journey/5-music-off-and-exit.txt'),
];
// The two renderers (Mesa's llvmpipe natively, SwiftShader in Chromium)
// round texture filtering and edge coverage differently: such pixels differ
// by a few levels along edges and scaled pictures, so a shot may have up to
// MAX_FAR of its pixels more than FAR levels apart in some channel. A wrong
// frame (a missing picture, a stroke not drawn, a frame early or late in an
// animation, a stray dot) changes far more: a stroke of the journey covers
// about 1.5% of the window, a dot of the thinnest pen about 0.05%.
const FAR = 48;
const MAX_FAR = 0.004;
const MAX_MEAN = 1.5;  // mean difference over all channels, in levels

const failures = [];
function check(ok, what) {
  console.log((ok ? 'ok   ' : 'FAIL ') + what);
  if (!ok) failures.push(what);
}

function runNative() {
  const shots = path.join(out, 'native');
  for (const script of LAUNCHES) {
    execFileSync(nativeBin, ['--headless', '--size', `${WIDTH}x${HEIGHT}`, '--script', script, '--out', shots,
      '--skip-unseen-frames', '--writable', path.join(out, 'native-writable'), '--content-server', CONTENT_SERVER],
    { stdio: ['ignore', 'ignore', openSync(path.join(out, 'native.log'), 'a')],
      // The gallery folder of its own, as the page's is in its stored folder.
      env: { ...process.env, LP_NUM_THREADS: '0', TINTARO_SDCARD: path.join(out, 'native-sdcard') } });
  }
  return shots;
}

// Differences between two PNG files, decoded by the browser itself.
async function compare(page, fileA, fileB, region) {
  const a = readFileSync(fileA).toString('base64');
  const b = readFileSync(fileB).toString('base64');
  return page.evaluate(async (a, b, region) => {
    const pixels = async (data) => {
      const bitmap = await createImageBitmap(await (await fetch('data:image/png;base64,' + data)).blob());
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const ctx = canvas.getContext('2d');
      ctx.drawImage(bitmap, 0, 0);
      return ctx.getImageData(0, 0, bitmap.width, bitmap.height);
    };
    const [p, q] = [await pixels(a), await pixels(b)];
    if (p.width !== q.width || p.height !== q.height) return { sizes: `${p.width}x${p.height} ${q.width}x${q.height}` };
    const [x0, y0, x1, y1] = region || [0, 0, p.width, p.height];
    let far = 0, sum = 0, n = 0;
    for (let y = y0; y < y1; ++y) {
      for (let x = x0; x < x1; ++x) {
        const i = (y * p.width + x) * 4;
        let worst = 0;
        for (let c = 0; c < 3; ++c) {
          const d = Math.abs(p.data[i + c] - q.data[i + c]);
          sum += d;
          worst = Math.max(worst, d);
        }
        if (worst > 48) ++far;
        ++n;
      }
    }
    return { far: far / n, mean: sum / (3 * n) };
  }, a, b, region);
}

const PICTURE_2 = '/tintaro/TintaroPacks/Pack3/L02_history_picture.png';
const storedSize = (page, file) => page.evaluate((f) => {
  try { return FS.stat(f).size; } catch (e) { return 0; }
}, file);
const storedTime = (page, file) => page.evaluate((f) => {
  try { return FS.stat(f).mtime.getTime(); } catch (e) { return 0; }
}, file);

// Another tab in front hides the page: the background. The colouring scene
// stores picture 2's progress and the music pauses (the next launch's
// reload finds the progress).
async function hideAndStore(browser, page) {
  const musicBefore = await page.evaluate(() => Module.tinAudio.isMusicPlaying());
  const before = await storedTime(page, PICTURE_2);
  const other = await browser.newPage();
  await other.bringToFront();
  // A hidden page runs no animation frames: poll on a timer.
  await page.waitForFunction((f, t) => { try { return FS.stat(f).mtime.getTime() > t; } catch (e) { return false; } },
    { polling: 50, timeout: 20000 }, PICTURE_2, before).catch(() => {});
  check(await page.evaluate(() => document.visibilityState === 'hidden'), 'the page is hidden behind another tab');
  check((await storedTime(page, PICTURE_2)) > before && (await storedSize(page, PICTURE_2)) > 0,
    'hidden, the colouring scene stored picture 2\'s progress');
  check(musicBefore && !(await page.evaluate(() => Module.tinAudio.isMusicPlaying())),
    `hidden, the music paused (playing before: ${musicBefore})`);
  await page.evaluate(() => Module.tinStorageSettled());
  await other.close();
  await page.bringToFront();
}

// Saving keeps the picture in My pictures (the stored gallery folder) and
// downloads nothing; resolves to the pictures kept, name -> bytes.
async function checkSavedWithoutDownload(page) {
  const offered = await page.evaluate(() => Module.tinDownloads.map((d) => d.name));
  const kept = await page.evaluate(() => {
    const folder = '/tintaro/sdcard/Tintaro/';
    const found = {};
    for (const name of FS.readdir(folder).filter((n) => /\.jpg$/.test(n))) found[name] = Array.from(FS.readFile(folder + name));
    return found;
  });
  check(offered.length === 0 && Object.keys(kept).length === 2,
    `saving kept the pictures in My pictures (${Object.keys(kept).join(', ')}) and downloaded nothing (${offered.join(', ')})`);
  return Object.fromEntries(Object.entries(kept).map(([name, bytes]) => [name, Buffer.from(bytes)]));
}

// Sending a picture from My pictures (behind the gate) downloads it, named
// after the game and the day it was saved, the same bytes as kept.
async function checkSentDownload(page, folder, kept) {
  const offered = await page.evaluate(() => Module.tinDownloads.slice());
  check(offered.length === 1 && /^Tintaro \d{4}-\d\d-\d\d \d\d\.\d\d\.jpg$/.test(offered[0].name),
    `sending from My pictures offered one download, named by its day (${offered.map((d) => d.name).join(', ')})`);
  if (offered.length !== 1) return;
  const file = path.join(folder, offered[0].name);
  for (let i = 0; i < 100 && !existsSync(file); ++i) await new Promise((r) => setTimeout(r, 50));
  const got = existsSync(file) ? readFileSync(file) : Buffer.alloc(0);
  const sent = kept[path.basename(offered[0].path)] || Buffer.alloc(0);
  check(got.length > 1000 && got[0] === 0xff && got[1] === 0xd8 && got.equals(sent),
    `the download is the JPEG kept in My pictures (${got.length} bytes)`);
}

// The script's background and foreground: another tab in front hides the
// page, bringing it back shows it (the page's visibilitychange).
function lifecycle(browser, page) {
  let other = null;
  const state = (wanted) => page.waitForFunction((w) => document.visibilityState === w,
    { polling: 20, timeout: 10000 }, wanted);
  return {
    async background() {
      if (other) return;
      other = await browser.newPage();
      await other.bringToFront();
      await state('hidden');
    },
    async foreground() {
      if (!other) return;
      await page.bringToFront();
      await other.close();
      other = null;
      await state('visible');
    },
  };
}

async function main() {
  rmSync(out, { recursive: true, force: true });
  const webShots = path.join(out, 'web');
  mkdirSync(webShots, { recursive: true });
  const nativeShots = runNative();

  const puppeteer = loadPuppeteer();
  const server = await servePage(root, pageDir);
  const browser = await launchChromium(puppeteer, WIDTH, HEIGHT);
  const consoleErrors = [];
  const log = [];
  try {
    const page = await browser.newPage();
    page.on('console', (m) => {
      log.push(`${m.type()} ${m.text()}`);
      const from = m.location()?.url || '';
      // The unreachable content server's refusals are expected.
      if (m.type() === 'error' && !from.startsWith(CONTENT_SERVER)) consoleErrors.push(m.text());
    });
    page.on('pageerror', (e) => consoleErrors.push('page error: ' + e.message));
    const cdp = await page.target().createCDPSession();
    const downloads = path.join(out, 'downloads');
    mkdirSync(downloads, { recursive: true });
    const browserCdp = await browser.target().createCDPSession();
    await browserCdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
    const shots = [];
    let kept = {};
    const address = `${server.url}index.html?stepped&content-server=${encodeURIComponent(CONTENT_SERVER)}`;

    for (const [i, script] of LAUNCHES.entries()) {
      if (i === 0) await page.goto(address); else await page.reload();
      await waitForGame(page);
      check(await page.evaluate(() => self.crossOriginIsolated), `launch ${i + 1}: the page is cross-origin isolated`);
      if (i === 3) {
        const kept = await storedSize(page, PICTURE_2);
        check(kept > 0, `launch 4: picture 2's progress stored in the background is there after the reload (${kept} bytes)`);
      }
      if (i === 1) {
        const kept = await page.evaluate(() => {
          try { return FS.stat('/tintaro/TintaroPacks/Pack3/L01_history_picture.png').size; } catch (e) { return 0; }
        });
        check(kept > 0, `launch 2: picture 1's progress came back from IndexedDB after the reload (${kept} bytes)`);
      }
      const player = new PagePlayer(page, cdp, HEIGHT, async (name) => {
        const canvas = await page.$('#canvas');
        await canvas.screenshot({ path: path.join(webShots, name + '.png') });
        shots.push(name);
      }, true, lifecycle(browser, page));
      await player.play(parseScript(readFileSync(script, 'utf8'), script));
      await page.evaluate(() => Module.tinStorageSettled());
      if (i === 2) {
        kept = await checkSavedWithoutDownload(page);
        await hideAndStore(browser, page);
      }
      if (i === 3) await checkSentDownload(page, downloads, kept);
    }
    check(await page.evaluate(() => Module.tinHasEnded === true && document.getElementById('status').textContent),
      'yes in the exit dialog ended the game and the page says so');
    // Opened straight from the disk the page is not cross-origin isolated:
    // it says so plainly and starts nothing.
    const plain = await browser.newPage();
    await plain.goto('file://' + path.resolve(pageDir, 'index.html'));
    await plain.waitForFunction(() => document.getElementById('message').textContent, { timeout: 10000 }).catch(() => {});
    const said = await plain.evaluate(() => document.getElementById('message').textContent);
    const started = await plain.evaluate(() => !!document.querySelector('script[src="tintaro.js"]'));
    check(/not cross-origin isolated/.test(said) && !started,
      `without cross-origin isolation the page says so and loads no game ("${said.slice(0, 60)}...")`);
    await plain.close();

    for (const name of shots) {
      const d = await compare(page, path.join(webShots, name + '.png'), path.join(nativeShots, name + '.png'));
      check(!d.sizes && d.far <= MAX_FAR && d.mean <= MAX_MEAN,
        `${name}: page and native shots agree (${d.sizes || `${(d.far * 100).toFixed(3)}% far apart, mean ${d.mean.toFixed(2)}`})`);
    }
    // The picture's part of the colouring scene (right of the pens).
    const picture = [470, 0, WIDTH, 530];
    const shot = (n) => path.join(webShots, n + '.png');
    const zoomed = await compare(page, shot('21-before-pinch'), shot('22-zoomed'), picture);
    check(zoomed.far > 0.02, `the pinch zoomed the picture (${(zoomed.far * 100).toFixed(1)}% of it changed)`);
    const back = await compare(page, shot('21-before-pinch'), shot('23-unzoomed'), picture);
    check(back.far === 0 && back.mean < 0.5,
      `zoomed back out, the picture is as before: the pinch painted nothing (mean ${back.mean.toFixed(3)})`);
    check(consoleErrors.length === 0, `no error in the console${consoleErrors.length ? ': ' + consoleErrors.join(' | ') : ''}`);
  } finally {
    writeFileSync(path.join(out, 'console.log'), log.join('\n') + '\n');
    await browser.close();
    server.stop();
  }
  if (failures.length) {
    console.log(`${failures.length} check(s) failed; shots in ${out}/web and ${out}/native, console in ${out}/console.log`);
    process.exit(1);
  }
  console.log('browser journey: all checks passed');
}

main().catch((e) => {
  console.error(e.stack || String(e));
  process.exit(1);
});
