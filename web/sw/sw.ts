// The service worker: keeps every file of the page at its first load, and serves them from its
// cache from then on, so that the page works without a connection and installs as an app. A
// new build has a new cache name; the old cache goes when the new worker takes over.

/// <reference lib="webworker" />
export {};
declare const LOF_FILES: string[];
declare const LOF_VERSION: string;

const worker = self as unknown as ServiceWorkerGlobalScope;
const kCache = `lof-machine-${LOF_VERSION}`;

worker.addEventListener('install', (event) => {
  event.waitUntil(
    caches
      .open(kCache)
      .then((cache) => cache.addAll(LOF_FILES))
      .then(() => worker.skipWaiting()),
  );
});

worker.addEventListener('activate', (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) => Promise.all(names.filter((n) => n !== kCache).map((n) => caches.delete(n))))
      .then(() => worker.clients.claim()),
  );
});

worker.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== worker.location.origin) return;
  event.respondWith(
    caches
      .match(request, { ignoreSearch: true })
      .then((cached) => cached ?? fetch(request)),
  );
});
