// A string grid's view: the header row and the number column fixed, the cells of the
// simulator's table, a current cell and a rectangle of selected cells. The program table adds
// typing into its cells; the register table only shows.

import type { Rect } from './lof';

export const kRowHeight = 21; // 20 pixels and the grid line

export interface GridSource {
  cell(col: number, row: number): string;
  rowCount(): number;
}

export interface GridOptions {
  columns: number[]; // widths of the columns, the number column first
  frozenRows: number; // rows below the header that stay in view (the accumulator)
  editable: boolean;
}

// A cell shows at most this many characters of its text; the whole text is kept and edited.
const kShownLength = 4000;

export class GridView {
  readonly element: HTMLElement;
  readonly table: HTMLTableElement;
  private readonly body: HTMLTableSectionElement;
  private rows: HTMLTableRowElement[] = []; // by grid row; [0] is the header
  current = { col: 1, row: 1 };
  selection: Rect = { left: 1, top: 1, right: 1, bottom: 1 };
  private anchor = { col: 1, row: 1 };
  private dragging = false;
  private editor: HTMLInputElement | null = null;
  private editing = { col: 0, row: 0, before: '' };
  typing = true;
  // Called when the user makes a cell current (a click or the keyboard): the window's click.
  onCellClicked: (col: number, row: number) => void = () => {};
  onNumberClicked: (row: number, event: MouseEvent) => void = () => {};
  onNumbersMenu: (event: MouseEvent) => void = () => {};
  onTyped: (col: number, row: number, text: string) => void = () => {};
  rowLook: (row: number, tr: HTMLTableRowElement) => void = () => {};

  constructor(
    element: HTMLElement,
    private readonly source: GridSource,
    private readonly options: GridOptions,
  ) {
    this.element = element;
    this.table = document.createElement('table');
    const colgroup = document.createElement('colgroup');
    options.columns.forEach((width, i) => {
      const col = document.createElement('col');
      if (i < options.columns.length - 1) col.style.width = `${width + 1}px`;
      else col.style.minWidth = `${width + 1}px`;
      colgroup.append(col);
    });
    this.table.append(colgroup);
    const head = document.createElement('thead');
    this.table.append(head);
    this.body = document.createElement('tbody');
    this.table.append(this.body);
    element.append(this.table);
    const header = this.MakeRow(0, 'th');
    head.append(header);
    this.rows[0] = header;
    this.Rebuild();
    if (options.editable) this.BindEditing();
  }

  private MakeRow(row: number, tag: 'td' | 'th'): HTMLTableRowElement {
    const tr = document.createElement('tr');
    tr.dataset.row = String(row);
    for (let col = 0; col < this.options.columns.length; ++col) {
      const cell = document.createElement(col === 0 || tag === 'th' ? 'th' : 'td');
      cell.dataset.col = String(col);
      tr.append(cell);
    }
    return tr;
  }

  // The rows as the table's row count has them: rows 1 to RowCount - 1 below the header.
  Rebuild(): void {
    const count = this.source.rowCount();
    while (this.rows.length > count) this.rows.pop()!.remove();
    while (this.rows.length < count) {
      const row = this.rows.length;
      const tr = this.MakeRow(row, 'td');
      if (row <= this.options.frozenRows) tr.classList.add('frozen');
      this.body.append(tr);
      this.rows.push(tr);
      this.FillRow(row);
    }
    this.FillRow(0);
    this.ShowSelection();
  }

  private FillRow(row: number): void {
    const tr = this.rows[row];
    if (!tr) return;
    for (let col = 0; col < this.options.columns.length; ++col) this.FillCell(col, row);
    this.rowLook(row, tr);
  }

  private FillCell(col: number, row: number): void {
    const cell = this.rows[row]?.cells[col];
    if (!cell) return;
    let text = this.source.cell(col, row);
    if (text.length > kShownLength) text = text.slice(0, kShownLength) + '…';
    if (cell.textContent !== text) cell.textContent = text;
  }

  CellChanged(col: number, row: number): void {
    if (row < this.rows.length) this.FillCell(col, row);
  }

  RefreshLooks(first = 1, last = this.rows.length - 1): void {
    for (let row = Math.max(first, 0); row <= Math.min(last, this.rows.length - 1); ++row)
      this.rowLook(row, this.rows[row]);
  }

  RowElement(row: number): HTMLTableRowElement | undefined {
    return this.rows[row];
  }

  CellElement(col: number, row: number): HTMLTableCellElement | undefined {
    return this.rows[row]?.cells[col];
  }

  // The selection set by the program (a step selects its row): the table does not scroll to
  // it unless it follows the run.
  Select(rect: Rect, follow = false): void {
    this.selection = { ...rect };
    this.current = { col: rect.left, row: rect.top };
    this.anchor = { ...this.current };
    this.ShowSelection();
    if (follow) this.ScrollTo(rect.top);
  }

  SelectCells(rect: Rect): void {
    const last = this.rows.length - 1;
    this.Select({ ...rect, top: Math.min(rect.top, last), bottom: Math.min(rect.bottom, last) });
  }

  ShowSelection(): void {
    for (const cell of this.element.querySelectorAll('.selected, .current')) {
      cell.classList.remove('selected', 'current');
    }
    const s = this.selection;
    for (let row = Math.max(s.top, 1); row <= Math.min(s.bottom, this.rows.length - 1); ++row) {
      for (let col = Math.max(s.left, 1); col <= s.right; ++col) {
        this.rows[row]?.cells[col]?.classList.add('selected');
      }
    }
    this.CellElement(this.current.col, this.current.row)?.classList.add('current');
  }

  ScrollTo(row: number): void {
    const tr = this.rows[row];
    if (!tr) return;
    const top = tr.offsetTop - this.HeaderHeight();
    const view = this.element;
    if (top < view.scrollTop) view.scrollTop = top;
    else if (tr.offsetTop + kRowHeight > view.scrollTop + view.clientHeight)
      view.scrollTop = tr.offsetTop + kRowHeight - view.clientHeight;
  }

  HeaderHeight(): number {
    return kRowHeight * (1 + this.options.frozenRows);
  }

  // The row whose cells lie at a height in the element's visible area.
  RowAt(y: number): number {
    return Math.floor((y + this.element.scrollTop - kRowHeight) / kRowHeight) + 1;
  }

  // ---------------------------------------------------------------------------------------
  // The program table: the current cell, the selection, typing into cells.

  private CellOf(target: EventTarget | null): { col: number; row: number } | null {
    const cell = (target as HTMLElement | null)?.closest?.('td, th') as HTMLElement | null;
    const tr = cell?.parentElement as HTMLElement | null;
    if (!cell || !tr || tr.dataset.row === undefined) return null;
    return { col: Number(cell.dataset.col), row: Number(tr.dataset.row) };
  }

  private BindEditing(): void {
    const view = this.element;
    view.addEventListener('mousedown', (event) => {
      if (event.target === this.editor) return;
      const at = this.CellOf(event.target);
      if (!at || at.row === 0) return;
      if (at.col === 0) {
        if (event.button === 0) this.onNumberClicked(at.row, event);
        return;
      }
      if (event.button !== 0) return;
      this.CommitEditor();
      event.preventDefault();
      view.focus();
      if (event.shiftKey) {
        this.ExtendTo(at);
      } else {
        this.anchor = at;
        this.current = at;
        this.selection = { left: at.col, top: at.row, right: at.col, bottom: at.row };
        this.ShowSelection();
        this.dragging = true;
      }
    });
    view.addEventListener('mousemove', (event) => {
      if (!this.dragging || !(event.buttons & 1)) return;
      const at = this.CellOf(event.target);
      if (at && at.row > 0 && at.col > 0) this.ExtendTo(at, false);
    });
    // The click completes on release, so that what it opens does not take the release.
    view.addEventListener('mouseup', (event) => {
      if (!this.dragging) return;
      this.dragging = false;
      if (event.button === 0) this.onCellClicked(this.current.col, this.current.row);
    });
    view.addEventListener('dblclick', (event) => {
      const at = this.CellOf(event.target);
      if (at && at.row > 0 && at.col > 1) this.OpenEditor(at.col, at.row, null);
    });
    view.addEventListener('contextmenu', (event) => {
      const at = this.CellOf(event.target);
      if (at && at.col === 0 && at.row > 0) {
        event.preventDefault();
        this.onNumbersMenu(event);
      }
    });
    view.addEventListener('keydown', (event) => this.KeyDown(event));
  }

  private ExtendTo(at: { col: number; row: number }, current = true): void {
    this.selection = {
      left: Math.min(this.anchor.col, at.col),
      right: Math.max(this.anchor.col, at.col),
      top: Math.min(this.anchor.row, at.row),
      bottom: Math.max(this.anchor.row, at.row),
    };
    if (current) this.current = { ...this.anchor };
    this.ShowSelection();
  }

  // Selects whole rows (command, operand and comment) from the anchor's row to row.
  SelectRows(row: number, extend: boolean): void {
    const from = extend ? this.anchor.row : row;
    if (!extend) this.anchor = { col: 1, row };
    this.selection = { left: 1, right: 3, top: Math.min(from, row), bottom: Math.max(from, row) };
    this.current = { col: 1, row: Math.min(from, row) };
    this.ShowSelection();
  }

  private KeyDown(event: KeyboardEvent): void {
    if (event.target === this.editor) return;
    const moves: Record<string, [number, number]> = {
      ArrowUp: [0, -1],
      ArrowDown: [0, 1],
      ArrowLeft: [-1, 0],
      ArrowRight: [1, 0],
      PageUp: [0, -10],
      PageDown: [0, 10],
    };
    if (event.ctrlKey || event.altKey || event.metaKey) return;
    const move = moves[event.key];
    if (move) {
      event.preventDefault();
      const col = Math.min(Math.max(this.current.col + move[0], 1), 3);
      const row = Math.min(Math.max(this.current.row + move[1], 1), this.rows.length - 1);
      if (event.shiftKey) {
        this.current = { col, row };
        this.ExtendTo({ col, row }, false);
        this.ScrollTo(row);
        return;
      }
      const moved = col !== this.current.col || row !== this.current.row;
      this.Select({ left: col, top: row, right: col, bottom: row });
      this.ScrollTo(row);
      if (moved) this.onCellClicked(col, row);
      return;
    }
    if (!this.typing || this.current.col < 2) {
      if (event.key === 'Enter' && this.current.col === 1) {
        event.preventDefault();
        this.onCellClicked(1, this.current.row);
      }
      return;
    }
    if (event.key === 'Enter') {
      event.preventDefault();
      this.OpenEditor(this.current.col, this.current.row, null);
    } else if (event.key.length === 1) {
      event.preventDefault();
      this.OpenEditor(this.current.col, this.current.row, event.key);
    }
  }

  OpenEditor(col: number, row: number, typed: string | null): void {
    if (!this.typing) return;
    this.CommitEditor();
    const cell = this.CellElement(col, row);
    if (!cell) return;
    this.Select({ left: col, top: row, right: col, bottom: row });
    const editor = document.createElement('input');
    editor.className = 'cell-editor';
    editor.spellcheck = false;
    const before = this.source.cell(col, row);
    editor.value = typed ?? before;
    this.editing = { col, row, before };
    editor.style.left = `${cell.offsetLeft}px`;
    editor.style.top = `${cell.offsetTop}px`;
    editor.style.width = `${cell.offsetWidth}px`;
    this.element.append(editor);
    this.editor = editor;
    editor.focus();
    editor.setSelectionRange(editor.value.length, editor.value.length);
    editor.addEventListener('keydown', (event) => {
      if (event.key === 'Enter' || event.key === 'Tab') {
        event.preventDefault();
        this.CommitEditor();
        this.element.focus();
        if (event.key === 'Tab') {
          const next = Math.min(col + 1, 3);
          this.Select({ left: next, top: row, right: next, bottom: row });
          this.onCellClicked(next, row);
        }
      } else if (event.key === 'Escape') {
        event.preventDefault();
        this.CloseEditor();
        this.element.focus();
      } else if (event.key === 'ArrowUp' || event.key === 'ArrowDown') {
        event.preventDefault();
        this.CommitEditor();
        this.element.focus();
        this.element.dispatchEvent(new KeyboardEvent('keydown', { key: event.key }));
      }
      event.stopPropagation();
    });
    editor.addEventListener('blur', () => this.CommitEditor());
  }

  get Editing(): boolean {
    return this.editor !== null;
  }

  CommitEditor(): void {
    const editor = this.editor;
    if (!editor) return;
    const { col, row, before } = this.editing;
    this.CloseEditor();
    if (editor.value !== before) this.onTyped(col, row, editor.value);
  }

  private CloseEditor(): void {
    const editor = this.editor;
    this.editor = null;
    editor?.remove();
  }

  // A run locks the table: an editor still open hands in what was typed, as leaving the cell
  // would.
  SetTyping(typing: boolean): void {
    this.typing = typing;
    if (!typing) this.CommitEditor();
    this.element.classList.toggle('locked', !typing);
  }
}
