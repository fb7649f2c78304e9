// Screenshots of the page at 100 % and 200 % browser zoom, for a person to look at: the start,
// an example with the chooser open, and a run's end box.  node tests/screenshots.mjs [DIR]

import { mkdirSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { Launch } from './browser.mjs';

const folder = resolve(process.argv[2] ?? 'shots');
mkdirSync(folder, { recursive: true });
const browser = await Launch();
try {
  for (const zoom of [1, 2]) {
    // A zoom of 200 % gives the page half the CSS pixels at twice the device pixels.
    const page = await browser.context.newPage();
    await page.setViewportSize({ width: Math.round(1000 / zoom), height: Math.round(700 / zoom) });
    const session = await browser.context.newCDPSession(page);
    await session.send('Emulation.setDeviceMetricsOverride', {
      width: Math.round(1000 / zoom), height: Math.round(700 / zoom), deviceScaleFactor: zoom, mobile: false,
    });
    await page.goto(browser.url);
    await page.waitForSelector('body.ready');
    const shot = (name) => page.screenshot({ path: join(folder, `${name}-${zoom * 100}.png`) });
    await shot('start');
    await page.click('#MFile > .menu-title');
    await page.hover('#MExamples');
    await shot('menu');
    await page.click('[data-example="gcd"]');
    await page.waitForFunction(() => document.title.includes('gcd'));
    await page.click('#SGrdComands tr[data-row="3"] > [data-col="1"]');
    await shot('chooser');
    await page.keyboard.press('Escape');
    await page.keyboard.press('Escape');
    await page.keyboard.press('Shift+F9');
    await page.waitForSelector('dialog[open]');
    await shot('end');
    await page.keyboard.press('Enter');
    await page.click('#MView > .menu-title');
    await page.click('#MStatistics');
    await shot('statistics');
    await page.close();
  }
} finally {
  await browser.close();
}
console.log(`Screenshots in ${folder}`);
