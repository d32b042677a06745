// The page's side of the browser build, run inside the game's module before it starts (docs/web.md).
// In a page: sound resumed on every gesture until it plays; the store's folder kept in IndexedDB (read
// back before the game starts, copied after commits and after each second of the session record) with a
// synchronous copy of every commit in localStorage — the store and the records' tail that IndexedDB does
// not have yet, in one item — so that a tab closed or killed in the same moment as a commit keeps it,
// and the session's record reaches what the store holds. Under node: nothing is kept.
// Under node, paths given relative on the command line (--record, --replay, --verify, --input, --log)
// name files on the disk: the current directory is the host's, mounted. Absolute paths (the data
// directory of the checks) stay in memory.
(function () {
  if (typeof window == 'object' || typeof process != 'object') return;
  Module.preRun = (Module.preRun || []).concat(function () {
    FS.mkdir('/host');
    FS.mount(NODEFS, {root: process.cwd()}, '/host');
    FS.chdir('/host');
  });
})();

(function () {
  if (typeof window != 'object') return;  // node: see web/node.js
  var notice = window.floorshotNotice || function (text) { console.error(text); };

  // The game draws a frame that differs from the one shown in a few shapes only where it differs, over
  // the picture already in the drawing buffer (Graphics): WebGL keeps that buffer from one frame to the
  // next only when the context is made with preserveDrawingBuffer. Without it the game would draw such
  // frames into a texture of its own and copy all of it to the screen each frame, which costs more than
  // the browser's keeping the buffer (a screen of pixels a frame; docs/web.md).
  var canvasElement = Module.canvas;
  if (canvasElement && canvasElement.getContext) {
    var getContext = canvasElement.getContext.bind(canvasElement);
    canvasElement.getContext = function (type, attributes) {
      if (/webgl/.test(type)) attributes = Object.assign({}, attributes, {preserveDrawingBuffer: true});
      return getContext(type, attributes);
    };
  }

  // Browsers start an AudioContext only inside a user gesture, and not every event counts (Chromium
  // takes no touchstart): every gesture that counts tries again until the context runs. A context that a
  // phone suspended or interrupted (a call, the app switcher) is taken up again the same way.
  function resumeSound() {
    var context = Module.SDL2 && Module.SDL2.audioContext;
    if (context && context.state !== 'running' && context.state !== 'closed') {
      context.resume().catch(function () {});
    }
  }
  ['pointerup', 'touchend', 'click', 'keydown'].forEach(function (type) {
    document.addEventListener(type, resumeSound, true);
  });

  // The buttons a finger can press now, in the page's CSS pixels: {name, left, top, right, bottom,
  // pressed} (for the browser check, and for anyone asking the page from its console).
  Module.floorshotButtons = function () {
    var canvas = Module.canvas, box = canvas.getBoundingClientRect();
    var sx = box.width / canvas.width, sy = box.height / canvas.height;
    return JSON.parse(UTF8ToString(Module['_floorshot_page_buttons']())).map(function (b) {
      return {name: b.name, left: box.left + b.left * sx, top: box.top + b.top * sy,
              right: box.left + b.right * sx, bottom: box.top + b.bottom * sy, pressed: b.pressed};
    });
  };

  // The texts on the screen now: [{name, text}] (for the browser check, and for anyone asking the page).
  Module.floorshotTexts = function () {
    return JSON.parse(UTF8ToString(Module['_floorshot_page_texts']()));
  };

  // How the game's frames went so far: {run, ms, drawn, partial, skipped} (the browser's frames it ran, the
  // milliseconds in them, the frames drawn whole or in part and those not drawn again), for
  // scripts/bench-browser.
  Module.floorshotFrames = function () {
    return JSON.parse(UTF8ToString(Module['_floorshot_page_frames']()));
  };

  // The screen's safe area (a notch, rounded corners, a gesture bar: env(safe-area-inset-*), read from a
  // probe element) handed to the game in canvas units from the canvas's edges, at start and on each resize.
  var probe = null;
  function reportSafeArea() {
    if (!runtimeInitialized || ABORT || !Module['_floorshot_page_safe_area']) return;
    if (!probe) {
      probe = document.createElement('div');
      probe.style.cssText = 'position:fixed;visibility:hidden;pointer-events:none;' +
          'padding:env(safe-area-inset-top) env(safe-area-inset-right) env(safe-area-inset-bottom) ' +
          'env(safe-area-inset-left)';
      document.body.appendChild(probe);
    }
    var style = getComputedStyle(probe), box = Module.canvas.getBoundingClientRect();
    if (box.width <= 0) return;
    var units = 720 / box.width;  // canvas units per CSS pixel: the canvas is always 720 units wide
    var inset = function (name, gap) { return Math.max(0, parseFloat(style[name]) - gap) * units; };
    Module['_floorshot_page_safe_area'](inset('paddingTop', box.top), inset('paddingRight', innerWidth - box.right),
                                        inset('paddingBottom', innerHeight - box.bottom), inset('paddingLeft', box.left));
  }
  window.addEventListener('resize', reportSafeArea);
  Module.postRun = [].concat(Module.postRun || []);
  Module.postRun.push(reportSafeArea);

  // SDL's per-user folder in a browser build is /libsdl/floorshot/floorshot (the store's directory).
  var storeRoot = '/libsdl';
  // The copy of the store's files kept in localStorage: {generation, files: {path: base64}, tail: {path:
  // {at, bytes: base64}}}. IndexedDB holds the generation it was written at in storeRoot/.generation: at
  // start the newer of the two wins.
  var copyKey = 'floorshot-store';
  var generationFile = storeRoot + '/.generation';
  var generation = 0;

  // The store's files, without the session records (recordsFolder): those reach IndexedDB with the
  // store's copies, block by block as they are written; the synchronous copy, which must stay small
  // (localStorage holds a few megabytes, and the copy is made at every commit), takes only their tail.
  var recordsFolder = 'records';
  var recordsDir = storeRoot + '/floorshot/floorshot/' + recordsFolder;
  function storeFiles(dir, into) {
    FS.readdir(dir).forEach(function (name) {
      if (name === '.' || name === '..') return;
      var path = dir + '/' + name;
      var mode = FS.stat(path).mode;
      if (FS.isDir(mode)) {
        if (name !== recordsFolder) storeFiles(path, into);
      } else if (path !== generationFile && !/-shm$/.test(name)) {
        into[path] = FS.readFile(path);  // the -shm is rebuilt from the -wal by SQLite
      }
    });
    return into;
  }
  function toBase64(bytes) {
    var text = '';
    for (var i = 0; i < bytes.length; i += 0x8000) {
      text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    }
    return btoa(text);
  }
  function fromBase64(text) {
    var raw = atob(text), bytes = new Uint8Array(raw.length);
    for (var i = 0; i < raw.length; i++) bytes[i] = raw.charCodeAt(i);
    return bytes;
  }
  function readCopy() {
    try {
      var copy = JSON.parse(localStorage.getItem(copyKey) || 'null');
      return copy && typeof copy.generation == 'number' && copy.files ? copy : null;
    } catch (e) {
      return null;
    }
  }
  function makeDirs(path) {
    var parts = path.split('/').slice(1, -1), dir = '';
    parts.forEach(function (part) {
      dir += '/' + part;
      if (!FS.analyzePath(dir).exists) FS.mkdir(dir);
    });
  }
  // The copy replaces the folder's files, so that no -wal or -shm of another generation stays beside it.
  function restore(copy) {
    Object.keys(storeFiles(storeRoot, {})).forEach(function (path) { FS.unlink(path); });
    var shm = Object.keys(copy.files).map(function (path) { return path.replace(/-wal$/, '-shm'); });
    shm.forEach(function (path) { if (FS.analyzePath(path).exists) FS.unlink(path); });
    Object.keys(copy.files).forEach(function (path) {
      makeDirs(path);
      FS.writeFile(path, fromBase64(copy.files[path]));
    });
  }
  // The records' tail: what IndexedDB lacks of each file in the records folder. A record only grows, so
  // IndexedDB holds a beginning of it, syncedSizes[path] bytes long (as of the last copy there that
  // succeeded): the tail is the rest. Other files there (the index, a few lines) go whole.
  var syncedSizes = {};
  function recordSizes() {
    var sizes = {};
    if (!FS.analyzePath(recordsDir).exists) return sizes;
    FS.readdir(recordsDir).forEach(function (name) {
      var path = recordsDir + '/' + name;
      if (FS.isFile(FS.stat(path).mode)) sizes[path] = FS.stat(path).size;
    });
    return sizes;
  }
  function recordsTail() {
    var tail = {}, sizes = recordSizes();
    Object.keys(sizes).forEach(function (path) {
      var at = /\.fsrec$/.test(path) ? Math.min(syncedSizes[path] || 0, sizes[path]) : 0;
      if (at > 0 && at === sizes[path]) return;
      tail[path] = {at: at, bytes: toBase64(FS.readFile(path).subarray(at))};
    });
    return tail;
  }
  // Put back after IndexedDB's files were read: each record continues with its tail where IndexedDB's
  // copy of it ended, which also cuts off anything IndexedDB had past the synchronous copy's moment (the
  // record then ends where the store it goes with was).
  function restoreTail(tail) {
    Object.keys(tail || {}).forEach(function (path) {
      var part = tail[path], bytes = fromBase64(part.bytes);
      var kept = FS.analyzePath(path).exists ? FS.readFile(path) : new Uint8Array(0);
      if (kept.length < part.at) {
        console.error('floorshot: the saved copy of ' + path + ' continues past what IndexedDB has of it; left as it is');
        return;
      }
      var whole = new Uint8Array(part.at + bytes.length);
      whole.set(kept.subarray(0, part.at));
      whole.set(bytes, part.at);
      makeDirs(path);
      FS.writeFile(path, whole);
    });
  }
  function storedGeneration() {
    try {
      return parseInt(FS.readFile(generationFile, {encoding: 'utf8'}), 10) || 0;
    } catch (e) {
      return 0;
    }
  }

  Module.preRun = [].concat(Module.preRun || []);
  Module.preRun.push(function () {
    FS.mkdir(storeRoot);
    FS.mount(IDBFS, {}, storeRoot);
    addRunDependency('floorshot-store');
    var finish = function (error) {
      if (error) {
        notice('Floorshot cannot use this browser\'s storage (' + error + '), as in a private window: ' +
               'progress may not be kept. Open Floorshot in a normal window to keep it.');
      }
      var copy = readCopy(), kept = storedGeneration();
      syncedSizes = recordSizes();
      if (copy && copy.generation > kept) {
        console.log('floorshot: the saved data of generation ' + copy.generation +
                    ' came from the page\'s copy (IndexedDB had ' + kept + ')');
        restore(copy);
        restoreTail(copy.tail);
      }
      generation = Math.max(kept, copy ? copy.generation : 0);
      removeRunDependency('floorshot-store');
    };
    function readStore() {
      try {
        FS.syncfs(true, finish);
      } catch (e) {
        finish(e);
      }
    }
    // One tab per store: a second tab would overwrite the first one's saved data with its own. The lock is
    // held for the page's life (a promise that never settles) and freed by the browser when it goes.
    // ?print-prefs only reads the store: it takes no lock, like --print-prefs on the desktop.
    var readOnly = (Module.arguments || []).indexOf('--print-prefs') >= 0;
    if (!navigator.locks || readOnly) return readStore();
    navigator.locks.request('floorshot-store', { ifAvailable: true }, function (lock) {
      if (!lock) {
        var text = 'Floorshot is already open in another tab. Play there, or close it and reload this page.';
        console.error('floorshot: ' + text);
        var status = document.getElementById('status'), bar = document.getElementById('bar');
        var amount = document.getElementById('amount');
        if (status) status.textContent = text;
        if (bar) bar.style.display = 'none';
        if (amount) amount.style.display = 'none';
        return;  // the game never starts in this tab
      }
      readStore();
      return new Promise(function () {});
    });
  });
  if (navigator.storage && navigator.storage.persist) {
    navigator.storage.persist().then(function (granted) {
      console.log('floorshot: persistent storage ' + (granted ? 'granted' : 'not granted'));
    }).catch(function () {});
  }

  var full = false;
  function storageFull(error) {
    if (full) return;
    full = true;
    notice('The device\'s storage is full: Floorshot could not save your progress (' + error + '), and ' +
           'may lose it when the page closes. Free some space, then play on: the next save tries again.');
  }

  // One copy to IndexedDB at a time; a commit during a copy makes another one right after it.
  var syncing = false, again = false, timer = null, syncingSizes = {}, syncingGeneration = 0;
  function synced(error) {
    syncing = false;
    if (!error) syncedSizes = syncingSizes;
    if (error) {
      console.error('floorshot: the saved data could not be written to IndexedDB: ' + error);
      if (/quota/i.test(String(error && (error.name || error)))) storageFull(error);
    } else {
      full = false;
    }
    // For anyone watching the saves: the copy's error, or null and the generation IndexedDB now holds.
    if (Module.onStoreSynced) Module.onStoreSynced(error, syncingGeneration);
    if (again) {
      again = false;
      sync();
    }
  }
  // A full disk aborts IndexedDB's transaction, which IDBFS does not hear of (it waits for ever): the
  // abort reaches the database object, and ends the copy here.
  function watchAborts() {
    Object.keys(IDBFS.dbs).forEach(function (name) {
      var db = IDBFS.dbs[name];
      if (db.floorshotWatched) return;
      db.floorshotWatched = true;
      db.addEventListener('abort', function (event) {
        if (syncing) synced(event.target.error || new Error('the copy was aborted'));
      });
    });
  }
  function sync() {
    if (timer !== null) clearTimeout(timer);
    timer = null;
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    syncingSizes = recordSizes();  // IndexedDB gets at least this much of each record
    syncingGeneration = generation;
    FS.writeFile(generationFile, String(generation));
    watchAborts();
    FS.syncfs(false, function (error) {
      if (syncing) synced(error);
    });
  }
  // The synchronous copy: localStorage is written inside the commit's own call, and a tab closed or
  // killed at any moment after it keeps what was written (a few milliseconds for a store of a few
  // pages; the write-ahead log is already folded into the file). The game calls it at the end of the
  // frame of the commit, once the record's block with that frame is written: store and record tail are
  // one item, kept or lost together.
  function copyNow() {
    var files = storeFiles(storeRoot, {}), encoded = {};
    Object.keys(files).forEach(function (path) { encoded[path] = toBase64(files[path]); });
    generation += 1;
    try {
      localStorage.setItem(copyKey, JSON.stringify({generation: generation, files: encoded, tail: recordsTail()}));
    } catch (e) {
      if (e && e.name === 'QuotaExceededError') storageFull(e);
    }
  }
  // Called by the game after each committed write; the page announces it once the copy is made, with the
  // copy's generation (IndexedDB holds the commit once onStoreSynced reports that generation or a later one).
  Module.floorshotStoreCommitted = function () {
    copyNow();
    if (timer === null) timer = setTimeout(sync, 250);
    window.dispatchEvent(new CustomEvent('floorshot-store-commit', {detail: {generation: generation}}));
  };
  // Called by the game after each block of the record (about a second of frames).
  Module.floorshotRecordWritten = function () {
    sync();
  };
  // Called by the game when a page session ended (hidden or left): its record is finished.
  Module.floorshotSessionEnded = function () {
    copyNow();
    sync();
  };
  // Hidden, the session ends (its record is finished and copied: floorshotSessionEnded); shown again,
  // the next one starts.
  function hidden() {
    if (!runtimeInitialized || ABORT) return;
    if (Module['_floorshot_page_hidden']) Module['_floorshot_page_hidden']();
  }
  function shown() {
    if (!runtimeInitialized || ABORT) return;
    if (Module['_floorshot_page_shown']) Module['_floorshot_page_shown']();
  }
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState == 'hidden') {
      hidden();
    } else {
      resumeSound();
      shown();
    }
  });
  window.addEventListener('pagehide', hidden);
  window.addEventListener('pageshow', function (event) {
    if (event.persisted) shown();  // back from the back-forward cache
  });

  // The session records in the store's folder, oldest first: [{name, base64}] (for the browser check,
  // and for a player asked for a record from the page's console).
  Module.floorshotRecords = function () {
    var dir = recordsDir;
    if (!FS.analyzePath(dir).exists) return [];
    return FS.readdir(dir).filter(function (name) { return /^session-\d+\.fsrec$/.test(name); })
      .sort(function (a, b) { return parseInt(a.slice(8), 10) - parseInt(b.slice(8), 10); })
      .map(function (name) { return {name: name, base64: toBase64(FS.readFile(dir + '/' + name))}; });
  };
})();
