// The profile on the web: the folder the game keeps its profile in is an IndexedDB file system.
// It is read from IndexedDB before the game starts; after every committed change the game calls
// Module.deckhandProfile.save(), which copies it back in the background (one copy at a time, and
// one more after a copy that a later commit found running), and the page does the same when it
// is hidden or closed.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var folder = '/home/web_user/.local/share/deckhand';
  FS.mkdirTree(folder);
  FS.mount(IDBFS, {}, folder);
  addRunDependency('deckhand-profile');
  FS.syncfs(true, function (error) {
    if (error) console.error('deckhand: the saved profile could not be read from IndexedDB: ' + error);
    removeRunDependency('deckhand-profile');
  });
});

Module.deckhandProfile = (function () {
  var copying = false, again = false, saved = [];
  function save() {
    if (copying) {
      again = true;
      return;
    }
    copying = true;
    FS.syncfs(false, function (error) {
      copying = false;
      if (error) console.error('deckhand: the profile could not be saved to IndexedDB: ' + error);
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
    // Resolves once every change committed so far is in IndexedDB (for tests and page hosts).
    saved: function () {
      return new Promise(function (resolve) {
        saved.push(resolve);
        save();
      });
    },
  };
})();

(function () {
  function saveNow() { Module.deckhandProfile.save(); }
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') saveNow();
  });
  window.addEventListener('pagehide', saveNow);
})();
