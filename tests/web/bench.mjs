// The browser benchmark: what our code costs per frame in the page against
// the native headless runner, on the same painting script and frames, both
// stepping 1/60 s frames and timing only the frames between two shots.
//
// Each side's rasterizing runs on threads of its own: Chromium's GPU process
// (software WebGL) for the page, llvmpipe's raster threads for the native
// runner (its default thread count). The ratio compares the main thread's
// time per frame: the native runner's CPU time of that thread, and in the
// page the time the frame's call takes (the wasm code and the WebGL calls it
// queues; the page's main thread does nothing else then). The rasterizing is
// printed beside it: in the page the wait for a pixel read after the frame,
// natively a frame's real time minus its main-thread CPU time.
// Three rounds, the two sides interleaved; medians.
//   node bench.mjs ROOT PAGE_DIR NATIVE_TINTARO OUT_DIR [RATIO_FILE]
// Prints (and appends to RATIO_FILE) "web_cpu_per_frame_vs_native <ratio>",
// "web_raster_per_frame_ms <ms>" and "native_raster_per_frame_ms <ms>".
// Then the page's load on a plain static host (no isolation headers, the
// precompressed files), three times in a fresh browser each: the bytes
// over the wire for a first visit and a second, the first home frame on
// the real clock from the first navigation (through the service worker's
// one reload), and the main thread's time in an idle home frame. Appends
// "web_first_visit_mb", "web_first_frame_s" (the worst of the three) and
// "web_idle_frame_ms".
import { spawnSync } from 'node:child_process';
import { appendFileSync, mkdirSync, readFileSync, rmSync } from 'node:fs';
import path from 'node:path';

import { launchChromium, loadPuppeteer, servePage, waitForGame } from './browser.mjs';
import { PagePlayer, parseScript } from './script.mjs';

const [root, pageDir, nativeBin, out, ratioFile] = process.argv.slice(2);
const SCRIPT = path.join(root, 'tests/web/paint-bench.txt');
const CONTENT_SERVER = 'http://127.0.0.1:9/';

const ROUNDS = 3;

function nativeFrames(round) {
  const env = { ...process.env, TINTARO_SDCARD: path.join(out, `native-sdcard-${round}`) };
  delete env.LP_NUM_THREADS;  // llvmpipe's own raster threads
  const run = spawnSync(nativeBin, ['--headless', '--size', '1136x640', '--script', SCRIPT,
    '--out', path.join(out, `native-${round}`), '--writable', path.join(out, `native-writable-${round}`),
    '--content-server', CONTENT_SERVER],
  { stdio: ['ignore', 'ignore', 'pipe'], env, maxBuffer: 1 << 28 });
  if (run.status !== 0) throw new Error(`the native runner failed (${run.status}): ${run.stderr}`);
  const log = run.stderr.toString();
  // The frames before the shot bench-end.
  const lines = log.split('\n');
  const end = lines.findIndex((l) => l.includes('shot ') && l.includes('bench-end'));
  const m = /frames (\d+), mean ([\d.]+) ms, cpu ([\d.]+) ms/.exec(
    lines.slice(0, end).reverse().find((l) => l.includes('frames ')));
  const [frames, mean, cpu] = [Number(m[1]), Number(m[2]), Number(m[3])];
  return { frames, cpu, raster: Math.max(0, mean - cpu) };
}

async function webFrames() {
  const server = await servePage(root, pageDir);
  const browser = await launchChromium(loadPuppeteer(), 1136, 640);
  try {
    const page = await browser.newPage();
    await page.goto(`${server.url}index.html?stepped&content-server=${encodeURIComponent(CONTENT_SERVER)}`);
    await waitForGame(page);
    // Only the frames are timed, inside the page, as natively.
    await page.evaluate(() => {
      // The first call replaces the export's lazy stub with the function itself.
      Module._tin_web_step(0);
      const step = Module._tin_web_step;
      Module.tinTimed = { frames: 0, ms: 0, rasterMs: 0 };
      // WebGL runs in the browser's GPU process; reading a pixel back waits
      // for each frame's drawing to be done there. The read comes after the
      // frame's own time is taken, and before the next frame starts, so no
      // frame's call waits for an earlier frame's drawing.
      const gl = Module.canvas.getContext('webgl');
      const pixel = new Uint8Array(4);
      // (Frames run, or -1 once ended; fewer while a fetch is outstanding.)
      Module._tin_web_step = (n) => {
        let run = 0;
        while (run < n) {
          const start = performance.now();
          const one = step(1);
          if (one !== 1) return one < 0 ? -1 : run;
          const drawn = performance.now();
          gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, pixel);
          Module.tinTimed.ms += drawn - start;
          Module.tinTimed.rasterMs += performance.now() - drawn;
          Module.tinTimed.frames += 1;
          ++run;
        }
        return run;
      };
    });
    let timed = null;
    const cdp = await page.target().createCDPSession();
    const player = new PagePlayer(page, cdp, 640, async (name) => {
      const t = await page.evaluate(() => {
        const t = Module.tinTimed;
        Module.tinTimed = { frames: 0, ms: 0, rasterMs: 0 };
        return t;
      });
      if (name === 'bench-end') timed = { frames: t.frames, cpu: t.ms / t.frames, raster: t.rasterMs / t.frames };
    });
    await player.play(parseScript(readFileSync(SCRIPT, 'utf8'), SCRIPT));
    return timed;
  } finally {
    await browser.close();
    server.stop();
  }
}

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const sum = (sent) => sent.reduce((a, s) => a + s.bytes, 0);

// Milliseconds from `start` (the clock of this process) to the page's
// first frame, once the game in the page runs.
async function firstFrameAfter(page, start) {
  await page.waitForFunction('window.Module && Module.tinFirstFrameMs', { timeout: 60000, polling: 10 });
  return page.evaluate((start) => performance.timeOrigin + Module.tinFirstFrameMs - start, start);
}

async function loadFigures() {
  const server = await servePage(root, pageDir, { plain: true, prefix: '/tintaro/' });
  const browser = await launchChromium(loadPuppeteer(), 1136, 640);
  try {
    let page = await browser.newPage();
    let start = Date.now();
    await page.goto(`${server.url}index.html`);
    const firstFrame = await firstFrameAfter(page, start);
    // (What the first screen needed: everything but the files fetched after it.)
    const firstScreenBytes = sum(server.sent.filter((r) => !/tintaro-more|icon-512/.test(r.path)));
    // The rest of the assets arrive; the home idles (its animations play)
    // for two seconds, then three are measured.
    await waitForGame(page);
    await new Promise((r) => setTimeout(r, 2000));
    const idle = await page.evaluate(async () => {
      Module.tinFrameTimes = [];
      await new Promise((r) => setTimeout(r, 3000));
      const t = Module.tinFrameTimes.slice().sort((a, b) => a - b);
      return { frames: t.length, mean: t.reduce((a, b) => a + b, 0) / t.length, p95: t[Math.floor(t.length * 0.95)] };
    });
    const firstBytes = sum(server.sent);
    await page.close();
    const mark = server.sent.length;
    page = await browser.newPage();
    start = Date.now();
    await page.goto(`${server.url}index.html`);
    const secondFrame = await firstFrameAfter(page, start);
    await waitForGame(page);
    const secondBytes = sum(server.sent.slice(mark));
    return { firstFrame, secondFrame, idle, firstScreenBytes, firstBytes, secondBytes };
  } finally {
    await browser.close();
    await server.stop();
  }
}

rmSync(out, { recursive: true, force: true });
mkdirSync(out, { recursive: true });
const natives = [];
const webs = [];
for (let round = 0; round < ROUNDS; ++round) {
  natives.push(nativeFrames(round));
  webs.push(await webFrames());
  const [n, w] = [natives[round], webs[round]];
  console.log(`round ${round + 1}: native ${n.frames} frames, main thread ${n.cpu.toFixed(3)} ms, raster ${n.raster.toFixed(3)} ms;` +
    ` web ${w.frames} frames, main thread ${w.cpu.toFixed(3)} ms, raster ${w.raster.toFixed(3)} ms`);
}
const lines = [
  `web_cpu_per_frame_vs_native ${(median(webs.map((w) => w.cpu)) / median(natives.map((n) => n.cpu))).toFixed(2)}`,
  `web_raster_per_frame_ms ${median(webs.map((w) => w.raster)).toFixed(2)}`,
  `native_raster_per_frame_ms ${median(natives.map((n) => n.raster)).toFixed(2)}`,
];
const loads = [];
for (let run = 1; run <= 3; ++run) {
  const f = await loadFigures();
  loads.push(f);
  console.log(`load run ${run}: first visit ${(f.firstBytes / 1e6).toFixed(2)} MB over the wire ` +
    `(${(f.firstScreenBytes / 1e6).toFixed(2)} MB of it for the first screen), first frame ` +
    `${(f.firstFrame / 1000).toFixed(2)} s; second visit ${(f.secondBytes / 1e3).toFixed(1)} kB, first frame ` +
    `${(f.secondFrame / 1000).toFixed(2)} s; idle home frame mean ${f.idle.mean.toFixed(2)} ms, 95th percentile ` +
    `${f.idle.p95.toFixed(2)} ms (${f.idle.frames} frames in 3 s)`);
}
const worst = (key) => Math.max(...loads.map(key));
lines.push(`web_first_visit_mb ${(worst((f) => f.firstBytes) / 1e6).toFixed(2)}`,
  `web_first_frame_s ${(worst((f) => f.firstFrame) / 1000).toFixed(2)}`,
  `web_idle_frame_ms ${worst((f) => f.idle.mean).toFixed(2)}`);
for (const line of lines) {
  console.log(line);
  if (ratioFile) appendFileSync(ratioFile, line + '\n');
}
