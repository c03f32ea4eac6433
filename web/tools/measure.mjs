// Measures the built page in headless Chromium: what it downloads (gzipped, as a server would
// send it), the time from navigation to the first drawn frame (cold, and on a reload served by the
// service worker), frame rate and step time of a level-50 battle played by the bot (in a phone's
// screen and in a desktop window), and the heap on the hub and in that battle.
//   node web/tools/measure.mjs [runs]
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { launchBrowser } from '../tests/browser.mjs';
import { serve } from '../tests/serve.mjs';
import { PAGE_DIR, PHONE, state, until, waitForScene } from '../tests/game.mjs';

const runs = Number(process.argv[2] || 5);
const kb = (n) => (n / 1024).toFixed(0) + ' KB';
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

// What the first visit downloads: the page and everything its service worker keeps.
const sw = fs.readFileSync(path.join(PAGE_DIR, 'sw.js'), 'utf8');
const kept = JSON.parse(sw.match(/const FILES = (\[[^\]]*\])/)[1]).filter((f) => f !== './');
let raw = 0;
let gz = 0;
console.log('download (raw, gzipped):');
for (const f of [...kept, 'sw.js']) {
  const body = fs.readFileSync(path.join(PAGE_DIR, f));
  const z = /\.png$/.test(f) ? body.length : zlib.gzipSync(body, { level: 9 }).length;
  raw += body.length;
  gz += z;
  console.log(`  ${f.padEnd(24)} ${kb(body.length).padStart(8)} ${kb(z).padStart(8)}`);
}
console.log(`  ${'total'.padEnd(24)} ${kb(raw).padStart(8)} ${kb(gz).padStart(8)}`);

const server = await serve(PAGE_DIR);
const browser = await launchBrowser();

async function firstFrame(page) {
  await page.waitForFunction(() => window.lanefighterFirstFrame, null, { timeout: 30000, polling: 10 });
  return page.evaluate(() => window.lanefighterFirstFrame);
}

const cold = [];
const warm = [];
let hub;
for (let i = 0; i < runs; ++i) {
  const context = await browser.newContext(PHONE);
  const page = await context.newPage();
  await page.goto(server.url);
  cold.push(await firstFrame(page));
  await waitForScene(page, 'Home');
  await page.evaluate(() => navigator.serviceWorker.ready);
  await until(() => page.evaluate(() => !!navigator.serviceWorker.controller), { what: 'the service worker' });
  await page.reload();
  warm.push(await firstFrame(page));
  await waitForScene(page, 'Home');
  await page.waitForTimeout(2000);
  hub = await state(page);
  await context.close();
}
console.log(`first frame from navigation: ${median(cold).toFixed(0)} ms cold, ${median(warm).toFixed(0)} ms ` +
            `on a reload (median of ${runs}; cold ${cold.map((t) => t.toFixed(0)).join(' ')})`);
console.log(`hub: heap ${kb(hub.heapUsed)} in use, ${kb(hub.heapSize)} reserved`);

// A level-50 battle with the bot at the controls, on the phone and in a desktop window; measured
// after the waves have filled the lane.
for (const [where, view] of [['phone 2340 x 1080', PHONE], ['window 1000 x 600', { viewport: { width: 1000, height: 600 } }]]) {
  const context = await browser.newContext(view);
  const page = await context.newPage();
  await page.goto(server.url + '?level=50&autoplay');
  await waitForScene(page, 'Play');
  await page.waitForTimeout(8000);
  const a = await state(page);
  const t0 = Date.now();
  await page.waitForTimeout(10000);
  const b = await state(page);
  const seconds = (Date.now() - t0) / 1000;
  const frames = b.steps - a.steps;
  const stepMs = (b.stepMs * b.steps - a.stepMs * a.steps) / frames;
  console.log(`level-50 battle, ${where}: ${(frames / seconds).toFixed(1)} frames a second, ` +
              `${stepMs.toFixed(2)} ms a step, heap ${kb(b.heapUsed)} in use, ${kb(b.heapSize)} reserved`);
  await context.close();
}

await browser.close();
await server.close();
