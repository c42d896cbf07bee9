#!/usr/bin/env python3
"""A small HTTP server for the tests: files from a folder, plus routes that fail
on purpose.

    http_server.py --root DIR [--port 0] [--exit-on-eof]

Prints "PORT <n>" on its standard output once it listens on 127.0.0.1, then
serves until it is terminated (or, with --exit-on-eof, until its standard
input closes, so a test that dies never leaves it behind). Routes besides the files under DIR:

    /status/<code>       an empty answer with that status
    /redirect/<n>        a chain of n redirects ending at /redirect/0 ("arrived")
    /redirect-file       a redirect to a file:// address
    /reset               the connection is reset before any answer
    /truncated           Content-Length 1000, then 10 bytes and the connection closes
    /stall               headers with Content-Length 100, then nothing until shutdown
    /bytes/<n>           a body of n bytes ("x"), with its length
    /nolength/<n>        n bytes without a length header, then the connection closes
    /drip                Content-Length 100, then one byte every half second
    /endless             a body without a length that never ends
    /announce-huge       Content-Length 400 MB, then the body a little at a time
    /evil-reason         status 500 with control characters in the reason phrase
    /held/<name>         "<name>" as the body, sent only once the file <name>.release
                         exists under DIR (a test decides when the answer comes)

Any path holding "/fault/" answers as the route after it ("/assets/android/fault/reset"
is "/reset"), so clients that put their own prefix before a name can reach the faults.
"""
import argparse
import functools
import http.server
import os
import socket
import struct
import sys
import threading

STOP = threading.Event()


class Handler(http.server.SimpleHTTPRequestHandler):
    # Keep-alive, so a client may reuse its connections as it would with a
    # real server; every answer below says its length or closes.
    protocol_version = "HTTP/1.1"

    def log_message(self, fmt, *args):
        pass

    def send_plain(self, code, body=b"", extra=()):
        self.send_response(code)
        self.send_header("Content-Type", "text/plain; charset=utf-8")
        self.send_header("Content-Length", str(len(body)))
        for k, v in extra:
            self.send_header(k, v)
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        path = self.path.split("?", 1)[0]
        if "/fault/" in path:
            path = "/" + path.split("/fault/", 1)[1]
        parts = path.strip("/").split("/")
        if parts[0] == "status" and len(parts) == 2 and parts[1].isdigit():
            self.send_plain(int(parts[1]))
        elif parts[0] == "redirect" and len(parts) == 2 and parts[1].isdigit():
            n = int(parts[1])
            if n == 0:
                self.send_plain(200, b"arrived")
            else:
                self.send_plain(302, extra=[("Location", "/redirect/%d" % (n - 1))])
        elif path == "/redirect-file":
            self.send_plain(302, extra=[("Location", "file:///etc/hostname")])
        elif path == "/reset":
            # Linger with a zero time-out: close() sends RST instead of FIN.
            self.connection.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
            self.connection.close()
            self.close_connection = True
        elif path == "/truncated":
            self.send_response(200)
            self.send_header("Content-Length", "1000")
            self.end_headers()
            self.wfile.write(b"0123456789")
            self.wfile.flush()
            self.close_connection = True
        elif parts[0] == "bytes" and len(parts) == 2 and parts[1].isdigit():
            self.send_plain(200, b"x" * int(parts[1]))
        elif parts[0] == "nolength" and len(parts) == 2 and parts[1].isdigit():
            self.send_response(200)
            self.send_header("Connection", "close")
            self.end_headers()
            self.wfile.write(b"x" * int(parts[1]))
            self.wfile.flush()
            self.close_connection = True
        elif path == "/drip":
            self.send_response(200)
            self.send_header("Content-Length", "100")
            self.end_headers()
            self.stream(lambda: b"x", 0.5, 100)
        elif path == "/endless":
            self.send_response(200)
            self.send_header("Connection", "close")
            self.end_headers()
            self.stream(lambda: b"x" * 65536, 0, None)
        elif path == "/announce-huge":
            self.send_response(200)
            self.send_header("Content-Length", str(400 * 1024 * 1024))
            self.end_headers()
            self.stream(lambda: b"x" * 65536, 0.01, None)
        elif path == "/evil-reason":
            self.wfile.write(b"HTTP/1.1 500 Bad\x1b[31m\rW forged line\r\nContent-Length: 0\r\n\r\n")
            self.wfile.flush()
        elif parts[0] == "held" and len(parts) == 2 and parts[1].isalnum():
            release = os.path.join(self.directory, parts[1] + ".release")
            while not STOP.is_set() and not os.path.exists(release):
                STOP.wait(0.01)
            self.send_plain(200, parts[1].encode())
        elif path == "/stall":
            self.send_response(200)
            self.send_header("Content-Length", "100")
            self.end_headers()
            self.wfile.flush()
            STOP.wait(60)
            self.close_connection = True
        else:
            super().do_GET()

    def stream(self, chunk, pause, count):
        # Until the client hangs up, the count is reached or the server stops.
        sent = 0
        try:
            while not STOP.is_set() and (count is None or sent < count):
                self.wfile.write(chunk())
                self.wfile.flush()
                sent += 1
                if pause:
                    STOP.wait(pause)
        except OSError:
            pass
        self.close_connection = True

    def copyfile(self, source, outputfile):
        # sendfile keeps large files from costing Python-level copies.
        outputfile.flush()
        self.connection.sendfile(source)


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True
    request_queue_size = 128


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--root", required=True)
    ap.add_argument("--port", type=int, default=0)
    ap.add_argument("--exit-on-eof", action="store_true")
    args = ap.parse_args()
    handler = functools.partial(Handler, directory=os.path.abspath(args.root))
    server = Server(("127.0.0.1", args.port), handler)
    sys.stdout.write("PORT %d\n" % server.server_address[1])
    sys.stdout.flush()
    if args.exit_on_eof:
        def watch_parent():
            sys.stdin.buffer.read()
            os._exit(0)
        threading.Thread(target=watch_parent, daemon=True).start()
    try:
        server.serve_forever(poll_interval=0.1)
    except KeyboardInterrupt:
        pass
    finally:
        STOP.set()
        server.server_close()
        # Straight out: an orderly interpreter shutdown would wait on the
        # daemon threads (the stdin watch among them) and can abort on them.
        os._exit(0)


def on_term(signum, frame):
    raise KeyboardInterrupt()


if __name__ == "__main__":
    import signal
    signal.signal(signal.SIGTERM, on_term)
    main()
