// The simulated host SDK of the page, in JavaScript, as the desktop's --host sim: it answers the
// game's commands through the page API (deckhand.onCommand / deckhand.send) so that the web build
// plays fully without a platform's SDK. The channel record, privacy text and operations come from
// the page's host/ folder (the game's assets/host/); host/sim.json may hold the desktop's
// --host-config keys (channel, video, videoSeconds, pictures, privacyText, packages,
// operations), and the address may set ?video=watch|skip|none|player&videoSeconds=N.
//
// A rewarded video is a screen over the game with a countdown and a close button (closing early is
// no reward); alerts are toasts; interstitial and native placements a small banner; vibrations
// shake the page (and the phone); pictures are read from the page's folder.
(function () {
  var page = (window.deckhand = window.deckhand || {});
  var layer = null;
  var query = new URLSearchParams(location.search);

  function get(path, kind) {
    return fetch(path, { cache: 'no-cache' }).then(function (r) {
      if (!r.ok) throw new Error(path + ': HTTP ' + r.status);
      return kind === 'json' ? r.json() : kind === 'bytes' ? r.arrayBuffer() : r.text();
    });
  }

  var settings = Promise.all([
    get('host/sim.json', 'json').catch(function () { return {}; }),
    get('host/channel.json', 'json').catch(function () { return {}; }),
    get('host/privacy.txt', 'text').catch(function () { return ''; }),
  ]).then(function (found) {
    var s = found[0] || {};
    if (s.channel === undefined) s.channel = found[1];
    if (s.privacyText === undefined) s.privacyText = found[2];
    s.video = query.get('video') || s.video || 'player';
    s.videoSeconds = Number(query.get('videoSeconds') || (s.videoSeconds === undefined ? 5 : s.videoSeconds));
    s.pictures = s.pictures || {};
    s.packages = s.packages || [];
    s.operations = s.operations || {};
    return s;
  });

  function el(cls, text) {
    layer = layer || document.getElementById('sim-host');
    var d = document.createElement('div');
    d.className = cls;
    if (text !== undefined) d.textContent = text;
    layer.appendChild(d);
    return d;
  }

  function toast(text, seconds) {
    var t = el('sim-toast', text);
    setTimeout(function () { t.remove(); }, (seconds || 2.5) * 1000);
  }

  function banner(text) {
    var b = el('sim-banner', text);
    setTimeout(function () { b.remove(); }, 2000);
  }

  var video = null;
  function showVideo(s, reason) {
    if (s.video === 'none') return console.log('simulated host: video "' + reason + '" left unanswered (video: none)');
    if (video) return console.log('simulated host: a video is already showing; "' + reason + '" is not started');
    var screen = el('sim-video');
    screen.appendChild(document.createTextNode('模拟广告 Simulated video: ' + reason));
    var count = document.createElement('div');
    count.className = 'count';
    screen.appendChild(count);
    var left = s.videoSeconds;
    function end(rewarded) {
      clearInterval(video.timer);
      screen.remove();
      video = null;
      if (rewarded) page.send('callMsg', 'watched:' + reason);
      else page.send('callFail', 'video closed early');
    }
    if (s.video === 'player') {
      var close = document.createElement('button');
      close.textContent = '×';
      close.setAttribute('aria-label', 'close');
      close.addEventListener('click', function () { end(false); });
      screen.appendChild(close);
    }
    video = { timer: 0 };
    count.textContent = Math.ceil(left);
    video.timer = setInterval(function () {
      left -= 0.25;
      count.textContent = Math.max(0, Math.ceil(left));
      if (left <= 1e-6) end(s.video !== 'skip');
    }, 250);
    if (left <= 0) end(s.video !== 'skip');
  }

  function toBase64(bytes) {
    var u8 = new Uint8Array(bytes), parts = [];
    for (var i = 0; i < u8.length; i += 0x8000) parts.push(String.fromCharCode.apply(null, u8.subarray(i, i + 0x8000)));
    return btoa(parts.join(''));
  }

  // Pictures answer in request order, whatever order their files arrive in.
  var pictures = Promise.resolve();
  function answerPicture(s, slot) {
    var file = s.pictures[slot];
    var answer = file ? get(file, 'bytes').then(toBase64).catch(function (e) {
      console.warn('simulated host: picture ' + file + ' unreadable (' + e.message + '); the built-in one answers');
      return '';
    }) : Promise.resolve('');
    pictures = pictures.then(function () { return answer; }).then(function (b64) {
      page.send('callImgArr', slot + '_Vantor_' + b64);
    });
  }

  function shake() {
    var canvas = document.getElementById('canvas');
    canvas.classList.remove('sim-shake');
    void canvas.offsetWidth;
    canvas.classList.add('sim-shake');
    if (navigator.vibrate) navigator.vibrate(60);
  }

  var handlers = {
    onChannelInfo: function (s) {
      page.send('callChannel', typeof s.channel === 'string' ? s.channel : JSON.stringify(s.channel));
    },
    ADShowVideo: function (s, text) { showVideo(s, text); },
    TestADShowVideo: function (s, text) { showVideo(s, text); },
    CustomizeImg: function (s, text) { answerPicture(s, text); },
    YinSiZhengCeVal: function (s) { page.send('callYSVal', s.privacyText); },
    onAbPath: function (s) {
      page.send('callAbPath', JSON.stringify(s.packages.map(function (p) { return p ? new URL(p, location.href).href : p; })));
    },
    onReqOperate: function (s, text) { if (s.operations[text]) page.send('callAcceptOperate', s.operations[text]); },
    ADShowAlert: function (s, text) { toast(text); },
    onVibrateShort: shake,
    onVibrateLong: shake,
    TestADInterstitial: function () { banner('模拟插屏广告 Simulated interstitial'); },
    ADShowMoreExciting: function () { banner('更多精彩 More games (simulated)'); },
    ADShowNative: function (s, text) { banner('模拟原生广告 Simulated native ad ' + text); },
    TestADShowNative: function (s, text) { banner('模拟原生广告 Simulated native ad ' + text); },
    ADShowQuit: function () { toast('模拟退出 The host would close the game here'); },
  };

  page.onCommand = function (method, text) {
    var handler = handlers[method];
    if (!handler) return;
    settings.then(function (s) { handler(s, text); });
  };
  page.simulatedHost = { handlers: handlers, settings: settings };
})();
