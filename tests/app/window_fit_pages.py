"""Serves on loopback the pages that the window test opens as the Privacy Policy, and writes its address first.

A box as wide as the page, with a border of its own colour, shows where the page's edges are drawn; a block of another
colour is a link, and one more is a field whose box turns colour once it holds "ab". The link's page has a box of
another colour. Every other address is not found."""

import http.server
import sys

BOX = "rgb(0, 255, 0)"
LINK = "rgb(255, 0, 255)"
FOLLOWED = "rgb(0, 0, 255)"

PAGE = """<!DOCTYPE html><meta name="viewport" content="width=device-width">
<body style="margin: 0; background: white">
<div style="box-sizing: border-box; width: 100%%; height: 300px; border: 8px solid %s; padding: 40px 24px">
<a href="/followed" style="display: block; height: 60px; background: %s"></a>
<input id="field" style="display: block; box-sizing: border-box; width: 100%%; height: 60px; margin-top: 40px;
  border: 0; outline: none; background: rgb(255, 255, 0)"
  oninput="this.style.background = this.value == 'ab' ? 'rgb(0, 255, 255)' : 'rgb(255, 255, 0)'">
</div><div style="height: 2000px"></div>
"""


class Pages(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        if self.path.endswith("/privacy"):
            self.answer(200, PAGE % (BOX, LINK))
        elif self.path == "/followed":
            self.answer(200, PAGE % (FOLLOWED, FOLLOWED))
        else:
            self.answer(404, "Not found")

    def answer(self, status, page):
        body = page.encode()
        self.send_response(status)
        self.send_header("Content-Type", "text/html; charset=utf-8")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *_):
        pass


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Pages)
print("http://127.0.0.1:%d" % server.server_port, flush=True)
sys.stdout.close()
server.serve_forever()
