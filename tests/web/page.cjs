// Shared by the browser tests and the frame-rate bench: serves build-web/ on 127.0.0.1, starts
// Debian's Chromium headless through playwright-core (no browser download) with a phone's
// screen and touch, and plays the game by real touch events.
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');
const { chromium } = require('playwright-core');

const Types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream' };

// Only the four files of the build are served, whatever the request asks for.
function serve(root) {
  const files = new Set(['index.html', 'prismory.js', 'prismory.wasm', 'prismory.data']);
  const server = http.createServer((req, res) => {
    let name = decodeURIComponent(new URL(req.url, 'http://x').pathname).replace(/^\/+/, '') || 'index.html';
    if (!files.has(name)) { res.writeHead(404); res.end(); return; }
    res.writeHead(200, { 'Content-Type': Types[path.extname(name)], 'Cache-Control': 'no-store' });
    fs.createReadStream(path.join(root, name)).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () =>
    resolve({ server, url: `http://127.0.0.1:${server.address().port}/` })));
}

const Phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

async function launch(profile, options = {}) {
  return chromium.launchPersistentContext(profile, {
    executablePath: process.env.PRISMORY_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: ['--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--autoplay-policy=no-user-gesture-required',
           '--no-sandbox'],
    ...Phone,
    ...options,
  });
}

const frame = (page) => page.evaluate(() => new Promise((r) => requestAnimationFrame(() => r())));
async function frames(page, n) { for (let i = 0; i < n; ++i) await frame(page); }

async function waitRunning(page, timeoutMs = 30000) {
  await page.waitForFunction(() => window.Module && Module.prismoryFrames > 2, null, { timeout: timeoutMs });
}

async function state(page) {
  return JSON.parse(await page.evaluate(() => Module.ccall('prismory_moves', 'string', [], [])));
}

// Screen pixels (origin bottom-left) to the page's CSS pixels.
async function toPage(page, s, p) {
  const box = await page.evaluate(() => { const r = Module.canvas.getBoundingClientRect();
    return { x: r.left, y: r.top, w: r.width, h: r.height }; });
  return { x: box.x + p[0] * box.w / s.screen[0], y: box.y + (s.screen[1] - p[1]) * box.h / s.screen[1] };
}

// Waits until the board takes moves: some tray piece rests and shows.
async function waitMoves(page, timeoutMs = 20000) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const s = await state(page);
    if (s.moves.length > 0 || (s.pieces > 0 && s.home === s.pieces)) return s;
    if (Date.now() > end) throw new Error('no move became possible: ' + JSON.stringify(s));
    await frames(page, 5);
  }
}

// One finger: press on the tray piece, lift it with a short upward move, carry it to its cell
// in steps of a frame each, rest there, let go. `during` runs while the piece is carried.
async function drag(page, cdp, s, move, during) {
  const from = await toPage(page, s, move.from);
  const to = await toPage(page, s, move.to);
  const touch = (type, p) => cdp.send('Input.dispatchTouchEvent',
    { type, touchPoints: p ? [{ x: p.x, y: p.y, id: 1, radiusX: 4, radiusY: 4, force: 1 }] : [] });
  await touch('touchStart', from);
  await frames(page, 2);
  let at = { ...from };
  for (let i = 0; i < 4; ++i) { at.y -= 4; await touch('touchMove', at); await frame(page); }
  const steps = 12;
  let finger = at;
  for (let i = 1; i <= steps; ++i) {
    finger = { x: at.x + (to.x - at.x) * i / steps, y: at.y + (to.y - at.y) * i / steps };
    await touch('touchMove', finger);
    await frame(page);
    if (i === steps / 2 && during) await during();
  }
  // The carried piece rides above the finger, as on a phone: the finger goes on until the
  // piece itself is over its cell.
  for (let i = 0; i < 3; ++i) {
    await frames(page, 4);
    const now = await state(page);
    if (!now.carried) break;
    const piece = await toPage(page, now, now.carried);
    finger = { x: finger.x + to.x - piece.x, y: finger.y + to.y - piece.y };
    await touch('touchMove', finger);
  }
  await frames(page, 6);
  await touch('touchEnd', null);
  await frames(page, 20);
}

// One finger taps the control showing `text` (as a script's tapon finds it).
async function tapText(page, cdp, text, timeoutMs = 20000) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const at = JSON.parse(await page.evaluate((t) => Module.ccall('prismory_widget', 'string', ['string'], [t]), text));
    if (at) {
      const s = await state(page);
      const p = await toPage(page, s, at);
      const touch = (type, q) => cdp.send('Input.dispatchTouchEvent',
        { type, touchPoints: q ? [{ x: q.x, y: q.y }] : [] });
      await touch('touchStart', p);
      await frames(page, 2);
      await touch('touchEnd', null);
      await frames(page, 2);
      return;
    }
    if (Date.now() > end) throw new Error('nothing to tap shows ' + text);
    await frames(page, 5);
  }
}

module.exports = { serve, launch, frames, waitRunning, state, waitMoves, drag, tapText, Phone };
