// The page's service worker: keeps the page, its scripts, the module and the title picture, so that
// after one visit the game loads and plays with the server gone. Every request goes to the server
// first and what it answers replaces the kept copy, so that an update of the files is what the
// next visit gets and keeps; only when the server cannot be reached does the kept copy answer.
// build-web.sh writes the files' checksum into Version: a new build is a new worker, which fetches
// every file afresh when it installs and then drops the copies of the build before.
"use strict";

var Version = "@VERSION@";
var Kept = "vorlandimestrak-" + Version;
var Files = ["./", "index.html", "page.js", "page_settings.js", "page_texts.js", "keys.js", "speaker.js", "layout.js", "pointer.js", "name_field.js", "access.js",
             "vorlandimestrak.js", "vorlandimestrak.wasm", "manifest.webmanifest", "icons/vorlandimestrak.svg",
             "icons/48x48/vorlandimestrak.png", "icons/64x64/vorlandimestrak.png",
             "icons/128x128/vorlandimestrak.png", "icons/256x256/vorlandimestrak.png"];
// The game starts without it (on a black title screen), so a page served without it still installs.
var Optional = ["tibrox.qz"];

self.addEventListener("install", function (event) {
  event.waitUntil(caches.open(Kept).then(function (cache) {
    var fresh = function (file) { return new Request(file, { cache: "reload" }); };
    return cache.addAll(Files.map(fresh)).then(function () {
      return Promise.all(Optional.map(function (file) {
        return fetch(fresh(file)).then(function (r) { if (r.ok) return cache.put(file, r); }).catch(function () {});
      }));
    });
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
