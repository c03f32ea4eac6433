import { launchBrowser } from './tests/browser.mjs';
import { serve } from './tests/serve.mjs';
import { PHONE, waitForScene } from './tests/game.mjs';
const s = await serve('/work/wt/i13/build-web/page');
const b = await launchBrowser();
for (let i = 0; i < 3; i++) {
const ctx = await b.newContext(PHONE);
await ctx.addInitScript(() => {
  window.marks = [];
  for (const k of ['log', 'error', 'warn']) { const o = console[k]; console[k] = (...a) => { window.marks.push([performance.now().toFixed(0), String(a[0]).slice(0, 60)]); o.apply(console, a); }; }
});
const page = await ctx.newPage();
await page.goto(s.url);
await waitForScene(page, 'Home');
const r = await page.evaluate(() => ({ marks: window.marks, res: performance.getEntriesByType('resource').map(e => [e.name.split('/').pop(), e.startTime.toFixed(0), e.responseEnd.toFixed(0)]), nav: performance.getEntriesByType('navigation')[0].responseEnd.toFixed(0) }));
console.log(JSON.stringify(r));
await ctx.close();
}
await b.close(); await s.close();
