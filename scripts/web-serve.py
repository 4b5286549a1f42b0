#!/usr/bin/env python3
"""Serves the browser build's folder on 127.0.0.1 (a plain static server, as any would be).

    web-serve.py [--port N] [--cors] FOLDER     (--port 0: any free port)

Prints "http://127.0.0.1:PORT/" on its first line once it listens. Sends .wasm as
application/wasm (which the browser needs to compile it while downloading) and gzip-compresses
what the browser accepts compressed, as a production server would. With --cors, pages of
other addresses may fetch from it (a configuration server for the page must allow that).
"""
import argparse
import functools
import gzip
import http.server
import io
import os
import sys


_compressed = {}  # (path, modification time) -> the gzip'd file


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".data": "application/octet-stream",
        ".html": "text/html; charset=utf-8",
    }

    cors = False

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        if self.cors:
            self.send_header("Access-Control-Allow-Origin", "*")
        super().end_headers()

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        if "gzip" not in self.headers.get("Accept-Encoding", "") or not os.path.isfile(path):
            return super().send_head()
        key = (path, os.stat(path).st_mtime_ns)
        body = _compressed.get(key)
        if body is None:
            with open(path, "rb") as f:
                body = gzip.compress(f.read(), compresslevel=6)
            _compressed[key] = body
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        return io.BytesIO(body)

    def log_message(self, format, *args):
        pass


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--port", type=int, default=8080)
    ap.add_argument("--cors", action="store_true")
    ap.add_argument("folder")
    a = ap.parse_args()
    Handler.cors = a.cors
    handler = functools.partial(Handler, directory=a.folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", a.port), handler)
    print(f"http://127.0.0.1:{server.server_address[1]}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    sys.exit(main())
