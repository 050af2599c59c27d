// The profile on the web: the folder the game keeps its profile in is an IndexedDB file system,
// and so is its content package cache (a package fetched once is not fetched again on a later
// visit). Both are read from IndexedDB before the game starts. After every committed change the
// game calls Module.deckhandProfile.save(), which copies the profile folder back in the background
// (one copy at a time, and one more after a copy that a later commit found running), and the page
// does the same when it is hidden or closed. A package put into the cache is copied back by
// Module.deckhandPackageCache.save(). Each folder is copied on its own, so the files the cache
// writes and renames while it unpacks never fail a copy of the profile.
var deckhandStoredFolders = {
  profile: '/home/web_user/.local/share/deckhand',
  packageCache: '/home/web_user/.cache/deckhand',
};

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  Object.keys(deckhandStoredFolders).forEach(function (key) {
    FS.mkdirTree(deckhandStoredFolders[key]);
    FS.mount(IDBFS, {}, deckhandStoredFolders[key]);
  });
  addRunDependency('deckhand-profile');
  FS.syncfs(true, function (error) {
    if (error) console.error('deckhand: the saved profile could not be read from IndexedDB: ' + error);
    removeRunDependency('deckhand-profile');
  });
});

// Copies one IndexedDB folder back: one copy at a time, one more when asked during a copy; a
// failed copy is tried again `retries` times (the cache's files may change during a copy).
function deckhandStoredFolder(folder, what, retries) {
  var copying = false, again = false, saved = [], failures = 0;
  function save() {
    if (copying) {
      again = true;
      return;
    }
    copying = true;
    var mount = FS.lookupPath(folder).node.mount;
    IDBFS.syncfs(mount, false, function (error) {
      copying = false;
      if (error && failures < retries) {
        ++failures;
        setTimeout(save, 200);
        return;
      }
      if (error) console.error('deckhand: the ' + what + ' could not be saved to IndexedDB: ' + error);
      failures = 0;
      if (again) {
        again = false;
        save();
        return;
      }
      var waiting = saved;
      saved = [];
      waiting.forEach(function (done) { done(!error); });
    });
  }
  return {
    save: save,
    // Resolves once every change made so far is in IndexedDB (for tests and page hosts).
    saved: function () {
      return new Promise(function (resolve) {
        saved.push(resolve);
        save();
      });
    },
  };
}

Module.deckhandProfile = deckhandStoredFolder(deckhandStoredFolders.profile, 'profile', 0);
Module.deckhandPackageCache = deckhandStoredFolder(deckhandStoredFolders.packageCache, 'package cache', 3);

(function () {
  function saveNow() { Module.deckhandProfile.save(); }
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') saveNow();
  });
  window.addEventListener('pagehide', saveNow);
})();
