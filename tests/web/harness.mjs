// What the browser tests share: the page served on a loopback port, Debian's chromium started
// headless (WebGL 2 on SwiftShader, its software GPU) through puppeteer-core, and a player
// that touches, clicks and types through the DevTools protocol while the game's frames are
// stepped one batch at a time (?steps), so input lands on the frame it was meant for.
import { spawn } from 'node:child_process';
import { once } from 'node:events';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

const here = path.dirname(fileURLToPath(import.meta.url));
export const site = process.env.RWD_WEB_SITE;
export const artifacts = process.env.RWD_WEB_ARTIFACTS || path.join(path.dirname(site || '.'), 'artifacts');
export const chromiumPath = process.env.RWD_CHROMIUM || '/usr/bin/chromium';

// A static server on any free port, for the test's lifetime.
export async function serve(folder = site, { cors = false } = {}) {
  const server = spawn('python3', [path.join(here, '../../scripts/web-serve.py'), '--port', '0',
                                   ...(cors ? ['--cors'] : []), folder],
                       { stdio: ['ignore', 'pipe', 'inherit'] });
  const [line] = await once(server.stdout, 'data');
  return { url: line.toString().trim(), close: () => server.kill() };
}

export async function launch(extraArgs = []) {
  return puppeteer.launch({
    executablePath: chromiumPath,
    headless: true,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
           '--autoplay-policy=no-user-gesture-required', ...extraArgs],
  });
}

// One page of the game as a player sees it.
export class Player {
  constructor(page, cdp) {
    this.page = page;
    this.cdp = cdp;
    this.log = [];
    this.fingers = new Map();  // id -> {x, y} in CSS pixels
    page.on('console', (m) => this.log.push(`${m.type()}: ${m.text()}`));
    page.on('pageerror', (e) => this.log.push(`pageerror: ${e.message}`));
  }

  static async open(browser, url, { width = 1280, height = 720, scale = 1, touch = true } = {}) {
    const page = await browser.newPage();
    await page.setViewport({ width, height, deviceScaleFactor: scale, hasTouch: touch, isMobile: false });
    const player = new Player(page, await page.createCDPSession());
    await player.goto(url);
    return player;
  }

  async goto(url) {
    await this.page.goto(url);
    await this.waitRunning();
  }

  async reload() {
    this.fingers.clear();
    await this.page.reload();
    await this.waitRunning();
  }

  async waitRunning() {
    await this.page.waitForFunction(() => document.body.dataset.state === 'running' || document.body.dataset.state === 'failed',
                                    { timeout: 60000 });
    const state = await this.page.evaluate(() => document.body.dataset.state);
    if (state !== 'running') throw new Error(`the page did not start: ${await this.message()}\n${this.log.join('\n')}`);
  }

  message() { return this.page.evaluate(() => document.getElementById('message').textContent); }
  state() { return this.page.evaluate(() => Module.gameState()); }
  savedInt(key) { return this.page.evaluate((k) => Module.savedInt(k), key); }

  // Runs `n` frames of 1/60 s and waits for them.
  async frames(n) {
    if (n <= 0) return;
    await this.page.evaluate((k) => Module.stepFrames(k), n);
    await this.page.waitForFunction(() => Module.framesLeft() === 0, { polling: 'raf', timeout: 120000 });
  }

  // Frames until the scene is `name` (one at a time, so the frame it started in is known);
  // returns the number of the scene's first frame.
  async untilScene(name, limit = 1200, batch = 1) {
    for (let i = 0; i < limit; i += batch) {
      const s = await this.state();
      // A scene starts at the beginning of a frame; one started before any frame ran has 0.
      if (s.scene === name) return Math.max(s.frames - 1, 0);
      await this.frames(batch);
    }
    throw new Error(`no scene "${name}" within ${limit} frames (in "${(await this.state()).scene}")`);
  }

  // Frame pixels (from the bottom left) to the page's CSS pixels. A scene keeps the frame it
  // started with, drawn scaled to fit a canvas resized since, centred with bars.
  async toPage([x, y]) {
    return this.page.evaluate((fx, fy) => {
      const c = document.getElementById('canvas');
      const r = c.getBoundingClientRect();
      const [fw, fh] = Module.gameState().frameSize;
      const k = Math.min(c.width / fw, c.height / fh);
      const px = (c.width - fw * k) / 2 + fx * k;
      const py = (c.height - fh * k) / 2 + (fh - fy) * k;
      return { x: r.left + px * (r.width / c.width), y: r.top + py * (r.height / c.height) };
    }, x, y);
  }

  async widgetCentre(name) {
    const r = await this.page.evaluate((n) => Module.widgetRect(n), name);
    if (!r) throw new Error(`no widget "${name}" in ${(await this.state()).scene}`);
    return this.toPage([r[0] + r[2] / 2, r[1] + r[3] / 2]);
  }

  async objectPoint(name) {
    const p = await this.page.evaluate((n) => Module.screenPoint(n), name);
    if (!p) throw new Error(`no object "${name}" in ${(await this.state()).scene}`);
    return this.toPage(p);
  }

  async worldPoint(x, y, z) {
    return this.toPage(await this.page.evaluate((a, b, c) => Module.screenPoint('', a, b, c), x, y, z));
  }

  // Touches: each finger's own start, move and end, other fingers staying on the glass (the
  // protocol tracks the fingers by id).
  async touch(type, id) {
    const p = this.fingers.get(id);
    await this.cdp.send('Input.dispatchTouchEvent',
                        { type, touchPoints: [{ x: p.x, y: p.y, id, radiusX: 6, radiusY: 6, force: 1 }] });
  }
  async down(id, p) {
    this.fingers.set(id, p);
    await this.touch('touchStart', id);
  }
  async move(id, p) {
    this.fingers.set(id, p);
    await this.touch('touchMove', id);
  }
  async up(id) {
    if (!this.fingers.has(id)) return;
    await this.touch('touchEnd', id);
    this.fingers.delete(id);
  }
  // A tap: down for two frames, then up.
  async tap(p) {
    await this.down(99, p);
    await this.frames(2);
    await this.up(99);
    await this.frames(2);
  }

  async key(type, key) { await (type === 'down' ? this.page.keyboard.down(key) : this.page.keyboard.up(key)); }

  // Plays an input script of the desktop game's (tests/driving) against this page, its frame
  // numbers counted from `first`: fingers by frame position (from the bottom left) or by
  // widget, and keys.
  async playScript(text, first) {
    const keys = { space: ' ', enter: 'Enter', escape: 'Escape', left: 'ArrowLeft', right: 'ArrowRight', up: 'ArrowUp',
                   down: 'ArrowDown', w: 'w', a: 'a', s: 's', d: 'd', p: 'p', c: 'c' };
    const lines = text.split('\n').map((l) => l.replace(/#.*/, '').trim()).filter(Boolean);
    for (const line of lines) {
      const [at, what, ...rest] = line.split(/\s+/);
      const now = (await this.state()).frames;
      await this.frames(first + Number(at) - now);
      if (what === 'down' || what === 'move') {
        const p = await this.toPage([Number(rest[0]), Number(rest[1])]);
        await (what === 'down' ? this.down(Number(rest[2] || 0), p) : this.move(Number(rest[2] || 0), p));
      } else if (what === 'press') {
        await this.down(Number(rest[1] || 0), await this.widgetCentre(rest[0]));
      } else if (what === 'up') {
        await this.up(Number(rest[0] || 0));
      } else if (what === 'keydown' || what === 'keyup') {
        await this.key(what === 'keydown' ? 'down' : 'up', keys[rest[0]] || rest[0]);
      } else {
        throw new Error(`script line not understood: ${line}`);
      }
    }
  }

  async screenshot(name) {
    fs.mkdirSync(artifacts, { recursive: true });
    const file = path.join(artifacts, `${name}.png`);
    await this.page.evaluate(() => { document.getElementById('fullscreen').style.visibility = 'hidden'; });
    await this.page.screenshot({ path: file });
    await this.page.evaluate(() => { document.getElementById('fullscreen').style.visibility = ''; });
    return file;
  }

  // Waits until what the game saved has been copied into the page's IndexedDB.
  async saved() {
    await this.page.waitForFunction(() => Module.savedCopies > 0 && Module.dataFolderIdle(), { timeout: 20000 });
  }
}

export function readScript(name) {
  return fs.readFileSync(path.join(here, '../driving', name), 'utf8');
}
