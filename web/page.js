// Runs inside prismory.js before the game (linked with --pre-js): keeps the data folder in
// IndexedDB and gives the game the page's hooks (web/index.html draws them).
(function () {
  var folder = '/libsdl'; // what SDL_GetPrefPath names in the browser
  var syncing = false;
  var again = false;

  Module['prismoryStorageKept'] = false;
  Module['prismorySyncs'] = 0;

  // Writes the folder to IndexedDB; a request during a sync runs once that one has ended.
  Module['prismorySync'] = function () {
    if (!Module['prismoryStorageKept']) return;
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, function (error) {
      syncing = false;
      if (error) console.warn('Prismory: could not store the progress: ' + error);
      else Module['prismorySyncs']++;
      if (again) {
        again = false;
        Module['prismorySync']();
      }
    });
  };

  Module['preRun'] = Module['preRun'] || [];
  Module['preRun'].push(function () {
    FS.mkdir(folder);
    try {
      if (typeof indexedDB === 'undefined' || !indexedDB) throw new Error('no IndexedDB');
      FS.mount(IDBFS, {}, folder);
    } catch (e) {
      console.warn('Prismory: progress is kept in memory only (' + e.message + ')');
      return;
    }
    // main waits until the saved progress is back in the folder.
    addRunDependency('prismory-storage');
    var done = false;
    var finish = function (error) {
      if (done) return;
      done = true;
      if (error) console.warn('Prismory: progress is kept in memory only (' + error + ')');
      else Module['prismoryStorageKept'] = true;
      removeRunDependency('prismory-storage');
    };
    try {
      FS.syncfs(true, finish);
    } catch (e) {
      finish(e.message);
    }
  });

  // A phone may end a hidden tab without another word: what was saved goes to IndexedDB now.
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') Module['prismorySync']();
  });
  window.addEventListener('pagehide', function () {
    Module['prismorySync']();
  });
})();
