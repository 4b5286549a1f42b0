// The page around the game: checks the browser can run it, shows the download's progress,
// passes the query string's options, keeps sound to what browsers allow, pauses with a hidden
// tab and offers full screen. The game itself is runwaydock.js / .wasm / .data.
(function () {
  'use strict';
  var cover = document.getElementById('cover');
  var fill = document.getElementById('fill');
  var statusLine = document.getElementById('status');
  var message = document.getElementById('message');
  var canvas = document.getElementById('canvas');
  var fullscreenButton = document.getElementById('fullscreen');
  var lastError = '';

  function fail(text) {
    document.getElementById('bar').style.display = 'none';
    statusLine.style.display = 'none';
    message.textContent = text;
    message.style.display = 'block';
    cover.style.display = 'flex';
    document.body.dataset.state = 'failed';
  }

  // WebGL 2 or nothing: a clear word instead of a blank canvas.
  var probe = document.createElement('canvas');
  var gl = null;
  try { gl = probe.getContext('webgl2'); } catch (e) { gl = null; }
  if (!gl) {
    fail('Runway Dock 3D needs WebGL 2, which this browser does not offer or has switched off. ' +
         'Try a current Chrome, Firefox, Edge or Safari, and check that hardware acceleration is on.');
    return;
  }
  if (typeof WebAssembly !== 'object') {
    fail('Runway Dock 3D needs WebAssembly, which this browser does not offer.');
    return;
  }
  var ext = gl.getExtension('WEBGL_lose_context');
  if (ext) ext.loseContext();

  // The canvas is drawn at the device's pixel ratio, up to 3 and to 2560 pixels on its long
  // side: a large high-density screen would otherwise cost four times the pixels for little.
  var ratioOf = Object.getOwnPropertyDescriptor(window, 'devicePixelRatio') ||
                Object.getOwnPropertyDescriptor(Window.prototype, 'devicePixelRatio');
  function deviceRatio() { return (ratioOf && ratioOf.get ? ratioOf.get.call(window) : 1) || 1; }
  Object.defineProperty(window, 'devicePixelRatio', {
    configurable: true,
    get: function () {
      var longSide = Math.max(window.innerWidth, window.innerHeight, 1);
      return Math.max(1, Math.min(deviceRatio(), 3, 2560 / longSide));
    }
  });

  // ?scene=LEVEL3&quality=low&config-url=...&ads=demo
  // ?steps: held at the start, for a test that steps the frames itself (Module.stepFrames).
  var args = [];
  var steps = false;
  var allowed = ['scene', 'quality', 'config-url', 'ads'];
  new URLSearchParams(window.location.search).forEach(function (value, key) {
    if (allowed.indexOf(key) >= 0) args.push('--' + key, value);
    else if (key === 'steps') steps = true;
    else console.warn('page option "' + key + '" is not one of ' + allowed.join(', ') + '; left out');
  });

  function audioContext() { return window.Module && Module.SDL2 && Module.SDL2.audioContext; }
  var userActed = false;
  // Browsers start sound only after the player's first touch, click or key.
  function wake() {
    userActed = true;
    var c = audioContext();
    if (c && c.state === 'suspended' && !document.hidden) c.resume();
  }
  ['pointerdown', 'touchstart', 'keydown'].forEach(function (t) { document.addEventListener(t, wake, true); });
  // A hidden tab: the browser stops calling frames (so nothing is drawn and the level pauses
  // when it comes back), the sound stops and what was saved is written out.
  document.addEventListener('visibilitychange', function () {
    var c = audioContext();
    if (document.hidden) {
      if (c && c.state === 'running') c.suspend();
      if (Module.syncDataFolder) Module.syncDataFolder();
    } else if (c && userActed) {
      c.resume();
    }
  });
  window.addEventListener('pagehide', function () { if (Module.syncDataFolder) Module.syncDataFolder(); });

  function showFullscreenButton() {
    var can = document.fullscreenEnabled || document.webkitFullscreenEnabled;
    var isFull = document.fullscreenElement || document.webkitFullscreenElement;
    fullscreenButton.style.display = can && !isFull && document.body.dataset.state === 'running' ? 'block' : 'none';
  }
  fullscreenButton.addEventListener('click', function () {
    var el = document.documentElement;
    var go = el.requestFullscreen || el.webkitRequestFullscreen;
    if (go) {
      var p = go.call(el);
      if (p && p.catch) p.catch(function () {});
    }
    canvas.focus();
  });
  document.addEventListener('fullscreenchange', showFullscreenButton);
  document.addEventListener('webkitfullscreenchange', showFullscreenButton);

  window.Module = {
    canvas: canvas,
    arguments: args,
    steppedFromStart: steps,
    print: function (text) { console.log(text); },
    printErr: function (text) {
      console.warn(text);
      if (/error/i.test(text)) lastError = text;
    },
    setStatus: function (text) {
      var m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || '');
      if (m) fill.style.width = Math.round(100 * Number(m[1]) / Math.max(Number(m[2]), 1)) + '%';
      statusLine.textContent = text ? text.replace(/\(.*\)/, '').replace('...', '…') : '';
    },
    monitorRunDependencies: function (left) {
      if (left === 0) fill.style.width = '100%';
    },
    onRuntimeInitialized: function () {
      cover.style.display = 'none';
      document.body.dataset.state = 'running';
      showFullscreenButton();
      canvas.focus();
    },
    gameEnded: function (status, text) {
      document.body.dataset.state = status === 0 ? 'ended' : 'failed';
      if (status !== 0) fail(text + (lastError ? ' ' + lastError : ''));
    },
    onAbort: function (what) {
      fail('The game stopped: ' + what + (lastError ? ' (' + lastError + ')' : ''));
    }
  };
  canvas.addEventListener('webglcontextlost', function (e) {
    e.preventDefault();
    fail('The browser took the game\'s graphics away (WebGL context lost). Reload the page to go on; saved progress is kept.');
  });

  var script = document.createElement('script');
  script.src = 'runwaydock.js';
  script.async = true;
  script.onerror = function () { fail('The game could not be downloaded. Reload the page to try again.'); };
  document.body.appendChild(script);
})();
