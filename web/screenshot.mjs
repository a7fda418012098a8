// The viewer with the flower open, as docs/viewer.png shows it:
//   node screenshot.mjs ../build/web/page ../docs/viewer.png
import path from 'node:path';
import puppeteer from 'puppeteer-core';
import { servePage } from './tests/serve.mjs';

const [pageDir, out] = process.argv.slice(2).map((p) => path.resolve(p));
const server = await servePage(pageDir);
const browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium', headless: true, args: ['--no-sandbox'] });
try {
  const page = await browser.newPage();
  await page.setViewport({ width: 1400, height: 1000, deviceScaleFactor: 1 });
  await page.goto(`${server.url}/?file=flower.t15`);
  await page.waitForFunction(() => document.getElementById('status').textContent.startsWith('flower.t15'));
  await page.screenshot({ path: out });
} finally {
  await browser.close();
  await server.close();
}
