// The page around the game: the canvas filling the screen, the loading bar while the files come,
// the command line from the address (?lang=zh, ?host=manual), sound unlocked by the first touch,
// and a few figures for tests (deckhandPage.frames, .firstFrameMs).
(function () {
  var fill = document.getElementById('loading-fill');
  var text = document.getElementById('loading-text');
  var loading = document.getElementById('loading');
  var query = new URLSearchParams(location.search);
  var args = [];
  ['lang', 'host', 'scene', 'seed'].forEach(function (name) {
    if (query.has(name)) args.push('--' + name, query.get(name));
  });
  var page = (window.deckhandPage = {
    frames: 0, firstFrameMs: null, failed: null,
    // The game's state for tests (app/page_probe_web.cpp): probe('dump'), probe('centre AgreeButton').
    probe: function (query) { return JSON.parse(Module.ccall('deckhand_probe', 'string', ['string'], [query])); },
  });

  function fail(why) {
    page.failed = String(why);
    loading.classList.remove('done');
    loading.classList.add('failed');
    text.textContent = '出错了 Something went wrong: ' + why;
  }

  window.Module = {
    canvas: document.getElementById('canvas'),
    arguments: args,
    setStatus: function (status) {
      // The file packager reports "Downloading data... (loaded/total)".
      var m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(status || '');
      if (m) fill.style.width = Math.min(100, (100 * Number(m[1])) / Number(m[2])) + '%';
    },
    deckhandFrame: function () {
      if (page.frames++ === 0) {
        page.firstFrameMs = performance.now();
        fill.style.width = '100%';
        loading.classList.add('done');
        fetchCommonFont();
      }
    },
    deckhandEnded: function () { fail('the game has ended'); },
    onAbort: fail,
    print: function (line) { console.log(line); },
    printErr: function (line) { console.warn(line); },
  };
  window.addEventListener('error', function (e) { if (!page.frames) fail(e.message); });

  // The typeface with the common Chinese characters (for texts the host sends) comes after the
  // first frame, outside the first package (engine/render/font_lookup_web.cpp).
  function fetchCommonFont() {
    fetch('fonts/deckhand-common.ttf').then(function (r) {
      if (!r.ok) throw new Error('HTTP ' + r.status);
      return r.arrayBuffer();
    }).then(function (bytes) {
      FS.writeFile('/fonts/deckhand-common.ttf', new Uint8Array(bytes));
      Module.ccall('deckhand_font_arrived', null, [], []);
      page.commonFont = true;
    }).catch(function (e) {
      console.warn('deckhand: the typeface for host texts did not come (' + e.message + '); the game\'s own characters only');
    });
  }

  // Browsers start sound only after a gesture on the page.
  function unlockSound() {
    var sdl = Module.SDL2;
    var ctx = sdl && sdl.audioContext;
    if (ctx && ctx.state === 'suspended') ctx.resume();
    if (ctx && ctx.state !== 'suspended') {
      ['touchstart', 'pointerdown', 'keydown'].forEach(function (t) { window.removeEventListener(t, unlockSound, true); });
    }
  }
  ['touchstart', 'pointerdown', 'keydown'].forEach(function (t) { window.addEventListener(t, unlockSound, true); });
  document.getElementById('canvas').addEventListener('contextmenu', function (e) { e.preventDefault(); });
})();
