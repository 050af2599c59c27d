// Runs the web build of bench/hub_dive_timing.cpp (build-web/bench/) in Debian's chromium and
// prints its lines, then one JSON line {"20": ms, ...}: the hub dive's headless frame time in
// WebAssembly, to set beside the desktop build of the same program.
//   node tests/web/hub_dive_timing.js [BENCH_DIR]
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');
const { chromium } = require('playwright-core');
const { execFileSync } = require('child_process');

const dir = path.resolve(process.argv[2] || path.join(__dirname, '..', '..', 'build-web', 'bench'));
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm' };

(async () => {
  const server = http.createServer((req, res) => {
    const file = path.join(dir, path.basename(new URL(req.url, 'http://x').pathname));
    fs.readFile(file, (err, body) => {
      if (err) return res.writeHead(404).end();
      res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' }).end(body);
    });
  });
  await new Promise((r) => server.listen(0, '127.0.0.1', r));
  const browser = await chromium.launch({ executablePath: execFileSync('sh', ['-c', 'command -v chromium']).toString().trim(),
    headless: true, args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader'] });
  const figures = {};
  try {
    const page = await browser.newPage();
    let finished, failed;
    const done = new Promise((resolve, reject) => { finished = resolve; failed = reject; });
    page.on('console', (m) => {
      const line = m.text();
      const match = /hub dive, (\d+) fish: ([\d.]+) ms a frame/.exec(line);
      if (match) {
        figures[match[1]] = Number(match[2]);
        console.log(line);
      }
      if (line.includes('hub dive timing: done')) finished();
    });
    page.on('pageerror', (e) => failed(e));
    await page.goto(`http://127.0.0.1:${server.address().port}/hub_dive_timing.html`);
    let timer;
    const late = new Promise((_, reject) => { timer = setTimeout(() => reject(new Error('no result within 300 s')), 300000); });
    await Promise.race([done, late]).finally(() => clearTimeout(timer));
  } finally {
    await browser.close();
    server.close();
  }
  console.log(JSON.stringify(figures));
})().catch((e) => {
  console.error('hub dive timing: FAILED: ' + (e && e.message || e));
  process.exit(1);
});
