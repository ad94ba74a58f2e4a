// The page's offline copy: every file of the site, cached on the first visit
// under this build's version, and served from that cache. A new build is a
// new worker with a cache of its own; it takes over once no page of the old
// build is open (the next visit), and then deletes the old cache. A page is
// thus always served by one build's worker from one build's files: old and
// new files never mix.
const kVersion = '@FP_SITE_VERSION@';
const kCache = 'fingerpalaver-' + kVersion;
const kFiles = [@FP_SITE_FILES@];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(kCache).then((cache) => cache.addAll(kFiles)));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(
    names.filter((name) => name.startsWith('fingerpalaver-') && name !== kCache)
      .map((name) => caches.delete(name)))));
});

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  const url = new URL(event.request.url);
  if (url.origin !== self.location.origin) return;
  event.respondWith(caches.open(kCache).then(async (cache) => {
    // The folder itself is the page.
    const key = url.pathname.endsWith('/') ? new URL('index.html', url).href : url.href;
    const hit = await cache.match(key, { ignoreSearch: true });
    return hit || fetch(event.request);
  }));
});
