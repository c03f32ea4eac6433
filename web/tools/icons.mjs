// Draws the page's icons (web/icons/*.png) from the game's own art in Chromium:
//   node web/tools/icons.mjs
// "any" icons are a rounded tile; the maskable one fills its square and keeps the art inside the
// middle 80%, which is all that a phone's mask may leave.
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { launchBrowser } from '../tests/browser.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const art = (rel) =>
  'data:image/svg+xml;base64,' + fs.readFileSync(path.join(root, 'content/sprites', rel)).toString('base64');

function tile(size, maskable) {
  const inset = maskable ? 0 : Math.round(size * 0.04);
  const radius = maskable ? 0 : Math.round(size * 0.22);
  // The fighter's portrait, from the waist up, its face a little above the middle.
  const width = size * (maskable ? 1.2 : 1.32);
  const scale = width / 320;
  const left = size * 0.5 - 165 * scale - inset;
  const top = size * 0.42 - 112 * scale - inset;
  return `<!doctype html><html><body style="margin:0;width:${size}px;height:${size}px;background:transparent">
  <div style="position:absolute;inset:${inset}px;border-radius:${radius}px;overflow:hidden;
       background:radial-gradient(circle at 50% 36%, #ffd88a 0, #f08a4b 24%, #7a3f8f 60%, #2a2350 100%)">
    <img src="${art('ui/hero_portrait.svg')}" style="position:absolute;width:${width}px;left:${left}px;top:${top}px">
  </div></body></html>`;
}

const out = path.join(root, 'web/icons');
fs.mkdirSync(out, { recursive: true });
const browser = await launchBrowser();
const page = await browser.newPage();
// icon-32 is the page's own icon in a browser tab: small, as every first visit fetches it.
for (const [name, size, maskable] of [['icon-32', 32, false], ['icon-192', 192, false],
  ['icon-512', 512, false], ['icon-maskable-512', 512, true]]) {
  await page.setViewportSize({ width: size, height: size });
  await page.setContent(tile(size, maskable));
  await page.waitForFunction(() => [...document.images].every((i) => i.complete));
  await page.screenshot({ path: path.join(out, name + '.png'), omitBackground: !maskable });
  console.log('wrote web/icons/' + name + '.png');
}
await browser.close();
