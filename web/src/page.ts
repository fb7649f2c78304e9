// The main window's job in the browser: it lays out nothing itself (index.html does), binds
// every command to its handler, shows the simulator's state and hands the user's commands to
// it. Run control, the file commands, the reader and writer, the table changes and the case
// check are the core's, compiled to WebAssembly (web/WebSimulator.cpp).

import { ActionId, ActionDefinition, KeyName, kMenus } from './actions';
import { CommandChooser } from './chooser';
import { AskFileName, Boxes, Cell, Make, SideWindow } from './dialogs';
import * as Files from './files';
import { GridView } from './grid';
import type { EndBox, ErrorText, LofModule, Simulator, SimulatorView } from './lof';
import { ProblemMemo } from './problem';
import { OutputLine, RunTimer, SliceScheduler } from './runner';

const kProgramGrid = 0;
const kRegisterGrid = 1;
const kInformationBox: EndBox = 1;
const enum RunAction {
  Play,
  Pause,
  Step,
  Break,
}

export const kExamples = [
  'average',
  'even_count',
  'factorial',
  'fibonacci',
  'gcd',
  'maximum',
  'powers',
  'reverse',
  'sum_until_zero',
];

interface Action {
  definition: ActionDefinition;
  run: () => unknown;
  elements: HTMLElement[];
  enabled: boolean;
  checked: boolean;
}

const $ = <T extends HTMLElement>(id: string) => document.getElementById(id) as T;

export class Page implements SimulatorView {
  private readonly sim: Simulator;
  private readonly actions = new Map<ActionId, Action>();
  private readonly memo = new ProblemMemo($('MemoProblem'));
  private readonly input = $<HTMLInputElement>('LEdtDate');
  private readonly stepBox = $<HTMLInputElement>('LEdtSk');
  private readonly status = $('StatusPanel0');
  private readonly comands: GridView;
  private readonly registry: GridView;
  private readonly chooser: CommandChooser;
  private readonly timer = new RunTimer();
  private readonly slices = new SliceScheduler();
  private readonly output = new OutputLine($('LEdtOut'), () => this.simOrNull);
  private simOrNull: Simulator | null = null;
  private highlighted = -1;
  private lastHint: string | null = null;
  private fileHandle: Files.FileHandle | null = null;
  private exampleName: string | null = null; // the built-in example the program came from
  private readonly statistics = new SideWindow('StatisticsWindow', 'Статистика');
  private readonly results = new SideWindow('CaseResults', 'Проверка на тестах');
  private readonly help = new SideWindow('HelpWindow', 'Справка');
  private checking = false;
  private boxOpen = 0;

  constructor(module: LofModule) {
    const source = (grid: number) => ({
      cell: (col: number, row: number) => this.sim.cell(grid, col, row),
      rowCount: () => this.sim.rowCount(grid),
    });
    this.sim = new module.Simulator(this);
    this.simOrNull = this.sim;
    this.comands = new GridView($('SGrdComands'), source(kProgramGrid), {
      columns: [50, 71, 70, 165],
      frozenRows: 0,
      editable: true,
    });
    this.registry = new GridView($('SGrdRegistry'), source(kRegisterGrid), {
      columns: [55, 138],
      frozenRows: 1,
      editable: false,
    });
    this.chooser = new CommandChooser($('PnlComands'), this.comands, module.chooserItems());
    this.BuildActions();
    this.Bind();
    this.comands.Select({ left: 1, top: 1, right: 1, bottom: 1 });
    this.registry.Select({ left: 1, top: -1, right: 1, bottom: -1 });
    this.RunActionsChanged();
    this.SpeedControlsChanged();
    this.EditActionsChanged();
    this.DocumentChanged();
    this.TimeTimer();
    window.setInterval(() => this.TimeTimer(), 1000);
  }

  // -------------------------------------------------------------------------------------------
  // Actions, menus, keys

  private BuildActions(): void {
    const handlers: Record<ActionId, () => unknown> = {
      New: () => this.AcNewExecute(),
      Open: () => this.AcOpenExecute(),
      Save: () => this.MSaveClick(),
      SaveAs: () => this.AcSaveAsExecute(),
      Undo: () => this.Edit(() => this.sim.undo()),
      Redo: () => this.Edit(() => this.sim.redo()),
      Cut: () => this.CutToClipboard(),
      Copy: () => this.CopyToClipboard(),
      Paste: () => this.PasteFromClipboard(),
      InsertRow: () => this.InsertRow(),
      DeleteRows: () => this.DeleteRows(),
      SelectAll: () => this.comands.SelectCells({ left: 1, top: 1, right: 3, bottom: this.sim.rowCount(0) - 1 }),
      ToolBar: () => ($('ToolBar').hidden = !this.Checked('ToolBar')),
      Memo: () => ($('MemoProblem').hidden = !this.Checked('Memo')),
      StatusBar: () => ($('StatusBar').hidden = !this.Checked('StatusBar')),
      Follow: () => {},
      Statistics: () => {
        this.statistics.Show();
        this.RefreshStatistics();
      },
      Play: () => this.Run(() => this.sim.play()),
      Pause: () => this.Run(() => this.sim.pause()),
      RunToEnd: () => this.Run(() => this.sim.runToEnd()),
      RunToCursor: () => this.Run(() => this.sim.runToCursor(this.comands.current.row)),
      Step: () => this.Run(() => this.sim.step()),
      StepBack: () => this.Run(() => this.sim.stepBack()),
      Break: () => this.Run(() => this.sim.break()),
      Breakpoint: () => this.ToggleBreakpoint(this.comands.current.row),
      CheckCases: () => this.MCheckCasesClick(),
      Speed0: () => this.sim.levelClick(0),
      Speed1: () => this.sim.levelClick(1),
      Speed2: () => this.sim.levelClick(2),
      Speed3: () => this.sim.levelClick(3),
      Speed4: () => this.sim.levelClick(4),
      Help: () => this.MInfClick(),
      About: () => this.MAboutClick(),
    };
    const bar = $('MainMenu');
    let openMenu: HTMLElement | null = null;
    const closeMenus = () => {
      openMenu?.classList.remove('open');
      openMenu = null;
    };
    for (const menu of kMenus) {
      const top = Make('div', 'menu');
      top.id = menu.id;
      const title = Make('button', 'menu-title', menu.title);
      const list = Make('div', 'menu-list');
      list.setAttribute('role', 'menu');
      title.addEventListener('mousedown', (event) => {
        event.preventDefault();
        const wasOpen = openMenu === top;
        closeMenus();
        if (!wasOpen) {
          top.classList.add('open');
          openMenu = top;
        }
      });
      title.addEventListener('mouseenter', () => {
        if (openMenu && openMenu !== top) {
          closeMenus();
          top.classList.add('open');
          openMenu = top;
        }
      });
      for (const entry of menu.entries) {
        if (entry === '-') {
          list.append(Make('div', 'separator'));
          continue;
        }
        if ('submenu' in entry) {
          list.append(this.ExamplesMenu(entry.id, entry.submenu, closeMenus));
          continue;
        }
        const item = Make('button', 'menu-item');
        item.id = `M${entry.id}`;
        item.setAttribute('role', entry.check ? 'menuitemcheckbox' : 'menuitem');
        item.append(Make('span', 'mark'), Make('span', 'caption', entry.caption));
        item.append(Make('span', 'keys', (entry.keys ?? [])[0] ?? ''));
        if (entry.hint) item.dataset.hint = entry.hint;
        item.addEventListener('click', () => {
          closeMenus();
          this.Trigger(entry.id);
        });
        list.append(item);
        this.actions.set(entry.id, {
          definition: entry,
          run: handlers[entry.id],
          elements: [item],
          enabled: entry.enabled ?? true,
          checked: entry.checked ?? false,
        });
      }
      top.append(title, list);
      bar.append(top);
    }
    document.addEventListener('mousedown', (event) => {
      if (!(event.target as HTMLElement).closest('.menu')) closeMenus();
    });
    document.addEventListener('keydown', (event) => {
      if (event.key === 'Escape') closeMenus();
    });
    // The tool bar shows the same actions; its save button is Save As, with the hint "Сохранить".
    const hints: Partial<Record<ActionId, string>> = { SaveAs: 'Сохранить' };
    for (const button of document.querySelectorAll<HTMLButtonElement>('#ToolBar .speed')) {
      const id = button.dataset.action as ActionId;
      const action = this.actions.get(id)!;
      button.title = hints[id] ?? action.definition.caption;
      action.elements.push(button);
      button.addEventListener('mousedown', (event) => event.preventDefault());
      button.addEventListener('click', () => this.Trigger(id));
    }
    for (const [id, action] of this.actions) this.Show(id, action);
  }

  private ExamplesMenu(id: string, caption: string, closeMenus: () => void): HTMLElement {
    const holder = Make('div', 'submenu');
    holder.id = id;
    holder.append(Make('button', 'menu-item', ''));
    const title = holder.firstElementChild as HTMLElement;
    title.append(Make('span', 'mark'), Make('span', 'caption', caption), Make('span', 'keys', '▸'));
    const list = Make('div', 'menu-list');
    for (const name of kExamples) {
      const item = Make('button', 'menu-item');
      item.dataset.example = name;
      item.append(Make('span', 'mark'), Make('span', 'caption', `${name}.lof`));
      item.addEventListener('click', () => {
        closeMenus();
        void this.OpenExample(name);
      });
      list.append(item);
    }
    holder.append(list);
    return holder;
  }

  private Show(id: ActionId, action: Action): void {
    for (const element of action.elements) {
      (element as HTMLButtonElement).disabled = !action.enabled;
      element.classList.toggle('checked', action.checked);
      if (element.getAttribute('role')?.startsWith('menuitem'))
        element.setAttribute('aria-checked', String(action.checked));
    }
    void id;
  }

  private SetEnabled(id: ActionId, enabled: boolean): void {
    const action = this.actions.get(id)!;
    if (action.enabled === enabled) return;
    action.enabled = enabled;
    this.Show(id, action);
  }

  private SetChecked(id: ActionId, checked: boolean): void {
    const action = this.actions.get(id)!;
    action.checked = checked;
    this.Show(id, action);
  }

  private Checked(id: ActionId): boolean {
    return this.actions.get(id)!.checked;
  }

  Trigger(id: ActionId): void {
    const action = this.actions.get(id)!;
    if (!action.enabled) return;
    if (action.definition.check === 'check') this.SetChecked(id, !action.checked);
    void this.Guarded(async () => {
      await action.run();
    });
  }

  private KeyDown(event: KeyboardEvent): void {
    if (this.boxOpen > 0 || document.querySelector('dialog[open]')) return;
    const key = KeyName(event);
    const target = event.target as HTMLElement;
    // Edit boxes keep their own editing keys; the program table takes the window's.
    const inEditBox =
      (target instanceof HTMLInputElement || target instanceof HTMLTextAreaElement) &&
      !target.closest('#CBoxComands');
    for (const [id, action] of this.actions) {
      if (!action.definition.keys?.includes(key)) continue;
      const editing = this.actions.get(id)!.definition.keys!.some((k) => k.startsWith('Ctrl+') && k.length === 6);
      if (inEditBox && editing && ['Undo', 'Redo', 'Cut', 'Copy', 'Paste', 'SelectAll'].includes(id)) return;
      // Copy, cut and paste in the table go through the clipboard events.
      if (['Cut', 'Copy', 'Paste'].includes(id)) return;
      event.preventDefault();
      this.chooser.Close();
      this.Trigger(id);
      return;
    }
  }

  // -------------------------------------------------------------------------------------------
  // Binding the controls

  private Bind(): void {
    document.addEventListener('keydown', (event) => this.KeyDown(event));
    this.timer.onTick = () => this.TimerTimer();
    this.slices.onSlice = () => this.sim.sliceDue();
    this.memo.element.addEventListener('input', () => this.sim.textChanged());
    this.input.addEventListener('input', () => this.sim.textChanged());
    $('UDSpeedUp').addEventListener('click', () => this.sim.speedArrow(true));
    $('UDSpeedDown').addEventListener('click', () => this.sim.speedArrow(false));
    $('EdtSpeed').addEventListener('keydown', (event) => {
      if (event.key === 'ArrowUp' || event.key === 'ArrowDown') {
        event.preventDefault();
        this.sim.speedArrow(event.key === 'ArrowUp');
      }
    });

    // The program table and its command chooser.
    const comands = this.comands;
    comands.onCellClicked = (col, row) => {
      this.sim.tableClicked();
      if (col === 1) this.chooser.OpenOver(row, this.sim.cell(kProgramGrid, 1, row));
    };
    comands.onTyped = (col, row, text) => this.Edit(() => this.sim.typeCell(col, row, text));
    comands.onNumberClicked = (row, event) => {
      event.preventDefault();
      this.chooser.Close();
      comands.element.focus();
      comands.SelectRows(row, event.shiftKey);
    };
    comands.onNumbersMenu = (event) => this.ShowRowsMenu(event);
    comands.rowLook = (row, tr) => {
      const number = tr.cells[0];
      if (!number || row === 0) return;
      number.classList.toggle('breakpoint', this.sim.hasBreakpoint(row));
    };
    comands.element.addEventListener('mouseover', (event) => {
      const number = (event.target as HTMLElement).closest('th[data-col="0"]') as HTMLElement | null;
      const row = Number(number?.parentElement?.dataset.row ?? 0);
      if (number && row > 0) number.title = `Выполнено раз: ${this.sim.rowExecutions(row)}`;
    });
    this.registry.rowLook = (row, tr) => tr.classList.toggle('written', row === this.highlighted);
    this.chooser.onChosen = (row, item) => {
      this.sim.tableClicked();
      this.Edit(() => this.sim.chooseCommand(row, item));
      comands.Select({ left: 1, top: row, right: 1, bottom: row });
      comands.element.focus();
    };
    for (const kind of ['copy', 'cut', 'paste'] as const) {
      document.addEventListener(kind, (event) => {
        if (document.activeElement !== comands.element || comands.Editing) return;
        event.preventDefault();
        const data = (event as ClipboardEvent).clipboardData;
        if (!data) return;
        if (kind === 'paste') this.Paste(data.getData('text/plain'));
        else data.setData('text/plain', kind === 'cut' ? this.Cut() : this.Copy());
      });
    }

    // Hints of the control under the pointer go to the status bar, as the window shows them.
    document.addEventListener('mouseover', (event) => {
      const holder = (event.target as HTMLElement).closest('[data-hint]') as HTMLElement | null;
      const hint = holder?.dataset.hint ?? '';
      if (hint === this.lastHint) return;
      this.lastHint = hint;
      this.status.textContent = hint;
    });

    // A file dropped on the page opens as Open would open it.
    const dropHint = $('DropHint');
    document.addEventListener('dragover', (event) => {
      if (!event.dataTransfer?.types.includes('Files')) return;
      event.preventDefault();
      dropHint.hidden = false;
    });
    document.addEventListener('dragleave', (event) => {
      if (event.relatedTarget === null) dropHint.hidden = true;
    });
    document.addEventListener('drop', (event) => {
      dropHint.hidden = true;
      if (!event.dataTransfer?.types.includes('Files')) return;
      event.preventDefault();
      const data = event.dataTransfer;
      const dropped = Files.DroppedProgram(data);
      void this.Guarded(async () => {
        if (!(await this.MayDiscardChanges())) return;
        const file = await dropped;
        if (file) this.OpenPicked(file, null);
      });
    });

    // Leaving the page with unsaved changes asks first, as far as the browser lets a page ask.
    window.addEventListener('beforeunload', (event) => {
      if (!this.sim.modified()) return;
      event.preventDefault();
      event.returnValue = '';
    });
  }

  // -------------------------------------------------------------------------------------------
  // Failures and the ends of runs

  private async Guarded(body: () => Promise<void> | void): Promise<void> {
    try {
      await body();
    } catch (error) {
      await this.ShowException(error instanceof Error ? error.message : String(error));
    }
  }

  private async ShowException(text: string): Promise<void> {
    const shown = /[^.]$/.test(text) && text.slice(-1) > '.' ? `${text}.` : text;
    await this.Box(() => Boxes.Error(shown));
  }

  private async Box(show: () => Promise<string>): Promise<string> {
    ++this.boxOpen;
    try {
      return await show();
    } finally {
      --this.boxOpen;
    }
  }

  // Shows the error box of a command that failed; the box of a run's end comes from run control
  // (runEnded).
  private async Reported(error: ErrorText): Promise<void> {
    if (!error) return;
    this.ShowDebugState();
    await this.Box(() => Boxes.Error(error));
  }

  private Run(command: () => ErrorText): Promise<void> {
    return this.Reported(command());
  }

  private TimerTimer(): void {
    void this.Reported(this.sim.timerTick());
  }

  // After steps forward or back and changes of the run state.
  private ShowDebugState(): void {
    this.SetEnabled('StepBack', this.sim.canStepBack());
    const row = this.sim.fullSpeed() ? -1 : this.sim.lastWrittenRegisterRow();
    if (row !== this.highlighted) {
      const old = this.highlighted;
      this.highlighted = row;
      this.registry.RefreshLooks(old, old);
      this.registry.RefreshLooks(row, row);
    }
    this.RefreshStatistics();
  }

  // -------------------------------------------------------------------------------------------
  // Files

  private async MayDiscardChanges(): Promise<boolean> {
    if (!this.sim.modified()) return true;
    const answer = await this.Box(() => Boxes.AskSaveChanges());
    if (answer === 'Сохранить') {
      await this.MSaveClick();
      return !this.sim.modified(); // a cancelled save keeps the changes
    }
    return answer === 'Не сохранять';
  }

  private async AcNewExecute(): Promise<void> {
    if (!(await this.MayDiscardChanges())) return;
    this.chooser.Close();
    this.sim.newProgram();
    this.fileHandle = null;
    this.exampleName = null;
    this.AfterNewProgram();
  }

  private AfterNewProgram(): void {
    this.comands.Rebuild();
    this.registry.Rebuild();
    this.comands.RefreshLooks();
    this.comands.Select({ left: 1, top: 1, right: 1, bottom: 1 });
    this.comands.element.scrollTop = 0;
    this.registry.element.scrollTop = 0;
    this.memo.element.scrollTop = 0;
    this.EditActionsChanged();
  }

  private async AcOpenExecute(): Promise<void> {
    if (!(await this.MayDiscardChanges())) return;
    const file = await Files.PickProgram($('OpenInput'));
    if (file) this.OpenPicked(file, null);
  }

  private async OpenExample(name: string): Promise<void> {
    await this.Guarded(async () => {
      if (!(await this.MayDiscardChanges())) return;
      const response = await fetch(`examples/${name}.lof`);
      if (!response.ok) throw new Error('File not found');
      const bytes = new Uint8Array(await response.arrayBuffer());
      this.OpenPicked({ name: `${name}.lof`, bytes, handle: null }, name);
    });
  }

  private OpenPicked(file: Files.PickedFile, example: string | null): void {
    this.chooser.Close();
    const error = this.sim.openFile(file.name, file.bytes);
    this.fileHandle = error ? null : file.handle;
    this.exampleName = error ? null : example;
    this.AfterNewProgram();
    void this.Reported(error);
  }

  private async MSaveClick(): Promise<void> {
    const saved = this.sim.save();
    if (saved.needsName) return this.AcSaveAsExecute();
    await this.Written(saved, this.fileHandle);
  }

  private async AcSaveAsExecute(): Promise<void> {
    const suggested = this.sim.shownName() || 'program.lof';
    let handle: Files.FileHandle | null = null;
    let name: string | null;
    if (Files.CanPickSaveFile()) {
      const picked = await Files.PickSaveFile(suggested);
      if (!picked) return;
      handle = picked;
      name = picked.name;
    } else {
      name = await this.Box(async () => (await AskFileName(suggested)) ?? '');
      if (!name) return;
    }
    const saved = this.sim.saveAs(name);
    if (await this.Written(saved, handle)) {
      this.fileHandle = handle;
      this.exampleName = null;
    }
  }

  // Hands the bytes the writer wrote to the file, or to the browser's downloads.
  private async Written(saved: { error: string; name: string; bytes: Uint8Array | null }, handle: Files.FileHandle | null): Promise<boolean> {
    if (saved.error) {
      await this.Box(() => Boxes.Error(saved.error));
      return false;
    }
    if (handle) await Files.WriteFile(handle, saved.bytes!);
    else Files.Download(saved.name, saved.bytes!);
    return true;
  }

  // -------------------------------------------------------------------------------------------
  // Editing

  private Edit(change: () => void): void {
    change();
    this.comands.RefreshLooks();
    this.EditActionsChanged();
  }

  private EditActionsChanged(): void {
    const typing = this.sim.typing();
    this.SetEnabled('Undo', typing && this.sim.canUndo());
    this.SetEnabled('Redo', typing && this.sim.canRedo());
    for (const id of ['Cut', 'Paste', 'InsertRow', 'DeleteRows'] as ActionId[]) this.SetEnabled(id, typing);
  }

  private Selected() {
    return this.comands.selection;
  }

  private Copy(): string {
    const s = this.Selected();
    return this.sim.copyCells(s.left, s.top, s.right, s.bottom);
  }

  private Cut(): string {
    const s = this.Selected();
    let text = '';
    this.Edit(() => (text = this.sim.cutCells(s.left, s.top, s.right, s.bottom)));
    return text;
  }

  private Paste(text: string): void {
    if (!text || !this.sim.typing()) return; // an empty clipboard empties no row
    const s = this.Selected();
    let written = { rows: 0, width: 0 };
    this.Edit(() => (written = this.sim.pasteCells(s.left, s.top, text)));
    this.comands.SelectCells({
      left: s.left,
      top: s.top,
      right: Math.min(s.left + written.width - 1, 3),
      bottom: s.top + written.rows - 1,
    });
  }

  private async CopyToClipboard(): Promise<void> {
    await navigator.clipboard.writeText(this.Copy());
  }

  private async CutToClipboard(): Promise<void> {
    await navigator.clipboard.writeText(this.Cut());
  }

  private async PasteFromClipboard(): Promise<void> {
    this.Paste(await navigator.clipboard.readText());
  }

  private InsertRow(): void {
    const row = this.Selected().top;
    let renumbered = 0;
    this.Edit(() => (renumbered = this.sim.insertRow(row)));
    this.comands.SelectCells({ left: 1, top: row, right: 3, bottom: row });
    this.status.textContent = `Перенумеровано переходов: ${renumbered}`;
  }

  private DeleteRows(): void {
    const s = this.Selected();
    let renumbered = 0;
    this.Edit(() => (renumbered = this.sim.deleteRows(s.top, s.bottom)));
    this.comands.SelectCells({ left: 1, top: s.top, right: 3, bottom: s.top });
    this.status.textContent = `Перенумеровано переходов: ${renumbered}`;
  }

  private ShowRowsMenu(event: MouseEvent): void {
    document.getElementById('RowsMenu')?.remove();
    const menu = Make('div', 'menu-list popup');
    menu.id = 'RowsMenu';
    const ids: (ActionId | '-')[] = ['InsertRow', 'DeleteRows', '-', 'Cut', 'Copy', 'Paste'];
    for (const id of ids) {
      if (id === '-') {
        menu.append(Make('div', 'separator'));
        continue;
      }
      const action = this.actions.get(id)!;
      const item = Make('button', 'menu-item');
      item.append(Make('span', 'mark'), Make('span', 'caption', action.definition.caption));
      item.disabled = !action.enabled;
      item.addEventListener('click', () => {
        menu.remove();
        this.Trigger(id);
      });
      menu.append(item);
    }
    menu.style.left = `${event.clientX}px`;
    menu.style.top = `${event.clientY}px`;
    document.body.append(menu);
    const close = (e: Event) => {
      if (!menu.contains(e.target as Node)) {
        menu.remove();
        document.removeEventListener('mousedown', close);
      }
    };
    document.addEventListener('mousedown', close);
  }

  private ToggleBreakpoint(row: number): void {
    this.sim.toggleBreakpoint(row);
    this.comands.RefreshLooks(row, row);
  }

  // -------------------------------------------------------------------------------------------
  // Statistics, checking, help

  private RefreshStatistics(): void {
    if (!this.statistics.Shown) return;
    const figures = this.sim.statistics();
    const content = this.statistics.content;
    content.replaceChildren();
    const list = Make('dl', 'figures');
    const add = (label: string, value: string, id: string) => {
      const dd = Make('dd', undefined, value);
      dd.id = id;
      list.append(Make('dt', undefined, label), dd);
    };
    add('Шагов выполнено:', figures.steps.toLocaleString(), 'Steps');
    add('Время (равномерный весовой критерий):', figures.steps.toLocaleString(), 'UniformCost');
    add('Время (логарифмический весовой критерий):', figures.logarithmic.toLocaleString(), 'LogarithmicCost');
    add('Старший записанный регистр:', figures.highestRegister < 0 ? 'нет' : String(figures.highestRegister), 'HighestRegister');
    const table = Make('table', 'list');
    table.id = 'RowCounts';
    const head = Make('tr');
    head.append(Cell('th', 'Строка'), Cell('th', 'Команда'), Cell('th', 'Выполнено раз'));
    table.append(head);
    for (const row of figures.rows) {
      const tr = Make('tr');
      tr.append(
        Cell('td', String(row.row)),
        Cell('td', `${row.command} ${row.operand}`.replace(/\s+/g, ' ').trim()),
        Cell('td', row.count.toLocaleString()),
      );
      table.append(tr);
    }
    content.append(list, Make('p', undefined, 'Выполнение строк:'), table);
  }

  private async MCheckCasesClick(): Promise<void> {
    if (this.checking) return;
    // The bytes as they are: the case file's reader refuses a file that is not UTF-8.
    let casesBytes: Uint8Array;
    let casesName: string;
    const programName = this.sim.shownName() || 'program.lof';
    if (this.exampleName) {
      const response = await fetch(`examples/${this.exampleName}.cases`);
      if (!response.ok) throw new Error('File not found');
      casesBytes = new Uint8Array(await response.arrayBuffer());
      casesName = `${this.exampleName}.cases`;
    } else {
      const picked = await Files.PickWithInput($('CasesInput'));
      if (!picked) return;
      casesBytes = picked.bytes;
      casesName = picked.name;
    }
    const start = this.sim.beginCaseCheck(casesBytes, casesName, programName);
    if (start.error) {
      await this.Box(() => Boxes.Error(start.error));
      return;
    }
    this.checking = true;
    this.SetEnabled('CheckCases', false);
    const checked: ReturnType<Simulator['checkNextCase']>[] = [];
    let cancelled = false;
    const progress = Make('div', 'progress');
    progress.id = 'CaseProgress';
    progress.hidden = true;
    const bar = Make('progress');
    bar.max = start.count;
    const cancel = Make('button', undefined, 'Отмена');
    cancel.addEventListener('click', () => (cancelled = true));
    progress.append(Make('p', undefined, 'Проверка на тестах...'), bar, cancel);
    document.body.append(progress);
    const shownAfter = window.setTimeout(() => (progress.hidden = false), 500);
    try {
      // One case a turn of the event loop, so that the page goes on working meanwhile.
      for (let i = 0; i < start.count && !cancelled; ++i) {
        await new Promise((resolve) => setTimeout(resolve, 0));
        if (cancelled) break;
        checked.push(this.sim.checkNextCase());
        bar.value = i + 1;
      }
    } finally {
      window.clearTimeout(shownAfter);
      progress.remove();
      this.checking = false;
      this.SetEnabled('CheckCases', true);
    }
    if (!cancelled) this.ShowResults(checked);
  }

  private ShowResults(cases: ReturnType<Simulator['checkNextCase']>[]): void {
    const content = this.results.content;
    content.replaceChildren();
    const passed = cases.filter((c) => c.passed).length;
    const summary = Make('p', 'summary', `Пройдено ${passed} из ${cases.length}`);
    summary.id = 'CaseSummary';
    const table = Make('table', 'list');
    table.id = 'CaseTable';
    const head = Make('tr');
    for (const title of ['№', 'Ввод', 'Ожидалось', 'Получено', 'Окончание', 'Итог']) head.append(Cell('th', title));
    table.append(head);
    cases.forEach((c, i) => {
      const tr = Make('tr');
      const verdict = Cell('td', c.passed ? 'верно' : 'НЕВЕРНО');
      if (!c.passed) verdict.className = 'wrong';
      tr.append(Cell('td', String(i + 1)), Cell('td', c.input), Cell('td', c.expected), Cell('td', c.output), Cell('td', c.message), verdict);
      // Double-clicking a case puts its input into "Входные данные", to run it at once.
      tr.addEventListener('dblclick', () => {
        this.SetInputLine(c.input);
        this.sim.textChanged();
      });
      table.append(tr);
    });
    content.append(summary, table);
    this.results.Show();
  }

  private MInfClick(): void {
    if (this.help.content.childElementCount === 0) {
      const frame = Make('iframe');
      frame.src = 'help.html';
      frame.title = 'Справка';
      this.help.content.append(frame);
    }
    this.help.Show();
  }

  private async MAboutClick(): Promise<void> {
    await this.Box(
      () =>
        new Promise<string>((resolve) => {
          const dialog = Make('dialog', 'box about');
          dialog.id = 'AboutBox';
          const panel = Make('div', 'panel');
          const icon = Make('img');
          icon.src = 'icons/lof-machine.svg';
          icon.alt = '';
          panel.append(
            icon,
            Make('div', 'product', 'ЛОФ Машина'),
            Make('div', 'version', 'Версия 1.1'),
            Make('p', 'credits', 'Модель машины с сумматором\nдля уроков информатики.\nСделано на C++20 и WebAssembly.'),
          );
          const ok = Make('button', undefined, 'OK');
          ok.addEventListener('click', () => dialog.close());
          dialog.append(Make('div', 'title', 'О программе...'), panel, ok);
          dialog.addEventListener('close', () => {
            dialog.remove();
            resolve('OK');
          });
          document.body.append(dialog);
          dialog.showModal();
          ok.focus();
        }),
    );
  }

  private TimeTimer(): void {
    $('StatusPanel1').textContent = new Date().toLocaleTimeString();
  }

  // -------------------------------------------------------------------------------------------
  // SimulatorView: the page as run control and the file commands see it

  focusProblem(): void {
    // A hidden statement cannot take the focus; the step goes on without moving it.
    if (!this.memo.element.hidden && !this.chooser.Open) this.memo.element.focus({ preventScroll: true });
  }
  setStepBox(text: string): void {
    this.stepBox.value = text;
  }
  stepBoxText(): string {
    return this.stepBox.value;
  }
  setStatusText(text: string): void {
    this.status.textContent = text;
  }
  statusText(): string {
    return this.status.textContent ?? '';
  }
  appendOutput(text: string): void {
    this.output.Append(text);
  }
  setOutputLine(text: string): void {
    this.output.Set(text);
  }
  inputLine(): string {
    return this.input.value;
  }
  setInputLine(text: string): void {
    this.SetInputLine(text);
  }
  private SetInputLine(text: string): void {
    this.input.value = text;
  }
  problemLines(): string[] {
    return this.memo.ShownLines();
  }
  clearProblem(): void {
    this.memo.Clear();
  }
  appendProblemLine(line: string): void {
    this.memo.AppendLine(line);
  }
  runActionsChanged(): void {
    this.RunActionsChanged();
  }
  private RunActionsChanged(): void {
    if (!this.simOrNull) return;
    const sim = this.sim;
    this.SetEnabled('Play', sim.enabled(RunAction.Play));
    this.SetEnabled('Pause', sim.enabled(RunAction.Pause));
    this.SetEnabled('Step', sim.enabled(RunAction.Step));
    this.SetEnabled('Break', sim.enabled(RunAction.Break));
    this.SetEnabled('RunToEnd', sim.enabled(RunAction.Play));
    this.SetEnabled('RunToCursor', sim.enabled(RunAction.Play));
    this.output.RunStateChanged();
    this.ShowDebugState();
  }
  speedControlsChanged(): void {
    this.SpeedControlsChanged();
  }
  stepsChanged(): void {
    if (this.sim.fullSpeed())
      this.status.textContent = `Выполнено шагов: ${this.sim.fullSpeedSteps().toLocaleString()}`;
    this.ShowDebugState();
  }
  runEnded(text: string, box: EndBox): void {
    this.output.Show();
    void this.Box(() => (box === kInformationBox ? Boxes.Information(text) : Boxes.Warning(text)));
  }
  sliceFailed(text: string): void {
    void this.Reported(text);
  }
  scheduleSlice(): void {
    this.slices.Schedule();
  }
  private SpeedControlsChanged(): void {
    if (!this.simOrNull) return;
    $<HTMLInputElement>('EdtSpeed').value = this.sim.speedBoxText();
    const level = this.sim.checkedLevel();
    for (let l = 0; l < 5; ++l) this.SetChecked(`Speed${l}` as ActionId, l === level);
  }
  setTimer(enabled: boolean, interval: number): void {
    this.timer.Set(enabled, interval);
  }
  cellChanged(grid: number, col: number, row: number): void {
    if (!this.simOrNull) return;
    (grid === kProgramGrid ? this.comands : this.registry).CellChanged(col, row);
  }
  rowCountChanged(grid: number): void {
    if (!this.simOrNull) return;
    const view = grid === kProgramGrid ? this.comands : this.registry;
    view.Rebuild();
    if (grid === kRegisterGrid && this.Checked('Follow')) view.ScrollTo(this.sim.rowCount(grid) - 1);
  }
  selectionChanged(grid: number, left: number, top: number, right: number, bottom: number): void {
    if (!this.simOrNull) return;
    const view = grid === kProgramGrid ? this.comands : this.registry;
    view.Select({ left, top, right, bottom }, this.Checked('Follow'));
  }
  typingChanged(typing: boolean): void {
    if (!this.simOrNull) return;
    this.comands.SetTyping(typing);
    this.EditActionsChanged();
  }
  documentChanged(): void {
    this.DocumentChanged();
  }
  private DocumentChanged(): void {
    if (this.simOrNull) document.title = this.sim.title();
  }
}

