// The page in a real headless Chromium: the main window's job on the core compiled to
// WebAssembly, driven as a user drives it.

import assert from 'node:assert/strict';
import { readFileSync, readdirSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { Launch, OpenPage, kExamplesDir } from './browser.mjs';

let browser;
before(async () => {
  browser = await Launch();
});
after(async () => {
  await browser?.close();
});

const cellSelector = (row, col) => `#SGrdComands tr[data-row="${row}"] > [data-col="${col}"]`;
const cellText = (page, row, col) => page.textContent(cellSelector(row, col));
const registerText = (page, row) => page.textContent(`#SGrdRegistry tr[data-row="${row}"] > [data-col="1"]`);
const value = (page, id) => page.inputValue(`#${id}`);
const status = (page) => page.textContent('#StatusPanel0');

// Writes rows of [command, operand] the way a user does: the command from the chooser by its
// letters, the operand typed into its cell.
async function WriteProgram(page, rows) {
  for (const [i, [command, operand]] of rows.entries()) {
    const row = i + 1;
    await page.click(cellSelector(row, 1));
    await page.waitForSelector('#CBoxComands:not([hidden])');
    await page.keyboard.type(command);
    await page.keyboard.press('Enter');
    await page.waitForSelector('#CBoxComands[hidden]', { state: 'attached' });
    if (operand) {
      await page.click(cellSelector(row, 2));
      await page.keyboard.press('Escape'); // operand cells open no chooser; nothing to close
      await page.keyboard.type(operand);
      await page.keyboard.press('Enter');
    }
  }
}

// Waits for a message box and closes it; returns its title and text.
async function CloseBox(page, id = 'MessageBox') {
  const box = await page.waitForSelector(`dialog#${id}[open]`);
  const shown = { title: await box.$eval('.title', (e) => e.textContent), text: await box.$eval('.text', (e) => e.textContent) };
  await box.$eval('button', (b) => b.click());
  await page.waitForSelector(`dialog#${id}`, { state: 'detached' });
  return shown;
}

async function OpenExample(page, name) {
  await page.click('#MFile > .menu-title');
  await page.hover('#MExamples');
  await page.click(`[data-example="${name}"]`);
  await page.waitForFunction((n) => document.title === `ЛОФ Машина - ${n}.lof`, name);
}

test('loads with the window texts, no error and nothing the policy refuses', async () => {
  const { page, problems } = await OpenPage(browser);
  assert.equal(await page.title(), 'ЛОФ Машина');
  assert.equal(await value(page, 'MemoProblem'), 'Условие задачи:');
  for (const [selector, text] of [
    ['#LEdtSkLabel', 'СК'],
    ['#LEdtDateLabel', 'Входные данные'],
    ['#LEdtOutLabel', 'Выходные данные'],
    [cellSelector(0, 1), 'Команда'],
    [cellSelector(0, 3), 'Коментарии'],
    ['#SGrdRegistry tr[data-row="1"] > [data-col="0"]', 'Сумматор'],
  ])
    assert.equal(await page.textContent(selector), text);
  assert.equal(await page.locator('#SGrdComands tbody tr').count(), 9, 'rows 1 to 9');
  assert.equal(await page.isDisabled('#SBtnPause'), true);
  assert.equal(await page.isDisabled('#SBtnBreak'), true);
  assert.deepEqual(await page.evaluate(() => window.__violations), []);
  assert.deepEqual(problems, []);
  await page.close();
});

test('a program written with the chooser and the keyboard runs at a speed, steps, pauses and breaks', async () => {
  const { page, problems } = await OpenPage(browser);
  await WriteProgram(page, [['R', ''], ['St', '1'], ['R', ''], ['A', '1'], ['W', ''], ['H', '']]);
  assert.equal(await cellText(page, 2, 1), 'St');
  assert.equal(await cellText(page, 1, 1), 'R ');
  assert.equal(await cellText(page, 4, 2), '1');
  await page.fill('#LEdtDate', '3 4');

  // Step twice with F8: the step box shows the row executed, the register its value.
  await page.click('#LEdtSk');
  await page.keyboard.press('F8');
  await page.keyboard.press('F8');
  assert.equal(await value(page, 'LEdtSk'), '2');
  assert.equal(await registerText(page, 2), '3');
  assert.equal(await status(page), 'Поместить в память');

  // Run on at the fastest speed from the menu, pause, then break.
  await page.click('#MSpeed > .menu-title');
  await page.click('#MSpeed4');
  assert.equal(await value(page, 'EdtSpeed'), 'Очень быстро');
  await page.keyboard.press('F9');
  assert.equal(await page.isDisabled('#SBtnPlay'), true);
  await page.waitForFunction(() => document.getElementById('LEdtSk').value === '3');
  await page.click('#SBtnPause');
  const paused = await value(page, 'LEdtSk');
  assert.equal(await page.isEnabled('#SBtnPlay'), true);
  await page.waitForTimeout(700);
  assert.equal(await value(page, 'LEdtSk'), paused, 'a paused run makes no step');
  await page.keyboard.press('Control+F2');
  assert.equal(await page.isDisabled('#SBtnBreak'), true);

  // A new run goes to its end: the output line and the box "Конец программы".
  await page.click('#SBtnPlay');
  const end = await CloseBox(page);
  assert.deepEqual(end, { title: 'Information', text: 'Конец программы' });
  assert.equal(await value(page, 'LEdtOut'), '7 ');
  assert.equal(await value(page, 'LEdtSk'), '');
  assert.deepEqual(problems, []);
  await page.close();
});

test('a warning ends a run and a fault pauses it at the faulting row with the error box', async () => {
  const { page } = await OpenPage(browser);
  await WriteProgram(page, [['L', '=7'], ['D', '=0'], ['W', '']]);
  await page.keyboard.press('F8');
  await page.keyboard.press('F8');
  assert.deepEqual(await CloseBox(page), { title: 'ЛОФ Машина', text: 'Division by zero.' });
  assert.equal(await value(page, 'LEdtSk'), '2');
  // Mended, the run goes on from the row and runs past the program's end.
  await page.click(cellSelector(2, 2));
  await page.keyboard.type('=7');
  await page.keyboard.press('Enter');
  await page.keyboard.press('Shift+F9');
  assert.deepEqual(await CloseBox(page), { title: 'Warning', text: 'Не указана команда' });
  assert.equal(await value(page, 'LEdtOut'), '1 ');
  await page.close();
});

test('every example opens and saves back byte for byte as the desktop writes it', async () => {
  const { page, problems } = await OpenPage(browser);
  // The file input's dialog is taken over once the browser has been told to (a round trip).
  let chooserShown;
  page.on('filechooser', (chooser) => chooserShown(chooser));
  await page.evaluate(() => 0);
  for (const name of readdirSync(kExamplesDir).filter((n) => n.endsWith('.lof')).sort()) {
    const bytes = readFileSync(join(kExamplesDir, name));
    const chooser = new Promise((resolve) => (chooserShown = resolve));
    await page.keyboard.press('F3');
    await (await chooser).setFiles({ name, mimeType: 'application/octet-stream', buffer: bytes });
    await page.waitForFunction((n) => document.title === `ЛОФ Машина - ${n}`, name);
    const download = page.waitForEvent('download');
    await page.keyboard.press('F2'); // opened, unchanged: saved at once
    const saved = await download;
    assert.equal(saved.suggestedFilename(), name);
    const written = readFileSync(await saved.path());
    assert.ok(written.equals(bytes), `${name} saved as it was read`);
  }
  assert.deepEqual(problems, []);
  await page.close();
});

test('undo takes an inserted row back out with its renumbered jumps', async () => {
  const { page } = await OpenPage(browser);
  await OpenExample(page, 'gcd');
  const jumpsBefore = [];
  for (let row = 1; row <= 22; ++row) jumpsBefore.push([await cellText(page, row, 1), await cellText(page, row, 2)]);
  await page.click(cellSelector(3, 0)); // the row's number selects the row
  await page.keyboard.press('Control+Alt+Equal');
  assert.match(await status(page), /^Перенумеровано переходов: [1-9]/);
  assert.equal(await cellText(page, 3, 1), '');
  assert.equal(await page.title(), 'ЛОФ Машина - gcd.lof*');
  const jumpRow = jumpsBefore.findIndex(([command, operand]) => command.startsWith('J') && Number(operand) >= 3) + 1;
  assert.ok(jumpRow > 0);
  const moved = jumpRow >= 3 ? jumpRow + 1 : jumpRow;
  assert.equal(await cellText(page, moved, 2), String(Number(jumpsBefore[jumpRow - 1][1]) + 1));
  await page.keyboard.press('Control+Z');
  for (let row = 1; row <= 22; ++row)
    assert.deepEqual([await cellText(page, row, 1), await cellText(page, row, 2)], jumpsBefore[row - 1]);
  assert.equal(await page.title(), 'ЛОФ Машина - gcd.lof', 'undone back to the state opened');
  await page.keyboard.press('Control+Y');
  assert.equal(await cellText(page, 3, 1), '');
  await page.close();
});

test('a run pauses at a breakpoint, and a step back undoes the newest step', async () => {
  const { page } = await OpenPage(browser);
  await OpenExample(page, 'sum_until_zero');
  await page.click(cellSelector(4, 1));
  await page.keyboard.press('Escape');
  await page.keyboard.press('F5');
  assert.equal(await page.$eval(cellSelector(4, 0), (e) => e.classList.contains('breakpoint')), true);
  await page.keyboard.press('Shift+F9');
  await page.waitForFunction(() => document.getElementById('StatusPanel0').textContent === 'Остановка в строке 4');
  const stepBox = await value(page, 'LEdtSk');
  const accumulator = await registerText(page, 1);
  await page.keyboard.press('F8');
  assert.notEqual(await value(page, 'LEdtSk'), stepBox);
  await page.keyboard.press('Shift+F8');
  assert.equal(await value(page, 'LEdtSk'), stepBox);
  assert.equal(await registerText(page, 1), accumulator);
  assert.equal(await status(page), 'Остановка в строке 4');
  await page.close();
});

test('a run of 10,000,000 steps at full speed keeps the page answering and can be paused', async () => {
  const { page } = await OpenPage(browser);
  await WriteProgram(page, [['R', ''], ['St', '1'], ['L', '1'], ['S', '=1'], ['St', '1'], ['JG', '3'], ['H', '']]);
  await page.fill('#LEdtDate', '2499999');
  // Frames keep coming while the run goes: the page repaints between slices.
  await page.evaluate(() => {
    window.__frames = 0;
    const count = () => {
      window.__frames++;
      requestAnimationFrame(count);
    };
    requestAnimationFrame(count);
  });
  await page.click('#MView > .menu-title');
  await page.click('#MStatistics');
  // Pause is pressed from inside the page as soon as a slice shows its steps, before the next
  // slice can run: however fast the machine, the run is still under way then.
  await page.evaluate(() => {
    window.__paused = new Promise((resolve) => {
      const panel = document.getElementById('StatusPanel0');
      const observer = new MutationObserver(() => {
        if (!/^Выполнено шагов: .*[1-9]/.test(panel.textContent)) return;
        observer.disconnect();
        document.getElementById('SBtnPause').click();
        resolve();
      });
      observer.observe(panel, { childList: true, characterData: true, subtree: true });
    });
  });
  await page.keyboard.press('Shift+F9');
  await page.evaluate(() => window.__paused);
  const pausedAt = Number((await page.textContent('#Steps')).replace(/\D/g, ''));
  assert.ok(pausedAt > 0 && pausedAt < 9_999_999, `paused after ${pausedAt} steps`);
  assert.ok(await page.evaluate(() => window.__frames) > 1);
  await page.keyboard.press('Shift+F9');
  assert.deepEqual(await CloseBox(page), { title: 'Information', text: 'Конец программы' });
  assert.equal((await page.textContent('#Steps')).replace(/\D/g, ''), '9999999');
  assert.equal(await page.textContent('#HighestRegister'), '1');
  const logarithmic = Number((await page.textContent('#LogarithmicCost')).replace(/\D/g, ''));
  assert.ok(logarithmic > 9_999_999, 'each step costs at least 1 in the logarithmic measure');
  await page.close();
});

test('an example is checked against its cases', async () => {
  const { page } = await OpenPage(browser);
  await OpenExample(page, 'gcd');
  await page.keyboard.press('F8'); // the check leaves the run alone
  await page.click('#MStart > .menu-title');
  await page.click('#MCheckCases');
  await page.waitForSelector('#CaseResults:not([hidden])');
  const cases = readFileSync(join(kExamplesDir, 'gcd.cases'), 'utf8').match(/^(вывод|out):/gm).length;
  assert.equal(await page.textContent('#CaseSummary'), `Пройдено ${cases} из ${cases}`);
  assert.equal(await page.locator('#CaseTable tr').count(), cases + 1);
  assert.equal(await value(page, 'LEdtSk'), '1');
  // A wrong program fails its cases.
  await page.click(cellSelector(1, 1));
  await page.keyboard.type('H');
  await page.keyboard.press('Enter');
  await page.click('#MStart > .menu-title');
  await page.click('#MCheckCases');
  await page.waitForFunction(() => document.getElementById('CaseSummary').textContent === 'Пройдено 0 из ' + (document.querySelectorAll('#CaseTable tr').length - 1));
  assert.equal(await page.textContent('#CaseTable tr:nth-child(2) td:last-child'), 'НЕВЕРНО');
  await page.close();
});

test('once loaded, the page comes back without a connection', async () => {
  const { page } = await OpenPage(browser);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.reload(); // the worker now serves the page
  await page.waitForSelector('body.ready');
  await browser.context.setOffline(true);
  try {
    await page.reload();
    await page.waitForSelector('body.ready');
    await OpenExample(page, 'factorial');
    await page.keyboard.press('Shift+F9');
    assert.deepEqual(await CloseBox(page), { title: 'Information', text: 'Конец программы' });
  } finally {
    await browser.context.setOffline(false);
  }
  const manifest = await page.evaluate(async () => (await fetch('manifest.webmanifest')).json());
  assert.equal(manifest.name, 'ЛОФ Машина');
  await page.close();
});
