// The browser draws what the desktop draws: the same scene at the same frame, taken from the page
// at 1280x720 and at a phone's 2400x1080 (800x360 at a device pixel ratio of 3), against the
// desktop build's offscreen picture of that frame. The two rasterisers (SwiftShader in the
// browser, Mesa's llvmpipe on the desktop) differ on edges and in filtering, so pictures are
// compared as the picture suite of the desktop compares them: the mean colour of each cell of a
// grid 32 cells wide, every channel of every cell within kTolerance of 255 (the two differ by 3 at most today).
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';

import { Player, artifacts, launch, serve } from './harness.mjs';

const kTolerance = 8;
const kColumns = 32;
const desktop = process.env.RWD_DESKTOP_BIN;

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

// Each cell's mean colour, through the browser's own PNG decoder.
async function grid(file) {
  const page = await browser.newPage();
  try {
    const url = `data:image/png;base64,${fs.readFileSync(file).toString('base64')}`;
    return await page.evaluate(async (src, columns) => {
      const img = new Image();
      img.src = src;
      await img.decode();
      const c = new OffscreenCanvas(img.width, img.height);
      const g = c.getContext('2d');
      g.drawImage(img, 0, 0);
      const px = g.getImageData(0, 0, img.width, img.height).data;
      const cell = img.width / columns;
      const rows = Math.max(1, Math.round(img.height / cell));
      const out = [];
      for (let r = 0; r < rows; r += 1) {
        for (let q = 0; q < columns; q += 1) {
          const x0 = Math.floor(q * cell), x1 = Math.floor((q + 1) * cell);
          const y0 = Math.floor(r * img.height / rows), y1 = Math.floor((r + 1) * img.height / rows);
          const sum = [0, 0, 0];
          for (let y = y0; y < y1; y += 1) {
            for (let x = x0; x < x1; x += 1) {
              const i = 4 * (y * img.width + x);
              sum[0] += px[i]; sum[1] += px[i + 1]; sum[2] += px[i + 2];
            }
          }
          const n = (x1 - x0) * (y1 - y0);
          out.push(sum.map((v) => v / n));
        }
      }
      return { width: img.width, height: img.height, cells: out };
    }, url, kColumns);
  } finally {
    await page.close();
  }
}

const cases = [
  { name: 'menu', scene: 'Menu', frames: 151, script: '' },
  { name: 'level1', scene: 'LEVEL1', frames: 121, script: '30 down 640 360\n31 up\n' },
];
const sizes = [
  { width: 1280, height: 720, scale: 1 },
  { width: 800, height: 360, scale: 3 },
];

for (const size of sizes) {
  for (const c of cases) {
    const w = size.width * size.scale, h = size.height * size.scale;
    test(`${c.name} at ${w}x${h} looks as on the desktop`, { skip: !desktop || !fs.existsSync(desktop) ? 'no desktop build' : false },
         async () => {
      // High quality on both: the automatic choice steps down on a slow machine, here and there alike.
      const p = await Player.open(browser, `${server.url}?steps&scene=${c.scene}&quality=high`, size);
      const script = c.script.replaceAll('640 360', `${w / 2} ${h / 2}`);
      await p.playScript(script, 0);
      await p.frames(c.frames - (await p.state()).frames);
      const shot = await p.screenshot(`${c.name}-${w}x${h}-browser`);
      await p.page.close();

      const data = fs.mkdtempSync(path.join(os.tmpdir(), 'rwd-web-pictures-'));
      const desktopShot = path.join(artifacts, `${c.name}-${w}x${h}-desktop.png`);
      const input = path.join(data, 'input.txt');
      fs.writeFileSync(input, script);
      const run = spawnSync(desktop, ['--offscreen', '--size', `${w}x${h}`, '--scene', c.scene, '--frames', String(c.frames),
                                      '--frame-times', String(1 / 60), '--quality', 'high', '--input', input, '--screenshot', desktopShot,
                                      '--data-dir', path.join(data, 'save'), '--config-url', ''], { encoding: 'utf8' });
      fs.rmSync(data, { recursive: true, force: true });
      assert.equal(run.status, 0, run.stderr);

      const a = await grid(shot);
      const b = await grid(desktopShot);
      assert.deepEqual([a.width, a.height], [w, h]);
      assert.deepEqual([b.width, b.height], [w, h]);
      const diffs = a.cells.map((cell, i) => Math.max(...cell.map((v, k) => Math.abs(v - b.cells[i][k]))));
      const where = diffs.indexOf(Math.max(...diffs));
      const worst = diffs[where];
      console.log(`${c.name} ${w}x${h}: cells over 8: ${diffs.filter((d) => d > 8).length} of ${diffs.length}`);
      assert.ok(worst <= kTolerance,
                `cell ${where % kColumns},${Math.floor(where / kColumns)} differs by ${worst.toFixed(1)} of 255 (see ${shot})`);
      console.log(`${c.name} ${w}x${h}: largest cell difference ${worst.toFixed(1)} of 255`);
    });
  }
}
