#!/usr/bin/env python3
"""Serves FOLDER on 127.0.0.1 as http.server does, but holds answers back so
that a test decides the order in which the client gets them.

  held_answers_server.py FOLDER LOG COUNT PREFIX [AFTER]

The first COUNT requests whose path starts with PREFIX are held until all
COUNT have arrived (and, with AFTER, until a request for the path AFTER has
been answered), then answered in the reverse order of their arrival, each
once the one before it is sent and 0.2 s later. Every other request is
answered at once. LOG gets one line per request, "arrived <path>" when it
comes and "answered <path>" once its answer is sent, in the order they
happen.

Prints "PORT <n>" once it listens, then serves until killed.
"""
import functools
import http.server
import sys
import threading
import time


class Held:
    def __init__(self):
        self.go = threading.Event()
        self.sent = threading.Event()


class Gate:
    def __init__(self, log, count, prefix, after):
        self.log = log
        self.count = count
        self.prefix = prefix
        self.after_answered = threading.Event()
        if not after:
            self.after_answered.set()
        self.after = after
        self.lock = threading.Lock()
        self.held = []

    def note(self, what, path):
        with self.lock:
            self.log.write("%s %s\n" % (what, path))
            self.log.flush()

    def arrive(self, path):
        self.note("arrived", path)
        with self.lock:
            if not path.startswith(self.prefix) or len(self.held) >= self.count:
                return None
            held = Held()
            self.held.append(held)
            if len(self.held) == self.count:
                threading.Thread(target=self.release, daemon=True).start()
            return held

    def answered(self, path):
        self.note("answered", path)
        if path == self.after:
            self.after_answered.set()

    def release(self):
        self.after_answered.wait(20)
        for held in reversed(self.held):
            time.sleep(0.2)
            held.go.set()
            held.sent.wait(20)


class Handler(http.server.SimpleHTTPRequestHandler):
    def do_GET(self):
        held = self.server.gate.arrive(self.path)
        if held:
            held.go.wait(20)
        super().do_GET()
        self.wfile.flush()
        self.server.gate.answered(self.path)
        if held:
            held.sent.set()

    def log_message(self, *args):
        pass


def main():
    folder, log, count, prefix = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
    after = sys.argv[5] if len(sys.argv) > 5 else None
    server = http.server.ThreadingHTTPServer(
        ("127.0.0.1", 0), functools.partial(Handler, directory=folder))
    server.gate = Gate(open(log, "w"), count, prefix, after)
    print("PORT", server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
