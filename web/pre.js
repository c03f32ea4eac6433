// Linked in front of the game's own script. Saved progress lives in the browser's IndexedDB: the
// save folder is filled from it before main runs, and every change to the folder is written back
// as soon as the frame that made it ends, and again when the page is hidden or closed.
//
// The writing back is our own, not the runtime's FS.syncfs(false): that one compares the whole
// folder with the whole database and deletes from the database whatever the folder lacks, so
// run while the folder is still being filled it deleted saved files, and two changes within one
// millisecond looked like none. Here the store starts only once the folder is filled, runs one
// at a time, and writes (or deletes) only the paths it has seen change since the last one, all in
// one IndexedDB transaction: a tab killed at any moment keeps either the last store or the one
// before it, whole.
// The game draws fewer pixels than the screen has where it must (app/DrawingScale.h): SDL sizes
// the canvas by devicePixelRatio, so the page shows it the ratio the game chose.
(function () {
  var own = Object.getOwnPropertyDescriptor(window, 'devicePixelRatio') ||
    Object.getOwnPropertyDescriptor(Window.prototype, 'devicePixelRatio');
  var screenRatio = function () { return (own && own.get ? own.get.call(window) : 1) || 1; };
  Module['screenRatio'] = screenRatio;
  Object.defineProperty(window, 'devicePixelRatio', {
    configurable: true,
    get: function () { return Math.min(screenRatio(), Module['drawingRatio'] || Infinity); },
  });
})();

// At once, while the game's code still compiles: the saves are read back beside that, not after.
// (preRun would wait for the code; the file system is there before either.)
Module['preInit'] = Module['preInit'] || [];
Module['preInit'].push(function () {
  var dir = '/persist';
  FS.mkdir(dir);
  FS.mount(IDBFS, {}, dir);

  var filled = false;
  var changed = Object.create(null);  // paths written, made or removed since the last store
  var storing = false;
  var timer = 0;
  var retryMs = 0;

  function inside(path) {
    return typeof path === 'string' && (path === dir || path.indexOf(dir + '/') === 0);
  }

  function hasChanges() {
    for (var p in changed) return true;
    return false;
  }

  function note(path) {
    if (!filled || !inside(path)) return;
    changed[path] = true;
    if (!timer && !storing) timer = setTimeout(store, 0);
  }

  // What the database keeps for a path, in the runtime's own layout (so the filling at the next
  // start reads it); null when the path is gone.
  function entryOf(path) {
    var stat;
    try {
      stat = FS.stat(path);
    } catch (e) {
      return null;
    }
    if (FS.isDir(stat.mode)) return { timestamp: stat.mtime, mode: stat.mode };
    if (!FS.isFile(stat.mode)) return null;
    // put() copies the bytes at once, so later writes cannot reach into this store.
    return { timestamp: stat.mtime, mode: stat.mode, contents: FS.readFile(path, { encoding: 'binary' }) };
  }

  function store() {
    timer = 0;
    if (!filled || storing || !hasChanges()) return;
    var paths = Object.keys(changed).sort();
    changed = Object.create(null);
    storing = true;
    function done(error) {
      storing = false;
      if (error) {
        // Kept for the next try, with whatever changed meanwhile; a failing database is not
        // asked again at once.
        paths.forEach(function (p) { changed[p] = true; });
        err('progress could not be stored: ' + error);
        retryMs = Math.min(Math.max(2 * retryMs, 250), 5000);
      } else {
        retryMs = 0;
      }
      if (hasChanges() && !timer) timer = setTimeout(store, retryMs);
    }
    IDBFS.getDB(dir, function (error, db) {
      if (error) return done(error);
      var tx;
      try {
        tx = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
        var files = tx.objectStore(IDBFS.DB_STORE_NAME);
        // Folders before what is in them, as the filling expects them.
        paths.forEach(function (p) {
          var entry = entryOf(p);
          if (entry) files.put(entry, p);
          else files.delete(p);
        });
      } catch (e) {
        if (tx) tx.abort();
        return done(e);
      }
      tx.oncomplete = function () { done(null); };
      tx.onabort = function () { done(tx.error || 'the transaction was aborted'); };
    });
  }

  // Every path through which the runtime changes a file ends in one of these.
  function watch(name, pathsOf) {
    var original = FS[name];
    FS[name] = function () {
      var result = original.apply(FS, arguments);
      try {
        pathsOf.apply(null, arguments).forEach(note);
      } catch (e) {}
      return result;
    };
  }
  var streamPath = function (stream) { return [stream && stream.path]; };
  var fdPath = function (fd) { var s = FS.getStream(fd); return [s && s.path]; };
  var firstPath = function (path) { return [path]; };
  var bothPaths = function (from, to) { return [from, to]; };

  addRunDependency('saved-progress');
  FS.syncfs(true, function (e) {
    if (e) err('saved progress could not be read: ' + e);
    // Only now: the filling's own writes are not changes, and a store before it ends would find
    // the folder half full.
    filled = true;
    watch('write', streamPath);
    watch('ftruncate', fdPath);
    watch('truncate', firstPath);
    watch('unlink', firstPath);
    watch('rmdir', firstPath);
    watch('mkdir', firstPath);
    watch('rename', bothPaths);
    watch('chmod', firstPath);
    removeRunDependency('saved-progress');
  });

  Module['storeProgress'] = store;
  // True while a change is not yet in IndexedDB (a store takes a few milliseconds).
  Module['storingProgress'] = function () {
    return timer !== 0 || storing || hasChanges();
  };
  window.addEventListener('pagehide', store);
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') store();
  });
});
