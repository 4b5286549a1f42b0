// The browser functions the game's C++ calls besides emscripten's own.
mergeInto(LibraryManager.library, {
  // SDL's sound starts on the player's first touch, click or key through these two, which
  // its own build would otherwise have asked for.
  rwd_keep_page_functions__deps: ['$autoResumeAudioContext', '$dynCall'],
  rwd_keep_page_functions: function () {},
});
