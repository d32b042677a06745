// Floorshot's service worker: the game's files of one version, kept for offline play.
// scripts/web writes the version (a hash of the files) and the file list into the copy it serves.
// One version's files stay together: a page loaded under this worker takes every file from this
// version's cache, and a new version installs into a cache of its own and takes over only once no page
// of the old one is open, so an old floorshot.js never meets a new floorshot.wasm.
var VERSION = '@VERSION@';
var FILES = @FILES@;
var CACHE = 'floorshot-' + VERSION;

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    // Checked with the server (If-Modified-Since): the page's own download is taken when it is this
    // version's file, and never an older file the browser's HTTP cache may hold.
    return cache.addAll(FILES.map(function (file) { return new Request(file, {cache: 'no-cache'}); }));
  }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) {
      return name.indexOf('floorshot-') === 0 && name !== CACHE;
    }).map(function (name) { return caches.delete(name); }));
  }));
});

// The page's address may carry arguments (?seed=7): it is still the page.
self.addEventListener('fetch', function (event) {
  if (event.request.method !== 'GET') return;
  var url = new URL(event.request.url);
  if (url.origin !== self.location.origin) return;
  var page = event.request.mode === 'navigate';
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(page ? './' : event.request, {ignoreSearch: page}).then(function (hit) {
      return hit || fetch(event.request);
    });
  }));
});
