// Play on a touch screen: a layer over the page (never drawn into the game's picture) with a
// stick under the left thumb, a fire button under the right and a back button. The game reads
// it as the gamepad it already knows: the stick is the left stick's axes (ship movement, the
// shop's cursor), fire is button 0 (the game's "any button": fire, start, continue, buy) and
// back is the Escape key. The page's first touch asks for full screen in landscape.
// Loaded before the game's module, so that the game finds this pad when it looks for one.
(() => {
  'use strict';
  if (!(navigator.maxTouchPoints > 0 || matchMedia('(pointer: coarse)').matches)) return;
  document.documentElement.classList.add('touch');

  // The Gamepad API's fourth slot: a pad the browser reports itself takes the first ones.
  const SLOT = 3;
  const FIRE_BUTTON = 0;
  const STICK_REACH = 48;  // CSS pixels from the stick's centre to a full push
  const SHORTEST_PRESS_MS = 60;  // a few frames even at the slowest pacing

  const pad = {
    id: 'Touch controls', index: SLOT, connected: true, mapping: 'standard', timestamp: 1,
    axes: [0, 0, 0, 0],
    buttons: Array.from({length: 17}, () => ({pressed: false, touched: false, value: 0})),
  };
  // Each change gets a new timestamp: the reader skips a pad whose timestamp stayed.
  const changed = () => { pad.timestamp += 1; };
  const browserPads = navigator.getGamepads ? navigator.getGamepads.bind(navigator) : () => [];
  Object.defineProperty(navigator, 'getGamepads', {
    configurable: true,
    value: () => {
      const pads = Array.from(browserPads());
      while (pads.length <= SLOT) pads.push(null);
      if (!pads[SLOT]) pads[SLOT] = pad;
      return pads;
    },
  });

  function element(tag, id, parent, text) {
    const made = document.createElement(tag);
    made.id = id;
    if (text) made.textContent = text;
    parent.appendChild(made);
    return made;
  }

  function buildLayer() {
    const layer = element('div', 'touch-layer', document.body);
    const stickZone = element('div', 'touch-stick-zone', layer);
    const stickBase = element('div', 'touch-stick', stickZone);
    const knob = element('div', 'touch-knob', stickBase);
    const fireZone = element('div', 'touch-fire-zone', layer);
    const fire = element('div', 'touch-fire', fireZone, 'FIRE');
    const back = element('div', 'touch-back', layer, 'BACK');
    element('div', 'rotate-hint', document.body, 'Turn your device sideways to play');
    return {layer, stickZone, stickBase, knob, fireZone, fire, back};
  }

  function track(zone, handlers) {
    const owned = new Set();
    const mine = (event) => Array.from(event.changedTouches).filter((t) => owned.has(t.identifier));
    zone.addEventListener('touchstart', (event) => {
      event.preventDefault();
      for (const touch of event.changedTouches) {
        owned.add(touch.identifier);
        handlers.start(touch);
      }
    }, {passive: false});
    zone.addEventListener('touchmove', (event) => {
      event.preventDefault();
      for (const touch of mine(event)) if (handlers.move) handlers.move(touch);
    }, {passive: false});
    const end = (event) => {
      event.preventDefault();
      for (const touch of mine(event)) {
        owned.delete(touch.identifier);
        handlers.end(touch, owned.size);
      }
    };
    zone.addEventListener('touchend', end, {passive: false});
    zone.addEventListener('touchcancel', end, {passive: false});
  }

  // The stick's centre is where the thumb lands in its half of the screen.
  function stick(parts) {
    let centre = null;
    const push = (touch) => {
      const dx = touch.clientX - centre.x, dy = touch.clientY - centre.y;
      const length = Math.hypot(dx, dy);
      const scale = length > STICK_REACH ? STICK_REACH / length : 1;
      parts.knob.style.transform = `translate(${dx * scale}px, ${dy * scale}px)`;
      pad.axes[0] = (dx * scale) / STICK_REACH;
      pad.axes[1] = (dy * scale) / STICK_REACH;
      changed();
    };
    track(parts.stickZone, {
      start: (touch) => {
        if (centre) return;
        centre = {x: touch.clientX, y: touch.clientY, id: touch.identifier};
        const zone = parts.stickZone.getBoundingClientRect();
        parts.stickBase.style.left = `${centre.x - zone.left}px`;
        parts.stickBase.style.top = `${centre.y - zone.top}px`;
        parts.stickBase.classList.add('held');
      },
      move: (touch) => { if (centre && touch.identifier === centre.id) push(touch); },
      end: (touch) => {
        if (!centre || touch.identifier !== centre.id) return;
        centre = null;
        parts.stickBase.style.left = parts.stickBase.style.top = '';
        parts.stickBase.classList.remove('held');
        parts.knob.style.transform = '';
        pad.axes[0] = pad.axes[1] = 0;
        changed();
      },
    });
  }

  // The game samples the pad once a frame: a quicker tap would fall between two looks.
  function fireButton(parts) {
    let pressedAt = 0;
    let fingers = 0;
    const hold = (down) => {
      pad.buttons[FIRE_BUTTON] = {pressed: down, touched: down, value: down ? 1 : 0};
      parts.fire.classList.toggle('held', down);
      changed();
    };
    const release = () => {
      if (fingers > 0 || !pad.buttons[FIRE_BUTTON].pressed) return;
      const left = pressedAt + SHORTEST_PRESS_MS - performance.now();
      if (left > 0) setTimeout(release, left);
      else hold(false);
    };
    track(parts.fireZone, {
      start: () => {
        fingers += 1;
        pressedAt = performance.now();
        hold(true);
      },
      end: (_, stillHeld) => {
        fingers = stillHeld;
        release();
      },
    });
  }

  // The game reads the key's code number, which a made-up event has to be given.
  function pressEscape() {
    for (const type of ['keydown', 'keyup']) {
      const event = new KeyboardEvent(type, {key: 'Escape', code: 'Escape', bubbles: true, cancelable: true});
      for (const name of ['keyCode', 'which']) Object.defineProperty(event, name, {get: () => 27});
      window.dispatchEvent(event);
    }
  }

  function backButton(parts) {
    track(parts.back, {
      start: () => parts.back.classList.add('held'),
      end: () => { parts.back.classList.remove('held'); pressEscape(); },
    });
  }

  // Full screen, turned sideways where the browser allows either; a refusal changes nothing.
  // The touch's end is what the browser counts as the player's gesture (sound_hint.js resumes
  // the page's sound on it as well).
  function onFirstTouchEnd() {
    const page = document.documentElement;
    if (document.fullscreenEnabled && !document.fullscreenElement) {
      page.requestFullscreen({navigationUI: 'hide'})
        .then(() => screen.orientation && screen.orientation.lock && screen.orientation.lock('landscape'))
        .catch(() => {});
    }
  }

  document.addEventListener('DOMContentLoaded', () => {
    const parts = buildLayer();
    stick(parts);
    fireButton(parts);
    backButton(parts);
    document.addEventListener('touchend', onFirstTouchEnd, {once: true, capture: true});
  });
})();
