// The browser the tests drive: Debian's Chromium, headless, on a page served from the built
// folder on the loopback address. No browser is downloaded.

import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { Serve } from '../serve.mjs';

const here = fileURLToPath(new URL('.', import.meta.url));
export const kBuilt = resolve(process.env.LOF_WEB_DIR ?? join(here, '..', '..', 'build', 'web'));
export const kExamplesDir = resolve(here, '..', '..', 'Examples');

export async function Launch() {
  const profile = mkdtempSync(join(tmpdir(), 'lof-chromium-'));
  const server = await Serve(kBuilt, 0);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: process.env.LOF_CHROMIUM ?? '/usr/bin/chromium',
    headless: true,
    acceptDownloads: true,
    viewport: { width: 1000, height: 700 },
    args: [
      '--headless',
      '--no-sandbox',
      '--disable-gpu',
      '--disable-quic',
      '--no-first-run',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
    ],
  });
  const close = async () => {
    await context.close();
    server.close();
    rmSync(profile, { recursive: true, force: true });
  };
  return { context, url, close };
}

// A new page on the served folder, ready to use, collecting what goes wrong in it.
export async function OpenPage(browser, { fileAccess = false } = {}) {
  const page = await browser.context.newPage();
  page.setDefaultTimeout(15_000);
  const problems = [];
  page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
  page.on('console', (message) => {
    if (message.type() === 'error') problems.push(`console: ${message.text()}`);
  });
  if (!fileAccess) {
    // The download and file-input path, as in browsers without the File System Access API.
    await page.addInitScript(() => {
      delete window.showOpenFilePicker;
      delete window.showSaveFilePicker;
    });
  }
  await page.addInitScript(() => {
    window.__violations = [];
    document.addEventListener('securitypolicyviolation', (e) => window.__violations.push(e.violatedDirective));
  });
  await page.goto(browser.url);
  await page.waitForSelector('body.ready');
  return { page, problems };
}
