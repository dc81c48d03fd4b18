// Installs the page's service worker (sw.js), which keeps the game for play without the
// network. A worker of a newer build waits until this page has loaded all of its own files,
// then takes over for the next visit. Once the game has all its tracks the worker keeps the
// rest of the site, taking what the page downloaded from the browser's cache.
(() => {
  'use strict';
  if (!('serviceWorker' in navigator)) return;
  let loaded = false;
  let waiting = null;
  const handOver = () => {
    if (loaded && waiting && navigator.serviceWorker.controller) waiting.postMessage('take-over');
  };
  const watch = (registration) => {
    const note = (worker) => {
      if (!worker) return;
      const check = () => {
        if (worker.state === 'installed') { waiting = worker; handOver(); }
      };
      check();
      worker.addEventListener('statechange', check);
    };
    note(registration.waiting);
    registration.addEventListener('updatefound', () => note(registration.installing));
  };
  // The game's runtime starts only once its module and data file are in.
  const started = Module.onRuntimeInitialized;
  Module.onRuntimeInitialized = () => {
    if (started) started();
    loaded = true;
    handOver();
  };
  Module.onTracksSettled = () => navigator.serviceWorker.ready
    .then((registration) => registration.active.postMessage('keep-all'));
  navigator.serviceWorker.register('sw.js')
    .then(watch)
    .catch((error) => console.warn('Offline play unavailable: ' + error.message));
})();
