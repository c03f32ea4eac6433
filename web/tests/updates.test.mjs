// The page over the network, as a returning player meets it: a first visit fetches each file
// once and compressed, and a new build reaches a player on the next visit at the latest; one
// who keeps the page open is told, and changes over at the next screen change outside a battle.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { launchBrowser } from './browser.mjs';
import { serve } from './serve.mjs';
import { PAGE_DIR, PHONE, locate, mustLocate, state, until, waitForScene } from './game.mjs';

let server;
let browser;
let v2;

/** A second build of the page: the same files but for page.js, which says it is build 2. */
function secondBuild() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'lf-page-v2-'));
  fs.cpSync(PAGE_DIR, dir, { recursive: true });
  fs.appendFileSync(path.join(dir, 'page.js'), '\nwindow.lanefighterBuild = 2;\n');
  const version = /const VERSION = '([^']*)'/.exec(fs.readFileSync(path.join(dir, 'sw.js'), 'utf8'))[1];
  for (const f of ['index.html', 'sw.js']) {
    const file = path.join(dir, f);
    fs.writeFileSync(file, fs.readFileSync(file, 'utf8').replaceAll(version, version + '2'));
  }
  // The compressed copies of the changed files would be the old ones: this server sends the file.
  for (const f of ['index.html', 'page.js', 'sw.js']) {
    for (const suffix of ['.br', '.gz']) fs.rmSync(path.join(dir, f + suffix), { force: true });
  }
  return dir;
}

before(async () => {
  server = await serve(PAGE_DIR);
  browser = await launchBrowser();
  v2 = secondBuild();
});

after(async () => {
  await browser?.close();
  await server?.close();
  if (v2) fs.rmSync(v2, { recursive: true, force: true });
});

const build = (page) => page.evaluate(() => window.lanefighterBuild || 1);

async function controlled(page) {
  await until(() => page.evaluate(() => !!navigator.serviceWorker.controller), { what: 'the worker to take the page' });
}

test('a first visit fetches each file once, compressed', async () => {
  server.setRoot(PAGE_DIR);
  const context = await browser.newContext(PHONE);
  const page = await context.newPage();
  const from = server.transfers.length;
  await page.goto(server.url);
  await waitForScene(page, 'Home');
  await controlled(page);
  const sent = server.transfers.slice(from).filter((t) => t.status === 200);
  const times = new Map();
  for (const t of sent) times.set(t.path, (times.get(t.path) || 0) + 1);
  const twice = [...times].filter(([, n]) => n > 1);
  assert.deepEqual(twice, [], 'no file is sent twice');
  for (const f of ['/lanefighter.wasm', '/lanefighter.data', '/lanefighter.js']) {
    assert.equal(sent.find((t) => t.path === f)?.encoding, 'br', `${f} is sent compressed`);
  }
  const bytes = sent.reduce((sum, t) => sum + t.bytes, 0);
  console.log(`# first visit: ${sent.length} files, ${(bytes / 1024).toFixed(0)} KiB on the wire`);
  await context.close();
});

test('a new build runs on the next visit of a returning player', async () => {
  server.setRoot(PAGE_DIR);
  const context = await browser.newContext(PHONE);
  let page = await context.newPage();
  await page.goto(server.url);
  await waitForScene(page, 'Home');
  await controlled(page);
  assert.equal(await build(page), 1);
  await page.close();

  server.setRoot(v2);
  // Each visit opens the app, plays a little on the hub and leaves.
  let visits = 0;
  for (let running = 1; running !== 2 && visits < 4;) {
    ++visits;
    page = await context.newPage();
    await page.goto(server.url);
    await waitForScene(page, 'Home');
    running = await build(page);
    if (running !== 2) await page.waitForTimeout(3000);
    await page.close();
  }
  console.log(`# the new build ran on visit ${visits} after it was served`);
  assert.ok(visits <= 2, `the new build ran on visit ${visits}`);
  await context.close();
});

test('an open page is told of a new build and changes over when the battle is left', async () => {
  server.setRoot(PAGE_DIR);
  const context = await browser.newContext({ viewport: { width: 1000, height: 600 } });
  const page = await context.newPage();
  await page.goto(server.url);
  await waitForScene(page, 'Home');
  await controlled(page);
  const map = await mustLocate(page, 'Canvas/MapButton');
  await page.mouse.click(map.cx, map.cy);
  await waitForScene(page, 'Level');
  const level = await mustLocate(page, 'Canvas/World1/Level1');
  await page.mouse.click(level.cx, level.cy);
  await waitForScene(page, 'Play');

  // The player comes back to the page in the middle of the battle: it looks for an update.
  server.setRoot(v2);
  await page.evaluate(() => document.dispatchEvent(new Event('visibilitychange')));
  await until(() => page.evaluate(() => !document.getElementById('notice').hidden), { timeout: 30000, what: 'the notice' });
  await page.waitForTimeout(1500);
  assert.equal(await build(page), 1, 'the battle goes on in the version it began in');
  assert.equal((await state(page)).scene, 'Play');

  await page.keyboard.press('Escape');
  const home = await mustLocate(page, 'Canvas/PausePanel/Frame/Home');
  await page.mouse.click(home.cx, home.cy);
  // Leaving a battle may show an interstitial first.
  await until(async () => {
    const close = await locate(page, 'service:ads.close').catch(() => null);
    if (close) await page.mouse.click(close.cx, close.cy);
    return (await build(page).catch(() => 1)) === 2;
  }, { timeout: 60000, step: 250, what: 'the new build after the battle' });
  await waitForScene(page, 'Home');
  await context.close();
});
