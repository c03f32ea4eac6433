// Measures the built page in headless Chromium: what a first visit downloads (on the wire, as
// web/tests/serve.mjs sends it: brotli where the build wrote a copy), the time from navigation to
// the first drawn frame (a first visit, and a reload served by the service worker), frame rate,
// drawing size and step time of a level-50 battle played by the bot (a phone held sideways,
// 915 x 412 CSS pixels at 2.625, and a 1280 x 800 desktop window), and the heap.
//   node web/tools/measure.mjs [runs]
import fs from 'node:fs';
import path from 'node:path';
import { launchBrowser } from '../tests/browser.mjs';
import { serve } from '../tests/serve.mjs';
import { PAGE_DIR, state, until, waitForScene } from '../tests/game.mjs';

const runs = Number(process.argv[2] || 5);
const kb = (n) => (n / 1024).toFixed(0) + ' KiB';
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const PHONE = { viewport: { width: 915, height: 412 }, deviceScaleFactor: 2.625, hasTouch: true, isMobile: true };
const DESKTOP = { viewport: { width: 1280, height: 800 } };

// The files as stored and as sent.
const sw = fs.readFileSync(path.join(PAGE_DIR, 'sw.js'), 'utf8');
const kept = JSON.parse(sw.match(/const FILES = (\[[^\]]*\])/)[1]);
let raw = 0;
let sent = 0;
console.log('files (as stored, as sent):');
for (const f of [...kept, 'sw.js', 'icons/icon-32.png']) {
  const file = path.join(PAGE_DIR, f);
  const size = fs.statSync(file).size;
  const br = fs.existsSync(file + '.br') ? fs.statSync(file + '.br').size : size;
  raw += size;
  sent += br;
  console.log(`  ${f.padEnd(24)} ${kb(size).padStart(9)} ${kb(br).padStart(9)}`);
}
console.log(`  ${'total'.padEnd(24)} ${kb(raw).padStart(9)} ${kb(sent).padStart(9)}`);

const server = await serve(PAGE_DIR);
const browser = await launchBrowser();

async function firstFrame(page) {
  await page.waitForFunction(() => window.lanefighterFirstFrame, null, { timeout: 30000, polling: 10 });
  return page.evaluate(() => window.lanefighterFirstFrame);
}

const cold = [];
const warm = [];
const wire = [];
let hub;
for (let i = 0; i < runs; ++i) {
  const context = await browser.newContext(PHONE);
  const page = await context.newPage();
  const from = server.transfers.length;
  await page.goto(server.url);
  cold.push(await firstFrame(page));
  await waitForScene(page, 'Home');
  await until(() => page.evaluate(() => !!navigator.serviceWorker.controller), { what: 'the service worker' });
  await page.waitForTimeout(500);
  wire.push(server.transfers.slice(from).reduce((sum, t) => sum + t.bytes, 0));
  await page.reload();
  warm.push(await firstFrame(page));
  await waitForScene(page, 'Home');
  await page.waitForTimeout(2000);
  hub = await state(page);
  await context.close();
}
console.log(`first visit on the wire: ${kb(median(wire))} (${median(wire)} bytes)`);
console.log(`first frame from navigation: ${median(cold).toFixed(0)} ms first visit, ${median(warm).toFixed(0)} ms ` +
            `on a reload (median of ${runs}; first visits ${cold.map((t) => t.toFixed(0)).join(' ')}; ` +
            `reloads ${warm.map((t) => t.toFixed(0)).join(' ')})`);
console.log(`hub: heap ${kb(hub.heapUsed)} in use, ${kb(hub.heapSize)} reserved`);

// A level-50 battle with the bot at the controls; measured after the waves have filled the lane
// (and the drawing ratio has settled).
for (const [where, view] of [['phone 915 x 412 at 2.625', PHONE], ['window 1280 x 800', DESKTOP]]) {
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
  const canvas = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  console.log(`level-50 battle, ${where}: ${(frames / seconds).toFixed(1)} frames a second, drawn at ` +
              `${canvas.join(' x ')} (${b.drawingRatio.toFixed(2)} to the CSS pixel), ${stepMs.toFixed(2)} ms a step, ` +
              `heap ${kb(b.heapUsed)} in use, ${kb(b.heapSize)} reserved`);
  await context.close();
}

await browser.close();
await server.close();
