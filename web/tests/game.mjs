// Driving the game page from a test: its state, its buttons found by object path, and real
// touches (several fingers at once) sent through Chromium's input pipeline.
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
export const PAGE_DIR = path.resolve(process.env.PAGE_DIR || path.join(here, '../../build-web/page'));
export const SHOTS_DIR = path.resolve(process.env.SHOTS_DIR || path.join(here, '../../build-web/screenshots'));

/** A phone held sideways: 2340 x 1080 pixels at three pixels to the CSS pixel. */
export const PHONE = {
  viewport: { width: 780, height: 360 },
  deviceScaleFactor: 3,
  hasTouch: true,
  isMobile: true,
};

/** Records what the page logs and throws, for assertions and for failure messages. */
export function watch(page) {
  const log = { lines: [], errors: [] };
  page.on('console', (m) => log.lines.push(m.text()));
  page.on('pageerror', (e) => log.errors.push(e.message));
  return log;
}

export async function call(page, fn, ...args) {
  return page.evaluate(([f, a]) => {
    if (!window.Module || !Module.calledRun) return null;
    return Module.ccall(f, 'string', a.map(() => 'string'), a);
  }, [fn, args]);
}

/** {scene, steps, stepMs, time, paused, heapUsed, heapSize, ad}; null before the game runs. */
export async function state(page) {
  const text = await call(page, 'lanefighter_state');
  return text ? JSON.parse(text) : null;
}

export async function prefs(page) {
  return JSON.parse((await call(page, 'lanefighter_prefs')) || '{}');
}

/** Waits until every change the game made to its saves is in the browser's storage. */
export async function waitForStored(page) {
  await page.waitForFunction(() => !Module.storingProgress(), null, { timeout: 10000, polling: 20 });
}

/**
 * Headless Chromium lets any page play sound at once; a phone's browser keeps an AudioContext
 * suspended until the page has had a gesture, and refuses to resume it before. This puts that
 * rule into a context's pages. A gesture is a real key, mouse button or the end of a touch (not
 * its start); the page's own activation flag will not do, as every evaluate() from a test sets it.
 */
export async function requireGestureForSound(context) {
  await context.addInitScript(() => {
    const Real = window.AudioContext;
    if (!Real) return;
    let gestured = false;
    for (const type of ['keydown', 'mousedown', 'pointerup', 'touchend']) {
      window.addEventListener(type, (e) => { if (e.isTrusted) gestured = true; }, true);
    }
    window.AudioContext = class extends Real {
      constructor(...args) {
        super(...args);
        if (!gestured) super.suspend();
      }
      resume() {
        return gestured ? super.resume() : Promise.resolve();
      }
    };
  });
}

export async function waitForScene(page, scene, timeout = 30000) {
  await page.waitForFunction((name) => {
    if (!window.Module || !Module.calledRun) return false;
    return JSON.parse(Module.ccall('lanefighter_state', 'string', [], [])).scene === name;
  }, scene, { timeout, polling: 50 });
}

/** Waits until fn(page) is truthy, polling every step ms. */
export async function until(fn, { timeout = 30000, step = 100, what = 'condition' } = {}) {
  const end = Date.now() + timeout;
  for (;;) {
    const v = await fn();
    if (v) return v;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await new Promise((r) => setTimeout(r, step));
  }
}

/**
 * The button at an object path (or "service:store.buy", "service:ads.close"...: the local services'
 * own screens), in CSS pixels of the page: {x, y, w, h, cx, cy, pressed, interactable}.
 */
export async function locate(page, objectPath) {
  return page.evaluate((p) => {
    const r = JSON.parse(Module.ccall('lanefighter_locate', 'string', ['string'], [p]));
    if (!r) return null;
    const box = Module.canvas.getBoundingClientRect();
    const sx = box.width / r.width;
    const sy = box.height / r.height;
    const x = box.left + r.x * sx;
    const y = box.top + r.y * sy;
    return {
      x, y, w: r.w * sx, h: r.h * sy, cx: x + (r.w * sx) / 2, cy: y + (r.h * sy) / 2,
      pressed: r.pressed, interactable: r.interactable,
    };
  }, objectPath);
}

export async function mustLocate(page, objectPath, timeout = 10000) {
  return until(() => locate(page, objectPath), { timeout, what: `button ${objectPath}` });
}

/** Real touches: fingers go down and up one by one, each keeping its own id. */
export class Fingers {
  constructor(page) {
    this.page = page;
    this.down = new Map();
  }

  async session() {
    if (!this.cdp) this.cdp = await this.page.context().newCDPSession(this.page);
    return this.cdp;
  }

  points() {
    return [...this.down.entries()].map(([id, p]) => ({ x: p.x, y: p.y, id, radiusX: 8, radiusY: 8, force: 1 }));
  }

  /** Puts a finger on (x, y); returns its id (the lowest free one: Chromium takes up to 16). */
  async press(x, y) {
    let id = 0;
    while (this.down.has(id)) ++id;
    this.down.set(id, { x, y });
    await (await this.session()).send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: this.points() });
    return id;
  }

  async lift(id) {
    this.down.delete(id);
    await (await this.session()).send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: this.points() });
  }

  async liftAll() {
    for (const id of [...this.down.keys()]) await this.lift(id);
  }

  /** Touches the middle of the button at an object path and lets go after holdMs. */
  async tap(objectPath, holdMs = 80) {
    const r = await mustLocate(this.page, objectPath);
    const id = await this.press(r.cx, r.cy);
    await this.page.waitForTimeout(holdMs);
    await this.lift(id);
  }

  /** Holds the buttons at these object paths down together; returns the finger ids. */
  async hold(...objectPaths) {
    const ids = [];
    for (const p of objectPaths) {
      const r = await mustLocate(this.page, p);
      ids.push(await this.press(r.cx, r.cy));
    }
    return ids;
  }
}

export async function screenshot(page, name) {
  fs.mkdirSync(SHOTS_DIR, { recursive: true });
  const file = path.join(SHOTS_DIR, name + '.png');
  await page.screenshot({ path: file });
  return file;
}

/**
 * Headless Chromium keeps every page in view, so a page is hidden (as when the player switches
 * to another app) by what the page reads: document.hidden and visibilityState, then the event.
 * Returns the game's state right after the page has handled the event.
 */
export async function setHidden(page, hidden) {
  return page.evaluate((h) => {
    for (const [name, value] of [['hidden', h], ['visibilityState', h ? 'hidden' : 'visible']]) {
      Object.defineProperty(document, name, { configurable: true, get: () => value });
    }
    document.dispatchEvent(new Event('visibilitychange'));
    // Read before any frame could run: what the page did in the event itself.
    return JSON.parse(Module.ccall('lanefighter_state', 'string', [], []));
  }, hidden);
}

/** Ends the page's process at once, as a phone does to a page in the background. */
export async function crash(page) {
  const cdp = await page.context().newCDPSession(page);
  const crashed = new Promise((resolve) => page.once('crash', resolve));
  cdp.send('Page.crash').catch(() => {});
  await crashed;
  await page.close();
}
