// The offline copy of the game: every file of one build, cached under a name that changes
// with the build, served cache-first. A new build installs beside the old one, takes over
// at once and deletes the old cache.
'use strict';

const CACHE = 'ninefold-@VERSION@';
const FILES = [@FILES@];

self.addEventListener('install', (event) => {
  event.waitUntil(
      caches.open(CACHE)
          .then((cache) => cache.addAll(FILES.map((f) => new Request(f, {cache: 'reload'}))))
          .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
      caches.keys()
          .then((names) => Promise.all(names.filter((n) => n.startsWith('ninefold-') && n !== CACHE)
                                           .map((n) => caches.delete(n))))
          .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE).then(async (cache) => {
    const hit = await cache.match(request, {ignoreSearch: true});
    if (hit) return hit;
    // The page itself under any address of the site, e.g. the start URL with a query.
    if (request.mode === 'navigate') {
      const page = await cache.match('index.html');
      if (page) return page;
    }
    return fetch(request);
  }));
});
