// The page's service worker: keeps the page, the game's module and its data, so that a later
// visit plays without the network. Each build names its own cache (web/build.sh writes the
// build's version in), fetched whole before it serves anything; the new build takes over
// once the page it would change has loaded everything it needs (offline.js asks), and the
// old build's cache is then dropped, so a page never mixes the files of two builds.
'use strict';
const CACHE = 'astravex-@BUILD_VERSION@';
const FILES = ['./', 'index.html', 'index.js', 'index.wasm', 'index.data', 'loading.js', 'sound_hint.js', 'page.js',
               'touch.js', 'touch.css',
               'offline.js', 'manifest.webmanifest', 'icon.png', 'icons/icon-192.png', 'icons/icon-512.png'];

self.addEventListener('install', (event) => {
  // Past the browser's own cache: a file it kept from the last build must not join this one.
  event.waitUntil(caches.open(CACHE).then((cache) =>
    cache.addAll(FILES.map((file) => new Request(file, {cache: 'no-cache'})))));
});

self.addEventListener('message', (event) => {
  if (event.data === 'take-over') self.skipWaiting();
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith('astravex-') && name !== CACHE)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET' || new URL(event.request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(event.request, {ignoreSearch: true}))
    .then((kept) => kept || fetch(event.request)));
});
