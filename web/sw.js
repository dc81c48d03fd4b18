// The page's service worker: keeps the page, the game's module, its data and its tracks, so that
// a later visit plays without the network. Each build names its own cache (web/build.sh writes
// the build's version and its files' digests in). Every byte crosses the link once: on a first
// visit the worker keeps what passes through it and, once the page asks (its tracks are in),
// takes the files the page downloaded before the worker ran from the browser's own cache,
// fetching only what the page never asked for. A new build fetches what changed into its own
// cache before it serves anything and takes over once the page it would change has loaded
// everything it needs (offline.js asks); the old build's cache is then dropped, so a page
// never mixes the files of two builds.
'use strict';
const CACHE = 'astravex-@BUILD_VERSION@';
const FILES = @BUILD_FILES@;  // path in the site: SHA-256 of its bytes in this build
const ROOT = 'index.html';  // what the site's folder itself answers
const scope = new URL(self.registration.scope);
const fetching = new Map();  // path: the one fetch of it under way

// The path of a site file, or null for anything else ('' is the folder, the page).
function siteFile(url) {
  const address = new URL(url);
  if (address.origin !== scope.origin || !address.pathname.startsWith(scope.pathname)) return null;
  const path = address.pathname.slice(scope.pathname.length) || ROOT;
  return path in FILES ? path : null;
}

async function digest(bytes) {
  const hash = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
  return Array.from(hash, (b) => b.toString(16).padStart(2, '0')).join('');
}

// Keeps a response for the file if it holds this build's bytes; answers whether it did.
async function keep(cache, path, response) {
  if (!response.ok) return false;
  const bytes = await response.arrayBuffer();
  if (await digest(bytes) !== FILES[path]) return false;
  // The bytes as they arrived decoded: none of the network's headers but their type.
  const kept = new Response(bytes, {headers: {'Content-Type': response.headers.get('Content-Type') || ''}});
  await cache.put(path, kept.clone());
  if (path === ROOT) await cache.put('./', kept);
  return true;
}

// This build's file into its cache: from an older build's cache when it has not changed, from
// the browser's cache when the page already downloaded it, else from the network; a copy of
// another build found in the browser's cache is fetched again.
async function fill(cache, path) {
  if (await cache.match(path)) return;
  const older = await caches.match(path);
  if (older && await keep(cache, path, older)) return;
  if (await keep(cache, path, await fetch(path, {cache: 'force-cache'}))) return;
  if (!(await keep(cache, path, await fetch(path, {cache: 'no-cache'})))) {
    throw new Error(`${path} does not hold this build's bytes`);
  }
}

// One fetch per file, whoever asks for it.
function once(path, work) {
  if (!fetching.has(path)) fetching.set(path, work().finally(() => fetching.delete(path)));
  return fetching.get(path);
}

async function fillAll() {
  const cache = await caches.open(CACHE);
  for (const path of Object.keys(FILES)) {
    await fetching.get(path)?.catch(() => {});  // a file on its way through the page is kept as it passes
    await once(path, () => fill(cache, path));
  }
}

async function isUpdate() {
  return (await caches.keys()).some((name) => name.startsWith('astravex-') && name !== CACHE);
}

self.addEventListener('install', (event) => {
  // A first visit's page is downloading the files this minute: the worker serves at once and
  // keeps them as they come. An update must be whole before it serves.
  event.waitUntil(isUpdate().then((update) => update ? fillAll() : self.skipWaiting()));
});

self.addEventListener('message', (event) => {
  if (event.data === 'take-over') self.skipWaiting();
  if (event.data === 'keep-all') event.waitUntil(fillAll());
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith('astravex-') && name !== CACHE)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// A file kept answers; one on its way is waited for; any other is fetched and, when it is one of
// this build's, kept as it passes.
async function answer(request, path) {
  const cache = await caches.open(CACHE);
  const kept = await cache.match(request, {ignoreSearch: true});
  if (kept) return kept;
  if (path !== null && fetching.has(path)) {
    await fetching.get(path).catch(() => {});
    const filled = await cache.match(path);
    if (filled) return filled;
  }
  const response = await fetch(request);
  if (path !== null && !fetching.has(path)) once(path, () => keep(cache, path, response.clone()));
  return response;
}

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET' || new URL(event.request.url).origin !== self.location.origin) return;
  const path = siteFile(event.request.url);
  const answered = answer(event.request, path);
  event.respondWith(answered);
  if (path !== null) event.waitUntil(answered.then(() => fetching.get(path)).catch(() => {}));
});
