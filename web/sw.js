/**
 * The site's service worker. It keeps one version of the game's files, so that the plain page
 * (index.html) starts and plays against the computer with no network after the first visit:
 *   - offline-files.json (the build gives it and every file it lists a content-hashed name) lists
 *     the files; they are fetched when the worker installs, and a version's cache is dropped once a
 *     newer worker takes over. A new build changes that name here, which makes the browser install
 *     the new worker.
 *   - The pages are asked of the network first, so an online player always gets the newest version;
 *     offline, the plain page comes from the cache, and any other page (the VK and OK pages need their
 *     social network and the game server) is answered with offline.html, which says so.
 *   - Content-hashed files come from the cache first: a name never changes its content.
 *   - The game server's API (php/) and other addresses are left to the network.
 */
const LIST = 'offline-files.json';
const CACHE_PREFIX = 'dravik-';
// One cache per version of the site: the list's hashed name tells the versions apart.
const CACHE = CACHE_PREFIX + LIST;
const PLAIN_PAGE = 'index.html';
const OFFLINE_PAGE = 'offline.html';

const scope = new URL(self.registration.scope);

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const response = await fetch(LIST);
    if (!response.ok) throw new Error(`${LIST}: HTTP ${response.status}`);
    const files = await response.json();
    const cache = await caches.open(CACHE);
    await cache.addAll(files);
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith(CACHE_PREFIX) && name !== CACHE) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

// The path of a request inside the site ("index.html", "fonts/x.woff2"), or null outside it.
function sitePath(url) {
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return null;
  return url.pathname.slice(scope.pathname.length);
}

async function page(request, path) {
  try {
    return await fetch(request);
  } catch (error) {
    const cache = await caches.open(CACHE);
    const plain = path === '' || path === PLAIN_PAGE;
    const kept = await cache.match(plain ? PLAIN_PAGE : OFFLINE_PAGE, { ignoreSearch: true });
    if (kept) return kept;
    throw error;
  }
}

async function hashedFile(request) {
  const cache = await caches.open(CACHE);
  return (await cache.match(request, { ignoreSearch: true })) || fetch(request);
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const path = sitePath(new URL(request.url));
  if (path === null || path.startsWith('php/')) return;
  if (request.mode === 'navigate') {
    event.respondWith(page(request, path));
  } else if (/\.[0-9a-f]{12}\.[A-Za-z0-9]+$/.test(path)) {
    event.respondWith(hashedFile(request));
  }
});
