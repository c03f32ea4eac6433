// Saved progress in the browser as a phone treats a page: the tab killed at any moment of its
// start (while the saves are read back and the game begins to write) loses nothing that was
// stored, and a page sent out of view pauses and stores at once.
//   LF_TAB_KILLS=60 npm test   kills the tab that many times (CI: a dozen)
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { launchBrowser } from './browser.mjs';
import { serve } from './serve.mjs';
import { PAGE_DIR, PHONE, crash, prefs, setHidden, state, until, waitForScene, waitForStored } from './game.mjs';

let server;
let browser;

before(async () => {
  server = await serve(PAGE_DIR);
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
  await server?.close();
});

// The bot fights at three times the speed of play, so kills and gems come within the first
// seconds of a start.
const BATTLE = '?level=1&autoplay&fixed-dt=0.05&seed=';
const KEYS = ['EnemyKilled', 'TotalGem'];

/** The saved values once the game runs (they can only grow in a battle), or null before. */
async function running(page) {
  return page.evaluate(() => {
    if (!window.Module || !Module.calledRun) return null;
    return JSON.parse(Module.ccall('lanefighter_prefs', 'string', [], []));
  });
}

/** The saved values if every change the game made is in storage now, else null. */
async function stored(page) {
  return page.evaluate(() => {
    if (!window.Module || !Module.calledRun || Module.storingProgress()) return null;
    return JSON.parse(Module.ccall('lanefighter_prefs', 'string', [], []));
  });
}

function keeps(found, kept, what) {
  for (const key of KEYS) {
    assert.ok((found[key] ?? 0) >= (kept[key] ?? 0),
      `${what}: ${key} ${found[key]} after the kill, ${kept[key]} stored before it`);
  }
}

test('a tab killed at random moments of its first 3 s keeps every stored kill and gem', async () => {
  const kills = Number(process.env.LF_TAB_KILLS || 12);
  const context = await browser.newContext({ viewport: { width: 640, height: 384 } });
  // Some progress stored by an earlier visit.
  let page = await context.newPage();
  await page.goto(server.url + BATTLE + 1);
  await until(async () => ((await prefs(page)).EnemyKilled ?? 0) >= 2, { timeout: 60000, what: 'two kills' });
  await waitForStored(page);
  let kept = await prefs(page);
  await crash(page);

  // Every other start boots to the hub; the others play, so the kill may land on a store.
  let seed = 1;
  const moments = [];
  for (let i = 0; i < kills; ++i) {
    page = await context.newPage();
    const opened = Date.now();
    await page.goto(server.url + (i % 2 ? '' : BATTLE + ++seed), { waitUntil: 'commit' });
    // Often before the game runs: while the saves are still being read.
    const killAt = Math.random() * 3000;
    let checked = false;
    while (Date.now() - opened < killAt) {
      if (!checked) {
        const found = await running(page);
        if (found) keeps(found, kept, `start ${i + 1}`);
        checked = !!found;
      }
      const now = checked && (await stored(page));
      if (now) kept = now;
      await page.waitForTimeout(Math.max(0, Math.min(20, killAt - (Date.now() - opened))));
    }
    moments.push(Math.round(Date.now() - opened));
    await crash(page);
  }
  page = await context.newPage();
  await page.goto(server.url);
  await waitForScene(page, 'Home');
  keeps(await prefs(page), kept, 'the last start');
  console.log(`# ${kills} kills at ${moments.join(' ')} ms; kept ${JSON.stringify(kept)}`);
  await context.close();
});

test('a page out of view pauses the battle and stores the progress at once', async () => {
  const context = await browser.newContext(PHONE);
  let page = await context.newPage();
  await page.goto(server.url + BATTLE + 7);
  await waitForScene(page, 'Play');
  await until(async () => ((await prefs(page)).EnemyKilled ?? 0) >= 1, { timeout: 60000, what: 'a kill' });

  const hidden = await setHidden(page, true);
  assert.equal(hidden.paused, true, 'paused as soon as the page is hidden');
  await until(() => page.evaluate(() => Module.audioContext.state === 'suspended'), { what: 'the sound to stop' });
  const atHide = await prefs(page);
  await page.waitForTimeout(1000);
  const later = await state(page);
  assert.equal(later.time, hidden.time, 'no game time passes out of view');
  assert.deepEqual(await prefs(page), atHide, 'nothing happens in the battle');

  await setHidden(page, false);
  await until(async () => (await state(page)).time > hidden.time, { what: 'the battle to go on' });
  assert.equal((await state(page)).paused, false);
  await until(() => page.evaluate(() => Module.audioContext.state === 'running'), { what: 'the sound again' });

  // Out of view again, and ended there (by the system, without any frame after): what the battle
  // had earned is kept.
  await setHidden(page, true);
  const earned = await prefs(page);
  await until(async () => !(await page.evaluate(() => Module.storingProgress())), { step: 5, what: 'the store' });
  await crash(page);
  page = await context.newPage();
  await page.goto(server.url);
  await waitForScene(page, 'Home');
  const back = await prefs(page);
  for (const key of KEYS) assert.equal(back[key], earned[key], key);
  await context.close();
});
