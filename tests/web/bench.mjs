// The browser benchmark: mean frame time of a painting script in the page
// (Chromium, software WebGL) over the native headless runner's on the same
// machine, both stepping 1/60 s frames and timing only the frames.
//   node bench.mjs ROOT PAGE_DIR NATIVE_TINTARO OUT_DIR [RATIO_FILE]
// Prints (and appends to RATIO_FILE) "web_frame_vs_native <ratio>".
import { spawnSync } from 'node:child_process';
import { appendFileSync, mkdirSync, readFileSync, rmSync } from 'node:fs';
import path from 'node:path';

import { launchChromium, loadPuppeteer, servePage } from './browser.mjs';
import { PagePlayer, parseScript } from './script.mjs';

const [root, pageDir, nativeBin, out, ratioFile] = process.argv.slice(2);
const SCRIPT = path.join(root, 'tests/web/paint-bench.txt');
const CONTENT_SERVER = 'http://127.0.0.1:9/';

function nativeMeanMs() {
  const run = spawnSync(nativeBin, ['--headless', '--size', '1136x640', '--script', SCRIPT,
    '--out', path.join(out, 'native'), '--writable', path.join(out, 'native-writable'),
    '--content-server', CONTENT_SERVER],
  { stdio: ['ignore', 'ignore', 'pipe'], env: { ...process.env, LP_NUM_THREADS: '0', TINTARO_SDCARD: path.join(out, 'native-sdcard') }, maxBuffer: 1 << 28 });
  if (run.status !== 0) throw new Error(`the native runner failed (${run.status}): ${run.stderr}`);
  const log = run.stderr.toString();
  // The mean of the frames before the shot bench-end.
  const lines = log.split('\n');
  const end = lines.findIndex((l) => l.includes('shot ') && l.includes('bench-end'));
  const m = /frames (\d+), mean ([\d.]+) ms/.exec(lines.slice(0, end).reverse().find((l) => l.includes('frames ')));
  return { frames: Number(m[1]), mean: Number(m[2]) };
}

async function webMeanMs() {
  const server = await servePage(root, pageDir);
  const browser = await launchChromium(loadPuppeteer(), 1136, 640);
  try {
    const page = await browser.newPage();
    // Reported, not judged: the first frame on the browser's own clock.
    await page.goto(`${server.url}index.html?content-server=${encodeURIComponent(CONTENT_SERVER)}`);
    const first = await page.waitForFunction('window.Module && Module.tinFirstFrameMs', { timeout: 60000 });
    console.log(`first frame of the home scene ${Math.round(await first.jsonValue())} ms after the navigation`);
    await page.goto(`${server.url}index.html?stepped&content-server=${encodeURIComponent(CONTENT_SERVER)}`);
    await page.waitForFunction('window.Module && Module.tinReady', { timeout: 60000 });
    // Only the frames are timed, inside the page, as natively.
    await page.evaluate(() => {
      // The first call replaces the export's lazy stub with the function itself.
      Module._tin_web_step(0);
      const step = Module._tin_web_step;
      Module.tinTimed = { frames: 0, ms: 0 };
      // WebGL runs in the browser's GPU process; reading a pixel back waits
      // for each frame's drawing to be done there, as the native runner's
      // flush on llvmpipe does.
      const gl = Module.canvas.getContext('webgl');
      const pixel = new Uint8Array(4);
      Module._tin_web_step = (n) => {
        let running = 1;
        for (let i = 0; i < n && running; ++i) {
          const start = performance.now();
          running = step(1);
          gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, pixel);
          Module.tinTimed.ms += performance.now() - start;
          Module.tinTimed.frames += 1;
        }
        return running;
      };
    });
    let timed = null;
    const cdp = await page.target().createCDPSession();
    const player = new PagePlayer(page, cdp, 640, async (name) => {
      const t = await page.evaluate(() => {
        const t = Module.tinTimed;
        Module.tinTimed = { frames: 0, ms: 0 };
        return t;
      });
      if (name === 'bench-end') timed = { frames: t.frames, mean: t.ms / t.frames };
    });
    await player.play(parseScript(readFileSync(SCRIPT, 'utf8'), SCRIPT));
    return timed;
  } finally {
    await browser.close();
    server.stop();
  }
}

rmSync(out, { recursive: true, force: true });
mkdirSync(out, { recursive: true });
const native = nativeMeanMs();
const web = await webMeanMs();
console.log(`native: ${native.frames} frames, mean ${native.mean.toFixed(3)} ms`);
console.log(`web:    ${web.frames} frames, mean ${web.mean.toFixed(3)} ms`);
const line = `web_frame_vs_native ${(web.mean / native.mean).toFixed(2)}`;
console.log(line);
if (ratioFile) appendFileSync(ratioFile, line + '\n');
