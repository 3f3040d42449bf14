// Finishes the built page folder: copies the page's own files next to the
// linked game, writes the service worker with the build's version and file
// list, and writes a .br and a .gz twin beside every file a server may send
// compressed.
//   node finish-page.mjs PAGE_SOURCE_DIR OUT_DIR
// Run by the build after every link; also by the tests, on a copy of a
// build with one file changed, to make "the next build".
import { createHash } from 'node:crypto';
import { copyFileSync, existsSync, readFileSync, statSync, unlinkSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

// Copied as they are.
const PAGE_FILES = ['index.html', 'manifest.webmanifest', 'icon-192.png', 'icon-512.png'];
// Written by the link and the asset packer.
const GAME_FILES = ['tintaro.js', 'tintaro.wasm', 'tintaro.worker.js', 'tintaro.data'];
// The second asset package: fetched by the page while the home is shown,
// and kept by the service worker as it passes (checked against its digest,
// so that a newer build's file on the host is never kept with this one).
const LATER_FILES = ['tintaro-more.js', 'tintaro-more.data', 'icon-512.png'];
// Pictures are compressed already; a twin that saves less than this is not written.
const MIN_SAVING = 0.03;

export function finishPage(source, out, { copy = true } = {}) {
  if (copy) {
    for (const name of PAGE_FILES) copyIfChanged(path.join(source, name), path.join(out, name));
  }
  const cached = [...PAGE_FILES, ...GAME_FILES, ...LATER_FILES];
  for (const name of cached) {
    if (!existsSync(path.join(out, name))) throw new Error(`finish-page: ${name} is missing in ${out}`);
  }
  const template = readFileSync(path.join(source, 'sw.js'), 'utf8');
  const hash = createHash('sha256');
  hash.update(template);
  const files = {};
  for (const name of cached) {
    const bytes = readFileSync(path.join(out, name));
    hash.update(name + '\0' + bytes.length + '\0');
    hash.update(bytes);
    files[name] = { size: bytes.length, sha256: createHash('sha256').update(bytes).digest('hex'),
      later: LATER_FILES.includes(name) };
  }
  const version = hash.digest('hex').slice(0, 16);
  const worker = template.replace("'@VERSION@'", JSON.stringify(version))
    .replace("'@FILES@'", JSON.stringify(files));
  writeIfChanged(path.join(out, 'sw.js'), worker);
  for (const name of [...cached, 'sw.js']) compressTwins(path.join(out, name));
  return { version, files };
}

function copyIfChanged(from, to) {
  if (existsSync(to) && readFileSync(to).equals(readFileSync(from))) return;
  copyFileSync(from, to);
}

function writeIfChanged(file, text) {
  if (existsSync(file) && readFileSync(file, 'utf8') === text) return;
  writeFileSync(file, text);
}

// A twin is made again only when its file is newer; a stale twin of a file
// that no longer compresses is removed, never left to be served.
function compressTwins(file) {
  const bytes = readFileSync(file);
  const kinds = [
    ['.gz', () => zlib.gzipSync(bytes, { level: 9 })],
    ['.br', () => zlib.brotliCompressSync(bytes, { params: {
      [zlib.constants.BROTLI_PARAM_QUALITY]: bytes.length > (2 << 20) ? 9 : 11,
      [zlib.constants.BROTLI_PARAM_SIZE_HINT]: bytes.length } })],
  ];
  for (const [suffix, compress] of kinds) {
    const twin = file + suffix;
    if (existsSync(twin) && statSync(twin).mtimeMs >= statSync(file).mtimeMs) continue;
    const packed = compress();
    if (packed.length <= bytes.length * (1 - MIN_SAVING)) {
      writeFileSync(twin, packed);
    } else if (existsSync(twin)) {
      unlinkSync(twin);
    }
  }
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const [source, out] = process.argv.slice(2);
  if (!source || !out) {
    console.error('usage: node finish-page.mjs PAGE_SOURCE_DIR OUT_DIR');
    process.exit(2);
  }
  const { version } = finishPage(source, out);
  console.log(`finish-page: version ${version}`);
}
