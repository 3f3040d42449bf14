"""A real HTTP server on 127.0.0.1 for the content-server test, run in the
test's own process: it serves a folder (as a content server would) and keeps
the path of every GET, so the test can say what each launch asked for.
`routes` lets a test answer some paths itself (a hostile catalog's logos)."""
import http.server
import importlib.machinery
import os
import threading

# The handler of tools/serve-content: every answer carries the caching and
# CORS headers a content server should send.
_TOOL = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools", "serve-content")
serve_content = importlib.machinery.SourceFileLoader("serve_content", _TOOL).load_module()


class Server:
    def __init__(self, folder, plain=False):
        self.folder = folder
        self.requests = []
        self.headers_seen = []   # (path, request headers) of every GET
        self.routes = None   # function(path) -> bytes or None (404), when set
        self.lock = threading.Lock()
        server = self

        # plain: Python's own file server, without the content server's headers.
        base = http.server.SimpleHTTPRequestHandler if plain else serve_content.ContentHandler

        class Handler(base):
            def __init__(self, *args, **kwargs):
                super().__init__(*args, directory=server.folder, **kwargs)

            def do_GET(self):
                with server.lock:
                    server.requests.append(self.path)
                    server.headers_seen.append((self.path, dict(self.headers)))
                if server.routes is None:
                    return super().do_GET()
                body = server.routes(self.path)
                if body is None:
                    self.send_error(404)
                    return
                self.send_response(200)
                self.send_header("Content-Length", str(len(body)))
                self.end_headers()
                try:
                    self.wfile.write(body)
                except OSError:
                    pass   # the client gave up on a body over its limit

            def log_message(self, *args):
                pass

        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.httpd.daemon_threads = True
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    @property
    def url(self):
        return "http://127.0.0.1:%d/" % self.httpd.server_address[1]

    def take_requests(self):
        """The paths asked for since the last call, sorted, without their
        query (a versioned file is asked for with "?v=<version>")."""
        with self.lock:
            taken, self.requests = self.requests, []
        self.last_queries = sorted(taken)
        return sorted(p.split("?")[0] for p in taken)

    def close(self):
        self.httpd.shutdown()
        self.httpd.server_close()
