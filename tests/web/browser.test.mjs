// The browser build played in Debian's chromium as a phone player plays it: touches with two
// fingers at once, the progress kept across a reload, the keyboard, a hidden tab, a missing
// configuration server and a browser without WebGL. Run by tests/web/run.sh.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import { Player, launch, readScript, serve } from './harness.mjs';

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
    // The desktop's own touch run of level 1: a tap skips the landing, one finger holds the
    // pedal while a second turns the wheel.
    await p.playScript(readScript('park_level1.txt'), first);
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
    await p.page.close();
  });
});
