// The page's service worker. It keeps one build of the page's files in a
// cache named after that build's version, so that the game starts with no
// network after one visit, and it serves every file of its folder with the
// cross-origin isolation headers, so that the game's threads get shared
// memory on a host that sends no such headers.
//
// A new build (a changed sw.js: its version and list are written by the
// build) is cached whole beside the old one while the old one keeps
// running; it takes over only when no page of the old build is left
// running, or when the only page asks it to before it loads anything, so a
// page never mixes the files of two builds. The old build's cache is then
// removed.
const VERSION = '@VERSION@';
// name -> {size, sha256, later}: the files of the first screen are
// cached before this build is used; the later ones as the page fetches
// them.
const FILES = '@FILES@';
const SCOPE = self.registration.scope;
// Each folder of a site has its own caches (two copies of the game on one
// host do not remove each other's).
const PREFIX = 'tintaro ' + SCOPE + ' ';
const CACHE = PREFIX + VERSION;

const ISOLATION = {
  'Cross-Origin-Opener-Policy': 'same-origin',
  'Cross-Origin-Embedder-Policy': 'require-corp',
  'Cross-Origin-Resource-Policy': 'same-origin',
};

function isolated(response) {
  // Opaque and error answers cannot be rebuilt; they are passed on as they are.
  if (!response || response.type === 'opaque' || response.type === 'error') return response;
  const headers = new Headers(response.headers);
  for (const [name, value] of Object.entries(ISOLATION)) headers.set(name, value);
  return new Response(response.body, { status: response.status, statusText: response.statusText, headers });
}

// Tells the pages how far the first download of this build is (they show it).
async function tell(message) {
  const pages = await self.clients.matchAll({ includeUncontrolled: true, type: 'window' });
  for (const page of pages) page.postMessage(message);
}

const TYPES = { js: 'text/javascript', wasm: 'application/wasm', html: 'text/html', png: 'image/png',
  webmanifest: 'application/manifest+json', data: 'application/octet-stream' };

async function digestOf(blob) {
  const bytes = new Uint8Array(await crypto.subtle.digest('SHA-256', await blob.arrayBuffer()));
  return Array.from(bytes).map((b) => b.toString(16).padStart(2, '0')).join('');
}

// Fetches one of this build's files from the host and keeps it, only when
// it is the very file this build lists (the host may hold a newer build).
async function fetchInto(cache, name, counted = () => {}) {
  const response = await fetch(new URL(name, SCOPE), { cache: 'no-cache' });
  if (!response.ok) throw new Error(`${name}: HTTP ${response.status}`);
  const reader = response.body.getReader();
  const parts = [];
  for (;;) {
    const { done, value } = await reader.read();
    if (done) break;
    parts.push(value);
    counted(value.length);
  }
  const body = new Blob(parts);
  if (body.size !== FILES[name].size || (await digestOf(body)) !== FILES[name].sha256) {
    throw new Error(`${name} on the host is not this build's (a newer build was published)`);
  }
  // Stored decoded, with the type its name gives (whatever the host sent).
  const headers = new Headers({ 'Content-Type': TYPES[name.split('.').pop()] || 'application/octet-stream',
    'Content-Length': String(body.size) });
  const kept = new Response(body, { status: 200, headers });
  await cache.put(new URL(name, SCOPE), kept.clone());
  return kept;
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    const first = Object.keys(FILES).filter((name) => !FILES[name].later);
    const total = first.reduce((a, name) => a + FILES[name].size, 0);
    let loaded = 0;
    let last = 0;
    const counted = (n) => {
      loaded += n;
      const now = Date.now();
      if (now - last > 100) {
        last = now;
        tell({ tintaro: 'progress', loaded, total });
      }
    };
    try {
      await Promise.all(first.map((name) => fetchInto(cache, name, counted)));
    } catch (e) {
      // A half-stored build is never used: the next visit tries again.
      await caches.delete(CACHE);
      throw e;
    }
    tell({ tintaro: 'progress', loaded: total, total });
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith(PREFIX) && name !== CACHE) await caches.delete(name);
    }
  })());
});

self.addEventListener('message', (event) => {
  const ask = event.data && event.data.tintaro;
  if (ask === 'version') {
    event.source.postMessage({ tintaro: 'version', version: VERSION });
  } else if (ask === 'keep-later') {
    // A page that this worker does not serve yet (its first visit, on a host
    // that isolates it) fetched the later files itself: they are kept here
    // too, for the visits offline (revalidated, usually not sent again).
    event.waitUntil((async () => {
      const cache = await caches.open(CACHE);
      for (const name of Object.keys(FILES).filter((n) => FILES[n].later)) {
        if (await cache.match(new URL(name, SCOPE))) continue;
        await fetchInto(cache, name).catch((e) => console.warn('tintaro: ' + e));
      }
    })());
  } else if (ask === 'take-over') {
    // Only when the asking page is the only one: another page still runs
    // the old build and may yet load one of its files.
    event.waitUntil((async () => {
      const pages = await self.clients.matchAll({ includeUncontrolled: true, type: 'window' });
      const alone = pages.length <= 1;
      if (alone) await self.skipWaiting();
      event.source.postMessage({ tintaro: 'take-over', done: alone });
    })());
  }
});

// The file a request of this folder asks for ('' for the folder itself),
// or null for anything else (another origin or folder, not a GET).
function fileOf(request) {
  if (request.method !== 'GET') return null;
  const url = new URL(request.url);
  if (!url.href.startsWith(SCOPE)) return null;
  const name = decodeURIComponent(url.pathname.slice(new URL(SCOPE).pathname.length));
  if (request.mode === 'navigate' && (name === '' || name === 'index.html')) return 'index.html';
  return name;
}

self.addEventListener('fetch', (event) => {
  const name = fileOf(event.request);
  if (name === null) return;  // the content server and the rest: the browser's own way
  event.respondWith((async () => {
    if (Object.prototype.hasOwnProperty.call(FILES, name)) {
      const cache = await caches.open(CACHE);
      const hit = await cache.match(new URL(name, SCOPE));
      if (hit) return isolated(hit);
      if (FILES[name].later) {
        try {
          return isolated(await fetchInto(cache, name));
        } catch (e) {
          return new Response(String(e.message || e), { status: 503, statusText: 'Not this build' });
        }
      }
    }
    return isolated(await fetch(event.request));
  })());
});
