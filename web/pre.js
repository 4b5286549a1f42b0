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

// What a test that drives the page reads and asks for (tests/web): the game's shared values
// and scene, a widget's place, and frames stepped one batch at a time.
Module.gameState = function () { return JSON.parse(Module.ccall('rwd_state_json', 'string', [], [])); };
Module.widgetRect = function (name) {
  var t = Module.ccall('rwd_widget_rect', 'string', ['string'], [name]);
  return t ? t.split(',').map(Number) : null;
};
Module.stepFrames = function (n) { Module.ccall('rwd_step_frames', null, ['number'], [n]); };
Module.framesLeft = function () { return Module.ccall('rwd_frames_left', 'number', [], []); };
Module.screenPoint = function (name, x, y, z) {
  var t = Module.ccall('rwd_screen_point', 'string', ['string', 'number', 'number', 'number'], [name || '', x || 0, y || 0, z || 0]);
  return t ? t.split(',').map(Number) : null;
};
Module.savedInt = function (key) { return Module.ccall('rwd_saved_int', 'number', ['string'], [key]); };
