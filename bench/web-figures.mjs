// The browser build's figures, measured in one run beside the desktop offscreen build:
// transfer size, page load to the first frame and to the menu (median of 5), LEVEL1's taxiing
// frame time (median of 3) and the page's memory in a level. Run by bench/web-figures.sh.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';

import { Player, launch, serve, site } from '../tests/web/harness.mjs';

const desktop = process.env.RWD_DESKTOP_BIN;
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const out = {};

// Transfer: what a browser downloads, gzip'd as the test server (and any production one) sends it.
let total = 0;
out.transfer = {};
for (const f of fs.readdirSync(site)) {
  const bytes = zlib.gzipSync(fs.readFileSync(path.join(site, f)), { level: 6 }).length;
  out.transfer[f] = bytes;
  total += bytes;
}
out.transfer.total = total;

const server = await serve();
// Unthrottled frames for the frame-time figure: a display's refresh would cap both at 60 a second.
const browser = await launch(['--disable-frame-rate-limit', '--disable-gpu-vsync', '--enable-precise-memory-info']);

// Page load: navigation to the first frame the game ran, and to the menu's first frame.
const firstFrame = [], menu = [];
for (let i = 0; i < 5; i += 1) {
  const context = await browser.createBrowserContext();  // nothing cached, nothing saved
  const page = await context.newPage();
  await page.setViewport({ width: 1280, height: 720 });
  await page.goto(server.url);
  const t = await page.evaluate(() => new Promise((resolve) => {
    let first = 0;
    const look = () => {
      const s = window.Module && Module.gameState && document.body.dataset.state === 'running' ? Module.gameState() : null;
      if (s && !first && s.frames >= 1) first = performance.now();
      if (s && s.scene === 'Menu') resolve({ first, menu: performance.now() });
      else requestAnimationFrame(look);
    };
    look();
  }));
  firstFrame.push(t.first);
  menu.push(t.menu);
  await context.close();
}

// The desktop offscreen build: process start to the request of the first scene after the
// start-up one (made in the first frame), and to the menu's.
function desktopLoad() {
  return new Promise((resolve) => {
    const data = fs.mkdtempSync(path.join(os.tmpdir(), 'rwd-figures-'));
    const t0 = performance.now();
    const p = spawn(desktop, ['--offscreen', '--size', '1280x720', '--frames', '200', '--data-dir', data, '--config-url', '',
                              '--log-level', 'info']);
    const seen = {};
    let text = '';
    p.stderr.on('data', (d) => {
      text += d.toString();
      if (!seen.first && text.includes('Scene request "GameConfig"')) seen.first = performance.now() - t0;
      if (!seen.menu && text.includes('Scene request "Menu"')) seen.menu = performance.now() - t0;
    });
    p.on('exit', () => {
      fs.rmSync(data, { recursive: true, force: true });
      resolve(seen);
    });
  });
}
const dFirst = [], dMenu = [];
for (let i = 0; i < 5; i += 1) {
  const s = await desktopLoad();
  dFirst.push(s.first);
  dMenu.push(s.menu);
}
out.load = {
  browserFirstFrameMs: median(firstFrame), browserMenuMs: median(menu),
  desktopFirstFrameMs: median(dFirst), desktopMenuMs: median(dMenu),
};
out.load.firstFrameRatio = out.load.browserFirstFrameMs / out.load.desktopFirstFrameMs;
out.load.menuRatio = out.load.browserMenuMs / out.load.desktopMenuMs;

// LEVEL1 taxiing at 1280x720, medium quality: the landing skipped, the pedal held; 300 frames timed.
const kSkip = 30, kPedal = 40, kWarm = 160, kTimed = 300;
const kDrive = `${kSkip} down 640 360\n${kSkip + 1} up\n${kPedal} press accelerate 1\n`;
const browserFrame = [];
let memory = null;
for (let i = 0; i < 3; i += 1) {
  const p = await Player.open(browser, `${server.url}?steps&scene=LEVEL1&quality=medium`);
  await p.playScript(kDrive, 0);
  await p.frames(kWarm - (await p.state()).frames);
  const ms = await p.page.evaluate((n) => new Promise((resolve) => {
    const t0 = performance.now();
    Module.stepFrames(n);
    const look = () => (Module.framesLeft() === 0 ? resolve(performance.now() - t0) : requestAnimationFrame(look));
    requestAnimationFrame(look);
  }), kTimed);
  browserFrame.push(ms / kTimed);
  memory = await p.page.evaluate(() => ({ jsHeapBytes: performance.memory ? performance.memory.usedJSHeapSize : null,
                                           wasmBytes: Module.HEAP8.length }));
  await p.page.close();
}
function desktopRun(frames) {
  const data = fs.mkdtempSync(path.join(os.tmpdir(), 'rwd-figures-'));
  const input = path.join(data, 'input.txt');
  fs.writeFileSync(input, kDrive);
  return new Promise((resolve) => {
    const t0 = performance.now();
    const p = spawn(desktop, ['--offscreen', '--size', '1280x720', '--scene', 'LEVEL1', '--quality', 'medium', '--frames',
                              String(frames), '--frame-times', String(1 / 60), '--input', input, '--data-dir', path.join(data, 's'),
                              '--config-url', '']);
    p.on('exit', () => {
      fs.rmSync(data, { recursive: true, force: true });
      resolve(performance.now() - t0);
    });
  });
}
const desktopFrame = [];
for (let i = 0; i < 3; i += 1) desktopFrame.push(((await desktopRun(kWarm + kTimed)) - (await desktopRun(kWarm))) / kTimed);
out.level1Frame = { browserMs: median(browserFrame), desktopOffscreenMs: median(desktopFrame) };
out.level1Frame.ratio = out.level1Frame.browserMs / out.level1Frame.desktopOffscreenMs;
out.memoryInLevel1 = memory;

await browser.close();
server.close();
console.log(JSON.stringify(out, null, 2));
