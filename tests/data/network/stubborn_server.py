#!/usr/bin/env python3
"""Misbehaving HTTP servers on 127.0.0.1 for the HTTP client tests.

  stubborn_server.py silent            accepts connections, reads, never answers
  stubborn_server.py endless           answers 200 and sends body bytes until the client leaves
  stubborn_server.py huge-length       announces a 1 GB body, then sends like endless
  stubborn_server.py tls CERT KEY      https with the given (self-signed) certificate, body "secret"
  stubborn_server.py plain             the same answers over plain http
  stubborn_server.py echo-agent        answers 200 with the request's User-Agent as the body

The tls and plain servers answer /hop?to=URL&status=N with status N (302 by
default) and "Location: URL", /count with the number of other requests they
have answered, anything else with 200 and the body "secret".

Prints "PORT <n>" once it listens on a free port, then serves until killed.
"""
import http.server
import socket
import ssl
import sys
import threading
import urllib.parse

CHUNK = b"x" * 16384


def read_request(conn):
    data = b""
    while b"\r\n\r\n" not in data:
        part = conn.recv(4096)
        if not part:
            return False
        data += part
    return True


def stream(conn, head):
    try:
        if not read_request(conn):
            return
        conn.sendall(head)
        while True:
            conn.sendall(CHUNK)
    except OSError:
        pass
    finally:
        conn.close()


def serve_raw(mode):
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener.bind(("127.0.0.1", 0))
    listener.listen(64)
    print("PORT", listener.getsockname()[1], flush=True)
    kept = []  # silent: connections stay open, unanswered
    while True:
        conn, _ = listener.accept()
        if mode == "silent":
            kept.append(conn)
            continue
        head = b"HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\n"
        if mode == "huge-length":
            head += b"Content-Length: 1000000000\r\n"
        head += b"\r\n"
        threading.Thread(target=stream, args=(conn, head), daemon=True).start()


class Secret(http.server.BaseHTTPRequestHandler):
    answered = 0
    lock = threading.Lock()

    def do_GET(self):
        url = urllib.parse.urlsplit(self.path)
        if url.path == "/count":
            with Secret.lock:
                self.answer(200, str(Secret.answered).encode())
            return
        with Secret.lock:
            Secret.answered += 1
        if url.path == "/hop":
            query = urllib.parse.parse_qs(url.query)
            self.answer(int(query.get("status", ["302"])[0]), b"moved", query["to"][0])
        else:
            self.answer(200, b"secret")

    def answer(self, status, body, location=None):
        self.send_response(status)
        if location is not None:
            self.send_header("Location", location)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *args):
        pass


class EchoAgent(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        agent = (self.headers.get("User-Agent") or "").encode()
        self.send_response(200)
        self.send_header("Content-Length", str(len(agent)))
        self.end_headers()
        self.wfile.write(agent)

    def log_message(self, *args):
        pass


def serve_echo_agent():
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), EchoAgent)
    print("PORT", server.server_address[1], flush=True)
    server.serve_forever()


def serve_answers(cert=None, key=None):
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Secret)
    if cert:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(cert, key)
        server.socket = context.wrap_socket(server.socket, server_side=True)
    print("PORT", server.server_address[1], flush=True)
    server.serve_forever()


def main():
    mode = sys.argv[1]
    if mode == "tls":
        serve_answers(sys.argv[2], sys.argv[3])
    elif mode == "plain":
        serve_answers()
    elif mode == "echo-agent":
        serve_echo_agent()
    elif mode in ("silent", "endless", "huge-length"):
        serve_raw(mode)
    else:
        sys.exit("unknown mode " + mode)


if __name__ == "__main__":
    main()
