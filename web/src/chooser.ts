// The command chooser "CBoxComands": a box over the command cell of the clicked row with the
// list of the twelve commands and the blank item. Typing a command's letters picks exactly that
// command ("S" is "S Отнять", "St" is "St Помест. в память"); Enter or a click takes it. It lies
// over the table's panel, not inside the scrolled table, so that, as in the window, a choice
// made after the table scrolled goes to the row that has moved under it.

import { GridView } from './grid';

export const kChooserItems = [
  '  ',
  'L Загр.',
  'St Помест. в память',
  'A Добавить',
  'S Отнять',
  'M Умножить',
  'D Делить',
  'R Считать',
  'W Записать',
  'J Безусл. переход',
  'JG Усл. переход',
  'JZ Усл. переход',
  'H Останова',
];

export class CommandChooser {
  readonly element: HTMLElement;
  private readonly input: HTMLInputElement;
  private readonly list: HTMLUListElement;
  private index = -1;
  private typed = '';
  private typedAt = 0;
  // Called with the row under the chooser and the command cell's new text.
  onChosen: (row: number, command: string, blank: boolean) => void = () => {};
  onClosed: () => void = () => {};

  constructor(
    panel: HTMLElement,
    private readonly grid: GridView,
  ) {
    this.element = document.createElement('div');
    this.element.id = 'CBoxComands';
    this.element.hidden = true;
    this.input = document.createElement('input');
    this.input.spellcheck = false;
    this.input.setAttribute('aria-label', 'Команда');
    const arrow = document.createElement('button');
    arrow.tabIndex = -1;
    arrow.textContent = '▾';
    arrow.className = 'arrow';
    this.list = document.createElement('ul');
    this.list.setAttribute('role', 'listbox');
    kChooserItems.forEach((item, i) => {
      const li = document.createElement('li');
      li.setAttribute('role', 'option');
      li.textContent = item;
      li.dataset.index = String(i);
      this.list.append(li);
    });
    this.element.append(this.input, arrow, this.list);
    panel.append(this.element);

    this.list.addEventListener('mousedown', (event) => event.preventDefault());
    this.list.addEventListener('click', (event) => {
      const li = (event.target as HTMLElement).closest('li');
      if (li) this.Take(Number(li.dataset.index));
    });
    arrow.addEventListener('mousedown', (event) => {
      event.preventDefault();
      this.SetListOpen(this.list.hidden);
      this.input.focus();
    });
    this.input.addEventListener('keydown', (event) => this.KeyDown(event));
    this.input.addEventListener('blur', () => this.SetListOpen(false));
    // The wheel over the closed chooser scrolls the table.
    this.element.addEventListener(
      'wheel',
      (event) => {
        if (!this.list.hidden) return;
        event.preventDefault();
        this.grid.element.scrollTop += event.deltaY;
      },
      { passive: false },
    );
  }

  get Open(): boolean {
    return !this.element.hidden;
  }

  // Shows the chooser over the command cell of row with the cell's text, its list open.
  OpenOver(row: number, text: string): void {
    const tr = this.grid.RowElement(row);
    if (!tr) return;
    const table = this.grid.element;
    const cell = tr.cells[1];
    const top = table.offsetTop + tr.offsetTop - table.scrollTop;
    this.element.style.top = `${top}px`;
    this.element.style.left = `${table.offsetLeft + cell.offsetLeft - table.scrollLeft}px`;
    this.element.style.width = `${cell.offsetWidth}px`;
    this.element.hidden = false;
    this.input.value = text;
    this.Highlight(kChooserItems.findIndex((item) => item.slice(0, 2) === text));
    this.typed = '';
    this.SetListOpen(true);
    this.input.focus();
    this.input.select();
  }

  Close(): void {
    if (this.element.hidden) return;
    this.element.hidden = true;
    this.SetListOpen(false);
    this.onClosed();
  }

  // The row the chooser lies over now: the clicked row, or the one the table scrolled under it.
  TargetRow(): number {
    const table = this.grid.element;
    const y = this.element.offsetTop - table.offsetTop;
    return this.grid.RowAt(y + 1);
  }

  private SetListOpen(open: boolean): void {
    this.list.hidden = !open;
    if (open) this.list.children[Math.max(this.index, 0)]?.scrollIntoView({ block: 'nearest' });
  }

  private Highlight(index: number): void {
    this.list.children[this.index]?.classList.remove('chosen');
    this.index = index;
    const li = this.list.children[index];
    if (li) {
      li.classList.add('chosen');
      li.scrollIntoView({ block: 'nearest' });
    }
  }

  private Take(index: number): void {
    const item = kChooserItems[index];
    if (item === undefined) return;
    const row = this.TargetRow();
    this.input.value = item;
    this.Close();
    this.onChosen(row, item.slice(0, 2), index === 0);
  }

  private KeyDown(event: KeyboardEvent): void {
    if (event.key === 'ArrowDown' || event.key === 'ArrowUp') {
      event.preventDefault();
      if (this.list.hidden) {
        this.SetListOpen(true);
        return;
      }
      const step = event.key === 'ArrowDown' ? 1 : -1;
      this.Highlight(Math.min(Math.max(this.index + step, 0), kChooserItems.length - 1));
    } else if (event.key === 'Enter') {
      event.preventDefault();
      if (this.index >= 0) this.Take(this.index);
    } else if (event.key === 'Escape') {
      event.preventDefault();
      if (!this.list.hidden) {
        this.SetListOpen(false);
      } else {
        this.Close();
        this.grid.element.focus();
      }
    } else if (event.key === 'Tab') {
      this.Close();
    } else if (event.key.length === 1 && !event.ctrlKey && !event.altKey && !event.metaKey) {
      // Keys typed in quick succession make one search: the command whose letters they are,
      // else the first item they begin.
      event.preventDefault();
      const now = performance.now();
      if (now - this.typedAt > 1000) this.typed = '';
      this.typedAt = now;
      this.typed += event.key;
      let found = kChooserItems.findIndex((item) => item.split(' ')[0] === this.typed);
      if (found < 0) found = kChooserItems.findIndex((item) => item.startsWith(this.typed));
      if (found < 0 && event.key !== ' ') {
        this.typed = event.key;
        found = kChooserItems.findIndex((item) => item.split(' ')[0] === this.typed);
      }
      if (found >= 0) {
        this.Highlight(found);
        this.input.value = kChooserItems[found];
        this.SetListOpen(true);
      }
    }
  }
}
