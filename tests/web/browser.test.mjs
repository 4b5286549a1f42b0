// The browser build played in Debian's chromium as a phone player plays it: touches with two
// fingers at once, the progress kept across a reload, the keyboard, a hidden tab, a missing
// configuration server and a browser without WebGL. Run by tests/web/run.sh.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';

import { Player, launch, readScript, serve, site } from './harness.mjs';

let server;
let browser;
before(async () => {
  server = await serve();
  browser = await launch();
});
after(async () => {
  await browser?.close();
  server?.close();
});

// The aircraft on the carousel's front stand, where a tap picks it.
const kFrontAircraft = [0, 1.6, 0];

// Menu → PLAY → the front aircraft → level 1's marker, all by touch; returns LEVEL1's first frame.
async function touchIntoLevel1(p) {
  await p.untilScene('Menu');
  await p.frames(120);
  await p.tap(await p.widgetCentre('PlayBtn'));
  await p.untilScene('TruckSelection');
  await p.frames(60);
  await p.tap(await p.worldPoint(...kFrontAircraft));
  await p.untilScene('LEVELSELECTION');
  await p.frames(30);
  await p.tap(await p.objectPoint('Level1'));
  return p.untilScene('LEVEL1');
}

describe('on a phone-sized page, by touch', () => {
  test('plays level 1 to its stars with two fingers, and the progress survives a reload', async () => {
    const p = await Player.open(browser, `${server.url}?steps`);
    const first = await touchIntoLevel1(p);
    // The desktop's own touch run of level 1 in the front aircraft, the light single: a tap
    // skips the landing, one finger holds the pedal while a second turns the wheel.
    await p.playScript(readScript('park_level1_light_single.txt'), first);
    await p.untilScene('levelcomplete', 1500, 10);
    await p.frames(200);
    const s = await p.state();
    assert.equal(s['JControlledCar.levelcomplete'], true);
    assert.equal(s.scene, 'levelcomplete');
    assert.equal(await p.savedInt('LevelsUnlocked'), 2);
    const score = await p.savedInt('Score');
    assert.equal(score, 500, 'three stars: 500 points');
    await p.screenshot('level1-complete-1280x720');
    await p.saved();

    await p.reload();
    assert.equal(await p.savedInt('LevelsUnlocked'), 2, 'level 2 is still open after a reload');
    assert.equal(await p.savedInt('Score'), score, 'the score is still there after a reload');
    // The attempt's replay and the ghost's best run were kept the same way.
    const replays = await p.page.evaluate(() => Module.FS.readdir('/save/replays').filter((f) => !f.startsWith('.')));
    assert.ok(replays.some((f) => f.startsWith('LEVEL1')), replays.join(', '));
    await p.page.close();
  });
});

describe('on a desktop page', () => {
  test('parks level 1 with the keyboard alone', async () => {
    const p = await Player.open(browser, `${server.url}?steps&scene=LEVEL1`, { touch: false });
    await p.page.focus('#canvas');
    await p.playScript(readScript('park_level1_keyboard.txt'), 0);
    await p.untilScene('levelcomplete', 1500, 10);
    assert.equal((await p.state())['JControlledCar.levelcomplete'], true);
    await p.page.close();
  });

  test('a hidden tab runs no frame and stops the sound; back, the level is paused', async () => {
    const p = await Player.open(browser, `${server.url}?steps&scene=LEVEL1`);
    await p.tap(await p.worldPoint(0, 0, 0));  // skips the landing
    await p.frames(40);
    await p.down(1, await p.widgetCentre('accelerate'));
    await p.frames(60);
    assert.equal((await p.state())['JControlledCar.gamepause'], false);
    const sound = () => p.page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state);
    assert.equal(await sound(), 'running');

    const other = await browser.newPage();
    await other.bringToFront();
    assert.equal(await p.page.evaluate(() => document.visibilityState), 'hidden');
    await p.page.evaluate(() => Module.stepFrames(30));
    await new Promise((r) => setTimeout(r, 1500));
    assert.equal(await p.page.evaluate(() => Module.framesLeft()), 30, 'no frame ran in the hidden tab');
    assert.equal(await sound(), 'suspended');

    await p.page.bringToFront();
    await p.page.waitForFunction(() => Module.framesLeft() === 0, { polling: 'raf', timeout: 20000 });
    const s = await p.state();
    assert.equal(s['JControlledCar.gamepause'], true, 'the level paused when the tab came back');
    assert.equal(await sound(), 'running');
    await other.close();
    await p.page.close();
  });

  test('a configuration server that does not answer: the menu comes with the defaults', async () => {
    // Port 9 (discard) refuses connections on a machine that runs no such service.
    const p = await Player.open(browser, `${server.url}?steps&config-url=${encodeURIComponent('http://127.0.0.1:9')}`);
    await p.untilScene('Menu', 900, 5);
    const s = await p.state();
    assert.equal(s['LoadXML.newgamename'], '');
    assert.ok(!p.log.some((l) => l.startsWith('pageerror')), p.log.join('\n'));
    await p.page.close();
  });

  test('a configuration server that answers is read through the browser', async () => {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'rwd-config-'));
    fs.mkdirSync(path.join(folder, 'mg'));
    const config = await serve(folder, { cors: true });
    try {
      const sample = path.join(site, '..', 'assets', 'remote', 'mg');
      fs.copyFileSync(path.join(sample, 'promo.png'), path.join(folder, 'mg', 'promo.png'));
      fs.writeFileSync(path.join(folder, 'mg', 'runwaydock3d.xml'),
                       fs.readFileSync(path.join(sample, 'runwaydock3d.xml'), 'utf8').replaceAll('http://127.0.0.1:8000/', config.url));
      const p = await Player.open(browser, `${server.url}?steps&config-url=${encodeURIComponent(config.url.replace(/\/$/, ''))}`);
      await p.untilScene('Menu', 900, 5);
      const s = await p.state();
      assert.equal(s['LoadXML.newgamename'], 'Runway Dock 3D: Night Shift');
      assert.equal(s['LoadXML.ADMOB_ID'], 'sample-admob-app');
      // The promotion picture named there, fetched and decoded too.
      assert.deepEqual(s['LoadXML.promoImage'], { width: 800, height: 480 });
      await p.page.close();
    } finally {
      config.close();
      fs.rmSync(folder, { recursive: true, force: true });
    }
  });
});

describe('web requests through the browser keep their limits', () => {
  test('a configuration document over its size is dropped: the menu comes with the defaults', async () => {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'rwd-config-'));
    fs.mkdirSync(path.join(folder, 'mg'));
    // 300 KiB against the 256 KiB a document may have.
    const padding = `<!-- ${'x'.repeat(300 * 1024)} -->`;
    fs.writeFileSync(path.join(folder, 'mg', 'runwaydock3d.xml'),
                     `<?xml version="1.0"?>${padding}<gameconfigs><newgame name="Too Big" exitgamelink=""/></gameconfigs>`);
    const config = await serve(folder, { cors: true });
    try {
      const p = await Player.open(browser, `${server.url}?steps&config-url=${encodeURIComponent(config.url.replace(/\/$/, ''))}`);
      await p.untilScene('Menu', 900, 5);
      // Well-formed, so only its size kept it out.
      assert.equal((await p.state())['LoadXML.newgamename'], '');
      await p.page.close();
    } finally {
      config.close();
      fs.rmSync(folder, { recursive: true, force: true });
    }
  });
});

describe('the page around the game', () => {
  test('a turned phone: the canvas follows at the device pixel ratio, capped on its long side', async () => {
    const p = await Player.open(browser, `${server.url}?steps`, { width: 800, height: 360, scale: 3 });
    await p.untilScene('Menu', 900, 5);
    const size = () => p.page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
    assert.deepEqual(await size(), [2400, 1080]);
    await p.page.setViewport({ width: 360, height: 800, deviceScaleFactor: 3, hasTouch: true });
    await p.frames(5);
    assert.deepEqual(await size(), [1080, 2400]);
    // A large high-density screen: 2560 pixels at most on the long side.
    await p.page.setViewport({ width: 1920, height: 1080, deviceScaleFactor: 2, hasTouch: true });
    await p.frames(5);
    assert.deepEqual(await size(), [2560, 1440]);
    // The menu keeps its layout, scaled to fit: PLAY (once it has slid in) still takes a tap
    // where it is drawn; the next scene lays itself out for the new shape.
    await p.frames(150);
    await p.tap(await p.widgetCentre('PlayBtn'));
    await p.untilScene('TruckSelection', 600, 5);
    assert.deepEqual((await p.state()).frameSize, [2560, 1440]);
    await p.page.close();
  });

  test('a mouse on a 4:3 high-density screen clicks PLAY', async () => {
    const p = await Player.open(browser, `${server.url}?steps`, { width: 1000, height: 750, scale: 2, touch: false });
    await p.untilScene('Menu', 900, 5);
    await p.frames(150);
    const at = await p.widgetCentre('PlayBtn');
    await p.page.mouse.move(at.x, at.y);
    await p.page.mouse.down();
    await p.frames(2);
    await p.page.mouse.up();
    await p.untilScene('TruckSelection', 600, 5);
    assert.deepEqual((await p.state()).frameSize, [2000, 1500]);
    await p.page.close();
  });

  test('F11 and the full-screen button take the page full screen', async () => {
    const p = await Player.open(browser, `${server.url}?steps`, { touch: false });
    // F11 reaches the game, which asks the browser for full screen (granted on the key's release).
    await p.page.focus('#canvas');
    await p.page.keyboard.down('F11');
    await p.frames(3);
    await p.page.keyboard.up('F11');
    await p.frames(3);
    await p.page.waitForFunction(() => document.fullscreenElement !== null, { timeout: 5000 });
    await p.page.evaluate(() => document.exitFullscreen());
    await p.page.waitForFunction(() => document.fullscreenElement === null, { timeout: 5000 });
    await p.frames(3);
    await p.page.click('#fullscreen');
    await p.page.waitForFunction(() => document.fullscreenElement !== null, { timeout: 5000 });
    // Full screen, the button steps aside.
    await p.page.waitForFunction(() => getComputedStyle(document.getElementById('fullscreen')).display === 'none',
                                 { timeout: 5000 });
    await p.page.close();
  });
});

describe('in a browser without JavaScript', () => {
  test('the page says so', async () => {
    const page = await browser.newPage();
    try {
      await page.setJavaScriptEnabled(false);
      await page.goto(server.url);
      const text = await page.evaluate(() => document.body.innerText);
      assert.match(text, /JavaScript, which is switched off/);
      assert.doesNotMatch(text, /Loading/);
    } finally {
      await page.close();
    }
  });
});

describe('in a browser without WebGL', () => {
  test('the page says so instead of showing a blank canvas', async () => {
    const plain = await launch(['--disable-3d-apis']);
    try {
      const page = await plain.newPage();
      await page.goto(server.url);
      await page.waitForFunction(() => document.body.dataset.state === 'failed', { timeout: 20000 });
      const text = await page.evaluate(() => document.getElementById('message').textContent);
      assert.match(text, /needs WebGL 2/);
      assert.equal(await page.evaluate(() => typeof window.Module === 'undefined' || !window.Module.calledRun), true,
                   'the game was not downloaded');
    } finally {
      await plain.close();
    }
  });
});
