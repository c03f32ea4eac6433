// The page around the game: starts it with the address's options, shows a failed start on the
// page, goes full screen on the first touch and keeps the files for offline play.
'use strict';

(function () {
  var status = document.getElementById('status');
  var canvas = document.getElementById('canvas');
  var errors = [];

  // Only options that cannot touch the save or stop the page come from the address: a link is
  // anyone's to make. (--content only reads, and the failed-start test needs it.)
  var FROM_ADDRESS = ['level', 'seed', 'autoplay', 'fixed-dt', 'frames', 'content'];

  // "?level=3&autoplay" becomes "--level 3 --autoplay"; any other option is refused.
  function argumentsFromAddress() {
    var args = [];
    var refused = [];
    new URLSearchParams(location.search).forEach(function (value, key) {
      if (FROM_ADDRESS.indexOf(key) < 0) {
        if (refused.indexOf(key) < 0) refused.push(key);
        return;
      }
      args.push('--' + key);
      if (value !== '') args.push(value);
    });
    return { args: args, refused: refused };
  }

  function showFailure(title, lines, link) {
    status.className = 'failed';
    status.textContent = '';
    var box = document.createElement('div');
    var h = document.createElement('h1');
    h.textContent = title;
    var pre = document.createElement('pre');
    pre.textContent = lines.join('\n');
    box.appendChild(h);
    box.appendChild(pre);
    if (link) {
      var a = document.createElement('a');
      a.href = link.href;
      a.textContent = link.text;
      box.appendChild(a);
    }
    status.appendChild(box);
  }

  var fromAddress = argumentsFromAddress();
  var refused = fromAddress.refused.length > 0;

  // This page's build, which names its files (index.html is stamped with it).
  var build = document.querySelector('meta[name=lanefighter-build]').content;

  window.Module = {
    canvas: canvas,
    arguments: fromAddress.args,
    // With a refused option the game does not start at all: the page says why instead.
    noInitialRun: refused,
    locateFile: function (file, prefix) { return (prefix || '') + file + '?v=' + build; },
    print: function (text) { console.log(text); },
    // The game logs to stderr; its own lines say how serious they are.
    printErr: function (text) {
      if (/^(error|lanefighter):/.test(text)) console.error(text);
      else if (/^warning:/.test(text)) console.warn(text);
      else console.log(text);
      if (!window.lanefighterFirstFrame && /^first frame drawn/.test(text)) {
        window.lanefighterFirstFrame = performance.now();
      }
      errors.push(text);
      if (errors.length > 200) errors.shift();
    },
    setStatus: function (text) {
      if (status.className !== 'failed') status.textContent = text ? 'Loading…' : '';
    },
    monitorRunDependencies: function () {},
    onRuntimeInitialized: function () { canvas.focus(); },
    onGameExit: function (code) {
      window.lanefighterExit = code;
      if (code === 0) return;
      var title = code === 2 ? 'The game content is broken' : 'The game could not start';
      showFailure(title, errors.length ? errors : ['exit status ' + code]);
    },
    onAbort: function (what) {
      showFailure('The game stopped', errors.concat([String(what)]));
    },
  };

  if (refused) {
    window.lanefighterRefused = fromAddress.refused;
    showFailure('The address asks for options the page does not take', [
      'Refused: ' + fromAddress.refused.join(', '),
      'An address may only give: ' + FROM_ADDRESS.join(', ') + '.',
      'Nothing was started, and your saved progress is untouched.',
    ], { href: location.pathname, text: 'Play without them' });
  }

  window.addEventListener('error', function (e) {
    if (status.className !== 'failed' && e.message) errors.push(e.message);
  });

  // Phones play in landscape and full screen: ask on the first touch (browsers allow it only
  // from a gesture). Desktop players keep the window and press F11 when they like.
  var askedFullscreen = false;
  document.addEventListener('pointerdown', function (e) {
    if (askedFullscreen || e.pointerType !== 'touch') return;
    askedFullscreen = true;
    var root = document.documentElement;
    if (!document.fullscreenElement && root.requestFullscreen) {
      root.requestFullscreen({ navigationUI: 'hide' }).then(function () {
        if (screen.orientation && screen.orientation.lock) return screen.orientation.lock('landscape');
      }).catch(function () {});
    }
  }, true);

  // A browser lets a page start its sound only from a gesture, and a touch counts once it ends:
  // later than the touchstart on which the runtime asks. Ask again on each gesture until it plays.
  function resumeSound() {
    var ctx = Module.audioContext || (Module.SDL2 && Module.SDL2.audioContext);
    if (!ctx || ctx.state !== 'suspended' || Module.audioStarted || document.hidden) return;
    ctx.resume().then(function () { Module.audioStarted = ctx.state === 'running'; });
  }
  ['pointerup', 'touchend', 'mousedown', 'keydown'].forEach(function (type) {
    document.addEventListener(type, resumeSound, true);
  });

  // The browser's back (a phone's back gesture) is the game's back: it closes the topmost panel or
  // screen. A history entry of our own catches it, set again at the next touch or key; at the
  // hub, where the game has nothing left to close, back leaves the page as usual.
  var backArmed = false;
  function armBack() {
    if (backArmed || !Module._lanefighter_back) return;
    history.pushState({ lanefighterBack: true }, '');
    backArmed = true;
  }
  ['pointerdown', 'keydown'].forEach(function (type) {
    document.addEventListener(type, armBack, true);
  });
  window.addEventListener('popstate', function () {
    if (!backArmed) return;
    backArmed = false;
    if (!Module._lanefighter_back()) history.back();
  });

  // Saved progress lives in IndexedDB: ask the browser not to clear it when space runs low
  // (granted without a prompt to installed and often used pages).
  if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(function () {});

  // Offline play and updates. The page is always asked of the network first (sw.js), so a
  // visit runs the newest build; a page kept open (a phone's browser keeps one for days) looks
  // for a new build whenever it comes back into view, tells the player, and reloads at the next
  // change of screen outside a battle.
  var updateReady = false;
  var notice = document.getElementById('notice');
  function applyUpdate() {
    updateReady = false;
    // What the last frame saved is in storage before the page goes.
    if (Module.storeProgress) Module.storeProgress();
    (function wait(tries) {
      if (tries > 0 && Module.storingProgress && Module.storingProgress()) setTimeout(wait, 20, tries - 1);
      else location.reload();
    })(250);
  }
  // The game calls this after each change of screen.
  Module.onScreenChange = function (scene, battle) {
    if (updateReady && !battle) applyUpdate();
  };

  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    var registration = null;
    var checking = false;
    var check = function () {
      if (checking || updateReady) return;
      checking = true;
      // The worker's script names the newest build; it is never kept by the worker itself.
      fetch('sw.js', { cache: 'no-store' }).then(function (r) { return r.ok ? r.text() : ''; }).then(function (text) {
        var newest = /const VERSION = '([^']+)'/.exec(text);
        if (newest && newest[1] !== build) {
          updateReady = true;
          // Said for a few seconds: it sits over the battle's buttons (touches pass through).
          if (notice) {
            notice.hidden = false;
            setTimeout(function () { notice.className = 'gone'; }, 6000);
          }
          console.log('a new version is ready: it starts at the next screen change');
          if (registration) registration.update().catch(function () {});
        }
      }).catch(function () {}).then(function () { checking = false; });
    };
    window.addEventListener('load', function () {
      // The worker's own script always from the server, never from the browser's cache.
      navigator.serviceWorker.register('sw.js', { updateViaCache: 'none' }).then(function (r) {
        registration = r;
        // The page came from the network when there was one; the worker may be of an older
        // build, and fetches its files only once it is updated.
        if (navigator.serviceWorker.controller && navigator.onLine !== false) r.update().catch(function () {});
      }).catch(function (e) {
        console.warn('offline play is not available: ' + e);
      });
    });
    document.addEventListener('visibilitychange', function () {
      if (document.visibilityState === 'visible') check();
    });
  }
})();
