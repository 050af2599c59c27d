// SDL2 built from its own sources (not Emscripten's port) calls these runtime helpers from its
// JavaScript; naming them here makes the linker keep them.
mergeInto(LibraryManager.library, {
  deckhand_sdl_support__deps: ['$autoResumeAudioContext', '$dynCall'],
  deckhand_sdl_support: function () {},
});
