// The game's page in Chromium, as a phone player meets it: it boots to the hub in a sideways phone
// screen, takes touches (several at once) and keys, starts its sound on the first touch, keeps
// progress across a reload and a closed tab, plays offline from its service worker, and shows a
// failed start on the page.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { launchBrowser } from './browser.mjs';
import { serve } from './serve.mjs';
import {
  PAGE_DIR, PHONE, Fingers, locate, mustLocate, prefs, requireGestureForSound, screenshot, state,
  until, waitForScene, waitForStored, watch,
} from './game.mjs';

let server;
let browser;

before(async () => {
  assert.ok(fs.existsSync(path.join(PAGE_DIR, 'index.html')), `no page in ${PAGE_DIR}: run ./setup web`);
  server = await serve(PAGE_DIR);
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
  await server?.close();
});

async function open(context, query = '') {
  const page = await context.newPage();
  const log = watch(page);
  await page.goto(server.url + query);
  return { page, log };
}

test('boots to the hub, filling a sideways phone screen', async () => {
  const context = await browser.newContext(PHONE);
  const { page, log } = await open(context);
  await waitForScene(page, 'Home');
  const canvas = await page.evaluate(() => ({
    css: [Module.canvas.clientWidth, Module.canvas.clientHeight],
    drawable: [Module.canvas.width, Module.canvas.height],
    view: [innerWidth, innerHeight],
  }));
  assert.deepEqual(canvas.css, canvas.view, 'the canvas covers the page');
  // Drawn at more than one pixel to the CSS pixel, within a million pixels a frame.
  const [w, h] = canvas.drawable;
  assert.ok(w > 780 && w <= 2340 && Math.abs(w / h - 780 / 360) < 0.01 && w * h <= 1.0e6,
    `drawn at ${w} x ${h}`);
  // The 5:3 view is as tall as the screen and centred, with equal bars at the sides.
  const map = await locate(page, 'Canvas/MapButton');
  assert.ok(map && map.x > 0 && map.x + map.w <= 780, `the map button is on screen: ${JSON.stringify(map)}`);
  await page.waitForTimeout(3000);  // the test ads load
  await screenshot(page, 'hub');
  assert.deepEqual(log.errors, []);
  await context.close();
});

test('touches and keys reach the game; the first touch starts the sound and goes full screen', async () => {
  const context = await browser.newContext(PHONE);
  await requireGestureForSound(context);
  const { page, log } = await open(context);
  await waitForScene(page, 'Home');
  const audio = () => page.evaluate(() => Module.audioContext?.state ?? 'none');
  await until(async () => (await audio()) !== 'none', { what: 'the sound device' });
  assert.equal(await audio(), 'suspended', 'no sound before the player has touched the page');

  const fingers = new Fingers(page);
  await fingers.tap('Canvas/Camera_Music');
  await until(async () => (await prefs(page)).MUTE === 1, { what: 'the touch to mute' });
  await until(async () => (await audio()) === 'running', { what: 'sound after the first touch' });
  // The mix reaches the browser's audio thread through a worklet (the script node is deprecated).
  await until(() => page.evaluate(() => Module.audioNode instanceof AudioWorkletNode && Module.audioFed > 0),
    { what: 'the audio worklet to be fed' });
  assert.ok(!log.lines.some((l) => /ScriptProcessorNode/.test(l)), 'no script node');
  assert.ok(await page.evaluate(() => !!document.fullscreenElement), 'the first touch asks for full screen');

  await page.keyboard.press('m');
  await until(async () => (await prefs(page)).MUTE === 0, { what: 'the M key to unmute' });
  assert.deepEqual(log.errors, []);
  await context.close();
});

test('a desktop window plays with the mouse', async () => {
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
  const { page, log } = await open(context);
  await waitForScene(page, 'Home');
  const map = await locate(page, 'Canvas/MapButton');
  await page.mouse.click(map.cx, map.cy);
  await waitForScene(page, 'Level');
  await screenshot(page, 'map-desktop');
  assert.deepEqual(log.errors, []);
  await context.close();
});

test('home, map and level 1 by touch: walking and striking at once, and what the fight earns is kept', async () => {
  const context = await browser.newContext(PHONE);
  const { page, log } = await open(context);
  await waitForScene(page, 'Home');
  const fingers = new Fingers(page);
  await fingers.tap('Canvas/MapButton');
  await waitForScene(page, 'Level');
  assert.equal((await mustLocate(page, 'Canvas/World1/Level2')).interactable, false, 'a new save has only level 1');
  await screenshot(page, 'map');
  await fingers.tap('Canvas/World1/Level1');
  await waitForScene(page, 'Play');

  // Strike with one finger, and now and then walk on with another at the same time, until the
  // first enemy falls.
  let together = false;
  let shot = false;
  let walkFinger = null;
  const start = Date.now();
  await until(async () => {
    const elapsed = Date.now() - start;
    const walking = elapsed % 3000 < 800;
    if (walking && walkFinger === null) {
      const right = await mustLocate(page, 'Canvas/HUD/WalkPad/Right');
      walkFinger = await fingers.press(right.cx, right.cy);
    }
    if (!walking && walkFinger !== null) {
      await fingers.lift(walkFinger);
      walkFinger = null;
    }
    const strike = await mustLocate(page, 'Canvas/HUD/ActionPad/Strike');
    const id = await fingers.press(strike.cx, strike.cy);
    if ((await locate(page, 'Canvas/HUD/ActionPad/Strike'))?.pressed && walking) {
      together ||= !!(await locate(page, 'Canvas/HUD/WalkPad/Right'))?.pressed;
    }
    if (!shot && elapsed > 4500) shot = !!(await screenshot(page, 'battle'));
    await fingers.lift(id);
    return (await prefs(page)).EnemyKilled >= 1;
  }, { timeout: 90000, step: 50, what: 'an enemy felled by touch' });
  assert.ok(together, 'the walk and strike buttons were held at the same time');
  await fingers.liftAll();

  await waitForStored(page);
  const kills = (await prefs(page)).EnemyKilled;
  await page.reload();
  await waitForScene(page, 'Home');
  assert.ok((await prefs(page)).EnemyKilled >= kills, 'the fight\'s tally is kept across a reload');
  assert.deepEqual(log.errors, []);
  await context.close();
});

test('a won level opens the next one, also after a reload', async () => {
  // The bot wins level 1 at twice the speed of play; a player then finds level 2 open.
  const context = await browser.newContext({ viewport: { width: 1000, height: 600 } });
  const { page } = await open(context, '?level=1&autoplay&seed=1&fixed-dt=0.0333');
  await until(async () => (await prefs(page)).CampaignLevel === 2, { timeout: 120000, what: 'the bot to win level 1' });
  await waitForStored(page);

  await page.goto(server.url);
  await waitForScene(page, 'Home');
  const map = await mustLocate(page, 'Canvas/MapButton');
  await page.mouse.click(map.cx, map.cy);
  await waitForScene(page, 'Level');
  assert.equal((await mustLocate(page, 'Canvas/World1/Level2')).interactable, true, 'level 2 is open');
  await context.close();
});

test('the local store and a rewarded video, by touch, and the gems they bring kept', async () => {
  const context = await browser.newContext(PHONE);
  const { page, log } = await open(context);
  await waitForScene(page, 'Home');
  const fingers = new Fingers(page);
  const gems = async () => (await prefs(page)).TotalGem ?? 20;
  assert.equal(await gems(), 20, 'a new save');

  await fingers.tap('Canvas/GemLabel/Store');
  await fingers.tap('Canvas/StorePanel/Frame/Pack3/Buy');
  await mustLocate(page, 'service:store.buy');
  await screenshot(page, 'store');
  await fingers.tap('service:store.buy');
  await until(async () => (await gems()) === 1120, { what: 'the pack\'s 1100 gems' });

  await fingers.tap('Canvas/StorePanel/Frame/Close');
  await fingers.tap('Canvas/VideoReward');
  // Watched to its end, the video pays when it is closed.
  await until(async () => {
    const st = await state(page);
    return st.ad === 'video' && st.videoSecondsLeft === 0;
  }, { timeout: 30000, what: 'the video to play to its end' });
  await screenshot(page, 'video');
  await fingers.tap('service:ads.close');
  await until(async () => (await gems()) === 1170, { what: 'the video\'s 50 gems' });

  await waitForStored(page);
  await page.reload();
  await waitForScene(page, 'Home');
  assert.equal(await gems(), 1170, 'kept across a reload');
  assert.deepEqual(log.errors, []);
  await context.close();
});

test('progress survives a reload and a closed tab', async () => {
  const context = await browser.newContext(PHONE);
  let { page } = await open(context);
  await waitForScene(page, 'Home');
  await new Fingers(page).tap('Canvas/Camera_Music');
  await until(async () => (await prefs(page)).MUTE === 1, { what: 'the touch to mute' });
  await waitForStored(page);

  await page.reload();
  await waitForScene(page, 'Home');
  assert.equal((await prefs(page)).MUTE, 1, 'kept across a reload');

  await page.close();
  ({ page } = await open(context));
  await waitForScene(page, 'Home');
  assert.equal((await prefs(page)).MUTE, 1, 'kept after the tab was closed');
  await context.close();
});

test('the manifest makes an installable landscape, full-screen app', async () => {
  const context = await browser.newContext(PHONE);
  const page = await context.newPage();
  await page.goto(server.url);
  const manifest = await page.evaluate(async () => {
    const link = document.querySelector('link[rel=manifest]');
    const m = await (await fetch(link.href)).json();
    // Each icon's real size, as the browser decodes it.
    for (const icon of m.icons) {
      const img = new Image();
      img.src = new URL(icon.src, link.href).href;
      await img.decode();
      icon.actual = `${img.naturalWidth}x${img.naturalHeight}`;
    }
    return m;
  });
  assert.equal(manifest.display, 'fullscreen');
  assert.equal(manifest.orientation, 'landscape');
  assert.ok(manifest.name && manifest.start_url);
  for (const icon of manifest.icons) assert.equal(icon.actual, icon.sizes, icon.src);
  for (const size of ['192x192', '512x512']) {
    assert.ok(manifest.icons.some((i) => i.sizes === size && i.purpose.includes('any')), size);
  }
  assert.ok(manifest.icons.some((i) => i.purpose.includes('maskable')), 'a maskable icon');
  await context.close();
});

test('plays offline once the service worker has the files', async () => {
  const context = await browser.newContext(PHONE);
  const { page } = await open(context);
  await waitForScene(page, 'Home');
  await page.evaluate(() => navigator.serviceWorker.ready);
  await until(() => page.evaluate(() => !!navigator.serviceWorker.controller), { what: 'the worker to take the page' });

  await context.setOffline(true);
  const seen = server.requests.length;
  await page.reload();
  await waitForScene(page, 'Home');
  // But the worker's own script: the browser looks for a new one itself, past the test's offline
  // switch (a phone without a network fails that look at once).
  const asked = server.requests.slice(seen).filter((p) => p !== '/sw.js');
  assert.deepEqual(asked, [], 'nothing asked of the network');
  await context.setOffline(false);
  await context.close();
});

test('a failed start shows its reason on the page', async () => {
  const cases = [
    { query: '?level=abc', title: 'The game could not start', reason: '--level takes a level number' },
    { query: '?content=/nowhere', title: 'The game content is broken', reason: '/nowhere' },
  ];
  const context = await browser.newContext(PHONE);
  for (const c of cases) {
    const { page } = await open(context, c.query);
    await page.waitForFunction(() => window.lanefighterExit !== undefined, null, { timeout: 30000 });
    const text = await page.locator('#status').innerText();
    assert.match(text, new RegExp(c.title), c.query);
    assert.ok(text.includes(c.reason), `${c.query}: ${text}`);
    await page.close();
  }
  await context.close();
});

test('only harmless options come from the address: the rest are refused and the save is untouched', async () => {
  const context = await browser.newContext(PHONE);
  let { page } = await open(context);
  await waitForScene(page, 'Home');
  await new Fingers(page).tap('Canvas/Camera_Music');
  await until(async () => (await prefs(page)).MUTE === 1, { what: 'the touch to mute' });
  await waitForStored(page);
  await page.close();

  const links = ['?record=/persist/prefs.sqlite3', '?frame-log=/persist/prefs.sqlite3',
    '?screenshot=/persist/prefs.sqlite3', '?headless', '?data-dir=/tmp&level=1', '?Level=2',
    '?script=/persist/prefs.sqlite3&dump-prefs'];
  for (const query of links) {
    ({ page } = await open(context, query));
    await page.waitForFunction(() => window.lanefighterRefused !== undefined, null, { timeout: 30000 });
    const text = await page.locator('#status').innerText();
    assert.match(text, /does not take/, query);
    for (const key of new URLSearchParams(query).keys()) {
      if (key !== 'level') assert.ok(text.includes(key), `${query}: ${text}`);
    }
    await page.waitForTimeout(500);
    assert.equal((await state(page))?.scene, undefined, `${query}: the game started`);
    await screenshot(page, 'refused-address');
    await page.close();
  }

  ({ page } = await open(context, '?level=1'));
  await waitForScene(page, 'Play');
  assert.equal((await prefs(page)).MUTE, 1, 'the save is as it was');
  await context.close();
});

