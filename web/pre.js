// Runs inside the game's module before main(): the data folder lives in the page's IndexedDB.
// It is read back before the game starts, and written again after each finished write the game
// reports (Module.syncDataFolder, called by the data folder's writers), one copy at a time.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/save');
  FS.mount(IDBFS, {}, '/save');
  addRunDependency('saved-progress');
  FS.syncfs(true, function (err) {
    if (err) console.warn('saved progress could not be read back: ' + err);
    removeRunDependency('saved-progress');
  });
});

(function () {
  var copying = false;
  var again = false;
  Module.savedCopies = 0;  // finished copies, for the page and its tests
  Module.syncDataFolder = function () {
    if (copying) {
      again = true;
      return;
    }
    copying = true;
    FS.syncfs(false, function (err) {
      copying = false;
      if (err) console.warn('saved progress could not be kept: ' + err);
      else Module.savedCopies++;
      if (again) {
        again = false;
        Module.syncDataFolder();
      }
    });
  };
  Module.dataFolderIdle = function () { return !copying && !again; };
})();
