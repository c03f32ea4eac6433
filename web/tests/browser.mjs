// Starts Debian's Chromium (never a downloaded one) through playwright-core. CHROMIUM overrides
// where it is; otherwise /usr/lib/chromium/chromium, then chromium on PATH.
import fs from 'node:fs';
import path from 'node:path';
import { chromium } from 'playwright-core';

export function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  const candidates = ['/usr/lib/chromium/chromium'];
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    candidates.push(path.join(dir, 'chromium'), path.join(dir, 'chromium-browser'));
  }
  const found = candidates.find((p) => fs.existsSync(p));
  if (!found) throw new Error('Chromium not found: install Debian\'s chromium or set CHROMIUM');
  return found;
}

// The machine's network is closed: Chromium's own background traffic would only fail.
const QUIET = ['--disable-background-networking', '--disable-component-update', '--disable-sync',
  '--disable-quic', '--no-first-run', '--disable-default-apps'];

export function launchBrowser(extraArgs = []) {
  return chromium.launch({ executablePath: chromiumPath(), args: QUIET.concat(extraArgs) });
}
