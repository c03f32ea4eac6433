// Linked in front of the game's own script. Saved progress lives in the browser's IndexedDB:
// the save folder is filled from it before main runs, and every change to the folder is written
// back as soon as the frame that made it ends, and again when the page is hidden or closed.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  var dir = '/persist';
  FS.mkdir(dir);
  FS.mount(IDBFS, {}, dir);
  addRunDependency('saved-progress');
  FS.syncfs(true, function (e) {
    if (e) err('saved progress could not be read: ' + e);
    removeRunDependency('saved-progress');
  });

  var syncing = false;
  var again = false;
  var timer = 0;
  function store() {
    timer = 0;
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, function (e) {
      syncing = false;
      if (e) err('progress could not be stored: ' + e);
      if (again) {
        again = false;
        store();
      }
    });
  }
  function changed() {
    if (!timer) timer = setTimeout(store, 0);
  }
  function inside(path) {
    return typeof path === 'string' && (path === dir || path.indexOf(dir + '/') === 0);
  }
  function watch(name, pathOf) {
    var original = FS[name];
    FS[name] = function () {
      var result = original.apply(FS, arguments);
      try {
        if (inside(pathOf.apply(null, arguments))) changed();
      } catch (e) {}
      return result;
    };
  }
  var streamPath = function (stream) { return stream && stream.path; };
  var fdPath = function (fd) { var s = FS.getStream(fd); return s && s.path; };
  var firstPath = function (path) { return path; };
  var eitherPath = function (from, to) { return inside(from) ? from : to; };
  watch('write', streamPath);
  watch('ftruncate', fdPath);
  watch('truncate', firstPath);
  watch('unlink', firstPath);
  watch('rmdir', firstPath);
  watch('mkdir', firstPath);
  watch('rename', eitherPath);

  Module['storeProgress'] = store;
  // True while a change is not yet in IndexedDB (a store takes tens of milliseconds).
  Module['storingProgress'] = function () {
    return timer !== 0 || syncing || again;
  };
  window.addEventListener('pagehide', store);
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') store();
  });
});
