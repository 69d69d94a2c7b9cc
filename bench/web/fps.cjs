// Frame rate of the browser build in headless Chromium (phone emulation, SwiftShader WebGL) while
// a finger drags a piece over the largest board of the pack, measured from the page over 5 s,
// and the time from navigation to the first interactive frame.
// Usage: node bench/web/fps.cjs [BUILD_WEB_DIR]   (NODE_PATH must reach playwright-core)
// The progress up to the last level comes from a native autoplay run (cached in
// BUILD_WEB_DIR/bench-save), written into the page's data folder before a reload.
'use strict';
const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { serve, launch, frames, waitRunning, state, waitMoves } = require('../../tests/web/page.cjs');

const root = path.resolve(process.argv[2] || path.join(__dirname, '../../build-web'));
const native = path.join(root, '../build/prismory');
const saved = path.join(root, 'bench-save');
const Levels = 399;

function progressSave() {
  if (fs.existsSync(path.join(saved, 'MySaveData.dat'))) return;
  fs.rmSync(saved, { recursive: true, force: true });
  console.log(`Playing ${Levels} levels natively for the save (a few minutes, once)`);
  execFileSync(native, ['--headless', '--data-dir', saved, '--seed', '3', '--autoplay', String(Levels)],
               { stdio: ['ignore', 'ignore', 'inherit'] });
}

(async () => {
  progressSave();
  const { server, url } = await serve(root);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'prismory-fps-'));
  const context = await launch(profile);
  try {
    const page = context.pages()[0] || (await context.newPage());
    await page.goto(url);
    await waitRunning(page);
    const firstFrameMs = await page.evaluate(() => Module.prismoryFirstFrameMs);
    const files = {};
    for (const name of ['MySaveData.dat', 'prefs.json'])
      files[name] = Array.from(fs.readFileSync(path.join(saved, name)));
    await page.evaluate((f) => {
      for (const [name, bytes] of Object.entries(f))
        FS.writeFile('/libsdl/Varnet/Prismory/' + name, new Uint8Array(bytes));
      Module.prismorySync();
    }, files);
    await page.waitForFunction(() => Module.prismorySyncs > 0);
    await page.reload();
    await waitRunning(page);
    const s = await waitMoves(page, 60000);
    console.log(`Board: level ${s.level}, ${s.pieces} pieces`);

    // For comparison: the same board with no finger on it.
    const idle = await page.evaluate(() => new Promise((resolve) => {
      const t0 = performance.now(), f0 = Module.prismoryFrames;
      setTimeout(() => resolve((Module.prismoryFrames - f0) / ((performance.now() - t0) / 1000)), 5000);
    }));
    const cdp = await context.newCDPSession(page);
    const box = await page.evaluate(() => { const r = Module.canvas.getBoundingClientRect();
      return { w: r.width, h: r.height }; });
    const m = s.moves[0];
    const at = { x: m.from[0] * box.w / s.screen[0], y: (s.screen[1] - m.from[1]) * box.h / s.screen[1] };
    const touch = (type, p) => cdp.send('Input.dispatchTouchEvent',
      { type, touchPoints: p ? [{ x: p.x, y: p.y, id: 1 }] : [] });
    await touch('touchStart', at);
    await frames(page, 2);
    for (let i = 0; i < 4; ++i) { at.y -= 4; await touch('touchMove', at); await frames(page, 1); }
    const start = await page.evaluate(() => [performance.now(), Module.prismoryFrames]);
    const centre = { x: box.w / 2, y: box.h * 0.45 };
    for (let t = 0; ; ) {
      t = (await page.evaluate(() => performance.now())) - start[0];
      if (t >= 5000) break;
      const a = t / 700;
      await touch('touchMove', { x: centre.x + Math.cos(a) * box.w * 0.3, y: centre.y + Math.sin(a) * box.h * 0.25 });
      await frames(page, 1);
    }
    const end = await page.evaluate(() => [performance.now(), Module.prismoryFrames]);
    if (!(await state(page)).carried) throw new Error('no piece was under the finger: the drag measured nothing');
    await page.screenshot({ path: path.join(root, 'screenshots', 'largest-board-drag.png') });
    await touch('touchEnd', null);
    const fps = (end[1] - start[1]) / ((end[0] - start[0]) / 1000);
    console.log(`First interactive frame: ${firstFrameMs.toFixed(0)} ms after navigation`);
    console.log(`The largest board at rest: ${idle.toFixed(1)} frames/s over 5 s`);
    console.log(`Dragging on the largest board: ${fps.toFixed(1)} frames/s over ${((end[0] - start[0]) / 1000).toFixed(1)} s`);
  } finally {
    await context.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
})().catch((e) => { console.error(e); process.exit(1); });
