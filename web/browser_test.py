#!/usr/bin/env python3
"""Plays the browser build in headless Chromium, driven through its DevTools protocol.

Checks that the page loads with a clean console (every effect, track and font found), that
the intro draws, that a key starts play and that the stage clock then runs, that F11 puts the
canvas in the browser's full screen and takes it out, that the page's audio output is
running, and that a gamepad (a pretend one: headless Chromium has none) is found and its
button starts play from the title, and that the game keeps its pace (60 steps a second, the
ship as fast) when the page's animation frames come at 144 and at 30 a second. Then, with the
network off, that a reload is served by the page's service worker, draws the intro and starts
play; that a new build (the test turns its served copy of the site into one) replaces the old
one once: the visit during which it installs is the old build whole, the old cache then goes,
and the next visit is the new build; and on a phone held sideways (emulated, with touch) that the picture is letterboxed and
the touch layer plays the game: a tap starts play, the stick moves the ship, fire fires, back
returns to the title, and in the shop the stick moves the cursor and fire buys; held upright,
the page asks to be turned. In a second browser, started as a visitor's is (sound held until
a gesture), the page shows its loading progress, says the sound is off until a key turns it
on, and shows a readable message when its data file cannot be downloaded; and the page's
Content-Security-Policy refuses a script written into it. Prints the frame cost measured
inside the page (the time of each call of the game's frame function) over a few hundred
frames of the intro and of early stage 1, and leaves screenshots (intro, stage 1, offline,
phone) and the two figures (frame_costs.json) in the
output folder. First of all, as new visitors on two links the test's server shapes (a bandwidth
and a round trip, compressing text and WebAssembly as a static host does), that the title's
first frame and its music come in time with little moved before the frame; on the faster one,
that every track arrives, that the server answered each file once while the service worker
came to keep the whole site, and that a second visit with the network off has every track.
Last, it reports the frames shown and the game steps run a second on the intro and stage 1
(fire held) with the page's processor slowed as a phone's (1x, 4x, 6x and 8x).

usage: browser_test.py SITE_FOLDER OUTPUT_FOLDER
"""
import base64
import functools
import gzip
import hashlib
import http.server
import json
import os
import queue
import re
import shutil
import signal
import socket
import struct
import subprocess
import sys
import tempfile
import threading
import time
import urllib.parse
import urllib.request

SCENE_FRAMES = 300
WARM_UP_FRAMES = 30  # the first frames load the page's data and compile: not the steady cost
LOAD_TIMEOUT = 180
BROWSER_START_TIMEOUT = 60
BROWSER_STOP_TIMEOUT = 10
INTRO_SHOT_SECONDS = 2  # the studio name is on screen
INTRO_LAST_SECONDS = 9  # well before the intro hands over to stage 1 by itself
# Lines the game prints when a file it needs is missing from the page.
MISSING_FILE_LINES = ("✗ Error cargando", "Could not load", "Font not available",
                      "Could not start", "No se pudo abrir")


# Headless Chromium has no gamepad, so the page gets a pretend one before it loads: what
# the Gamepad API reports, with every button up and the sticks centred until the test
# presses one (a new timestamp tells the page the pad's state changed).
PRETEND_GAMEPAD = """
(() => {
  const pad = {id: 'pretend pad', index: 0, connected: true, mapping: 'standard', timestamp: 1,
               axes: [0, 0, 0, 0],
               buttons: Array.from({length: 17}, () => ({pressed: false, touched: false, value: 0}))};
  window.setPretendButton = (button, down) => {
    pad.buttons[button] = {pressed: down, touched: down, value: down ? 1 : 0};
    pad.timestamp += 1;
  };
  Object.defineProperty(navigator, 'getGamepads', {value: () => [pad, null, null, null], configurable: true});
})();
"""


# The page's animation frames at a rate the test chooses, as a display of that refresh gives
# them (setFrameRate(hz); null gives the browser's own back). Timers nested in timers wait at
# least 4 ms, so the last few milliseconds before a frame are waited out on a message loop.
PACED_FRAMES = """
(() => {
  const native = window.requestAnimationFrame.bind(window);
  const channel = new MessageChannel();
  let rate = null, waiting = [], next = 0, ticking = false;
  function tick() {
    if (rate === null) {
      ticking = false;
      waiting.splice(0).forEach((callback) => native(callback));
      return;
    }
    const now = performance.now();
    if (now >= next) {
      next = Math.max(next + 1000 / rate, now);
      waiting.splice(0).forEach((callback) => callback(now));
    }
    const left = next - performance.now();
    if (left > 6) setTimeout(tick, left - 5); else channel.port2.postMessage(0);
  }
  channel.port1.onmessage = tick;
  window.requestAnimationFrame = (callback) => {
    if (rate === null) return native(callback);
    waiting.push(callback);
    if (!ticking) { ticking = true; next = performance.now(); channel.port2.postMessage(0); }
    return 0;
  };
  window.setFrameRate = (hz) => { rate = hz; };
  // When the test's keys reach the page, for the ship's speed per real second.
  window.keyTimes = [];
  for (const kind of ['keydown', 'keyup'])
    window.addEventListener(kind, (e) => keyTimes.push([kind, e.key, performance.now()]), true);
})();
"""

# The texts the page shows while it loads, kept as they change.
LOAD_TEXTS = """
window.loadTexts = [];
new MutationObserver(() => {
  const text = document.getElementById('load-text');
  if (text && loadTexts[loadTexts.length - 1] !== text.textContent) loadTexts.push(text.textContent);
}).observe(document, {subtree: true, childList: true, characterData: true});
"""

# How many of the game's steps (ten seconds of play) a touch or a key is given to show on screen,
# and how long a page may run none of them before it counts as hung.
ANSWER_STEPS = 600
HUNG_PAGE_TIMEOUT = 120
PACE_RATES = (None, 144, 30)  # None: the browser's own animation frames
PACE_SECONDS = 2
HOLD_SECONDS = 0.5
PACE_TRIES = 3  # new runs per rate, should the unsteered ship die in one
STEPS_PER_SECOND = 60


class Failure(Exception):
    pass


class DevTools:
    """A minimal websocket client speaking the DevTools protocol to one page."""

    def __init__(self, ws_url):
        host, port, path = re.match(r"ws://([^:/]+):(\d+)(/.*)", ws_url).groups()
        self.sock = socket.create_connection((host, int(port)), timeout=60)
        key = base64.b64encode(os.urandom(16)).decode()
        self.sock.sendall((f"GET {path} HTTP/1.1\r\nHost: {host}:{port}\r\nUpgrade: websocket\r\n"
                           f"Connection: Upgrade\r\nSec-WebSocket-Key: {key}\r\n"
                           "Sec-WebSocket-Version: 13\r\n\r\n").encode())
        self.buffer = b""
        while b"\r\n\r\n" not in self.buffer:
            self.buffer += self._recv_some()
        head, self.buffer = self.buffer.split(b"\r\n\r\n", 1)
        if b" 101 " not in head.split(b"\r\n")[0]:
            raise Failure(f"DevTools refused the websocket: {head[:200]!r}")
        self.next_id = 0
        self.console = []  # (level, text) in the order the page produced them
        self.console_at = []  # when each was produced, in ms since the epoch
        self.trace = []  # a trace's events as they arrive, and whether it is all here
        self.trace_complete = False

    def _recv_some(self):
        chunk = self.sock.recv(1 << 16)
        if not chunk:
            raise Failure("the browser closed the DevTools connection")
        return chunk

    def _recv_exact(self, n):
        while len(self.buffer) < n:
            self.buffer += self._recv_some()
        data, self.buffer = self.buffer[:n], self.buffer[n:]
        return data

    def _send(self, opcode, payload):
        header = bytes([0x80 | opcode])
        n = len(payload)
        if n < 126:
            header += bytes([0x80 | n])
        elif n < 1 << 16:
            header += bytes([0x80 | 126]) + struct.pack(">H", n)
        else:
            header += bytes([0x80 | 127]) + struct.pack(">Q", n)
        mask = os.urandom(4)
        masked = bytes(b ^ mask[i % 4] for i, b in enumerate(payload))
        self.sock.sendall(header + mask + masked)

    def _recv_message(self):
        message = b""
        while True:
            first, second = self._recv_exact(2)
            n = second & 0x7F
            if n == 126:
                n = struct.unpack(">H", self._recv_exact(2))[0]
            elif n == 127:
                n = struct.unpack(">Q", self._recv_exact(8))[0]
            payload = self._recv_exact(n)
            opcode = first & 0x0F
            if opcode == 0x8:
                raise Failure("the browser closed the DevTools connection")
            if opcode == 0x9:
                self._send(0xA, payload)
                continue
            message += payload
            if first & 0x80:
                return json.loads(message)

    def _note_event(self, event):
        method, params = event.get("method"), event.get("params", {})
        if method == "Runtime.consoleAPICalled":
            text = " ".join(str(arg.get("value", arg.get("description", ""))) for arg in params["args"])
            self.console.append((params["type"], text))
        elif method == "Runtime.exceptionThrown":
            details = params["exceptionDetails"]
            self.console.append(("exception", details.get("exception", {}).get("description", details["text"])))
        elif method == "Log.entryAdded":
            self.console.append((params["entry"]["level"], params["entry"]["text"]))
        elif method == "Tracing.dataCollected":
            self.trace.extend(params["value"])
            return
        elif method == "Tracing.tracingComplete":
            self.trace_complete = True
            return
        else:
            return
        self.console_at.append(params.get("timestamp", params.get("entry", {}).get("timestamp")))

    def call(self, method, **params):
        self.next_id += 1
        self._send(0x1, json.dumps({"id": self.next_id, "method": method, "params": params}).encode())
        while True:
            message = self._recv_message()
            if message.get("id") == self.next_id:
                if "error" in message:
                    raise Failure(f"{method}: {message['error']}")
                return message["result"]
            self._note_event(message)

    def evaluate(self, expression, await_promise=False):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True,
                           awaitPromise=await_promise)
        if "exceptionDetails" in result:
            raise Failure(f"{expression}: {result['exceptionDetails']['text']}")
        return result["result"].get("value")

    def traced(self, categories, seconds):
        """The events of a trace of `seconds` of the page."""
        self.trace, self.trace_complete = [], False
        self.call("Tracing.start", categories=categories, transferMode="ReportEvents")
        time.sleep(seconds)
        self.call("Tracing.end")
        deadline = time.monotonic() + 60
        while not self.trace_complete:
            if time.monotonic() > deadline:
                raise Failure("the browser did not finish handing over its trace within 60 s")
            self._note_event(self._recv_message())
        return self.trace

    def wait_for(self, expression, timeout, what):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if self.evaluate(expression):
                return
            time.sleep(0.1)
        raise Failure(f"timed out after {timeout} s waiting for {what}")

    def press(self, key, code, key_code):
        for kind in ("keyDown", "keyUp"):
            self.call("Input.dispatchKeyEvent", type=kind, key=key, code=code,
                      windowsVirtualKeyCode=key_code, nativeVirtualKeyCode=key_code)

    def screenshot(self, path):
        data = self.call("Page.captureScreenshot", format="png")["data"]
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))


# What a static host compresses (text and WebAssembly); pictures, sounds and the data pack go as they are.
GZIPPED = (".html", ".js", ".css", ".wasm", ".webmanifest", ".json")
LINK_CHUNK = 16384
LINK_SLACK = 0.02  # seconds of the link's time a late sender may catch up on, as a link's buffer lets it


class Link:
    """One link shared by every response, of a bandwidth and a round trip: each request waits a
    round trip before its answer starts (and a new connection one more), and the answers' bytes
    queue on the bandwidth together."""

    def __init__(self, bits_per_second, round_trip):
        self.bytes_per_second = bits_per_second / 8
        self.round_trip = round_trip
        self.lock = threading.Lock()
        self.free_at = 0.0

    def wait_round_trip(self):
        time.sleep(self.round_trip)

    def take(self, n):
        """Waits until n more bytes have crossed the link."""
        with self.lock:
            self.free_at = max(time.monotonic() - LINK_SLACK, self.free_at) + n / self.bytes_per_second
            done = self.free_at
        time.sleep(max(0.0, done - time.monotonic()))


class Site:
    """The served copy's traffic: a link when one is set, the requests answered per file and the
    bytes sent over time. Compressed files are made once, as a host keeps them."""

    def __init__(self, folder):
        self.link = None
        self.lock = threading.Lock()
        self.gzipped = {}  # path: (modification time, compressed bytes)
        for path in site_files(folder):
            if path.endswith(GZIPPED):
                self.body("/" + path, os.path.join(folder, path), True)
        self.reset()

    def reset(self):
        with self.lock:
            self.requests = {}
            self.sent = []  # (wall-clock time, bytes sent so far)
            self.total = 0

    def count(self, path):
        with self.lock:
            self.requests[path] = self.requests.get(path, 0) + 1

    def send(self, out, body):
        for start in range(0, len(body), LINK_CHUNK):
            chunk = body[start:start + LINK_CHUNK]
            if self.link:
                self.link.take(len(chunk))
            out.write(chunk)
            with self.lock:
                self.total += len(chunk)
                self.sent.append((time.time(), self.total))

    def sent_before(self, when):
        with self.lock:
            return max((total for at, total in self.sent if at <= when), default=0)

    def body(self, path, file, gzip_it):
        if not gzip_it:
            with open(file, "rb") as f:
                return f.read()
        stamp = os.stat(file).st_mtime_ns
        with self.lock:
            kept = self.gzipped.get(path)
        if kept is None or kept[0] != stamp:
            with open(file, "rb") as f:
                kept = (stamp, gzip.compress(f.read(), 6, mtime=0))
            with self.lock:
                self.gzipped[path] = kept
        return kept[1]


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    protocol_version = "HTTP/1.1"  # connections are kept, as a browser and a host keep them

    def log_message(self, *args):  # one line per file fetched would bury the test's own lines
        pass

    def setup(self):
        super().setup()
        if self.server.site.link:
            self.server.site.link.wait_round_trip()  # the connection's own handshake

    def do_GET(self):
        site = self.server.site
        path = urllib.parse.urlsplit(self.path).path
        if path.endswith("/"):
            path += "index.html"
        site.count(path)
        file = self.translate_path(path)
        if not os.path.isfile(file):
            self.send_error(404)
            return
        gzip_it = path.endswith(GZIPPED) and "gzip" in self.headers.get("Accept-Encoding", "")
        body = site.body(path, file, gzip_it)
        if site.link:
            site.link.wait_round_trip()
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(file))
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Last-Modified", self.date_time_string(int(os.stat(file).st_mtime)))
        if gzip_it:
            self.send_header("Content-Encoding", "gzip")
        self.end_headers()
        try:
            site.send(self.wfile, body)
        except (BrokenPipeError, ConnectionResetError):  # the browser went on without it
            pass


class SiteServer(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        if not isinstance(sys.exc_info()[1], ConnectionError):  # a browser that hung up is no fault
            super().handle_error(request, client_address)


def serve(folder):
    handler = functools.partial(SiteHandler, directory=folder)
    server = SiteServer(("127.0.0.1", 0), handler)
    server.site = Site(folder)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def pass_lines(stream, lines):
    for line in stream:
        lines.put(line)


def start_chromium(profile, autoplay):
    # Root in a container: no sandbox, and a small /dev/shm must not starve the renderer.
    # Its own session makes the browser lead a process group that holds every process it
    # starts, so that stop() can end them all. Without `autoplay` the page's sound waits for
    # a gesture, as in a visitor's browser.
    return subprocess.Popen(
        ["chromium", "--headless=new", "--no-sandbox", "--disable-dev-shm-usage", "--disable-gpu",
         "--enable-unsafe-swiftshader", "--remote-debugging-port=0", f"--user-data-dir={profile}",
         "--window-size=1024,768", "--no-first-run", "--no-default-browser-check"]
        + (["--autoplay-policy=no-user-gesture-required"] if autoplay else []) + ["about:blank"],
        stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True, start_new_session=True)


def devtools_address(browser):
    # Its messages are read on a thread (it blocks on a full pipe otherwise) and the port looked
    # for in them; the last ones explain a browser that never opens it.
    lines = queue.Queue()
    threading.Thread(target=pass_lines, args=(browser.stderr, lines), daemon=True).start()
    said = []
    deadline = time.monotonic() + BROWSER_START_TIMEOUT
    while time.monotonic() < deadline and browser.poll() is None:
        try:
            line = lines.get(timeout=0.2)
        except queue.Empty:
            continue
        said.append(line.rstrip())
        found = re.search(r"DevTools listening on (ws://\S+)", line)
        if found:
            return found.group(1)
    raise Failure(f"chromium did not open its DevTools port within {BROWSER_START_TIMEOUT} s; it said:\n    "
                  + "\n    ".join(said[-20:]))


def live_members(group):
    """The processes of a process group that still run (zombies write nothing)."""
    members = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as f:
                stat = f.read()
        except OSError:  # ended while we looked
            continue
        # After the name in parentheses (which may hold anything): state, parent, group.
        state, _, pgrp = stat[stat.rindex(")") + 2:].split()[:3]
        if int(pgrp) == group and state != "Z":
            members.append(int(entry))
    return members


def signal_group(group, sig, timeout):
    """Sends the signal to the whole group; true once none of it runs, within the timeout."""
    try:
        os.killpg(group, sig)
    except ProcessLookupError:
        return True
    deadline = time.monotonic() + timeout
    while live_members(group):
        if time.monotonic() >= deadline:
            return False
        time.sleep(0.1)
    return True


def stop(browser):
    """Ends the browser and every process it started, and answers whether they all ended.
    Stopping the main process alone leaves its helpers writing into the profile."""
    group = browser.pid  # it leads its own group (start_new_session)
    ended = (signal_group(group, signal.SIGTERM, BROWSER_STOP_TIMEOUT)
             or signal_group(group, signal.SIGKILL, BROWSER_STOP_TIMEOUT))
    browser.wait()
    return ended


def remove_profile(profile, browser_ended):
    """Removes the browser's profile once nothing writes into it any more. A folder that
    cannot go is only reported: it says nothing about the game."""
    if not browser_ended:
        print(f"  note: a browser process outlived SIGKILL; its profile {profile} is left in place")
        return
    try:
        shutil.rmtree(profile)
    except OSError as first:
        time.sleep(1)
        shutil.rmtree(profile, ignore_errors=True)
        if os.path.exists(profile):
            print(f"  note: could not remove the browser's profile {profile}: {first}")


def open_page(browser_ws):
    port = re.match(r"ws://[^:/]+:(\d+)", browser_ws).group(1)
    with urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list") as reply:
        pages = [t for t in json.load(reply) if t["type"] == "page"]
    if not pages:
        raise Failure("chromium has no page open")
    return DevTools(pages[0]["webSocketDebuggerUrl"])


def colour_count(png):
    return int(subprocess.check_output(["identify", "-format", "%k", png], text=True))


def check_drawn(png, what):
    colours = colour_count(png)
    if colours < 16:
        raise Failure(f"the {what} looks blank: {colours} colours in {png}")
    print(f"  {what}: {colours} colours on screen ({png})")


def status(page):
    state, seconds = page.evaluate("Module.ccall('astravex_status', 'string', [], [])").split()[:2]
    return state, float(seconds)


def steps_and_ship(page):
    """The page's time in seconds, the game frames run so far and the ship's x, read at once."""
    now, line = page.evaluate("[performance.now(), Module.ccall('astravex_status', 'string', [], [])]")
    steps, x = line.split()[2:4]
    return now / 1000, int(steps), int(x)


def game_fields(page):
    """The game's state name, its steps run, the ship's position, its shots in flight, the score and
    the shop's cursor."""
    fields = page.evaluate("Module.ccall('astravex_status', 'string', [], [])").split()
    steps, x, y, shots, score, cursor = (int(v) for v in fields[2:8])
    return {"state": fields[0], "steps": steps, "x": x, "y": y, "shots": shots, "score": score, "cursor": cursor}


def state_is(state):
    """A page expression: the game is in `state`."""
    return f"Module.ccall('astravex_status', 'string', [], []).startsWith('{state} ')"


def seconds_at_least(seconds):
    """A page expression: the game's clock has reached `seconds`."""
    return f"parseFloat(Module.ccall('astravex_status', 'string', [], []).split(' ')[1]) >= {seconds}"


def mean_cost(page, start, end):
    costs = page.evaluate(f"frameCosts.slice({start}, {end})")
    return sum(costs) / len(costs), len(costs)


def open_at(page, url, *scripts):
    """Loads the page at 1024 x 768, the scripts run before its own."""
    for domain in ("Runtime", "Log", "Page"):
        page.call(f"{domain}.enable")
    page.call("Emulation.setDeviceMetricsOverride", width=1024, height=768, deviceScaleFactor=1,
              mobile=False)
    added = [page.call("Page.addScriptToEvaluateOnNewDocument", source=script)["identifier"]
             for script in scripts]
    page.call("Page.navigate", url=url)
    return added


def play(page, url, shots, served):
    added = open_at(page, url, PRETEND_GAMEPAD, PACED_FRAMES)
    wait_first_frame(page)
    print("  the page loaded and the game runs")

    page.wait_for(seconds_at_least(INTRO_SHOT_SECONDS), 60, "the intro's first seconds")
    page.screenshot(f"{shots}/intro.png")
    check_drawn(f"{shots}/intro.png", "intro")
    if not page.evaluate("document.getElementById('status').hidden"):
        line = page.evaluate("document.getElementById('load-text').textContent")
        raise Failure(f"the game runs but the loading line still covers it: {line!r}")
    # What a player sees is the frames the page shows, work outside the frame function included.
    shown_from = page.evaluate("[frameCosts.length, performance.now()]")
    # The intro plays itself into stage 1 after a while: a slow page has fewer frames of it.
    page.wait_for(f"frameCosts.length >= {WARM_UP_FRAMES + SCENE_FRAMES} || "
                  + seconds_at_least(INTRO_LAST_SECONDS), 60, "the intro's frames")
    intro_end, shown_until = page.evaluate("[frameCosts.length, performance.now()]")
    rate = (intro_end - shown_from[0]) / ((shown_until - shown_from[1]) / 1000)
    state, _ = status(page)
    if state != "INTRO":
        raise Failure(f"expected the intro, the game reports {state}")

    page.press("Enter", "Enter", 13)
    page.wait_for(state_is("PLAYING"), 10, "a key to start play")
    stage_start = page.evaluate("frameCosts.length")
    _, first_clock = status(page)
    page.wait_for(f"frameCosts.length >= {stage_start + WARM_UP_FRAMES + SCENE_FRAMES}", 120,
                  "the stage's frames")
    state, clock = status(page)
    if state != "PLAYING" or clock < first_clock + 2:
        raise Failure(f"the stage clock does not run: {first_clock:.2f} s, then {state} {clock:.2f} s")
    print(f"  a key started play; the stage clock ran from {first_clock:.2f} s to {clock:.2f} s")
    page.screenshot(f"{shots}/stage1.png")
    check_drawn(f"{shots}/stage1.png", "stage 1")

    check_fullscreen(page)

    audio = page.evaluate("Module.SDL2 && Module.SDL2.audioContext ? "
                          "[Module.SDL2.audioContext.state, Module.SDL2.audioContext.currentTime] : null")
    if not audio or audio[0] != "running" or audio[1] < 1:
        raise Failure(f"the page's audio output does not run: {audio}")
    print(f"  audio output running ({audio[1]:.1f} s played)")
    check_gamepad(page)
    check_pace(page)
    intro = mean_cost(page, WARM_UP_FRAMES, intro_end)
    stage = mean_cost(page, stage_start + WARM_UP_FRAMES, stage_start + WARM_UP_FRAMES + SCENE_FRAMES)
    check_offline(page, shots)
    check_update(page, served)
    for script in added:  # the phone has no pad but its touch layer, and its own frame rate
        page.call("Page.removeScriptToEvaluateOnNewDocument", identifier=script)
    check_phone(page, shots)
    return intro, stage, rate


def reload(page):
    """Reloads the page and waits for the new one's first frame (not the old one's)."""
    page.evaluate("window.reloadPending = true")
    page.call("Page.reload")
    deadline = time.monotonic() + LOAD_TIMEOUT
    while time.monotonic() < deadline:
        try:  # while the old page goes, its context may vanish under the question
            if page.evaluate("window.reloadPending === undefined && typeof frameCosts !== 'undefined' "
                             "&& frameCosts.length > 0"):
                return
        except Failure:
            pass
        time.sleep(0.1)
    raise Failure(f"timed out after {LOAD_TIMEOUT} s waiting for the reloaded page's first frame")


def wait_first_frame(page):
    page.wait_for("typeof frameCosts !== 'undefined' && frameCosts.length > 0", LOAD_TIMEOUT,
                  "the game's first frame")


def check_fullscreen(page):
    """F11 puts the canvas in the browser's full screen and takes it out, and play goes on."""
    for wanted, what in (("Module.canvas", "F11 to put the canvas in full screen"),
                         ("null", "a second F11 to leave full screen")):
        page.press("F11", "F11", 122)
        page.wait_for(f"document.fullscreenElement === {wanted}", 5, what)
    frames = page.evaluate("frameCosts.length")
    page.wait_for(f"frameCosts.length >= {frames + 10}", 10, "frames after the switches")
    state, _ = status(page)
    if state != "PLAYING":
        raise Failure(f"after F11 twice the game reports {state}, not PLAYING")
    print("  F11 put the canvas in full screen and took it out; play went on")


def check_gamepad(page):
    """The page's gamepad is found, and its button starts play from the title screen."""
    if not any(text.startswith("Gamepad detected: pretend pad") for _, text in page.console):
        raise Failure("the game never reported the page's gamepad")
    page.press("Escape", "Escape", 27)
    page.wait_for(state_is("INTRO"), 5, "Escape to go back to the title")
    page.evaluate("setPretendButton(0, true)")
    page.wait_for(state_is("PLAYING"), 5, "the gamepad's button to start play")
    page.evaluate("setPretendButton(0, false)")
    print("  the page's gamepad was found, and its button started play from the title")


def check_offline(page, shots):
    """The page's service worker keeps what the game needs: with the network off, a reload
    draws the intro and a key starts play."""
    page.evaluate("navigator.serviceWorker.ready.then(() => true)", await_promise=True)
    page.wait_for("navigator.serviceWorker.controller !== null", 30, "the service worker to serve the page")
    cache = page.evaluate("caches.keys().then((names) => names.filter((n) => n.startsWith('astravex-')))",
                          await_promise=True)
    if len(cache) != 1:
        raise Failure(f"expected the one cache of this build, found {cache}")
    page.call("Network.enable")
    page.call("Network.emulateNetworkConditions", offline=True, latency=0, downloadThroughput=-1,
              uploadThroughput=-1)
    try:
        reload(page)
        page.wait_for(seconds_at_least(INTRO_SHOT_SECONDS), 60, "the intro's first seconds offline")
        page.screenshot(f"{shots}/offline.png")
        check_drawn(f"{shots}/offline.png", "intro offline")
        page.press("Enter", "Enter", 13)
        page.wait_for(state_is("PLAYING"), 10, "a key to start play offline")
    finally:
        page.call("Network.emulateNetworkConditions", offline=False, latency=0, downloadThroughput=-1,
                  uploadThroughput=-1)
    print(f"  offline: the reload came from the service worker's cache ({cache[0]}), the intro drew "
          "and a key started play")


# What the test's second build adds to the page's script: nothing the game reads.
NEXT_BUILD_LINE = "window.astravexNextBuild = true;\n"


def next_build(folder):
    """Makes the served site another build, as web/build.sh would: a changed page script, and
    a service worker whose cache carries the new build's name and the script's new digest.
    Answers that name."""
    with open(f"{folder}/page.js", "a") as f:
        f.write(NEXT_BUILD_LINE)
    with open(f"{folder}/page.js", "rb") as f:
        digest = hashlib.sha256(f.read()).hexdigest()
    with open(f"{folder}/sw.js") as f:
        worker = f.read()
    old = re.search(r"const CACHE = '(astravex-[^']+)';", worker).group(1)
    worker = re.sub(r'"page\.js":"[0-9a-f]+"', f'"page.js":"{digest}"', worker.replace(old, old + "-next"))
    with open(f"{folder}/sw.js", "w") as f:
        f.write(worker)
    return old + "-next"


def game_caches(page):
    return page.evaluate("caches.keys().then((names) => names.filter((n) => n.startsWith('astravex-')))",
                         await_promise=True)


def check_update(page, folder):
    """A new build replaces the old one once and never mixes with it."""
    new_cache = next_build(folder)
    reload(page)
    if page.evaluate("window.astravexNextBuild === true"):
        raise Failure("the visit that found the new build already ran its page script: the builds mixed")
    deadline = time.monotonic() + 60
    while (caches := game_caches(page)) != [new_cache]:
        if time.monotonic() > deadline:
            raise Failure(f"the new build's worker did not take over: the caches are {caches}, "
                          f"expected only {new_cache}")
        time.sleep(0.2)
    reload(page)
    if not page.evaluate("window.astravexNextBuild === true"):
        raise Failure("the visit after the update still ran the old build's page script")
    if (caches := game_caches(page)) != [new_cache]:
        raise Failure(f"after the update the caches are {caches}, expected only {new_cache}")
    print(f"  update: the visit that found the new build ran the old one whole, then {new_cache} "
          "replaced the old cache and the next visit ran the new build")


# A phone held sideways, in CSS pixels, and where its thumbs go.
PHONE = (844, 390)
FIRE_AT = (PHONE[0] - 76, PHONE[1] - 84)
STICK_AT = (150, PHONE[1] - 110)
BACK_AT = (48, 30)


def touch(page, kind, *points):
    page.call("Input.dispatchTouchEvent", type=kind,
              touchPoints=[{"x": x, "y": y, "id": i} for i, (x, y) in enumerate(points)])


def tap(page, point, hold=0.15):
    touch(page, "touchStart", point)
    time.sleep(hold)
    touch(page, "touchEnd")


def drag_stick(page, dx, dy, until, what):
    """Holds the stick pushed by (dx, dy) CSS pixels until the game's fields pass `until`,
    then lets go; answers those fields."""
    x, y = STICK_AT
    touch(page, "touchStart", (x, y))
    try:
        for step in range(1, 5):
            touch(page, "touchMove", (x + dx * step // 4, y + dy * step // 4))
        return wait_fields(page, until, what)
    finally:
        touch(page, "touchEnd")


def wait_fields(page, test, what, steps=ANSWER_STEPS):
    """Waits until the game's fields pass `test`, for as many of the game's own steps as a player
    would give it: a loaded machine runs fewer of them a second, not fewer in all."""
    first = game_fields(page)["steps"]
    deadline = time.monotonic() + HUNG_PAGE_TIMEOUT
    while time.monotonic() < deadline:
        fields = game_fields(page)
        if test(fields):
            return fields
        if fields["steps"] - first > steps:
            raise Failure(f"{what} did not happen in {steps} of the game's steps; the game reports {fields}")
        time.sleep(0.05)
    raise Failure(f"the game stopped running while waiting for {what}; it reports {game_fields(page)}")


def check_phone(page, shots):
    """A phone held sideways: the picture letterboxed, the touch layer over it acting as the
    game's gamepad (a tap starts play, the stick moves the ship, fire fires, back returns to
    the title, and in the shop the stick moves the cursor and fire buys), upright a hint to turn."""
    page.call("Emulation.setDeviceMetricsOverride", width=PHONE[0], height=PHONE[1], deviceScaleFactor=2,
              mobile=True, screenOrientation={"type": "landscapePrimary", "angle": 90})
    page.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
    seen = len(page.console)
    reload(page)
    page.wait_for(seconds_at_least(INTRO_SHOT_SECONDS), 60, "the intro's first seconds on the phone")
    page.screenshot(f"{shots}/phone.png")
    check_drawn(f"{shots}/phone.png", "phone layout")
    box = page.evaluate("(() => { const r = Module.canvas.getBoundingClientRect(); "
                        "return [r.left, r.top, r.width, r.height]; })()")
    wanted = [(PHONE[0] - PHONE[1] * 4 / 3) / 2, 0, PHONE[1] * 4 / 3, PHONE[1]]
    if any(abs(a - b) > 1 for a, b in zip(box, wanted)):
        raise Failure(f"the picture is not letterboxed 4:3: canvas at {box}, expected {wanted}")
    if not any(text.startswith("Gamepad detected: Touch controls") for _, text in page.console[seen:]):
        raise Failure("the game did not take the touch layer for its gamepad")

    tap(page, FIRE_AT)
    wait_fields(page, lambda f: f["state"] == "PLAYING", "a tap on fire to start play")
    start = game_fields(page)
    # Straight right: the game moves the ship one way at a time, preferring up, so a push
    # slanted past the stick's dead zone upward would move it up, not right.
    moved = drag_stick(page, 60, 0, lambda f: f["x"] >= start["x"] + 20,
                       "the stick pushed right to move the ship")
    touch(page, "touchStart", FIRE_AT)
    try:
        wait_fields(page, lambda f: f["shots"] > 0, "held fire to fire a shot")
    finally:
        touch(page, "touchEnd")
    tap(page, BACK_AT)
    wait_fields(page, lambda f: f["state"] == "INTRO", "the back button to return to the title")
    print(f"  phone: a tap started play, the stick moved the ship from x {start['x']} to {moved['x']}, "
          "held fire fired, back returned to the title")

    check_phone_shop(page)

    page.call("Emulation.setDeviceMetricsOverride", width=PHONE[1], height=PHONE[0], deviceScaleFactor=2,
              mobile=True, screenOrientation={"type": "portraitPrimary", "angle": 0})
    page.wait_for("getComputedStyle(document.getElementById('rotate-hint')).display !== 'none'", 5,
                  "the hint to turn the phone held upright")
    page.screenshot(f"{shots}/phone_upright.png")
    print(f"  phone: upright, the page asks to be turned ({shots}/phone.png, {shots}/phone_upright.png)")


def check_phone_shop(page):
    """Into the shop by the cheat keys (a phone can have a keyboard too), then by touch."""
    tap(page, FIRE_AT)
    wait_fields(page, lambda f: f["state"] == "PLAYING", "a tap on fire to start play again")
    for key in "1116":
        page.press(key, f"Digit{key}", ord(key))
    page.press("1", "Digit1", ord("1"))
    wait_fields(page, lambda f: f["state"] == "STAGE_COMPLETED", "the cheat key to end the stage")
    page.press("Enter", "Enter", 13)
    wait_fields(page, lambda f: f["state"] == "UPGRADE_SHOP", "a key to open the shop")
    before = game_fields(page)
    after = drag_stick(page, 0, 60, lambda f: f["cursor"] != before["cursor"],
                       "the stick to move the shop's cursor")
    tap(page, FIRE_AT)
    bought = wait_fields(page, lambda f: f["score"] < after["score"], "fire to buy in the shop")
    print(f"  phone shop: the stick moved the cursor from {before['cursor']} to {after['cursor']}, "
          f"fire bought (score {after['score']} -> {bought['score']})")


def hold(page, key, code, key_code, seconds):
    """Holds a key down for about `seconds`; answers how long the page saw it held."""
    page.evaluate("keyTimes.length = 0")
    page.call("Input.dispatchKeyEvent", type="keyDown", key=key, code=code,
              windowsVirtualKeyCode=key_code, nativeVirtualKeyCode=key_code)
    time.sleep(seconds)
    page.call("Input.dispatchKeyEvent", type="keyUp", key=key, code=code,
              windowsVirtualKeyCode=key_code, nativeVirtualKeyCode=key_code)
    time.sleep(0.2)  # a few frames take the release
    times = {kind: at for kind, _, at in page.evaluate("keyTimes")}
    return (times["keyup"] - times["keydown"]) / 1000


def fresh_play(page):
    """A new run from the title. Nobody steers the ship while the pace is measured, so each
    rate is measured in the first seconds of a stage, before anything has reached it."""
    for _ in range(3):  # from a continue or game-over screen a key leads on to the title
        state, _ = status(page)
        if state == "INTRO":
            break
        if state == "PLAYING":
            page.press("Escape", "Escape", 27)
        else:
            page.press("Enter", "Enter", 13)
        time.sleep(0.3)
    page.wait_for(state_is("INTRO"), 5, "the title before a new run")
    page.press("Enter", "Enter", 13)
    page.wait_for(state_is("PLAYING"), 5, "a key to start play")


def pace_at(page, rate):
    """At one rate of animation frames: the ship's travel while Right is held, per half second
    of holding, in a new run, and the game's steps per second of the page's time."""
    page.evaluate(f"setFrameRate({json.dumps(rate)})")
    for _ in range(PACE_TRIES):
        fresh_play(page)
        time.sleep(0.3)  # the frames run at the new rate
        _, _, x_before = steps_and_ship(page)
        held = hold(page, "ArrowRight", "ArrowRight", 39, HOLD_SECONDS)
        _, _, x_after = steps_and_ship(page)
        if status(page)[0] == "PLAYING":  # the ship lived through the hold
            break
    else:
        raise Failure(f"at {rate} frames/s the ship never lived through a {HOLD_SECONDS} s hold")
    start, steps_before, _ = steps_and_ship(page)
    time.sleep(PACE_SECONDS)
    end, steps_after, _ = steps_and_ship(page)
    steps_per_second = (steps_after - steps_before) / (end - start)
    return steps_per_second, (x_after - x_before) * HOLD_SECONDS / held


def check_pace(page):
    """Play keeps 60 steps a second of real time and the ship its speed, whatever the rate of
    the page's animation frames (a 144 Hz display, a 30 Hz one)."""
    page.wait_for(state_is("PLAYING"), 5, "play")
    paces = {rate: pace_at(page, rate) for rate in PACE_RATES}
    page.evaluate("setFrameRate(null)")
    usual_travel = paces[None][1]
    for rate, (steps_per_second, travel) in paces.items():
        name = f"{rate} frames/s" if rate else "the usual rate"
        print(f"  at {name}: {steps_per_second:.1f} game steps/s, the ship travels {travel:.0f} px "
              f"in {HOLD_SECONDS} s")
        if abs(steps_per_second - STEPS_PER_SECOND) > 2:
            raise Failure(f"at {name} the game runs {steps_per_second:.1f} steps a second, not 60")
        if abs(travel - usual_travel) > 0.1 * usual_travel:
            raise Failure(f"at {name} the ship travels {travel:.0f} px in {HOLD_SECONDS} s, "
                          f"against {usual_travel:.0f} px at the usual rate")
    fresh_play(page)  # the checks that follow start from a stage's first seconds


def check_sound_hint(page, url, shots):
    """In a browser that holds the sound until a gesture: the page shows its loading progress,
    then, below the game, that the sound is off; one key turns the sound on and the hint off."""
    open_at(page, url, LOAD_TEXTS)
    page.wait_for("typeof frameCosts !== 'undefined' && frameCosts.length > 0", LOAD_TIMEOUT,
                  "the game's first frame")
    progress = [t for t in page.evaluate("loadTexts") if re.search(r"\d+\.\d of \d+\.\d MB", t)]
    if not progress:
        raise Failure(f"the page never showed its loading progress: {page.evaluate('loadTexts')}")
    print(f"  while loading the page showed its progress ({progress[0]!r} … {progress[-1]!r})")
    audio = "Module.SDL2.audioContext"
    page.wait_for(f"Module.SDL2 && {audio} && !document.getElementById('sound-hint').hidden", 10,
                  "the hint that the sound is off")
    hint = page.evaluate("(() => { const h = document.getElementById('sound-hint').getBoundingClientRect();"
                         " const c = Module.canvas.getBoundingClientRect();"
                         " return [h.top, h.bottom, c.top, c.bottom, c.height,"
                         f" {audio}.state, document.getElementById('sound-hint').textContent]; }})()")
    hint_top, hint_bottom, canvas_top, canvas_bottom, canvas_height, state, text = hint
    if state != "suspended":
        raise Failure(f"before any input the page's audio is {state}, not suspended")
    if canvas_height < 600 or hint_top < canvas_bottom and hint_bottom > canvas_top:
        raise Failure(f"the sound hint covers the game: hint {hint_top}-{hint_bottom}, "
                      f"canvas {canvas_top}-{canvas_bottom}")
    page.screenshot(f"{shots}/sound_hint.png")
    print(f"  before any input the audio is suspended and the page says: {text!r}")
    page.press("Enter", "Enter", 13)
    page.wait_for(f"{audio}.state === 'running'", 5, "a key to turn the sound on")
    played = page.evaluate(f"{audio}.currentTime")
    time.sleep(1)
    later = page.evaluate(f"{audio}.currentTime")
    if later < played + 0.5:
        raise Failure(f"the sound does not run after a key: {played:.2f} s, then {later:.2f} s")
    if not page.evaluate("document.getElementById('sound-hint').hidden"):
        raise Failure("the sound runs but the hint still shows")
    print(f"  after one key the audio runs ({played:.2f} s, a second later {later:.2f} s) and the hint is gone")


def check_failed_download(page, url, shots):
    """With the data file blocked the page says the game could not be downloaded, and the
    console names the file."""
    page.call("Network.enable")
    # The visit before installed the service worker, whose cache would answer for the file.
    page.call("Network.setBypassServiceWorker", bypass=True)
    page.call("Network.setBlockedURLs", urls=["*index.data"])
    page.console.clear()
    page.console_at.clear()
    page.call("Page.navigate", url=url)
    # While the new page loads it may not have its status line yet.
    page.wait_for("document.getElementById('status')?.classList.contains('failed')", 60,
                  "the page's message that the download failed")
    message = page.evaluate("document.getElementById('load-text').textContent")
    shown = page.evaluate("!document.getElementById('status').hidden")
    page.call("Network.setBlockedURLs", urls=[])
    page.screenshot(f"{shots}/download_failed.png")
    if not shown or "could not be downloaded" not in message:
        raise Failure(f"the page's message for a failed download is not shown: {message!r}")
    named = [text for level, text in page.console if level in ("error", "exception") and "index.data" in text]
    if not named:
        raise Failure(f"the console does not name the file that failed: {page.console[-10:]}")
    print(f"  with index.data blocked the page says {message!r}; the console: {named[0]!r}")


# A script written into the page, as an injected one would be: the page's policy must refuse it
# and name the directive that did.
INLINE_SCRIPT_PROBE = """
new Promise((resolve) => {
  document.addEventListener('securitypolicyviolation', (e) => resolve(e.effectiveDirective), {once: true});
  const probe = document.createElement('script');
  probe.textContent = 'window.inlineProbeRan = true;';
  document.body.appendChild(probe);
  setTimeout(() => resolve(window.inlineProbeRan ? 'the inline script ran' : 'no refusal reported'), 2000);
})
"""


def check_policy(page):
    refused_by = page.evaluate(INLINE_SCRIPT_PROBE, await_promise=True)
    if not str(refused_by).startswith("script-src"):
        raise Failure(f"the page's Content-Security-Policy does not keep out an inline script: {refused_by}")
    print(f"  the page's Content-Security-Policy refuses an inline script ({refused_by})")


# The links a first visit is tried on: a name, bits a second, the round trip in seconds, and the
# seconds within which the title's first frame must show and its music start (None: not judged).
LINKS = (("10 Mbit/s, 40 ms", 10e6, 0.040, 2.0, 5.0),
         ("1.6 Mbit/s, 150 ms", 1.6e6, 0.150, 8.0, None))
FIRST_FRAME_BYTES = 1_500_000  # at most, before the title's first frame
MUSIC_STARTED = "Background music started!"
TRACK_ARRIVED = re.compile(r"\[MUSIC\] (tracks/\S+) arrived")


def console_line_at(page, text, since, timeout):
    """The page's time in seconds at which the console first showed `text` after entry `since`."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        for i in range(since, len(page.console)):
            if page.console[i][1] == text:
                return (page.console_at[i] - page.evaluate("performance.timeOrigin")) / 1000
        page.evaluate("0")  # takes in the page's newest lines
        time.sleep(0.1)
    raise Failure(f"the console never said {text!r} within {timeout} s")


def site_files(folder):
    """Every file of the site the worker keeps (its own script is the browser's to fetch)."""
    return sorted(os.path.relpath(os.path.join(root, name), folder)
                  for root, _, names in os.walk(folder) for name in names if name != "sw.js")


def check_first_visit(page, url, site, link):
    """A new visitor on a link: the bytes moved before the title's first frame are held to
    their budget; the seconds to that frame and to the title's music are reported against
    their targets, since how fast this machine compiles and starts the module is the
    benchmark's business, not a test's. Answers the budget missed, if it was."""
    name, bits, round_trip, frame_target, music_target = link
    site.reset()
    site.link = Link(bits, round_trip)
    try:
        open_at(page, url)
        wait_first_frame(page)
        first_frame, origin = page.evaluate("[firstFrameAt, performance.timeOrigin]")
        first_frame /= 1000
        moved = site.sent_before((origin / 1000) + first_frame)
        music = console_line_at(page, MUSIC_STARTED, 0, LOAD_TIMEOUT)
    finally:
        site.link = None

    def against(seconds, target):
        return f"{seconds:.2f} s (target {target} s: {'met' if seconds <= target else 'NOT MET'})"

    music_figure = against(music, music_target) if music_target is not None else f"{music:.2f} s"
    print(f"  first visit at {name}: the title's first frame at {against(first_frame, frame_target)}, "
          f"{moved / 1e6:.2f} MB moved before it; the title's music at {music_figure}")
    if moved > FIRST_FRAME_BYTES:
        return [f"first visit at {name}: {moved / 1e6:.2f} MB moved before the first frame, "
                f"not at most {FIRST_FRAME_BYTES / 1e6} MB"]
    return []


def arrived_tracks(page, since):
    return {m.group(1) for _, text in page.console[since:] if (m := TRACK_ARRIVED.search(text))}


def wait_tracks(page, tracks, since, what):
    deadline = time.monotonic() + LOAD_TIMEOUT
    while (arrived := arrived_tracks(page, since)) != tracks:
        if time.monotonic() > deadline:
            raise Failure(f"{what}: only {sorted(arrived)} of the tracks arrived")
        page.evaluate("0")
        time.sleep(0.2)


def check_one_crossing(page, site, folder):
    """After a first visit every track arrives and the worker keeps the whole site, each file
    answered once by the server; then, with the network off, a second visit has every track."""
    files = site_files(folder)
    tracks = {f for f in files if f.startswith("tracks/")}
    wait_tracks(page, tracks, 0, "the first visit")
    kept_files = ("caches.keys().then((names) => names.find((n) => n.startsWith('astravex-')))"
                  ".then((name) => name ? caches.open(name).then((c) => c.keys()) : [])"
                  ".then((requests) => requests.map((r) => new URL(r.url).pathname.slice(1)))")
    deadline = time.monotonic() + LOAD_TIMEOUT
    while not set(files) <= set(kept := page.evaluate(kept_files, await_promise=True)):
        if time.monotonic() > deadline:
            raise Failure(f"the worker did not keep the whole site: {sorted(set(files) - set(kept))} missing")
        time.sleep(0.2)
    again = {path: n for path, n in site.requests.items() if n > 1}
    if again:
        raise Failure(f"files crossed the link more than once: {again}")
    never = [f for f in files if "/" + f not in site.requests]
    print(f"  one crossing: the server answered each of {len(site.requests)} files once "
          f"({sum(site.requests.values())} requests), the worker keeps all {len(files)} of the site's files"
          + (f" ({len(never)} of them the page never asked for)" if never else ""))
    page.call("Network.enable")
    page.call("Network.emulateNetworkConditions", offline=True, latency=0, downloadThroughput=-1,
              uploadThroughput=-1)
    try:
        since = len(page.console)
        reload(page)
        wait_tracks(page, tracks, since, "the second visit offline")
        console_line_at(page, MUSIC_STARTED, since, 30)
    finally:
        page.call("Network.emulateNetworkConditions", offline=False, latency=0, downloadThroughput=-1,
                  uploadThroughput=-1)
    print(f"  second visit offline: all {len(tracks)} tracks arrived from the worker and the title's music started")


# A phone's processor, as DevTools slows the page's: how many times each rate's intro and stage 1
# (fire held) are measured, the median reported, and at 6x and 8x the frames and steps a second the
# page aims at. Reported against them, not judged: speed is the benchmark's business.
CPU_RATES = {1: 1, 4: 1, 6: 3, 8: 3}
CPU_TARGETS = {6: (57, 60), 8: (45, 60)}
STEPS_MARGIN = 0.5  # a steps figure this close to 60 is the game's own pace, measured
CPU_SCENE_SECONDS = 3


def shown_and_steps(page, seconds):
    """Frames the page showed and game steps it ran a second, over `seconds` of its own time."""
    read = "[framesShown, Module._astravex_steps_run(), performance.now()]"
    frames0, steps0, t0 = page.evaluate(read)
    time.sleep(seconds)
    frames1, steps1, t1 = page.evaluate(read)
    elapsed = (t1 - t0) / 1000
    return (frames1 - frames0) / elapsed, (steps1 - steps0) / elapsed


def reload_into_intro(page):
    """A new load of the page, two seconds into its intro."""
    reload(page)
    wait_fields(page, lambda f: f["steps"] >= 2 * STEPS_PER_SECOND, "the intro's first seconds")


def measure_cpu_rate(page):
    """On a new load: the intro's rates, then stage 1's with fire held."""
    reload_into_intro(page)
    intro = shown_and_steps(page, CPU_SCENE_SECONDS)
    page.press("Enter", "Enter", 13)
    wait_fields(page, lambda f: f["state"] == "PLAYING", "a key to start play")
    page.call("Input.dispatchKeyEvent", type="keyDown", key=" ", code="Space", windowsVirtualKeyCode=32,
              nativeVirtualKeyCode=32)
    try:
        stage = shown_and_steps(page, CPU_SCENE_SECONDS)
    finally:
        page.call("Input.dispatchKeyEvent", type="keyUp", key=" ", code="Space", windowsVirtualKeyCode=32,
                  nativeVirtualKeyCode=32)
    return intro, stage


def against_cpu_target(rate, frames, steps):
    if rate not in CPU_TARGETS:
        return ""
    want_frames, want_steps = CPU_TARGETS[rate]
    met = frames >= want_frames and steps >= want_steps - STEPS_MARGIN
    return f" (target {want_frames} frames, {want_steps} steps: {'met' if met else 'NOT MET'})"


def main_thread_busy(events):
    """The share of its time the busiest renderer main thread of a trace spent in its tasks,
    overlaps counted once."""
    names = {(e["pid"], e["tid"]): e["args"]["name"] for e in events
             if e.get("ph") == "M" and e.get("name") == "thread_name"}
    spans = {}
    for e in events:
        if e.get("ph") == "X" and "dur" in e and names.get((e["pid"], e["tid"])) == "CrRendererMain":
            spans.setdefault((e["pid"], e["tid"]), []).append((e["ts"], e["ts"] + e["dur"]))
    busiest = 0
    for thread in spans.values():
        tasks = sorted(thread)
        busy = end = 0
        for start, stop in tasks:
            if stop > end:
                busy += stop - max(start, end)
                end = stop
        busiest = max(busiest, busy / max(end - tasks[0][0], 1))
    return busiest


def report_main_thread(page):
    """The page's main thread's time per frame shown on the intro at full speed, the browser's
    own frame work included: a steadier figure between runs than the frames a slowed processor
    keeps, which swing with whatever else the machine does. Measured on a new load, once the first
    visit's downloads in the background are over."""
    reload_into_intro(page)
    read = "[framesShown, performance.now()]"
    frames0, t0 = page.evaluate(read)
    events = page.traced("toplevel,devtools.timeline", CPU_SCENE_SECONDS)
    frames1, t1 = page.evaluate(read)
    frames_a_second = (frames1 - frames0) / ((t1 - t0) / 1000)
    print(f"  the page's main thread at full speed: {main_thread_busy(events) * 1000 / frames_a_second:.2f} ms a "
          f"frame on the intro, the browser's own frame work included ({frames_a_second:.1f} frames a second)")


def report_phone_processor(page, url):
    """Frames shown and game steps run a second on the intro and stage 1 with the page's
    processor slowed as a phone's is."""
    open_at(page, url)
    wait_first_frame(page)
    report_main_thread(page)
    try:
        for rate, runs in CPU_RATES.items():
            page.call("Emulation.setCPUThrottlingRate", rate=rate)
            results = [measure_cpu_rate(page) for _ in range(runs)]
            for scene, index in (("intro", 0), ("stage 1 firing", 1)):
                frames = sorted(r[index][0] for r in results)[runs // 2]
                steps = sorted(r[index][1] for r in results)[runs // 2]
                # Each run's figures too: on a shared machine they spread widely, and the spread
                # tells a slower page from a busier machine.
                each = ", ".join(f"{r[index][0]:.1f}/{r[index][1]:.1f}" for r in results)
                print(f"  processor {rate}x slower: {scene} {frames:.1f} frames/s, {steps:.1f} steps/s"
                      + (f" (median of {runs}: {each})" if runs > 1 else "") + against_cpu_target(rate, frames, steps))
    finally:
        page.call("Emulation.setCPUThrottlingRate", rate=1)


def check_console(console):
    errors = [f"{level}: {text}" for level, text in console if level in ("error", "exception")]
    errors += [f"log: {text}" for _, text in console if any(m in text for m in MISSING_FILE_LINES)]
    if not any("Efectos de sonido web cargados completamente" in text for _, text in console):
        errors.append("the effects were never loaded")
    if errors:
        raise Failure("the page's console reports:\n    " + "\n    ".join(errors))
    print(f"  console clean ({len(console)} lines)")


def main():
    site, shots = sys.argv[1], sys.argv[2]
    os.makedirs(shots, exist_ok=True)
    # The test's own copy of the site, which it turns into a second build on the way.
    served = tempfile.mkdtemp(prefix="astravex-site-")
    shutil.copytree(site, served, dirs_exist_ok=True)
    server = serve(served)
    url = f"http://127.0.0.1:{server.server_address[1]}/index.html"
    page = None

    def in_browser(autoplay, checks):
        nonlocal page
        profile = tempfile.mkdtemp(prefix="astravex-chromium-")
        browser = page = None
        try:
            browser = start_chromium(profile, autoplay)
            page = open_page(devtools_address(browser))
            return checks(page)
        finally:
            remove_profile(profile, stop(browser) if browser is not None else True)

    def play_and_check(page):
        figures = play(page, url, shots, served)
        check_console(page.console)
        check_policy(page)  # after the console's check: the refusal is logged as an error
        return figures

    def as_a_visitor(page):
        check_sound_hint(page, url, shots)
        check_failed_download(page, url, shots)

    def first_visit(link):
        def checks(page):
            missed = check_first_visit(page, url, server.site, link)
            if link is LINKS[0]:
                check_one_crossing(page, server.site, served)
            check_console(page.console)
            return missed
        return checks

    try:
        missed = []
        for link in LINKS:  # first: the site is still the build as made
            missed += in_browser(True, first_visit(link))
        intro, stage, rate = in_browser(True, play_and_check)
        in_browser(False, as_a_visitor)
        in_browser(True, lambda page: report_phone_processor(page, url))
    except (Failure, OSError) as failure:  # OSError: the browser's connection broke or timed out
        print(f"browser test FAILED: {failure}")
        if page is not None:
            for level, text in page.console[-40:]:
                print(f"    [{level}] {text}")
        return 1
    finally:
        server.shutdown()
        shutil.rmtree(served, ignore_errors=True)
    print(f"browser frame cost: intro {intro[0]:.2f} ms/frame, stage 1 {stage[0]:.2f} ms/frame "
          f"(means of {intro[1]} and {stage[1]} frames); the intro showed {rate:.1f} frames a second")
    with open(f"{shots}/frame_costs.json", "w") as f:
        json.dump({"intro": intro[0], "stage1": stage[0]}, f)
    if missed:
        print("browser test FAILED: " + "\n    ".join(missed))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
