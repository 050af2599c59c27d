// The web build in a real browser: Debian's chromium (from PATH), headless on SwiftShader, driven
// by playwright-core. It serves build-web/web/ on loopback and plays with touch input:
//  - a first visit asks for consent; a tap on Agree stores it and the menu opens, the deckhand
//    standing on the pictured boat (a pixel probe where he stands);
//  - free coins for a rewarded video of the page's simulated host, its toast shown; a hook bought
//    with them in the upgrade shop; the bonus board opened and closed, its content package
//    fetched first under the loading screen's bar;
//  - messages from the page that the host link must refuse, each with one log line, the game on;
//  - a reload keeps the profile: no question, the coins and the hook kept, straight on to the menu;
//  - Play, the start message, a walk to the fishing spot and a dive, the frame rate measured;
//    then the loop: the walk to the fish table fetches the table's content package under the
//    loading bar, the guided dive's catch is scraped with touch strokes inside the knife's safe
//    speed, Done, back on the boat, fed to the waiting customer, who pays its fee; a knife bought
//    with it in the boat's upgrade shop, home through the pause menu and the bonus board opened
//    there, its package now from the cache kept with the profile (not fetched again);
//  - the same at a portrait phone's shape (a fresh browser profile), on to the fish table;
//  - a bonus board whose package cannot be fetched: the loading screen says so, the menu is back;
//  - the package loading scene: the page's simulated host offers the sample content package by
//    URL, the game downloads it through the browser, unpacks it in slices and opens its scene;
//    a package that is not there (HTTP 404) or is no zip is refused with its reason, and the
//    game plays on.
// It prints one line of figures (JSON) and writes them and the screenshots to OUT (default
// build-web/web-test/). Any page error, a failed load, or a step that does not come within its
// time fails the test with the step's name.
//   node tests/web/play_test.js [WEB_DIR] [OUT]
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');
const { execFileSync } = require('child_process');
const { chromium } = require('playwright-core');

const root = path.resolve(__dirname, '..', '..');
const webDir = path.resolve(process.argv[2] || path.join(root, 'build-web', 'web'));
const outDir = path.resolve(process.argv[3] || path.join(root, 'build-web', 'web-test'));
const kDiveSeconds = 3;

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.css': 'text/css',
  '.json': 'application/json', '.txt': 'text/plain; charset=utf-8', '.zip': 'application/zip', '.png': 'image/png' };

// The first customer, from the game's own records: the hunger it arrives with and the fee it pays.
const firstCustomer = JSON.parse(fs.readFileSync(path.join(root, 'assets', 'records', 'customers', 'Customer0.json'), 'utf8'));

// Requests by path, for the packages that must come once and then from the cache.
const requested = {};

function serve(dir) {
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://localhost');
    requested[url.pathname] = (requested[url.pathname] || 0) + 1;
    const file = path.join(dir, path.normalize(decodeURIComponent(url.pathname)).replace(/^([/\\])+/, '') || 'index.html');
    if (!file.startsWith(dir)) return res.writeHead(403).end();
    fs.readFile(fs.existsSync(file) && fs.statSync(file).isDirectory() ? path.join(file, 'index.html') : file, (err, body) => {
      if (err) return res.writeHead(404).end();
      res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-cache' });
      res.end(body);
    });
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

function chromiumPath() {
  try {
    return execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
  } catch (e) {
    throw new Error('chromium is not on PATH (Debian package chromium; scripts/build-web.sh installs it)');
  }
}

class Player {
  constructor(page, cdp, label) {
    this.page = page;
    this.cdp = cdp;
    this.label = label;
    this.errors = [];
    this.lines = [];
    this.allowed = [];  // console errors a step expects (the browser's own line for a 404)
    page.on('pageerror', (e) => this.errors.push('page error: ' + e.message));
    page.on('console', (m) => {
      this.lines.push(m.text());
      if (m.type() === 'error' && !this.allowed.some((a) => a.test(m.text()))) this.errors.push('console error: ' + m.text());
    });
  }

  check(step) {
    if (this.errors.length) throw new Error(`${this.label}, ${step}: ${this.errors.join('; ')}`);
  }

  async probe(query) { return this.page.evaluate((q) => window.deckhandPage.probe(q), query); }

  // Waits (game frames running) until `test(dump)` holds.
  async until(step, seconds, test) {
    const end = Date.now() + seconds * 1000;
    let last = null;
    while (Date.now() < end) {
      this.check(step);
      const failed = await this.page.evaluate(() => window.deckhandPage && window.deckhandPage.failed);
      if (failed) throw new Error(`${this.label}, ${step}: the page failed: ${failed}`);
      const ready = await this.page.evaluate(() => !!(window.deckhandPage && window.deckhandPage.frames > 0));
      if (ready) {
        last = await this.probe('dump');
        if (test(last)) return last;
      }
      await this.page.waitForTimeout(50);
    }
    const seen = (last ? `scene ${last.scene}, panels ${JSON.stringify(last.panels)}` : 'no frame drawn') +
      (this.lastTap ? `, last tap at ${Math.round(this.lastTap.x)},${Math.round(this.lastTap.y)}` : '');
    throw new Error(`${this.label}, ${step}: not within ${seconds} s (${seen})`);
  }

  // The CSS-pixel centre of a UI object, once it is active and has stopped moving (a panel
  // slides and grows as it opens): the same place after a few game frames (a busy browser may
  // draw none in a tenth of a second).
  async centre(step, name, seconds = 5) {
    let answer, before = {};
    await this.until(step, seconds, () => true);
    const end = Date.now() + seconds * 1000;
    while (Date.now() < end) {
      answer = await this.probe('centre ' + name);
      if (answer.x !== undefined && Math.abs(answer.x - before.x) < 0.5 && Math.abs(answer.y - before.y) < 0.5) break;
      before = answer;
      const frames = await this.frames();
      await this.page.waitForTimeout(100);
      while (Date.now() < end && (await this.frames()) < frames + 3) await this.page.waitForTimeout(20);
    }
    if (answer.x === undefined) throw new Error(`${this.label}, ${step}: ${name}: ${answer.error}`);
    // Drawable pixels of the canvas to the page's CSS pixels.
    const box = await this.page.evaluate(() => {
      const c = document.getElementById('canvas'), r = c.getBoundingClientRect();
      return { left: r.left, top: r.top, sx: r.width / c.width, sy: r.height / c.height };
    });
    return { x: box.left + answer.x * box.sx, y: box.top + answer.y * box.sy };
  }

  async tap(step, name) {
    const at = await this.centre(step, name);
    this.lastTap = at;
    await this.page.touchscreen.tap(at.x, at.y);
  }

  // Waits until the live component's setting reads `value`.
  async untilSetting(step, seconds, name, value) {
    const end = Date.now() + seconds * 1000;
    let text;
    while (Date.now() < end) {
      this.check(step);
      text = await this.setting(name);
      if (text === value) return;
      await this.page.waitForTimeout(50);
    }
    throw new Error(`${this.label}, ${step}: ${name} is ${text}, not ${value}, after ${seconds} s`);
  }

  // A finger held on a UI object until the setting `name` reads `value`.
  async holdUntil(step, button, seconds, name, value) {
    const at = await this.centre(step, button);
    const point = [{ x: at.x, y: at.y, id: 1 }];
    await this.cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point });
    try {
      await this.untilSetting(step, seconds, name, value);
    } finally {
      await this.cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    }
  }

  // A finger held on a UI object until the game's state passes `test(dump)`.
  async holdUntilState(step, button, seconds, test) {
    const at = await this.centre(step, button);
    const point = [{ x: at.x, y: at.y, id: 1 }];
    await this.cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point });
    try {
      return await this.until(step, seconds, test);
    } finally {
      await this.cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    }
  }

  // One finger drawn through the CSS points, `stepPx` a move every `everyMs` and at most one move
  // a game frame (a busy browser would hand the game a bunch of moves in one short frame, which
  // it measures as a fast swipe); calls `during` every tenth move. The finger rests `settleMs`
  // where it lands first: the swipe meter counts the jump from where the last touch ended as one
  // fast sample and holds that peak for 0.2 s.
  async stroke(points, stepPx, everyMs, during, settleMs = 400) {
    const touch = (type, p) => this.cdp.send('Input.dispatchTouchEvent', { type, touchPoints: p ? [{ x: p.x, y: p.y, id: 2 }] : [] });
    const nextFrame = () => this.page.evaluate(async (ms) => {
      const seen = window.deckhandPage.frames;
      await new Promise((r) => setTimeout(r, ms));
      while (window.deckhandPage.frames <= seen) await new Promise((r) => requestAnimationFrame(r));
    }, everyMs);
    await touch('touchStart', points[0]);
    await nextFrame();
    await this.page.waitForTimeout(settleMs);
    await nextFrame();
    let moves = 0;
    for (let i = 1; i < points.length; ++i) {
      const a = points[i - 1], b = points[i], steps = Math.max(1, Math.round(Math.hypot(b.x - a.x, b.y - a.y) / stepPx));
      for (let k = 1; k <= steps; ++k) {
        await touch('touchMove', { x: a.x + ((b.x - a.x) * k) / steps, y: a.y + ((b.y - a.y) * k) / steps });
        await nextFrame();
        if (++moves % 10 === 0 && during) await during();
      }
    }
    await touch('touchEnd');
  }

  async setting(name) { return (await this.probe('setting ' + name)).text; }

  // How many pixels of the page's picture in the CSS box match `test(r, g, b)`: a screenshot of
  // the box, decoded by the browser itself.
  async countPixels(box, test) {
    const png = (await this.page.screenshot({ clip: box })).toString('base64');
    return this.page.evaluate(async ({ png, test }) => {
      const img = new Image();
      img.src = 'data:image/png;base64,' + png;
      await img.decode();
      const c = document.createElement('canvas');
      c.width = img.width;
      c.height = img.height;
      const g = c.getContext('2d');
      g.drawImage(img, 0, 0);
      const d = g.getImageData(0, 0, c.width, c.height).data, match = new Function('r', 'g', 'b', 'return ' + test);
      let n = 0;
      for (let i = 0; i < d.length; i += 4) n += match(d[i], d[i + 1], d[i + 2]) ? 1 : 0;
      return n;
    }, { png, test });
  }

  async frames() { return this.page.evaluate(() => window.deckhandPage.frames); }
}

async function open(browser, base, width, height, label, query = '', routes = {}) {
  const context = await browser.newContext({ viewport: { width, height }, hasTouch: true, deviceScaleFactor: 1 });
  for (const [url, body] of Object.entries(routes)) await context.route(base + url, (r) => r.fulfill(body));
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  const player = new Player(page, cdp, label);
  const started = Date.now();
  await page.goto(base + '?lang=en&seed=3&video=watch&videoSeconds=1' + query);
  return { context, page, player, started };
}

async function firstFrameMs(player) {
  await player.until('the first frame', 60, () => true);
  return player.page.evaluate(() => window.deckhandPage.firstFrameMs);
}

const shown = (panel) => (d) => d.panels[panel] === 'shown';
const agreed = (d) => d.prefs['Agree to the privacy policy'] === 'Agreed';

// The menu's deckhand stands on the pictured deck in his yellow oilskin (a new profile's look):
// the part of the picture round his place holds that yellow, which the picture alone has not.
async function deckhandOnTheMenu(player) {
  const at = await player.centre('the menu\'s deckhand', 'Deckhand');
  const box = { x: Math.round(at.x - 30), y: Math.round(at.y - 40), width: 60, height: 60 };
  const yellow = await player.countPixels(box, 'r > 190 && g > 150 && b < 110');
  if (yellow < 100) throw new Error(`${player.label}: no deckhand on the menu's boat (${yellow} yellow pixels round ${Math.round(at.x)},${Math.round(at.y)})`);
  return yellow;
}

async function consentAndMenu(player) {
  await player.until('the consent question', 20, (d) => d.scene === 'QPrivacyPolicy');
  await player.centre('the Agree button', 'AgreeButton', 10);
  if (agreed(await player.probe('dump'))) throw new Error(`${player.label}: consent was stored before Agree was tapped`);
  await player.tap('tap Agree', 'AgreeButton');
  await player.until('the consent stored', 5, agreed);
  await player.until('the menu', 20, (d) => d.scene === 'MainScene' && shown('MainPanel')(d));
}

// Free coins: the page's simulated host plays the video and rewards it; the toast says so.
async function freeCoins(player) {
  await player.page.waitForTimeout(700);
  await player.tap('tap Free coins', 'MainPanel.coinsBtn');
  await player.until('the free coins panel', 5, shown('GetCoinsPanel'));
  await player.tap('tap Free', 'GetCoinsPanel.freeBtn');
  await player.page.waitForSelector('.sim-video', { state: 'attached', timeout: 5000 })
    .catch(() => { throw new Error(`${player.label}: the simulated host showed no video`); });
  await player.until('the reward', 10, (d) => d.prefs.FishCoins === 500);
  await player.page.waitForSelector('.sim-toast', { timeout: 5000 });
  await player.until('the free coins panel gone', 5, (d) => d.panels.GetCoinsPanel === undefined);
}

// The upgrade shop: a hook for 200 of the coins; then the bonus board, opened and closed.
const shopRow = 'Canvas/FishShopPanel/Frame/Content';
async function shopAndBonus(player) {
  await player.tap('tap Upgrades', 'MainPanel.shopBtn');
  await player.until('the upgrade shop', 5, shown('FishShopPanel'));
  await player.tap('buy a hook', shopRow + '/Rows/HookItem/BuyBtn');
  await player.until('the hook paid for', 5, (d) => d.prefs.FishCoins === 300 && d.prefs.FishHookUpgradeIndex === 1);
  await player.tap('close the shop', shopRow + '/CloseBtn');
  await player.until('the shop closed', 5, (d) => !shown('FishShopPanel')(d));
  const asked = player.lines.length;
  await player.tap('tap Bonus', 'MainPanel.bonusBtn');
  await packageUnderTheBar(player, asked, 'BonusScreens', 'downloaded from', 'landscape-bonus-loading',
    () => player.until('the bonus board', 10, shown('BonusPanel')));
  await player.tap('close the bonus board', 'BonusPanel.closeBtn');
  await player.until('the menu again', 5, (d) => !shown('BonusPanel')(d) && shown('MainPanel')(d));
}

// A screen whose content comes in a package, after the touch at log line `before` that asked for
// it: the loading screen shows its bar (a screenshot), `opened()` waits for the screen, and the
// log says where the package came from ('downloaded from' or 'from the cache').
async function packageUnderTheBar(player, before, name, from, shot, opened) {
  await player.until(`the loading bar for ${name}`, 10, shown('LoadPanel'));
  if (shot) await player.page.screenshot({ path: path.join(outDir, shot + '.png') });
  await opened();
  const line = player.lines.slice(before).find((l) => l.includes(`package '${name}' (version 1) opened`));
  if (!line || !line.includes(from)) throw new Error(`${player.label}: the package ${name} was not opened ${from}: ${line}`);
}

// Messages the host link refuses, one log line each; the game runs on.
async function hostFaults(player) {
  const faults = [
    () => deckhand.send(42, 'x'),
    () => deckhand.send('', 'x'),
    () => deckhand.send('callMsg', { text: 'x' }),
    () => deckhand.sendLine('callMsg bad\\qescape'),
    () => deckhand.sendLine(' no name'),
    () => deckhand.sendLine('callMsg ' + 'x'.repeat(16 * 1024 * 1024 + 1)),
  ];
  const before = player.lines.length;
  const framesBefore = await player.frames();
  for (const fault of faults) await player.page.evaluate(fault);
  await player.page.waitForTimeout(500);
  const refused = player.lines.slice(before).filter((l) => l.includes('host page: message refused'));
  if (refused.length !== faults.length) {
    throw new Error(`${player.label}: ${faults.length} faulty messages gave ${refused.length} refusals: ${refused.join(' | ')}`);
  }
  if ((await player.frames()) <= framesBefore) throw new Error(`${player.label}: the game stopped after faulty host messages`);
  player.check('faulty host messages');
}

// Play, the start message, the walk to the fishing spot, a dive: frames a second during the dive.
async function dive(player) {
  await player.page.waitForTimeout(700);
  await player.tap('tap Play', 'MainPanel.playOneBtn');
  await player.until('the boat', 20, (d) => d.scene === 'GameScene' && shown('MsgPanel')(d));
  await player.tap('the start message', 'MsgPanel.okBtn');
  await player.until('the HUD', 5, shown('GamePanel'));
  await player.holdUntil('walk to the fishing spot', 'GamePanel.rightBtn', 15, 'InterationsHandler.lastInteraction', 'Fishing Trigger');
  await player.holdUntil('fire the hook', 'GamePanel.enterBtn', 5, 'HookLauncher.launcherState', 'Firing');
  const before = await player.frames();
  const t0 = Date.now();
  await player.page.waitForTimeout(kDiveSeconds * 1000);
  const fps = ((await player.frames()) - before) / ((Date.now() - t0) / 1000);
  player.check('the dive');
  return Math.round(fps * 10) / 10;
}

// The loop after a new profile's guided first dive: its catch scraped at the fish table by touch
// within the knife's safe speed, finished, fed to the waiting customer, who pays; a knife bought in
// the boat's upgrade shop; home through the pause menu and the bonus board opened there.
async function tableFeedShopBonus(player, figures, shots) {
  await player.until('the guided catch', 15, (d) => d.catch.unscaled >= 1);
  await player.untilSetting('the hook back', 20, 'HookLauncher.launcherState', 'Idle');
  const caught = (await player.probe('dump')).catch.unscaled;
  await player.holdUntil('walk to the table', 'GamePanel.leftBtn', 10, 'InterationsHandler.lastInteraction', 'Scaling Trigger');
  const asked = player.lines.length;
  await player.holdUntilState('open the fish table', 'GamePanel.enterBtn', 10, (d) => d.scene === 'LoadFishScene' || d.scene === 'FishScene');
  await packageUnderTheBar(player, asked, 'FishTable', 'downloaded from', shots + '-table-loading',
    () => player.until('the fish table', 20, (d) => d.scene === 'FishScene' && shown('FishPanel')(d) && d.catch.unscaled === caught - 1));
  await player.page.waitForTimeout(1500);  // the fish slides up; its scales take no contact at first
  // The fish lies in the middle of the table's view.
  const fish = await player.page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
  });
  const rated = Number(await player.setting('KnifeMovement.knifeMaxSpeed'));
  let peak = 0;
  const sample = async () => { peak = Math.max(peak, Number(await player.setting('MouseSpeed.maxSpeed'))); };
  // Across the body (its scales lie between about 60 px behind and 150 px ahead of the middle), a
  // move of one CSS pixel a game frame: under the knife's safe speed even for a frame only a
  // millisecond after the last, which a busy browser gives now and then.
  const left = { x: fish.x - 90, y: fish.y + 10 }, right = { x: fish.x + 170, y: fish.y + 10 };
  // Strokes go on, a few at most, until the fish is worth the waiting customer's hunger, so that
  // one meal fills it. Each starts where the last one ended (a finger put down elsewhere would
  // count the jump).
  const hungry = Number(await player.setting('CustomerManager.currentCustomerHunger'));
  const line = (dy) => [{ x: left.x, y: fish.y + dy }, { x: right.x, y: fish.y + dy }];
  const strokes = [[...line(10), ...line(10)], [line(10)[1], line(30)[1], line(30)[0], line(30)[1]],
    [line(30)[1], line(-10)[1], line(-10)[0], line(-10)[1]]];
  let value = 0;
  for (const points of strokes) {
    if (value >= hungry) break;
    await player.stroke(points, 1, 0, sample);
    await sample();
    value = Number(await player.setting('ScalingSceneManager.totalValue'));
  }
  figures.scrapePeakSpeed = Math.round(peak);
  figures.scrapedValue = value;
  if (!(rated > 0) || peak > rated) throw new Error(`${player.label}: the strokes ran at ${peak} px/s, over the knife's ${rated}`);
  if (!(value >= hungry)) throw new Error(`${player.label}: the strokes took the fish to ${value}, under the customer's hunger ${hungry}`);
  await player.page.screenshot({ path: path.join(outDir, shots + '-table.png') });
  await player.tap('press Done', 'FishPanel.doneBtn');
  await player.until('the finishing panel', 5, shown('FishDonePanel'));
  await player.tap('back to the boat', 'FishDonePanel.toBoatButton');
  await player.until('the boat with the scaled fish', 20, (d) => d.scene === 'GameScene' && shown('GamePanel')(d) && d.catch.scaled === 1);
  await player.untilSetting('a customer waits', 20, 'CustomerMovement.currentState', 'Idle');
  await player.holdUntil('walk to the feeding door', 'GamePanel.leftBtn', 10, 'InterationsHandler.lastInteraction', 'Feeding Trigger');
  // The scaled fish is the customer's meal: its hunger falls by the fish's worth, it is full, and
  // it pays its fee once the meal ends.
  const hunger = Number(await player.setting('CustomerManager.currentCustomerHunger'));
  if (hunger !== firstCustomer.hunger) throw new Error(`${player.label}: the first customer arrived with hunger ${hunger}, not ${firstCustomer.hunger}`);
  const coins = (await player.probe('dump')).prefs.FishCoins;
  await player.holdUntilState('feed the customer', 'GamePanel.enterBtn', 10, (d) => d.catch.scaled === 0);
  const fed = Number(await player.setting('CustomerManager.currentCustomerHunger'));
  figures.customerHunger = [hunger, fed];
  if (!(fed <= 0)) throw new Error(`${player.label}: the customer's hunger is ${fed} (was ${hunger}) after the meal`);
  const paid = await player.until('the customer pays', 10, (d) => d.prefs.FishCoins === coins + firstCustomer.moneyToGive);
  figures.customerPaid = [coins, paid.prefs.FishCoins];
  await player.page.screenshot({ path: path.join(outDir, shots + '-fed.png') });
  await player.tap('tap the shop', 'GamePanel.shopBtn');
  await player.until('the upgrade shop on the boat', 5, shown('FishShopPanel'));
  await player.tap('buy a knife', shopRow + '/Rows/KnifeItem/BuyBtn');
  await player.until('the knife paid for', 5, (d) => d.prefs.FishKnifeUpgradeIndex === 1 && d.prefs.FishCoins === paid.prefs.FishCoins - 150);
  await player.tap('close the shop on the boat', shopRow + '/CloseBtn');
  await player.until('the boat shop closed', 5, (d) => !shown('FishShopPanel')(d));
  await player.tap('tap Pause', 'GamePanel.pauseBtn');
  await player.until('the pause menu', 5, shown('PausePanel'));
  await player.tap('tap Home', 'PausePanel.homeBtn');
  await player.until('the menu from the boat', 20, (d) => d.scene === 'MainScene' && shown('MainPanel')(d));
  await player.page.waitForTimeout(700);  // the menu's buttons pop in
  const askedAgain = player.lines.length;
  await player.tap('tap Bonus', 'MainPanel.bonusBtn');
  // Fetched before the reload: from the cache in the browser's storage, not from the page's folder.
  await packageUnderTheBar(player, askedAgain, 'BonusScreens', 'from the cache', null,
    () => player.until('the bonus board', 10, shown('BonusPanel')));
  if (requested['/packages/BonusScreens.zip'] !== 1) {
    throw new Error(`${player.label}: the bonus screens' package was fetched ${requested['/packages/BonusScreens.zip']} times`);
  }
  await player.page.waitForTimeout(500);
  await player.page.screenshot({ path: path.join(outDir, shots + '-bonus.png') });
  await player.tap('close the bonus board', 'BonusPanel.closeBtn');
  await player.until('the menu at the end', 5, (d) => !shown('BonusPanel')(d) && shown('MainPanel')(d));
}

// After a new profile's guided dive: the walk to the fish table, its package fetched under the
// loading bar (screenshots of both).
async function toTheTable(player, shots) {
  await player.until('the guided catch', 15, (d) => d.catch.unscaled >= 1);
  await player.untilSetting('the hook back', 20, 'HookLauncher.launcherState', 'Idle');
  await player.holdUntil('walk to the table', 'GamePanel.leftBtn', 10, 'InterationsHandler.lastInteraction', 'Scaling Trigger');
  const asked = player.lines.length;
  await player.holdUntilState('open the fish table', 'GamePanel.enterBtn', 10, (d) => d.scene === 'LoadFishScene' || d.scene === 'FishScene');
  await packageUnderTheBar(player, asked, 'FishTable', 'downloaded from', shots + '-table-loading',
    () => player.until('the fish table', 20, (d) => d.scene === 'FishScene' && shown('FishPanel')(d)));
  await player.page.waitForTimeout(1500);
  await player.page.screenshot({ path: path.join(outDir, shots + '-table.png') });
  player.check('the fish table');
}

(async () => {
  if (!fs.existsSync(path.join(webDir, 'index.html'))) throw new Error(`no page in ${webDir}: run scripts/build-web.sh`);
  fs.mkdirSync(outDir, { recursive: true });
  const server = await serve(webDir);
  const base = `http://127.0.0.1:${server.address().port}/`;
  const browser = await chromium.launch({ executablePath: chromiumPath(), headless: true,
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=no-user-gesture-required'] });
  const figures = {};
  let run = null;
  try {
    // Landscape: consent, reload, dive.
    run = await open(browser, base, 1560, 720, 'landscape');
    figures.firstFrameMs = await firstFrameMs(run.player);
    await consentAndMenu(run.player);
    await run.page.waitForTimeout(1500);  // the menu's buttons pop in
    await run.page.screenshot({ path: path.join(outDir, 'landscape-menu.png') });
    figures.menuDeckhandPixels = await deckhandOnTheMenu(run.player);
    await freeCoins(run.player);
    await run.page.screenshot({ path: path.join(outDir, 'landscape-reward.png') });
    await shopAndBonus(run.player);
    await hostFaults(run.player);
    // What the game showed as done is in IndexedDB by the time the save says so.
    await run.page.evaluate(() => Module.deckhandProfile.saved());
    await run.page.reload();
    await run.player.until('the reloaded page', 60, () => true);
    // The health advice shows on every start; the question must not, up to the splash.
    for (let d = await run.player.probe('dump'); d.scene === 'QPrivacyPolicy'; d = await run.player.probe('dump')) {
      if (!agreed(d)) throw new Error('landscape: the reload lost the consent (the profile did not persist)');
      if ((await run.player.probe('centre AgreeButton')).x !== undefined) throw new Error('landscape: the reload asked for consent again');
      run.player.check('the reload');
      await run.page.waitForTimeout(50);
    }
    await run.player.until('the menu after the reload', 20, (d) => d.scene === 'MainScene' && shown('MainPanel')(d));
    const kept = (await run.player.probe('dump')).prefs;
    if (kept.FishCoins !== 300 || kept.FishHookUpgradeIndex !== 1) {
      throw new Error(`landscape: the reload lost the reward or the purchase (coins ${kept.FishCoins}, hook ${kept.FishHookUpgradeIndex})`);
    }
    figures.landscapeDiveFps = await dive(run.player);
    await run.page.screenshot({ path: path.join(outDir, 'landscape-dive.png') });
    const loopStart = Date.now();
    await tableFeedShopBonus(run.player, figures, 'landscape');
    figures.loopSeconds = Math.round((Date.now() - loopStart) / 100) / 10;
    await run.context.close();

    // Portrait: a fresh browser profile, consent again, dive.
    run = await open(browser, base, 720, 1560, 'portrait');
    await firstFrameMs(run.player);
    await consentAndMenu(run.player);
    await run.page.waitForTimeout(1500);  // the menu's buttons pop in
    await run.page.screenshot({ path: path.join(outDir, 'portrait-menu.png') });
    await deckhandOnTheMenu(run.player);
    figures.portraitDiveFps = await dive(run.player);
    await run.page.screenshot({ path: path.join(outDir, 'portrait-dive.png') });
    await toTheTable(run.player, 'portrait');
    await run.context.close();

    // A bonus board whose package cannot be fetched: the loading screen says so and goes; the
    // menu plays on, and the board stays closed.
    run = await open(browser, base, 1560, 720, 'missing package', '', { 'packages/BonusScreens.zip?*': { status: 404, body: '' } });
    run.player.allowed.push(/Failed to load resource: .* 404/);
    await consentAndMenu(run.player);
    await run.page.waitForTimeout(1500);
    await run.player.tap('tap Bonus', 'MainPanel.bonusBtn');
    await run.player.until('the loading screen', 5, shown('LoadPanel'));
    await run.player.until('the failure said', 20, () => run.player.lines.some((l) => l.includes("BonusScreens.zip") && l.includes('cannot be downloaded: HTTP 404')));
    await run.page.waitForTimeout(300);
    await run.page.screenshot({ path: path.join(outDir, 'missing-package.png') });
    await run.player.until('the menu back', 10, (d) => d.panels.LoadPanel === undefined && shown('MainPanel')(d) && !shown('BonusPanel')(d));
    await run.player.tap('tap Free coins after the failure', 'MainPanel.coinsBtn');
    await run.player.until('the menu plays on', 5, shown('GetCoinsPanel'));
    run.player.check('the missing package');
    await run.context.close();

    // A content package over the network: downloaded, unpacked in slices, its scene opened.
    run = await open(browser, base, 1560, 720, 'package', '&scene=LoadPackageScene');
    const fetched = Date.now();
    await run.player.until('the night sea from its package', 30, (d) => d.scene === 'NightSea');
    figures.packageSceneMs = Date.now() - fetched;
    const opened = run.player.lines.find((l) => l.includes("package 'NightSea' (version 1) opened"));
    if (!opened || !opened.includes('downloaded from')) throw new Error(`package: not downloaded: ${opened}`);
    await run.page.waitForTimeout(500);
    await run.page.screenshot({ path: path.join(outDir, 'package-night-sea.png') });
    run.player.check('the night sea');
    await run.context.close();

    // Faulty packages: each refused with one line naming it and why; the loading scene stays.
    const faults = [
      ['missing', { status: 200, contentType: 'application/json', body: '{"packages": ["packages/missing.zip"]}' }, {}, 'cannot be downloaded: HTTP 404'],
      ['damaged', {}, { 'packages/NightSea.zip': { status: 200, contentType: 'application/zip', body: 'PK\u0003\u0004 not a zip at all' } }, "package '"],
    ];
    for (const [name, simJson, more, reason] of faults) {
      const routes = Object.assign({}, more);
      if (simJson.body) routes['host/sim.json'] = simJson;
      run = await open(browser, base, 1560, 720, 'package ' + name, '&scene=LoadPackageScene', routes);
      run.player.allowed.push(/Failed to load resource: .* 404/);
      await run.player.until('the package loading scene', 20, (d) => d.scene === 'LoadPackageScene');
      let refused;
      const end = Date.now() + 20000;
      while (!refused && Date.now() < end) {
        refused = run.player.lines.find((l) => l.includes("package '") && !l.includes('opened') && l.includes(reason));
        await run.page.waitForTimeout(100);
      }
      if (!refused) throw new Error(`package ${name}: no refusal with "${reason}" logged`);
      const framesThen = await run.player.frames();
      await run.page.waitForTimeout(500);
      const d = await run.player.probe('dump');
      if (d.scene !== 'LoadPackageScene' || (await run.player.frames()) <= framesThen) {
        throw new Error(`package ${name}: after the refusal the scene is ${d.scene} and frames stopped: ${refused}`);
      }
      run.player.check('package ' + name);
      figures['package' + name[0].toUpperCase() + name.slice(1)] = refused.replace(/^.*?package '/, "package '").slice(0, 160);
      await run.context.close();
    }
  } catch (e) {
    if (run) await run.page.screenshot({ path: path.join(outDir, `failed-${run.player.label}.png`) }).catch(() => {});
    throw e;
  } finally {
    await browser.close();
    server.close();
  }
  fs.writeFileSync(path.join(outDir, 'figures.json'), JSON.stringify(figures, null, 2) + '\n');
  console.log('web test: passed ' + JSON.stringify(figures));
})().catch((e) => {
  console.error('web test: FAILED: ' + (e && e.message || e));
  process.exit(1);
});
