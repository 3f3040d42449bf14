// Draws the page's app icons (icon-192.png, icon-512.png) from the game's
// own art: the monkey of the home scene on the game's orange, in Chromium.
// Run again when that art changes:
//   TIN_NODE_MODULES=$(scripts/web-node) node platform/web/page/make-icons.mjs
import { readFileSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { launchChromium, loadPuppeteer } from '../../../tests/web/browser.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../../..');
const monkey = readFileSync(path.join(root, 'Resources/layouts/play/monkey.png')).toString('base64');

const browser = await launchChromium(loadPuppeteer(), 600, 600);
try {
  const page = await browser.newPage();
  for (const size of [192, 512]) {
    const png = await page.evaluate(async (data, size) => {
      const image = await createImageBitmap(await (await fetch('data:image/png;base64,' + data)).blob());
      const canvas = new OffscreenCanvas(size, size);
      const ctx = canvas.getContext('2d');
      // Full bleed, so that launchers that cut their own shape keep the face.
      ctx.fillStyle = '#f2a03d';
      ctx.fillRect(0, 0, size, size);
      ctx.fillStyle = '#fff6df';
      ctx.beginPath();
      ctx.arc(size / 2, size / 2, size * 0.40, 0, 2 * Math.PI);
      ctx.fill();
      ctx.imageSmoothingEnabled = true;
      ctx.imageSmoothingQuality = 'high';
      const face = size * 0.68;
      ctx.drawImage(image, (size - face) / 2, (size - face) / 2, face, face);
      const blob = await canvas.convertToBlob({ type: 'image/png' });
      return Array.from(new Uint8Array(await blob.arrayBuffer()));
    }, monkey, size);
    writeFileSync(path.join(here, `icon-${size}.png`), Buffer.from(png));
  }
} finally {
  await browser.close();
}
