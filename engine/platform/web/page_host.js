// The page API of the host link (engine/platform/page_host_link.h): the host is the page.
//
//   deckhand.onCommand = function (method, text) { ... };  // each command the game sends
//   deckhand.send(method, text);       // a message to the game (docs/host-protocol.md)
//   deckhand.sendLine(line);           // the same as one line of the pipe host's format
//
// Commands sent before onCommand is set wait for it (the newest 4096); messages sent before the
// game is running wait for it. A message that is not text is refused with one log line of the
// game; an exception thrown by onCommand is written to the console and the game plays on.
(function () {
  var page = (globalThis.deckhand = globalThis.deckhand || {});
  var handler = typeof page.onCommand === 'function' ? page.onCommand : null;
  var commands = [];   // waiting for onCommand
  var messages = [];   // waiting for the game
  var attached = false;
  var kMaxWaiting = 4096;
  var kMaxMessageChars = 16 * 1024 * 1024;

  function deliver(method, text) {
    try {
      handler(method, text);
    } catch (e) {
      console.error('deckhand: the host failed on the command ' + method + ': ' + (e && e.stack || e));
    }
  }

  Object.defineProperty(page, 'onCommand', {
    configurable: true,
    get: function () { return handler; },
    set: function (fn) {
      handler = typeof fn === 'function' ? fn : null;
      if (!handler) return;
      var waiting = commands;
      commands = [];
      waiting.forEach(function (c) { deliver(c[0], c[1]); });
    },
  });

  Module.deckhandCommand = function (method, text) {
    if (handler) return deliver(method, text);
    commands.push([method, text]);
    if (commands.length > kMaxWaiting) commands.shift();
  };

  function withText(text, call) {
    var bytes = lengthBytesUTF8(text);
    var ptr = _malloc(bytes + 1);
    try {
      stringToUTF8(text, ptr, bytes + 1);
      return call(ptr, bytes);
    } finally {
      _free(ptr);
    }
  }

  function refuse(why) { withText(why, function (p) { Module._deckhand_page_refused(p); }); }

  function pass(kind, a, b) {
    if (kind === 'line') {
      if (typeof a !== 'string') return refuse('a line that is not text (' + typeof a + ')');
      if (a.length > kMaxMessageChars) return refuse('a line of ' + a.length + ' characters (at most 16 MB)');
      return withText(a, function (p, n) { Module._deckhand_page_line(p, n); });
    }
    if (typeof a !== 'string') return refuse('a method name that is not text (' + typeof a + ')');
    if (b === undefined || b === null) b = '';
    if (typeof b !== 'string') return refuse("'" + a.slice(0, 80) + "' with a text that is not text (" + typeof b + ')');
    if (b.length > kMaxMessageChars) return refuse("'" + a.slice(0, 80) + "' carries " + b.length + ' characters (at most 16 MB)');
    withText(a, function (mp, mn) {
      withText(b, function (tp, tn) { Module._deckhand_page_message(mp, mn, tp, tn); });
    });
  }

  function send(kind, a, b) {
    if (!attached) {
      if (messages.length < kMaxWaiting) messages.push([kind, a, b]);
      return;
    }
    pass(kind, a, b);
  }

  page.send = function (method, text) { send('message', method, text); };
  page.sendLine = function (line) { send('line', line); };

  Module.deckhandHostAttached = function () {
    attached = true;
    var waiting = messages;
    messages = [];
    waiting.forEach(function (m) { pass(m[0], m[1], m[2]); });
  };
})();
