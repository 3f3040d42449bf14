// Starts the page server and Debian's Chromium (headless, software WebGL)
// for the browser tests and the benchmark.
import { spawn } from 'node:child_process';
import { existsSync } from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';

const require = createRequire(import.meta.url);

// puppeteer-core comes from TIN_NODE_MODULES (scripts/test installs it there).
export function loadPuppeteer() {
  const dir = process.env.TIN_NODE_MODULES;
  return require(dir ? path.resolve(dir, 'puppeteer-core') : 'puppeteer-core');
}

export function findChromium() {
  const candidates = [process.env.TIN_CHROMIUM, '/usr/bin/chromium', '/usr/bin/chromium-browser'];
  return candidates.find((c) => c && existsSync(c));
}

// Serves DIR with platform/web/page/serve.py; resolves to {url, port, stop}.
// plain: no isolation headers (a plain static host); prefix: a path below
// the site's root; port: a fixed one (to serve the same origin again).
// The server's "sent BYTES PATH" lines gather in .sent ({bytes, path}).
export function servePage(root, dir, { plain = false, prefix = '/', port = 0 } = {}) {
  const args = [path.join(root, 'platform/web/page/serve.py'), dir, String(port), '--prefix', prefix, '--count'];
  if (plain) args.push('--plain');
  const sent = [];
  return new Promise((resolve, reject) => {
    const server = spawn('python3', args, { stdio: ['ignore', 'pipe', 'inherit'] });
    let stopped = false;
    server.on('error', reject);
    server.on('exit', (code) => { if (!stopped) reject(new Error('the page server ended with ' + code)); });
    let rest = '';
    server.stdout.on('data', (chunk) => {
      const lines = (rest + chunk.toString()).split('\n');
      rest = lines.pop();
      for (const line of lines) {
        const s = /^sent (\d+) (.*)$/.exec(line);
        if (s) sent.push({ bytes: Number(s[1]), path: s[2] });
      }
      const m = /serving (http:\/\/127\.0\.0\.1:(\d+)\S*)/.exec(chunk.toString());
      if (m) {
        resolve({
          url: m[1], port: Number(m[2]), sent,
          stop: () => new Promise((done) => {
            stopped = true;
            // (Ended already: by itself, or by an earlier stop's signal.)
            if (server.exitCode !== null || server.signalCode !== null) return done();
            server.on('exit', () => done());
            server.kill();
          }),
        });
      }
    });
  });
}

// Resolves once the game runs in the page with all its assets (the second
// package arrives after the home's first frame).
export function waitForGame(page, timeout = 90000) {
  return page.waitForFunction('window.Module && Module.tinReady && Module.tinMoreLoaded', { timeout });
}

export async function launchChromium(puppeteer, width, height) {
  const args = [
    '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--disable-quic', '--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    '--autoplay-policy=no-user-gesture-required', `--window-size=${width},${height}`,
  ];
  // Chromium refuses to start as root with its sandbox; users are not root.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return puppeteer.launch({
    executablePath: findChromium(), headless: 'new', args,
    defaultViewport: { width, height, deviceScaleFactor: 1, hasTouch: true },
  });
}
