// The page on a plain static host, kept by its service worker: served below
// the site's root by a server that sends no cross-origin isolation header,
// the page isolates itself (its service worker, one reload on the first
// visit), draws the home scene and plays the journey's first steps; with
// the server gone and the browser offline a reload plays them again; the
// manifest parses with its icons; a new build on the host replaces the
// cached one, whole, on the next visit; turned upright it letterboxes; a
// book published on a content server (on the same host) comes down in a
// stepped session and opens on the next launch, as natively.
//   node static-host.mjs ROOT PAGE_DIR NATIVE_TINTARO OUT_DIR
// Exits 1 naming every check that failed.
import { execFileSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { copyFileSync, mkdirSync, openSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import path from 'node:path';

import { finishPage } from '../../platform/web/page/finish-page.mjs';
import { launchChromium, loadPuppeteer, servePage, waitForGame } from './browser.mjs';
import { PagePlayer, parseScript } from './script.mjs';

const [root, pageDir, nativeBin, out] = process.argv.slice(2);
const WIDTH = 1136;
const HEIGHT = 640;
const PREFIX = '/games/tintaro/';
// The journey's first steps: the home scene (drawn before the second
// asset package is fetched), then the shelf.
const HOME_STEPS = 'wait 3\nshot 01-home\n';
const SHELF_STEPS = 'tap 568 140\nwait 1.5\nshot 02-shelf\n';
const FIRST_STEPS = HOME_STEPS + SHELF_STEPS;
// A phone held upright, then a tablet's shape: the home letterboxed with
// the turn-the-phone picture, then refitted, and a tap on the logo lands
// where the logo is drawn.
// A launch that meets the content server's catalog and downloads the
// book's logo and pictures (the downloads start inside stepped frames), and
// the launch after it, whose shelf shows the book: the row dragged to its
// end, the book opened.
const SERVER_STEPS = ['wait 3\ntap 568 140\nwait 1.5\nwait 2\n',
  'wait 3\ntap 568 140\nwait 1.5\ndrag 1000 317 300 317 0.6\nwait 1.5\nshot s1-shelf-six\n' +
  'tap 842 317\nwait 4.5\nshot s2-server-book\n'];
const TURN_STEPS = 'wait 1\nresize 390 844\nwait 0.5\nshot p1-portrait\nresize 1024 768\nwait 0.5\n' +
  'shot p2-tablet\ntap 568 140\nwait 1.5\nshot p3-shelf\n';
const FAR = 48;
const MAX_FAR = 0.004;
const MAX_MEAN = 1.5;

const failures = [];
function check(ok, what) {
  console.log((ok ? 'ok   ' : 'FAIL ') + what);
  if (!ok) failures.push(what);
}

// The native runner's shots of the first steps, on a first launch and on
// the launch after it (one writable folder), as the page's two visits.
function nativeShots() {
  const script = path.join(out, 'first-steps.txt');
  writeFileSync(script, FIRST_STEPS);
  const turn = path.join(out, 'turn-steps.txt');
  writeFileSync(turn, TURN_STEPS);
  const runs = [[script, 'native-1'], [script, 'native-2'], [turn, 'native-turn']];
  for (const [played, dir] of runs) {
    execFileSync(nativeBin, ['--headless', '--size', `${WIDTH}x${HEIGHT}`, '--script', played,
      '--out', path.join(out, dir), '--skip-unseen-frames', '--writable', path.join(out, 'native-writable')],
    { stdio: ['ignore', 'ignore', openSync(path.join(out, 'native.log'), 'a')],
      env: { ...process.env, LP_NUM_THREADS: '0', TINTARO_SDCARD: path.join(out, 'native-sdcard') } });
  }
  return runs.map(([, dir]) => path.join(out, dir));
}

// The built page's files only (no build folders), as one would upload them.
function copySite(site) {
  rmSync(site, { recursive: true, force: true });
  mkdirSync(site, { recursive: true });
  for (const entry of readdirSync(pageDir, { withFileTypes: true })) {
    if (entry.isFile()) copyFileSync(path.join(pageDir, entry.name), path.join(site, entry.name));
  }
}

async function differences(page, fileA, fileB) {
  const a = readFileSync(fileA).toString('base64');
  const b = readFileSync(fileB).toString('base64');
  return page.evaluate(async (a, b, far) => {
    const pixels = async (data) => {
      const bitmap = await createImageBitmap(await (await fetch('data:image/png;base64,' + data)).blob());
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const ctx = canvas.getContext('2d');
      ctx.drawImage(bitmap, 0, 0);
      return ctx.getImageData(0, 0, bitmap.width, bitmap.height);
    };
    const [p, q] = [await pixels(a), await pixels(b)];
    if (p.width !== q.width || p.height !== q.height) return { sizes: `${p.width}x${p.height} ${q.width}x${q.height}` };
    let farCount = 0, sum = 0;
    for (let i = 0; i < p.data.length; i += 4) {
      let worst = 0;
      for (let c = 0; c < 3; ++c) {
        const d = Math.abs(p.data[i + c] - q.data[i + c]);
        sum += d;
        worst = Math.max(worst, d);
      }
      if (worst > far) ++farCount;
    }
    const n = p.data.length / 4;
    return { far: farCount / n, mean: sum / (3 * n) };
  }, a, b, FAR);
}

// Waits for the game to run (through the page's own reloads), then plays
// the first steps and compares its shots with the native runner's.
async function playFirstSteps(page, cdp, visit, nativeDir, shotsDir) {
  await page.waitForFunction('window.Module && Module.tinReady', { timeout: 90000 });
  check(await page.evaluate(() => self.crossOriginIsolated && !!navigator.serviceWorker.controller),
    `${visit}: the page runs cross-origin isolated, served by its service worker`);
  mkdirSync(shotsDir, { recursive: true });
  const names = [];
  // The canvas alone: the loading picture over it is the page's, not the game's.
  const player = new PagePlayer(page, cdp, HEIGHT, async (name) => {
    await page.evaluate(() => { document.getElementById('status').style.visibility = 'hidden'; });
    await (await page.$('#canvas')).screenshot({ path: path.join(shotsDir, name + '.png') });
    await page.evaluate(() => { document.getElementById('status').style.visibility = ''; });
    names.push(name);
  }, true);
  await player.play(parseScript(HOME_STEPS, 'home steps'));
  check(await page.evaluate(() => !Module.tinMoreLoading && !FS.analyzePath('/Resources/layouts/choose-2.json').exists),
    `${visit}: the home was drawn with the first asset package alone`);
  await page.evaluate(() => Module.tinLoadMore());
  await waitForGame(page);
  await player.play(parseScript(SHELF_STEPS, 'shelf steps'));
  for (const name of names) {
    const d = await differences(page, path.join(shotsDir, name + '.png'), path.join(nativeDir, name + '.png'));
    check(!d.sizes && d.far <= MAX_FAR && d.mean <= MAX_MEAN,
      `${visit}: ${name} drawn as natively (${d.sizes || `${(d.far * 100).toFixed(3)}% far apart, mean ${d.mean.toFixed(2)}`})`);
  }
  check(names.length === 2, `${visit}: both shots taken (${names.join(', ')})`);
  await page.evaluate(() => Module.tinStorageSettled());
}

// The caches of the page's folder: name -> {file: sha256 of the cached body}.
function cachedBuilds(page) {
  return page.evaluate(async () => {
    const found = {};
    for (const name of await caches.keys()) {
      const cache = await caches.open(name);
      found[name] = {};
      for (const request of await cache.keys()) {
        const body = await (await cache.match(request)).arrayBuffer();
        const digest = await crypto.subtle.digest('SHA-256', body);
        found[name][request.url.slice(request.url.lastIndexOf('/') + 1)] =
          Array.from(new Uint8Array(digest)).map((b) => b.toString(16).padStart(2, '0')).join('');
      }
    }
    return found;
  });
}

const sha256 = (file) => createHash('sha256').update(readFileSync(file)).digest('hex');

// The files of the service worker's list that `build` lacks or holds
// otherwise than the host: a file it fetches only when asked ("later") may
// be missing, never different.
function sameAsSite(build, site, files) {
  return Object.keys(files).filter((name) => (name in build || !files[name].later) &&
    build[name] !== sha256(path.join(site, name)));
}

async function checkManifest(page, cdp) {
  const { url, errors, data } = await cdp.send('Page.getAppManifest');
  check(url.endsWith(PREFIX + 'manifest.webmanifest') && errors.length === 0,
    `the manifest parses (${url}; ${errors.map((e) => e.message).join('; ') || 'no errors'})`);
  let manifest = {};
  try { manifest = JSON.parse(data); } catch (e) { /* reported below */ }
  check(manifest.display === 'fullscreen' && /^landscape/.test(manifest.orientation || '') &&
        !!manifest.name && !!manifest.short_name && !!manifest.theme_color && !!manifest.background_color,
  `the manifest asks for a landscape full-screen app with names and colours (${manifest.short_name})`);
  const icons = await page.evaluate(async (icons) => {
    const sizes = [];
    for (const icon of icons) {
      const response = await fetch(new URL(icon.src, new URL('manifest.webmanifest', location.href)));
      const bitmap = await createImageBitmap(await response.blob());
      sizes.push({ declared: icon.sizes, drawn: `${bitmap.width}x${bitmap.height}`, type: response.headers.get('content-type') });
    }
    return sizes;
  }, manifest.icons || []);
  for (const wanted of ['192x192', '512x512']) {
    const icon = icons.find((i) => i.declared === wanted);
    check(!!icon && icon.drawn === wanted && icon.type === 'image/png',
      `the manifest's ${wanted} icon is a PNG of that size (${icon ? icon.drawn : 'missing'})`);
  }
}

// The native runner's two launches against the content server, on a fresh
// device.
function nativeServerShots(contentServer) {
  const dir = path.join(out, 'native-server');
  SERVER_STEPS.forEach((steps, i) => {
    const script = path.join(out, `server-steps-${i + 1}.txt`);
    writeFileSync(script, steps);
    execFileSync(nativeBin, ['--headless', '--size', `${WIDTH}x${HEIGHT}`, '--script', script, '--out', dir,
      '--skip-unseen-frames', '--writable', path.join(out, 'native-server-writable'), '--content-server', contentServer],
    { stdio: ['ignore', 'ignore', openSync(path.join(out, 'native.log'), 'a')],
      env: { ...process.env, LP_NUM_THREADS: '0', TINTARO_SDCARD: path.join(out, 'native-sdcard'),
        no_proxy: '127.0.0.1', NO_PROXY: '127.0.0.1' } });
  });
  return dir;
}

async function main() {
  rmSync(out, { recursive: true, force: true });
  mkdirSync(out, { recursive: true });
  const [native1, native2, nativeTurn] = nativeShots();
  const site = path.join(out, 'site');
  copySite(site);
  const naming = readdirSync(site).filter((n) => /\.(js|html)$/.test(n) &&
    readFileSync(path.join(site, n), 'utf8').includes(path.resolve(root)));
  check(naming.length === 0, `no served file names the build's folders (${naming.join(', ') || 'none'})`);
  const puppeteer = loadPuppeteer();
  let server = await servePage(root, site, { plain: true, prefix: PREFIX });
  const browser = await launchChromium(puppeteer, WIDTH, HEIGHT);
  const consoleErrors = [];
  const log = [];
  const otherOrigins = [];
  try {
    const page = await browser.newPage();
    page.on('console', (m) => {
      log.push(`${m.type()} ${m.text()}`);
      // The browser's own line for a request to the content server that
      // cannot be reached (offline) is expected; the game's are not.
      const from = m.location()?.url || '';
      if (m.type() === 'error' && !from.includes(PREFIX + 'content/')) consoleErrors.push(m.text());
    });
    page.on('pageerror', (e) => consoleErrors.push('page error: ' + e.message));
    const origin = new URL(server.url).origin;
    page.on('request', (r) => { if (!r.url().startsWith(origin) && !/^(data|blob):/.test(r.url())) otherOrigins.push(r.url()); });
    let navigations = 0;
    page.on('load', () => ++navigations);
    const cdp = await page.target().createCDPSession();
    // No content server is configured: the page asks none. The second
    // asset package is fetched when the test says.
    const address = `${server.url}index.html?stepped&hold-more`;

    // A first visit: the headers come from the service worker after one reload.
    const plainHeaders = (await page.goto(address)).headers();
    check(!plainHeaders['cross-origin-embedder-policy'], 'the host sends no isolation header');
    await playFirstSteps(page, cdp, 'first visit', native1, path.join(out, 'web-1'));
    check(navigations === 2, `the first visit reloaded once to be isolated (${navigations} navigations)`);
    const memory = await page.evaluate(() => wasmMemory.buffer.byteLength);
    check(memory <= 64 * 1048576, `the module's memory is still 64 MiB or less at home (${memory / 1048576} MiB)`);
    const firstVisit = server.sent.reduce((a, s) => a + s.bytes, 0);
    const wasm = server.sent.filter((s) => s.path.includes('tintaro.wasm'));
    const wasmRaw = readFileSync(path.join(site, 'tintaro.wasm')).length;
    check(wasm.length === 1 && wasm[0].bytes < wasmRaw * 0.5,
      `the engine came down once, compressed (${wasm.map((s) => s.bytes).join(', ')} bytes of ${wasmRaw})`);
    await checkManifest(page, cdp);
    const builds = await cachedBuilds(page);
    const sizes = JSON.parse(/const FILES = (\{.*\});/.exec(readFileSync(path.join(site, 'sw.js'), 'utf8'))[1]);
    const names = Object.keys(builds);
    check(names.length === 1 && sameAsSite(builds[names[0]], site, sizes).length === 0,
      `one build is cached, every file as on the host (${names.length} caches)`);

    // Offline: the server is gone and the browser has no network.
    await server.stop();
    const port = server.port;
    await page.setOfflineMode(true);
    // With a content server configured (on the host that is gone): its
    // catalog check fails quietly and the game plays.
    const logged = log.length;
    await page.goto(`${address}&content-server=${encodeURIComponent(server.url + 'content/')}`);
    await playFirstSteps(page, cdp, 'offline visit', native2, path.join(out, 'web-2'));
    const checkLines = log.slice(logged).filter((l) => /ServerPacksInfo/.test(l));
    check(checkLines.length > 0 && checkLines.every((l) => l.startsWith('log ')),
      `offline, the catalog check failed quietly (${checkLines.join(' | ').slice(0, 160)})`);
    check(await fetch(server.url).then(() => false, () => true), 'the host was gone during the offline visit');
    await page.setOfflineMode(false);

    // A new build on the host (one changed file; the build's last step
    // makes the service worker's new version and list).
    const marker = '<!-- build 2 -->';
    writeFileSync(path.join(site, 'index.html'),
      readFileSync(path.join(site, 'index.html'), 'utf8').replace('</body>', marker + '\n</body>'));
    const { version } = finishPage(path.join(root, 'platform/web/page'), site, { copy: false });
    server = await servePage(root, site, { plain: true, prefix: PREFIX, port });
    await page.reload();
    await page.waitForFunction('window.Module && Module.tinReady', { timeout: 90000 });
    await page.evaluate(() => Module.tinLoadMore());
    await waitForGame(page);
    const html = await page.evaluate(() => document.documentElement.outerHTML);
    check(html.includes('build 2'), 'the next visit runs the new build');
    const after = await cachedBuilds(page);
    const afterNames = Object.keys(after);
    const wrong = afterNames.length === 1 ? sameAsSite(after[afterNames[0]], site, sizes) : ['?'];
    check(afterNames.length === 1 && afterNames[0].endsWith(' ' + version) && wrong.length === 0,
      `the new build replaced the old one whole (${afterNames.length} caches; differing: ${wrong.join(', ') || 'none'})`);
    check(await page.evaluate(() => self.crossOriginIsolated), 'the new build runs cross-origin isolated');

    // Turned upright and back to another shape.
    const turnShots = path.join(out, 'web-turn');
    mkdirSync(turnShots, { recursive: true });
    const turned = [];
    const player = new PagePlayer(page, cdp, HEIGHT, async (name) => {
      await (await page.$('#canvas')).screenshot({ path: path.join(turnShots, name + '.png') });
      turned.push(name);
    }, true);
    await player.play(parseScript(TURN_STEPS, 'turn steps'));
    for (const name of turned) {
      const d = await differences(page, path.join(turnShots, name + '.png'), path.join(nativeTurn, name + '.png'));
      check(!d.sizes && d.far <= MAX_FAR && d.mean <= MAX_MEAN,
        `turned: ${name} drawn as natively (${d.sizes || `${(d.far * 100).toFixed(3)}% far apart, mean ${d.mean.toFixed(2)}`})`);
    }
    check(turned.length === 3, `turned: every shot taken (${turned.join(', ')})`);

    // A book on a content server of the same host (no CORS needed).
    execFileSync(path.join(root, 'tools/publish-pack'), [path.join(root, 'tools/server-example/Sweets'),
      path.join(site, 'content')], { stdio: ['ignore', 'ignore', 'inherit'] });
    const contentServer = `${server.url}content/`;
    const nativeServer = nativeServerShots(contentServer);
    await page.setViewport({ width: WIDTH, height: HEIGHT, deviceScaleFactor: 1, hasTouch: true });
    const served = path.join(out, 'web-server');
    mkdirSync(served, { recursive: true });
    const taken = [];
    const fromServer = () => server.sent.filter((r) => r.path.startsWith(PREFIX + 'content/')).length;
    for (const [i, steps] of SERVER_STEPS.entries()) {
      const before = fromServer();
      await page.goto(`${server.url}index.html?stepped&content-server=${encodeURIComponent(contentServer)}`);
      await waitForGame(page);
      const started = Date.now();
      const book = new PagePlayer(page, cdp, HEIGHT, async (name) => {
        await (await page.$('#canvas')).screenshot({ path: path.join(served, name + '.png') });
        taken.push(name);
      }, true);
      await book.play(parseScript(steps, `server steps ${i + 1}`));
      await page.evaluate(() => Module.tinStorageSettled());
      console.log(`server launch ${i + 1}: ${fromServer() - before} answers from the content server, ` +
        `${((Date.now() - started) / 1000).toFixed(1)} s`);
      if (i === 0) {
        // The book's six pictures, stored as the native runner stores them.
        const stored = await page.evaluate(() => {
          try {
            return FS.readdir('/tintaro/TintaroPacks/ServerPack101').filter((n) => /^L\d\d_picture\.png$/.test(n)).length;
          } catch (e) { return 0; }
        });
        check(stored === 6, `the first launch downloaded the book's six pictures (${stored} stored)`);
      }
    }
    for (const name of taken) {
      const d = await differences(page, path.join(served, name + '.png'), path.join(nativeServer, name + '.png'));
      check(!d.sizes && d.far <= MAX_FAR && d.mean <= MAX_MEAN,
        `server book: ${name} drawn as natively (${d.sizes || `${(d.far * 100).toFixed(3)}% far apart, mean ${d.mean.toFixed(2)}`})`);
    }
    check(taken.length === 2, `server book: every shot taken (${taken.join(', ')})`);

    // A host that sends the isolation headers: the first visit starts at
    // once, without the service worker, which keeps every file all the same
    // (the later ones fetched again after the page had them), so that the
    // next visit starts offline. (Another port: another origin, with a
    // service worker and caches of its own.)
    const headed = await servePage(root, site, { prefix: PREFIX });
    try {
      const first = await browser.newPage();
      first.on('pageerror', (e) => consoleErrors.push('page error: ' + e.message));
      await first.goto(`${headed.url}index.html?stepped`);
      await waitForGame(first);
      check(await first.evaluate(() => self.crossOriginIsolated && !navigator.serviceWorker.controller),
        'a host with the headers: the first visit runs isolated at once, before its service worker serves it');
      const kept = await first.waitForFunction(async () => {
        for (const name of await caches.keys()) {
          if (await (await caches.open(name)).match('tintaro-more.data')) return true;
        }
        return false;
      }, { timeout: 30000, polling: 200 }).then(() => true, () => false);
      check(kept, 'a host with the headers: the service worker kept the files fetched after the home');
      await headed.stop();
      await first.setOfflineMode(true);
      await first.reload();
      const again = await waitForGame(first).then(() => true, () => false);
      check(again && await first.evaluate(() => self.crossOriginIsolated && !!navigator.serviceWorker.controller),
        'a host with the headers: offline, the next visit starts from the service worker');
      await first.close();
    } finally {
      await headed.stop();
    }
    check(otherOrigins.length === 0, `no request left the page's host (${otherOrigins.join(', ')})`);
    check(consoleErrors.length === 0, `no error in the console${consoleErrors.length ? ': ' + consoleErrors.join(' | ') : ''}`);
  } finally {
    writeFileSync(path.join(out, 'console.log'), log.join('\n') + '\n');
    await browser.close();
    await server.stop();
  }
  if (failures.length) {
    console.log(`${failures.length} check(s) failed; shots and console in ${out}`);
    process.exit(1);
  }
  console.log('static host: all checks passed');
}

main().catch((e) => {
  console.error(e.stack || String(e));
  process.exit(1);
});
