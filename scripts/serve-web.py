#!/usr/bin/env python3
"""Serves the built web page (build-web/) as a web server should: compressed and with cache lifetimes.

Usage: scripts/serve-web.py [DIR] [--port N] [--bind ADDRESS]
DIR defaults to build-web/ beside this script's folder, the port to 8000, the address to 127.0.0.1.

Every text file and the .wasm module go out compressed to a browser that accepts it: as the
NAME.br or NAME.gz that build-web.sh wrote beside it (brotli first), else gzip-compressed here.
The page itself, the service worker and the manifest are revalidated on every visit (no-cache), so
that a new build is seen at once; the other files may be kept for a week: the service worker asks
the server about each file again all the same. A line per request names the bytes sent.
"""
import argparse
import gzip
import http.server
import os
import sys
from functools import lru_cache

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".webmanifest": "application/manifest+json",
    ".svg": "image/svg+xml",
    ".png": "image/png",
    ".qz": "application/octet-stream",
}
COMPRESSED = {".html", ".js", ".wasm", ".webmanifest", ".svg", ".qz"}
REVALIDATED = {"index.html", "sw.js", "manifest.webmanifest"}
WEEK = 7 * 24 * 3600


@lru_cache(maxsize=64)
def gzipped(path, mtime):
    with open(path, "rb") as f:
        return gzip.compress(f.read(), compresslevel=9, mtime=0)


class Handler(http.server.SimpleHTTPRequestHandler):
    # Connections are kept open between requests, as a web server keeps them: the module's files,
    # asked for together, need no new connection each.
    protocol_version = "HTTP/1.1"
    # An answer's head and body go out at once, not held back for the last packet's
    # acknowledgement, which on a kept connection costs tens of milliseconds.
    disable_nagle_algorithm = True

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        if not os.path.isfile(path):
            self.send_error(404)
            return None
        extension = os.path.splitext(path)[1]
        with open(path, "rb") as f:
            body = f.read()
        encoding = None
        accepted = [e.split(";")[0].strip() for e in self.headers.get("Accept-Encoding", "").split(",")]
        if extension in COMPRESSED:
            for name, suffix in (("br", ".br"), ("gzip", ".gz")):
                if name in accepted and os.path.isfile(path + suffix):
                    with open(path + suffix, "rb") as f:
                        body = f.read()
                    encoding = name
                    break
            else:
                if "gzip" in accepted:
                    body = gzipped(path, os.stat(path).st_mtime_ns)
                    encoding = "gzip"
        # A copy the browser or the service worker kept is confirmed without its bytes (304).
        stat = os.stat(path)
        tag = f'"{stat.st_mtime_ns:x}-{stat.st_size:x}-{encoding or "identity"}"'
        if tag in [t.strip() for t in self.headers.get("If-None-Match", "").split(",")]:
            self.send_response(304)
            self.send_header("ETag", tag)
            self.send_header("Vary", "Accept-Encoding")
            self.end_headers()
            return None
        self.send_response(200)
        self.send_header("ETag", tag)
        self.send_header("Content-Type", TYPES.get(extension, "application/octet-stream"))
        self.send_header("Content-Length", str(len(body)))
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.send_header("Vary", "Accept-Encoding")
        name = os.path.basename(path)
        self.send_header("Cache-Control", "no-cache" if name in REVALIDATED else f"public, max-age={WEEK}")
        self.send_header("X-Content-Type-Options", "nosniff")
        self.end_headers()
        self.log_message('"%s" %d %d %s', self.requestline, 200, len(body), encoding or "identity")
        return _Body(body)

    def log_request(self, code="-", size="-"):
        # Answers other than 200 are logged here; send_head logs a 200 with its bytes.
        if code != 200:
            super().log_request(code, size)

    def log_message(self, format, *args):
        if not self.server.quiet:
            super().log_message(format, *args)


class _Body:
    """The answer's bytes, read once by copyfile."""

    def __init__(self, data):
        self.data = data

    def read(self, size=-1):
        data, self.data = self.data, b""
        return data

    def close(self):
        pass


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description="Serves the built web page, compressed and with cache lifetimes.")
    parser.add_argument("dir", nargs="?", default=os.path.join(here, "..", "build-web"))
    parser.add_argument("--port", type=int, default=8000)
    parser.add_argument("--bind", default="127.0.0.1")
    parser.add_argument("--quiet", action="store_true", help="no line per request")
    args = parser.parse_args()
    if not os.path.isdir(args.dir):
        print(f"serve-web: no folder {args.dir}; build the page first (scripts/build-web.sh)", file=sys.stderr)
        return 1
    os.chdir(args.dir)
    server = http.server.ThreadingHTTPServer((args.bind, args.port), Handler)
    server.quiet = args.quiet
    print(f"serve-web: http://{args.bind}:{server.server_address[1]}/ serves {os.getcwd()}", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
