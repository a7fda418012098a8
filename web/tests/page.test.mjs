// The viewer in a real browser, against the command on the same files.
// Needs the page built (scripts/web --build) and SCHIFFLI naming the command.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';
import { servePage } from './serve.mjs';

const here = path.dirname(new URL(import.meta.url).pathname);
const pageDir = process.env.SCHIFFLI_PAGE ?? path.resolve(here, '../../build/web/page');
const schiffli = process.env.SCHIFFLI ?? path.resolve(here, '../../build/default/bin/schiffli');
const hostile = path.resolve(here, '../../tests/hostile');
const samples = ['flower.t15', 'flower.pat', 'flower.dst', 'flower.csv', 'flower.json'];

let server, browser, page, work;

// The command run on a file of the work folder, as a user runs it there.
function run(...args) {
  const done = spawnSync(schiffli, args, { cwd: work, encoding: 'utf8' });
  return { out: done.stdout, err: done.stderr, status: done.status };
}

function infoJson(file) {
  return JSON.parse(execFileSync(schiffli, ['info', '--json', file], { cwd: work, encoding: 'utf8' }));
}

async function openFile(file) {
  await page.evaluate(() => { document.getElementById('status').textContent = ''; });
  const input = await page.$('#file');
  await input.uploadFile(path.join(work, file));
  await page.waitForFunction(() => document.getElementById('status').textContent !== '');
}

async function pageInfo() {
  return JSON.parse(await page.$eval('#info-json', (e) => e.textContent));
}

before(async () => {
  work = fs.mkdtempSync(path.join(os.tmpdir(), 'schiffli-page-'));
  for (const name of fs.readdirSync(pageDir)) {
    if (/^(flower|patterns)\./.test(name)) fs.copyFileSync(path.join(pageDir, name), path.join(work, name));
  }
  server = await servePage(pageDir);
  browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--font-render-hinting=none'],
  });
  page = await browser.newPage();
  await page.setViewport({ width: 1300, height: 900, deviceScaleFactor: 1 });
  page.on('pageerror', (error) => { throw error; });
  await page.goto(`${server.url}/`);
  await page.waitForSelector('body[data-ready="true"]');
});

after(async () => {
  await browser?.close();
  await server?.close();
  if (work) fs.rmSync(work, { recursive: true, force: true });
});

test('?file= opens the file beside the page with its figures in the text', async () => {
  const other = await browser.newPage();
  await other.goto(`${server.url}/?file=flower.t15`);
  await other.waitForFunction(() => document.getElementById('status').textContent.startsWith('flower.t15'));
  const text = await other.$eval('#figures', (e) => e.innerText);
  const info = infoJson('flower.t15');
  assert.match(text, new RegExp(`needlePoints total\\s+${info.needlePoints.total}`));
  assert.match(text, new RegExp(`threadLengthMm\\s+${info.threadLengthMm}`));
  await other.close();
});

test('?file= takes only a file of the page\'s own site', async () => {
  const other = await browser.newPage();
  await other.goto(`${server.url}/?file=${encodeURIComponent('http://example.invalid/flower.t15')}`);
  await other.waitForFunction(() => document.getElementById('status').classList.contains('failed'));
  assert.match(await other.$eval('#status', (e) => e.textContent), /only files beside the page/);
  await other.close();
});

test('?file= of a file that is not there says so', async () => {
  const other = await browser.newPage();
  await other.goto(`${server.url}/?file=missing.t15`);
  await other.waitForFunction(() => document.getElementById('status').classList.contains('failed'));
  assert.equal(await other.$eval('#status', (e) => e.textContent), 'schiffli: missing.t15: 404 Not Found');
  assert.ok(await other.$eval('#opened', (e) => e.hidden));
  await other.close();
});

test('every sample shows the figures of info --json', async () => {
  for (const file of [...samples, 'patterns.npf']) {
    await openFile(file);
    assert.deepEqual(await pageInfo(), infoJson(file), file);
  }
});

test('a file dropped on the page opens', async () => {
  const bytes = Array.from(fs.readFileSync(path.join(work, 'flower.pat')));
  await page.evaluate((data) => {
    const dropped = new DataTransfer();
    dropped.items.add(new File([new Uint8Array(data)], 'flower.pat'));
    document.body.dispatchEvent(new DragEvent('drop', { dataTransfer: dropped, bubbles: true, cancelable: true }));
  }, bytes);
  await page.waitForFunction(() => document.getElementById('status').textContent.startsWith('flower.pat'));
  assert.deepEqual(await pageInfo(), infoJson('flower.pat'));
});

test('the canvas is the picture render draws, within antialiasing', async () => {
  for (const file of samples) {
    await openFile(file);
    const width = await page.$eval('#picture', (c) => c.width);
    assert.equal(run('render', file, 'flower.png', '--width', String(width)).status, 0);
    const png = fs.readFileSync(path.join(work, 'flower.png')).toString('base64');
    const differ = await page.evaluate(async (data) => {
      const image = new Image();
      image.src = `data:image/png;base64,${data}`;
      await image.decode();
      const canvas = document.getElementById('picture');
      if (canvas.width !== image.width || canvas.height !== image.height) return `size ${canvas.width}x${canvas.height} against ${image.width}x${image.height}`;
      const other = new OffscreenCanvas(image.width, image.height).getContext('2d');
      other.drawImage(image, 0, 0);
      const want = other.getImageData(0, 0, image.width, image.height).data;
      const got = canvas.getContext('2d').getImageData(0, 0, image.width, image.height).data;
      // Of the pixels either picture inks, those that differ by more than
      // antialiasing makes: a blank or shifted canvas differs on most.
      let inked = 0, off = 0;
      for (let i = 0; i < want.length; i += 4) {
        const ink = Math.min(want[i], want[i + 1], want[i + 2], got[i], got[i + 1], got[i + 2]) < 160;
        if (!ink) continue;
        ++inked;
        const d = Math.max(Math.abs(want[i] - got[i]), Math.abs(want[i + 1] - got[i + 1]), Math.abs(want[i + 2] - got[i + 2]));
        if (d > 96) ++off;
      }
      return off / inked;
    }, png);
    assert.equal(typeof differ, 'number', String(differ));
    assert.ok(differ < 0.05, `${file}: ${(differ * 100).toFixed(2)} % of the inked pixels differ`);
  }
});

test('the stitch-out draws the first k needle points with their machine time', async () => {
  await openFile('flower.t15');
  const info = infoJson('flower.t15');
  const full = await page.$eval('#picture', (c) => c.toDataURL());
  const cases = [
    { k: 0, text: /^0 of 503 needle points, 0 s on the machine, 0 stops, 0 holes$/ },
    { k: 100, text: /^100 of 503 needle points, 30 s on the machine, 0 stops, 0 holes; at stitch \d+: stitch, colour 0, at \(-?\d+, -?\d+\)$/ },
    { k: info.needlePoints.total, text: /^503 of 503 needle points, 4 min 31 s on the machine, 2 stops, 12 holes;/ },
  ];
  for (const { k, text } of cases) {
    await page.$eval('#stitch-out', (e, value) => {
      e.value = String(value);
      e.dispatchEvent(new Event('input'));
    }, k);
    assert.match(await page.$eval('#stitch-out-state', (e) => e.textContent), text, `k = ${k}`);
    const drawn = await page.$eval('#picture', (c) => c.toDataURL());
    assert.equal(drawn === full, k === info.needlePoints.total, `k = ${k}`);
  }
});

test('keys, the wheel and a drag zoom and pan the picture, 0 fits it again', async () => {
  await openFile('flower.t15');
  const picture = () => page.$eval('#picture', (c) => c.toDataURL());
  const fitted = await picture();
  await page.focus('#picture');
  const cases = [['+', true], ['ArrowLeft', true], ['0', false], ['-', false]];
  for (const [key, changed] of cases) {
    await page.keyboard.press(key);
    assert.equal((await picture()) !== fitted, changed, key);
  }
  // The wheel zooms about the pointer, a drag pans.
  const box = await (await page.$('#picture')).boundingBox();
  await page.mouse.move(box.x + box.width / 3, box.y + box.height / 3);
  await page.mouse.wheel({ deltaY: -300 });
  const zoomed = await picture();
  assert.notEqual(zoomed, fitted);
  await page.mouse.down();
  await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2, { steps: 4 });
  await page.mouse.up();
  assert.notEqual(await picture(), zoomed);
  await page.keyboard.press('0');
  assert.equal(await picture(), fitted);
});

test('every control is named for a screen reader', async () => {
  await openFile('flower.t15');
  const unnamed = await page.$$eval('input, select, textarea, button, canvas', (all) => all
    .filter((e) => !(e.labels?.length) && !e.getAttribute('aria-label') && !e.textContent.trim())
    .map((e) => e.id || e.outerHTML.slice(0, 60)));
  assert.deepEqual(unnamed, []);
});

test('the page fits a phone\'s width', async () => {
  const phone = await browser.newPage();
  await phone.setViewport({ width: 360, height: 740, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
  await phone.goto(`${server.url}/?file=flower.t15`);
  await phone.waitForFunction(() => document.getElementById('status').textContent.startsWith('flower.t15'));
  const widths = await phone.evaluate(() => [document.documentElement.scrollWidth, window.innerWidth]);
  assert.ok(widths[0] <= widths[1], `${widths[0]} px wide in ${widths[1]}`);
  await phone.close();
});

test('play draws the stitch-out to its end', async () => {
  await openFile('flower.t15');
  await page.click('#play');
  await page.waitForFunction(() => document.getElementById('play').textContent === 'Play', { timeout: 20000 });
  assert.match(await page.$eval('#stitch-out-state', (e) => e.textContent), /^503 of 503 needle points/);
});

test('the steps go by point, colour and stop', async () => {
  await openFile('flower.t15');
  const at = () => page.$eval('#stitch-out', (e) => Number(e.value));
  const step = (what) => page.click(`[data-step="${what}"]`);
  await step('stop:-1');
  const lastStop = await at();
  assert.ok(lastStop > 0 && lastStop < 503);
  await step('stop:-1');
  assert.ok(await at() < lastStop);
  await step('stop:-1');
  assert.equal(await at(), 0);
  await step('point:1');
  assert.equal(await at(), 1);
  await step('stop:1');
  const firstStop = await at();
  assert.ok(firstStop > 1 && firstStop < 503);
  assert.match(await page.$eval('#stitch-out-state', (e) => e.textContent), /1 stops, \d+ holes; at stitch \d+: stop, colour 1,/);
  await step('color:1');
  const nextColour = await at();
  assert.ok(nextColour > firstStop);
  await step('color:-1');
  assert.ok(await at() < nextColour);
});

test('a conversion downloads the bytes convert writes, after its warnings', async () => {
  await openFile('flower.t15');
  for (const format of ['pat', 'dst', 't15', 'csv', 'json']) {
    const expected = format === 't15' ? 'flower-converted.t15' : `flower.${format}`;
    // Beside its input under the same name, as a DST header holds the name.
    fs.mkdirSync(path.join(work, 'cli'), { recursive: true });
    const cli = run('convert', 'flower.t15', `cli/${expected}`);
    assert.equal(cli.status, 0, cli.err);
    await page.select('#convert-format', format);
    await page.click('#convert');
    await page.waitForSelector('#download');
    const got = await page.$eval('#download', async (a) => {
      const bytes = new Uint8Array(await (await fetch(a.href)).arrayBuffer());
      return { name: a.download, bytes: Array.from(bytes) };
    });
    assert.equal(got.name, expected);
    const want = fs.readFileSync(path.join(work, 'cli', expected));
    assert.ok(Buffer.from(got.bytes).equals(want), `${format}: the bytes differ`);
    const warnings = await page.$$eval('#convert-warnings li', (items) => items.map((i) => i.textContent));
    const cliWarnings = cli.err.split('\n').filter((l) => l.startsWith('warning: '))
      .map((l) => l.replace(`cli/${expected}`, expected));
    assert.deepEqual(warnings, cliWarnings, format);
  }
});

test('settings act as --setting does, with its warnings', async () => {
  await openFile('flower.t15');
  const settings = ['NUMBER_OF_EMPTY_TRAILER_STITCHES=50', 'max_stitch=99999'];
  await page.$eval('#settings', (e, text) => { e.value = text; }, settings.join('\n'));
  await page.click('#apply-settings');
  await page.waitForFunction(() => document.getElementById('settings-table').innerText.includes('NUMBER_OF_EMPTY_TRAILER_STITCHES=50'));
  fs.mkdirSync(path.join(work, 'cli'), { recursive: true });
  const cli = run('convert', 'flower.t15', 'cli/flower-converted.t15', ...settings.flatMap((s) => ['--setting', s]));
  assert.equal(cli.status, 0, cli.err);
  await page.select('#convert-format', 't15');
  await page.click('#convert');
  await page.waitForSelector('#download');
  const bytes = await page.$eval('#download', async (a) => Array.from(new Uint8Array(await (await fetch(a.href)).arrayBuffer())));
  assert.ok(Buffer.from(bytes).equals(fs.readFileSync(path.join(work, 'cli', 'flower-converted.t15'))));
  const warnings = await page.$$eval('#convert-warnings li', (items) => items.map((i) => i.textContent));
  assert.ok(warnings.length > 0);
  assert.deepEqual(warnings, cli.err.trim().split('\n').map((l) => l.replace('cli/', '')));

  await page.$eval('#settings', (e) => { e.value = 'NO_SUCH_KEY=1'; });
  await page.click('#apply-settings');
  assert.match(await page.$eval('#status', (e) => e.textContent), /^schiffli: --setting NO_SUCH_KEY=1: unknown key/);
  assert.ok(!(await page.$eval('#opened', (e) => e.hidden)), 'the open file stays');
  await page.$eval('#settings', (e) => { e.value = ''; });
});

test('a damaged file shows the findings of check', async () => {
  fs.writeFileSync(path.join(work, 'damaged.t15'), fs.readFileSync(path.join(work, 'flower.t15')).subarray(0, 3000));
  await openFile('damaged.t15');
  const cli = run('check', 'damaged.t15').out.trim().split('\n');
  const shown = await page.$$eval('#findings li', (items) => items.map((i) => i.textContent));
  assert.deepEqual(shown, cli.slice(0, -1));
  assert.equal(await page.$eval('#check-summary', (e) => e.textContent), cli.at(-1));
  // The finding's stitch: the stitch-out stops at the record it names.
  await page.click('#findings li:nth-child(2) button');
  const count = await page.$eval('#stitch-out', (e) => Number(e.value));
  assert.ok(count > 0 && count < infoJson('damaged.t15').needlePoints.total + 1, String(count));
  assert.match(await page.$eval('#stitch-out-state', (e) => e.textContent), /\(byte 2996, stitch \d+: no closing stop/);
});

test('a needle file shows its patterns and converts as convert does', async () => {
  await openFile('patterns.npf');
  const info = await pageInfo();
  assert.deepEqual(info, infoJson('patterns.npf'));
  assert.ok(info.patterns.length > 0);
  assert.ok(await page.$eval('#picture-section', (e) => e.hidden));
  for (const format of ['json', 'psr']) {
    fs.mkdirSync(path.join(work, 'cli'), { recursive: true });
    const cli = run('convert', 'patterns.npf', `cli/patterns.${format}`);
    assert.equal(cli.status, 0, cli.err);
    await page.select('#convert-format', format);
    await page.click('#convert');
    await page.waitForSelector('#download');
    const bytes = await page.$eval('#download', async (a) => Array.from(new Uint8Array(await (await fetch(a.href)).arrayBuffer())));
    assert.ok(Buffer.from(bytes).equals(fs.readFileSync(path.join(work, 'cli', `patterns.${format}`))), format);
    const warnings = await page.$$eval('#convert-warnings li', (items) => items.map((i) => i.textContent));
    assert.deepEqual(warnings, cli.err.split('\n').filter((l) => l.startsWith('warning: ')).map((l) => l.replace('cli/', '')), format);
  }
});

test('a file it cannot read gets the command\'s message and breaks nothing', async () => {
  const cases = [
    { file: 'bad.t15', bytes: 'hello' },
    { file: 'notes.txt', bytes: 'not a design' },
  ];
  for (const { file, bytes } of cases) {
    fs.writeFileSync(path.join(work, file), bytes);
    await openFile(file);
    const message = run('info', file).err.trim();
    assert.equal(await page.$eval('#status', (e) => e.textContent), message);
    assert.ok(await page.$eval('#status', (e) => e.classList.contains('failed')));
  }
  await openFile('flower.t15');
  assert.deepEqual(await pageInfo(), infoJson('flower.t15'));
});

test('the suite\'s hostile samples give the command\'s figures or its message', async () => {
  for (const file of fs.readdirSync(hostile)) {
    fs.copyFileSync(path.join(hostile, file), path.join(work, file));
    await openFile(file);
    const cli = run('info', '--json', file);
    if (cli.status === 0) assert.deepEqual(await pageInfo(), JSON.parse(cli.out), file);
    else assert.equal(await page.$eval('#status', (e) => e.textContent), cli.err.trim(), file);
  }
});

test('the machine gives the fit and the fabric preview', async () => {
  await openFile('flower.t15');
  await page.select('#machine-profile', 'gauge-4-4-21-yards.json');
  await page.type('#repeat', '8/4');
  await page.click('#apply-machine');
  await page.waitForFunction(() => document.getElementById('machine-state').textContent !== '');
  const profile = path.join(pageDir, 'machines', 'gauge-4-4-21-yards.json');
  const cli = run('check', 'flower.t15', '--machine', profile, '--repeat', '8/4').out.trim().split('\n');
  const fit = cli.filter((l) => l.startsWith('-  '));
  assert.ok(fit.length > 0, 'the flower is wider than an 8/4 repeat');
  const shown = await page.$$eval('#fit-findings li', (items) => items.map((i) => i.textContent));
  assert.deepEqual(shown, fit);
  const problems = fit.filter((l) => l.startsWith('-  problem')).length;
  assert.match(await page.$eval('#fit-summary', (e) => e.textContent), new RegExp(`^flower.t15: ${problems} problems?$`));
  assert.ok(await page.$eval('#fabric', (c) => c.width > 0 && c.height > 0));

  // A machine that cannot be had says the command's cause.
  await page.$eval('#repeat', (e) => { e.value = 'x/4'; });
  await page.click('#apply-machine');
  await page.waitForFunction(() => document.getElementById('machine-state').textContent.startsWith('schiffli:'));
  const said = run('check', 'flower.t15', '--repeat', 'x/4').err.trim();
  const shownCause = (await page.$eval('#machine-state', (e) => e.textContent)).replace('schiffli: ', '');
  assert.ok(said.includes(shownCause), `${shownCause} in ${said}`);
});
