// The page's side of the browser build, run inside the game's module before it starts (docs/web.md).
// In a page: the store's folder lives in IndexedDB — read back before the game starts, written after
// each commit (within a second) and when the page is hidden or left. Under node: nothing is kept.
(function () {
  if (typeof window != 'object') return;  // node: see web/node.js
  // SDL's per-user folder in a browser build is /libsdl/floorshot/floorshot (the store's directory).
  var storeRoot = '/libsdl';
  Module.preRun = [].concat(Module.preRun || []);
  Module.preRun.push(function () {
    FS.mkdir(storeRoot);
    FS.mount(IDBFS, {}, storeRoot);
    addRunDependency('floorshot-store');
    function readStore() {
      FS.syncfs(true, function (error) {
        if (error) console.error('floorshot: the saved data could not be read from IndexedDB: ' + error);
        removeRunDependency('floorshot-store');
      });
    }
    // One tab per store: a second tab would overwrite the first one's saved data with its own. The lock is
    // held for the page's life (a promise that never settles) and freed by the browser when it goes.
    if (!navigator.locks) return readStore();
    navigator.locks.request('floorshot-store', { ifAvailable: true }, function (lock) {
      if (!lock) {
        var text = 'Floorshot is already open in another tab. Play there, or close it and reload this page.';
        console.error('floorshot: ' + text);
        var status = document.getElementById('status'), bar = document.getElementById('bar');
        if (status) status.textContent = text;
        if (bar) bar.style.display = 'none';
        return;  // the game never starts in this tab
      }
      readStore();
      return new Promise(function () {});
    });
  });

  // One copy to IndexedDB at a time; a commit during a copy makes another one right after it.
  var syncing = false, again = false, timer = null;
  function sync() {
    if (timer !== null) clearTimeout(timer);
    timer = null;
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, function (error) {
      syncing = false;
      if (error) console.error('floorshot: the saved data could not be written to IndexedDB: ' + error);
      if (Module.onStoreSynced) Module.onStoreSynced(error);
      if (again) {
        again = false;
        sync();
      }
    });
  }
  // Called by the game after each committed write: commits close together share one copy.
  Module.floorshotStoreCommitted = function () {
    if (timer === null) timer = setTimeout(sync, 250);
  };
  function hidden() {
    if (!runtimeInitialized || ABORT) return;
    if (Module['_floorshot_page_hidden']) Module['_floorshot_page_hidden']();
    sync();
  }
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState == 'hidden') hidden();
  });
  window.addEventListener('pagehide', hidden);
})();
