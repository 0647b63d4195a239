// The page's service worker: keeps the page, its scripts, the module and the title picture, so that
// after one visit the game loads and plays with the server gone. Every request goes to the server
// first and what it answers replaces the kept copy, so that an update of the files is what the
// next visit gets and keeps; only when the server cannot be reached does the kept copy answer.
// build-web.sh writes the files' checksum into Version and their names into Files: a new build is
// a new worker, which keeps the files anew when it installs and then drops the copies of the build
// before.
"use strict";

var Version = "@VERSION@";
var Kept = "vorlandimestrak-" + Version;
var Files = @FILES@;
// The game starts without it (on a black title screen), so a page served without it still installs.
var Optional = ["tibrox.qz"];

// The page registers the worker once its title screen is up, when the browser's cache holds what
// the page fetched: the copies are taken from there (force-cache), so that a first visit fetches
// each file once. Only what the page did not fetch (the larger icons) comes from the server.
function keep(cache, url) {
  return fetch(new Request(url, { cache: "force-cache" })).then(function (response) {
    if (!response.ok) throw new Error(url + ": " + response.status);
    return cache.put(url, response);
  });
}

self.addEventListener("install", function (event) {
  event.waitUntil(Promise.all([caches.open(Kept), self.clients.matchAll({ type: "window", includeUncontrolled: true })])
    .then(function (found) {
      var cache = found[0];
      var scope = new URL(self.registration.scope);
      // The page itself, fetched once at the address it was opened with (its query included, as
      // the browser kept it), is kept as the folder's page and as index.html, whichever it was; the
      // folder's address when no page is open.
      var open = found[1].map(function (client) { return new URL(client.url); })
                         .filter(function (url) { return url.href.indexOf(scope.href) === 0; });
      var page = fetch(new Request(open.length ? open[0].href : scope.href, { cache: "force-cache" })).then(function (response) {
        if (!response.ok) throw new Error("the page: " + response.status);
        return Promise.all([cache.put(scope.pathname, response.clone()), cache.put(scope.pathname + "index.html", response)]);
      });
      return Promise.all([page].concat(Files.filter(function (file) { return file !== "index.html"; }).map(function (file) {
        var kept = keep(cache, file);
        return Optional.indexOf(file) >= 0 ? kept.catch(function () {}) : kept;
      })));
    }).then(function () { return self.skipWaiting(); }));
});

self.addEventListener("activate", function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (n) { return n.indexOf("vorlandimestrak-") === 0 && n !== Kept; })
                            .map(function (n) { return caches.delete(n); }));
  }).then(function () { return self.clients.claim(); }));
});

self.addEventListener("fetch", function (event) {
  var request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(fetch(request, { cache: "no-cache" }).then(function (response) {
    if (response.ok) {
      var copy = response.clone();
      // The page itself is kept once, whatever its query (?time=...).
      var key = request.mode === "navigate" ? new URL(request.url).pathname : request;
      caches.open(Kept).then(function (cache) { return cache.put(key, copy); });
    }
    return response;
  }).catch(function () {
    return caches.open(Kept).then(function (cache) {
      return cache.match(request, { ignoreSearch: request.mode === "navigate" }).then(function (found) {
        return found || Response.error();
      });
    });
  }));
});
