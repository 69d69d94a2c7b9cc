// The browser build in headless Chromium as a phone (touch, 390x844 at DPR 3): it loads, level 1
// is solved by touch drags from the tray, the progress survives a reload, a half-played board
// survives closing the tab, and a hostile address without IndexedDB still gives a game that plays.
// Usage: node browser_test.cjs BUILD_WEB_DIR   (screenshots go to BUILD_WEB_DIR/screenshots)
'use strict';
const assert = require('assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { serve, launch, frames, waitRunning, state, waitMoves, drag, tapText } = require('./page.cjs');

const root = path.resolve(process.argv[2] || 'build-web');
const shots = path.join(root, 'screenshots');
fs.mkdirSync(shots, { recursive: true });

async function open(context, url) {
  const page = context.pages()[0] || (await context.newPage());
  const log = [];
  page.on('console', (m) => log.push(m.text()));
  page.on('pageerror', (e) => log.push('page error: ' + e.message));
  await page.goto(url);
  await waitRunning(page);
  return { page, log, cdp: await context.newCDPSession(page) };
}

// Drags tray pieces home until the board is whole; returns the moves made.
async function solve(page, cdp, onFirstDrag) {
  let made = 0;
  for (let guard = 0; guard < 60; ++guard) {
    const s = await waitMoves(page);
    if (s.pieces > 0 && s.home === s.pieces) return made;
    await drag(page, cdp, s, s.moves[0], made === 0 ? onFirstDrag : undefined);
    ++made;
  }
  throw new Error('level not solved after 60 drags: ' + JSON.stringify(await state(page)));
}

async function step(name, body) {
  const started = Date.now();
  process.stdout.write(`--- ${name}\n`);
  await body();
  process.stdout.write(`    ok (${((Date.now() - started) / 1000).toFixed(1)} s)\n`);
}

(async () => {
  const { server, url } = await serve(root);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'prismory-web-'));
  let context;
  try {
    context = await launch(profile);
    let level1;
    await step('the page loads on a phone and level 1 is solved by touch', async () => {
      const { page, cdp, log } = await open(context, url);
      const box = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
      assert.deepStrictEqual(box, [1170, 2532], 'the canvas has the phone\'s device pixels');
      const first = await page.evaluate(() => Module.prismoryFirstFrameMs);
      process.stdout.write(`    first interactive frame ${first.toFixed(0)} ms after navigation\n`);
      level1 = await waitMoves(page);
      assert.strictEqual(level1.level, 1, JSON.stringify(level1));
      await page.screenshot({ path: path.join(shots, 'level1-start.png') });
      const made = await solve(page, cdp, () => page.screenshot({ path: path.join(shots, 'mid-drag.png') }));
      assert.ok(made > 0);
      assert.strictEqual(await page.evaluate(() => Module.prismoryPointer), 'touch',
                         'the finger took the touch path');
      await frames(page, 30);
      await page.screenshot({ path: path.join(shots, 'solved.png') });
      assert.ok(!log.some((l) => /page error/.test(l)), log.join('\n'));
      // The save after the last drop is on its way to IndexedDB.
      await page.waitForFunction(() => Module.prismorySyncs > 0);
    });

    await step('a reload keeps the progress', async () => {
      const page = context.pages()[0];
      await page.reload();
      await waitRunning(page);
      await frames(page, 60);
      // A returning player's launch opens the main menu; its Relax button leads on.
      await tapText(page, await context.newCDPSession(page), 'No clock, no limit');
      await frames(page, 60);
      const s = await waitMoves(page);
      assert.ok(s.level >= 2, 'level 1 stays solved: ' + JSON.stringify(s));
      await page.screenshot({ path: path.join(shots, 'after-reload.png') });
    });

    await step('a phone turned mid-level plays on in the new layout', async () => {
      const page = context.pages()[0];
      const cdp = await context.newCDPSession(page);
      await page.setViewportSize({ width: 844, height: 390 });
      await frames(page, 30);
      assert.deepStrictEqual(await page.evaluate(() => [Module.canvas.width, Module.canvas.height]), [2532, 1170]);
      const s = await waitMoves(page);
      assert.deepStrictEqual(s.screen, [2532, 1170], 'the game draws for the turned screen');
      await page.screenshot({ path: path.join(shots, 'rotated.png') });
      // The tray and the board were laid out again: a drag from the turned tray lands home.
      await drag(page, cdp, s, s.moves[0]);
      assert.strictEqual((await state(page)).home, s.home + 1, 'a drag on the turned screen placed a piece');
      await page.screenshot({ path: path.join(shots, 'rotated-played.png') });
      await page.setViewportSize({ width: 390, height: 844 });
      await frames(page, 30);
      assert.deepStrictEqual((await state(page)).screen, [1170, 2532]);
    });

    let placed;
    await step('a half-played board survives closing the tab', async () => {
      const page = context.pages()[0];
      const cdp = await context.newCDPSession(page);
      const before = await waitMoves(page);
      await drag(page, cdp, before, before.moves[0]);
      placed = await state(page);
      assert.strictEqual(placed.home, before.home + 1, 'the drag placed a piece');
      await page.close({ runBeforeUnload: true });
      await context.close();
      context = await launch(profile);
      const again = await open(context, url);
      await frames(again.page, 60);
      await tapText(again.page, again.cdp, 'No clock, no limit');
      await frames(again.page, 60);
      const s = await waitMoves(again.page);
      assert.strictEqual(s.level, placed.level);
      assert.ok(s.home >= placed.home, `the placed piece is still home: ${JSON.stringify(s)} after ${JSON.stringify(placed)}`);
    });
    await context.close();
    context = undefined;

    await step('a run that ends shows the thanks page, not a frozen canvas', async () => {
      const fresh = fs.mkdtempSync(path.join(os.tmpdir(), 'prismory-web-quit-'));
      context = await launch(fresh);
      const page = context.pages()[0] || (await context.newPage());
      const errors = [];
      page.on('pageerror', (e) => errors.push(e.message));
      await page.goto(url + '?args=--frames+60');
      await page.waitForFunction(() => !document.getElementById('thanks').hidden, null, { timeout: 30000 });
      assert.strictEqual(await page.evaluate(() => Module.prismoryQuitCode), 0);
      assert.ok(await page.evaluate(() => Module.canvas.hidden), 'the canvas is put away');
      assert.match(await page.textContent('#thanks'), /Thanks for playing/);
      assert.deepStrictEqual(errors, []);
      await page.screenshot({ path: path.join(shots, 'thanks.png') });
      await context.close();
      context = undefined;
      fs.rmSync(fresh, { recursive: true, force: true });
    });

    await step('junk arguments and no IndexedDB: the game says so once and plays', async () => {
      const fresh = fs.mkdtempSync(path.join(os.tmpdir(), 'prismory-web-private-'));
      context = await launch(fresh);
      await context.addInitScript(() => {
        Object.defineProperty(window, 'indexedDB', { get() { return undefined; } });
      });
      const junk = encodeURIComponent('--data-dir /etc --script /dev/zero --seed abc --help \u0000\u202e ' +
                                      '"><script>alert(1)</script> ' + 'x'.repeat(2000));
      const { page, cdp, log } = await open(context, url + '?args=' + junk);
      await page.waitForFunction(() => !document.getElementById('notice').hidden);
      const notice = await page.textContent('#notice');
      assert.match(notice, /not be kept/);
      await page.screenshot({ path: path.join(shots, 'private-mode.png') });
      const s = await waitMoves(page);
      assert.strictEqual(s.level, 1);
      await drag(page, cdp, s, s.moves[0]);
      assert.strictEqual((await state(page)).home, s.home + 1, 'the game plays');
      assert.strictEqual(log.filter((l) => /keeps no site data/.test(l)).length, 1, log.join('\n'));
      assert.ok(log.some((l) => /arguments not used/.test(l)), log.join('\n'));
      fs.rmSync(fresh, { recursive: true, force: true });
    });
  } finally {
    if (context) await context.close().catch(() => {});
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  process.stdout.write(`Screenshots in ${shots}\n`);
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
