// Figures of the built page for benchmarks/web_bench, as one line of JSON: how long the page
// takes from the start of its load on the loopback address until it takes input, over fresh
// loads in Debian's Chromium (no cache, no service worker), and the gzip-compressed size of
// every file it may load.   node bench/measure.mjs [LOADS]

import { readdirSync, readFileSync, statSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { Launch, kBuilt } from '../tests/browser.mjs';

const loads = Number(process.argv[2] ?? 5);
let compressed = 0;
const walk = (dir) => {
  for (const name of readdirSync(dir)) {
    const path = join(dir, name);
    if (statSync(path).isDirectory()) walk(path);
    else compressed += gzipSync(readFileSync(path), { level: 9 }).length;
  }
};
walk(kBuilt);

const browser = await Launch();
const interactive = [];
try {
  for (let i = 0; i < loads; ++i) {
    const page = await browser.context.newPage();
    const session = await browser.context.newCDPSession(page);
    await session.send('Network.setCacheDisabled', { cacheDisabled: true });
    await session.send('Network.setBypassServiceWorker', { bypass: true });
    await page.goto(browser.url, { waitUntil: 'commit' });
    await page.waitForSelector('body.ready');
    // From the start of the navigation to the moment the page was ready for input.
    interactive.push(await page.evaluate(() => {
      const ready = performance.getEntriesByName('lof-ready')[0];
      return ready ? ready.startTime : performance.now();
    }));
    await page.close();
  }
} finally {
  await browser.close();
}
console.log(JSON.stringify({ interactive, compressed }));
