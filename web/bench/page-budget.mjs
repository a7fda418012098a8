// The viewer's budgets in a real browser: the page ready (its module
// compiled), the flower drawn, a million-stitch T15 opened and drawn, and
// what the page costs to load, compressed. Prints one line per figure with
// its budget; exits non-zero when one is over.
//   node bench/page-budget.mjs PAGE_DIR BIG.t15
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import puppeteer from 'puppeteer-core';
import { servePage } from '../tests/serve.mjs';

const [pageDir, big] = process.argv.slice(2).map((p) => path.resolve(p));
const budgets = [];
const figure = (name, value, unit, budget) => budgets.push({ name, value, unit, budget });

const gzipped = (file) => zlib.gzipSync(fs.readFileSync(path.join(pageDir, file)), { level: 9 }).length;
const loaded = ['schiffli.wasm', 'schiffli.mjs', 'page.js', 'index.html', 'page.css'];
const bytes = loaded.reduce((sum, f) => sum + gzipped(f), 0);
figure('page, compressed (wasm, scripts, html, css)', bytes / 1024, 'KiB', 1024);

fs.copyFileSync(big, path.join(pageDir, 'bench-1m.t15'));
const server = await servePage(pageDir);
const browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium', headless: true, args: ['--no-sandbox'] });
try {
  const page = await browser.newPage();
  const start = Date.now();
  await page.goto(`${server.url}/`);
  await page.waitForSelector('body[data-ready="true"]');
  figure('page ready, module compiled', Date.now() - start, 'ms', 2000);
  for (const [file, name, budget] of [['flower.t15', 'flower opened and drawn', 300], ['bench-1m.t15', '1M-stitch T15 opened and drawn', 1000]]) {
    const took = await page.evaluate(async (f) => {
      const t = performance.now();
      document.getElementById('status').textContent = '';
      history.replaceState(null, '', `?file=${f}`);
      await window.schiffliOpen(f);
      return performance.now() - t;
    }, file);
    figure(name, took, 'ms', budget);
  }
  const half = await page.evaluate(() => {
    const slider = document.getElementById('stitch-out');
    const t = performance.now();
    slider.value = String(Math.floor(Number(slider.max) / 2));
    slider.dispatchEvent(new Event('input'));
    return performance.now() - t;
  });
  figure('1M-stitch T15, stitch-out at half drawn', half, 'ms', 1000);
} finally {
  await browser.close();
  await server.close();
  fs.rmSync(path.join(pageDir, 'bench-1m.t15'));
}
let over = 0;
for (const { name, value, unit, budget } of budgets) {
  const ok = value <= budget;
  over += ok ? 0 : 1;
  console.log(`${name}: ${value.toFixed(0)} ${unit} (budget ${budget} ${unit})${ok ? '' : ' OVER'}`);
}
process.exit(over ? 1 : 0);
