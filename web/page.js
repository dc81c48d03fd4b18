// The page's side of the game: the Module the Emscripten runtime reads, set up before it loads.

// The cost of each frame the game runs, for a figure read from the page (frameCosts) by the
// browser test: taken around the browser's call of the game's frame function, which runs none,
// one or a few of them, and shared among those it ran.
const frameCosts = [];
let frameStart = 0, stepsBefore = 0;
let firstFrameAt = null;  // the page's time when the game's first frame was drawn, for the same test
let framesShown = 0;  // the browser's frames in which the game ran, so showed a new picture
// The time of the browser frame being made, which the game's steps follow (web_loop.cpp). The
// moment its callback starts comes later by whatever else the page did first, and a late start
// read as the time would run two steps in that frame and none in the next, on time, one.
const nextFrame = window.requestAnimationFrame.bind(window);
window.requestAnimationFrame = (callback) => nextFrame((time) => {
  Module.frameTime = time;
  callback(time);
});
var Module = {
  canvas: document.getElementById('canvas'),
  print: (text) => console.log(text),
  printErr: (text) => console.error(text),
  setStatus: loading.showStatus,
  onAbort: loading.onAbort,
  preMainLoop: () => { frameStart = performance.now(); stepsBefore = Module._astravex_steps_run(); },
  postMainLoop: () => {
    Module._astravex_show_presented();  // the last of the frame's steps, shown once
    const steps = Module._astravex_steps_run() - stepsBefore;
    if (steps > 0) framesShown++;
    if (firstFrameAt === null && steps > 0) {
      firstFrameAt = performance.now();
      loadLatePack();
    }
    for (let i = 0; i < steps; i++) frameCosts.push((performance.now() - frameStart) / steps);
    if (frameCosts.length > 10000) frameCosts.splice(0, 5000);
  },
};
// What the title does not need comes after its first frame (web/build.sh). The game runs now:
// the loading line goes (the runtime's own last word on it may come after this frame), and the
// late pack's loader, which reports its download as the first one did, goes unshown.
function loadLatePack() {
  loading.showStatus('');
  Module.setStatus = () => {};
  const script = document.createElement('script');
  script.src = 'late.js';
  document.body.appendChild(script);
}

// The browser's own menu would cover the game on a right click.
Module.canvas.addEventListener('contextmenu', (event) => event.preventDefault());
window.addEventListener('load', () => Module.canvas.focus());

// The game's script is added from here rather than written into the page, so that a failure to
// download it can be told without an inline handler, which the page's policy refuses.
const gameScript = document.createElement('script');
gameScript.async = true;
gameScript.src = 'index.js';
gameScript.addEventListener('error', loading.scriptFailed);
document.body.appendChild(gameScript);
