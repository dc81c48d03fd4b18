// The page's first visit: the game's files are several megabytes, so while they download the
// page shows how far it has got, and a download that fails says so in the page (and names the
// file on the console) instead of leaving a blank canvas.
const loading = (() => {
  const PAGE_FILES = /index\.(data|wasm|js)/;
  const MB = 1024 * 1024;
  let failed = false;

  function element(id) { return document.getElementById(id); }

  // Emscripten reports the data file's download as "Downloading data... (done/total)" and
  // an empty text once the game runs.
  function showStatus(text) {
    if (failed) return;
    const status = element('status');
    status.hidden = !text;
    const progress = /\((\d+)\/(\d+)\)/.exec(text);
    const bar = element('load-bar');
    if (progress && Number(progress[2]) > 0) {
      const done = Number(progress[1]), total = Number(progress[2]);
      bar.max = total;
      bar.value = done;
      element('load-text').textContent =
        `Loading… ${(done / MB).toFixed(1)} of ${(total / MB).toFixed(1)} MB`;
    } else if (text) {
      bar.removeAttribute('value');  // a bar that moves without a figure
      element('load-text').textContent = text.startsWith('Downloading') ? 'Loading…' : 'Starting…';
    }
  }

  function showFailure(file, detail) {
    failed = true;
    console.error(`Could not download ${file}: ${detail}`);
    element('load-bar').hidden = true;
    element('load-text').textContent =
      `The game could not be downloaded (${file} did not arrive). Check the connection and reload the page.`;
    element('status').classList.add('failed');
    element('status').hidden = false;
  }

  // A file that fails to download surfaces as an error that names it, thrown where the
  // download ends or rejected from the fetch that compiles the game.
  function onError(message) {
    const file = PAGE_FILES.exec(String(message));
    if (file && !failed) showFailure(file[0], String(message));
  }
  window.addEventListener('error', (event) => onError(event.message));
  window.addEventListener('unhandledrejection', (event) => onError(event.reason));

  return {
    showStatus,
    onAbort: (what) => onError(what),
    scriptFailed: () => showFailure('index.js', 'the script did not load'),
  };
})();
