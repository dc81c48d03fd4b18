// The page's side of the game: the Module the Emscripten runtime reads, set up before it loads.

// The cost of each frame the game runs, taken around the browser's call of its frame
// function, for a figure read from the page (frameCosts) by the browser test.
const frameCosts = [];
let frameStart = 0;
var Module = {
  canvas: document.getElementById('canvas'),
  print: (text) => console.log(text),
  printErr: (text) => console.error(text),
  setStatus: (text) => {
    const status = document.getElementById('status');
    status.textContent = text;
    status.style.display = text ? 'block' : 'none';
  },
  preMainLoop: () => { frameStart = performance.now(); },
  postMainLoop: () => {
    frameCosts.push(performance.now() - frameStart);
    if (frameCosts.length > 10000) frameCosts.splice(0, 5000);
  },
};
// The browser's own menu would cover the game on a right click.
Module.canvas.addEventListener('contextmenu', (event) => event.preventDefault());
window.addEventListener('load', () => Module.canvas.focus());
