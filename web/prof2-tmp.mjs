import { launchBrowser } from './tests/browser.mjs';
import { serve } from './tests/serve.mjs';
import { PHONE, waitForScene } from './tests/game.mjs';
const s = await serve('/work/wt/i13/build-web/page');
const b = await launchBrowser();
const ctx = await b.newContext(PHONE);
const page = await ctx.newPage();
const cdp = await ctx.newCDPSession(page);
await cdp.send('Profiler.enable');
await cdp.send('Profiler.setSamplingInterval', { interval: 100 });
await cdp.send('Profiler.start');
await page.goto(s.url);
await page.waitForFunction(() => window.lanefighterFirstFrame, null, { polling: 10 });
const { profile } = await cdp.send('Profiler.stop');
console.log('first frame', await page.evaluate(() => window.lanefighterFirstFrame));
const byId = new Map(profile.nodes.map(n => [n.id, n]));
const parent = new Map(); for (const n of profile.nodes) for (const c of n.children || []) parent.set(c, n.id);
const self = new Map(), total = new Map();
const counts = new Map(); for (const id of profile.samples) counts.set(id, (counts.get(id) || 0) + 1);
const us = profile.samples.length ? (profile.endTime - profile.startTime) / profile.samples.length / 1000 : 0;
for (const [id, c] of counts) {
  const n = byId.get(id); const k = n.callFrame.functionName || n.callFrame.url.split('/').pop() || '(anon)';
  self.set(k, (self.get(k) || 0) + c);
  const seen = new Set(); let cur = id;
  while (cur !== undefined) { const nn = byId.get(cur); const kk = nn.callFrame.functionName || '(anon)'; if (!seen.has(kk)) { seen.add(kk); total.set(kk, (total.get(kk) || 0) + c); } cur = parent.get(cur); }
}
const fmt = (m) => [...m.entries()].sort((x, y) => y[1] - x[1]).slice(0, 40).map(([k, c]) => `${(c * us).toFixed(0)}ms ${k.slice(0, 110)}`).join('\n');
console.log('--- self\n' + fmt(self));
console.log('--- total\n' + fmt(total));
await b.close(); await s.close();
