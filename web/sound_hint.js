// Browsers hold a page's sound until the visitor's first click, tap or key. Until then the
// page says so, below the game rather than over it; the first such gesture turns the sound
// on (SDL resumes it on a key or a mouse press; a tap on a phone ends with a touchend, the
// gesture the browser accepts there, so this asks again on each gesture while it waits).
(() => {
  const GESTURES = ['keydown', 'pointerdown', 'pointerup', 'touchend', 'click'];
  const hint = document.getElementById('sound-hint');
  const watch = setInterval(() => {
    const audio = window.Module && Module.SDL2 && Module.SDL2.audioContext;
    if (!audio) return;
    clearInterval(watch);
    const resume = () => { if (audio.state === 'suspended') audio.resume(); };
    const update = () => {
      hint.hidden = audio.state !== 'suspended';
      if (audio.state === 'suspended') return;
      for (const gesture of GESTURES) document.removeEventListener(gesture, resume, true);
    };
    for (const gesture of GESTURES) document.addEventListener(gesture, resume, true);
    audio.addEventListener('statechange', update);
    update();
  }, 100);
})();
