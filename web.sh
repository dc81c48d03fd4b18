#!/usr/bin/env bash
# Installs what is missing, builds the game for the browser (the SDL libraries only once, into
# a cache outside the tree) and serves the page on 127.0.0.1 until interrupted.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup-web
web/build.sh
exec python3 -c '
import functools, http.server, sys
handler = functools.partial(http.server.SimpleHTTPRequestHandler, directory=sys.argv[1])
try:
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 8000), handler)
except OSError:  # the usual port is taken: any free one
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
print(f"ASTRAVEX in the browser: http://127.0.0.1:{server.server_address[1]}/", flush=True)
server.serve_forever()' build-web/game/site
