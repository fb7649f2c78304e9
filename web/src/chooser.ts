// The command chooser "CBoxComands": a box over the command cell of the clicked row with the
// list of the twelve commands and the blank item, as the core's table of commands has them. Typing a command's letters picks exactly that
// command ("S" is "S Отнять", "St" is "St Помест. в память"); Enter or a click takes it. It lies
// over the table's panel, not inside the scrolled table, so that, as in the window, a choice
// made after the table scrolled goes to the row that has moved under it.

import { GridView } from './grid';

export class CommandChooser {
  readonly element: HTMLElement;
  private readonly input: HTMLInputElement;
  private readonly list: HTMLUListElement;
  private index = -1;
  private typed = '';
  private typedAt = 0;
  // Called with the row under the chooser and the item chosen (0: the blank one).
  onChosen: (row: number, item: number) => void = () => {};

  constructor(
    panel: HTMLElement,
    private readonly grid: GridView,
    private readonly items: readonly string[],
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
    this.items.forEach((item, i) => {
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
    this.Highlight(this.items.findIndex((item) => item.slice(0, 2) === text));
    this.typed = '';
    this.SetListOpen(true);
    this.input.focus();
    this.input.select();
  }

  Close(): void {
    if (this.element.hidden) return;
    this.element.hidden = true;
    this.SetListOpen(false);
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
    const item = this.items[index];
    if (item === undefined) return;
    const row = this.TargetRow();
    this.input.value = item;
    this.Close();
    this.onChosen(row, index);
  }

  private KeyDown(event: KeyboardEvent): void {
    if (event.key === 'ArrowDown' || event.key === 'ArrowUp') {
      event.preventDefault();
      if (this.list.hidden) {
        this.SetListOpen(true);
        return;
      }
      const step = event.key === 'ArrowDown' ? 1 : -1;
      this.Highlight(Math.min(Math.max(this.index + step, 0), this.items.length - 1));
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
      let found = this.items.findIndex((item) => item.split(' ')[0] === this.typed);
      if (found < 0) found = this.items.findIndex((item) => item.startsWith(this.typed));
      if (found < 0 && event.key !== ' ') {
        this.typed = event.key;
        found = this.items.findIndex((item) => item.split(' ')[0] === this.typed);
      }
      if (found >= 0) {
        this.Highlight(found);
        this.input.value = this.items[found];
        this.SetListOpen(true);
      }
    }
  }
}
