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

// Serves DIR with platform/web/page/serve.py; resolves to {url, stop}.
export function servePage(root, dir) {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', [path.join(root, 'platform/web/page/serve.py'), dir, '0'],
      { stdio: ['ignore', 'pipe', 'inherit'] });
    server.on('error', reject);
    server.on('exit', (code) => reject(new Error('the page server ended with ' + code)));
    server.stdout.on('data', (chunk) => {
      const m = /serving (http:\/\/\S+)/.exec(chunk.toString());
      if (m) resolve({ url: m[1], stop: () => server.kill() });
    });
  });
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
