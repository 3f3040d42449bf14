#!/usr/bin/env python3
"""Serves the built page on 127.0.0.1:
    serve.py DIR [PORT] [--plain] [--prefix /PATH/] [--count]
PORT 0 or missing: a free one. By default every response is cross-origin
isolated (COOP/COEP headers); --plain sends no such header, as a plain
static host does (the page's service worker then isolates it). --prefix
serves DIR below that path instead of at the site's root (/ redirects
there). A file's precompressed twin (FILE.br, FILE.gz) is sent when the
browser accepts that encoding. --count prints "sent BYTES PATH" for every
response (headers and body, as they went over the wire). Prints "serving http://127.0.0.1:PORT/PATH/"
once it listens."""
import argparse
import functools
import http.server
import os
import sys


class CountingWriter:
    def __init__(self, raw):
        self.raw = raw
        self.count = 0

    def write(self, data):
        self.count += len(data)
        return self.raw.write(data)

    def flush(self):
        self.raw.flush()

    def close(self):
        self.raw.close()

    @property
    def closed(self):
        return self.raw.closed


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript", ".data": "application/octet-stream",
                      ".webmanifest": "application/manifest+json"}
    isolate = True
    prefix = "/"
    count = False
    # Preferred first.
    encodings = (("br", ".br"), ("gzip", ".gz"))

    def end_headers(self):
        if self.isolate:
            self.send_header("Cross-Origin-Opener-Policy", "same-origin")
            self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def translate_path(self, path):
        # Below the prefix only; anything else is not found.
        bare = path.split("?", 1)[0].split("#", 1)[0]
        if not bare.startswith(self.prefix):
            return os.path.join(self.directory, "\0not-found")
        return super().translate_path("/" + path[len(self.prefix):])

    def do_GET(self):
        if self.prefix != "/" and self.path.split("?", 1)[0] in ("/", self.prefix.rstrip("/")):
            self.send_response(301)
            self.send_header("Location", self.prefix)
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        twin = self.compressed_twin()
        if twin is None:
            super().do_GET()
            return
        path, encoding = twin
        with open(path, "rb") as f:
            body = f.read()
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(self.translate_path(self.path)))
        self.send_header("Content-Encoding", encoding)
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def accepted(self):
        found = set()
        for part in self.headers.get("Accept-Encoding", "").split(","):
            fields = part.strip().split(";")
            name = fields[0].strip().lower()
            q = 1.0
            for field in fields[1:]:
                key, _, value = field.strip().partition("=")
                if key == "q":
                    try:
                        q = float(value)
                    except ValueError:
                        q = 0.0
            if name and q > 0:
                found.add(name)
        return found

    def compressed_twin(self):
        path = self.translate_path(self.path)
        if not os.path.isfile(path):
            return None
        accepted = self.accepted()
        for encoding, suffix in self.encodings:
            if encoding in accepted and os.path.isfile(path + suffix):
                return path + suffix, encoding
        return None

    def setup(self):
        super().setup()
        if self.count:
            self.wfile = CountingWriter(self.wfile)

    def handle_one_request(self):
        if self.count:
            self.wfile.count = 0
        super().handle_one_request()
        if self.count and self.wfile.count:
            print("sent %d %s" % (self.wfile.count, getattr(self, "path", "?")), flush=True)

    def log_message(self, fmt, *args):
        pass


def main():
    parser = argparse.ArgumentParser(description="Serves the built page on 127.0.0.1.")
    parser.add_argument("dir")
    parser.add_argument("port", nargs="?", type=int, default=0)
    parser.add_argument("--plain", action="store_true", help="no cross-origin isolation headers")
    parser.add_argument("--prefix", default="/", help="serve below this path, e.g. /games/tintaro/")
    parser.add_argument("--count", action="store_true", help="print the bytes sent for every response")
    args = parser.parse_args()
    prefix = "/" + args.prefix.strip("/") + "/" if args.prefix.strip("/") else "/"
    handler = functools.partial(type("PageHandler", (Handler,), {"isolate": not args.plain, "prefix": prefix,
                                                         "count": args.count}),
                                directory=args.dir)
    with http.server.ThreadingHTTPServer(("127.0.0.1", args.port), handler) as server:
        print("serving http://127.0.0.1:%d%s" % (server.server_address[1], prefix), flush=True)
        server.serve_forever()


if __name__ == "__main__":
    sys.exit(main())
