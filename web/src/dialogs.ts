// The page's boxes: the message boxes of the window (warning, information, the error report),
// the question about unsaved changes, the name of a file to save, and the windows that stand
// beside the page (help, statistics, the results of a check), which do not stop a run.

export const kApplicationTitle = 'ЛОФ Машина';

type BoxKind = 'warning' | 'information' | 'error' | 'question';

function Make<K extends keyof HTMLElementTagNameMap>(
  tag: K,
  className?: string,
  text?: string,
): HTMLElementTagNameMap[K] {
  const element = document.createElement(tag);
  if (className) element.className = className;
  if (text !== undefined) element.textContent = text;
  return element;
}

// A modal box with a title bar, an icon, a text and buttons; resolves with the button chosen
// (the last one when the box is closed with Escape).
function ShowBox(
  kind: BoxKind,
  caption: string,
  text: string,
  buttons: string[],
  id = 'MessageBox',
): Promise<string> {
  return new Promise((resolve) => {
    const dialog = Make('dialog', `box ${kind}`);
    dialog.id = id;
    const title = Make('div', 'title', caption);
    const body = Make('div', 'body');
    body.append(Make('span', `icon ${kind}`), Make('p', 'text', text));
    const row = Make('div', 'buttons');
    let answer = buttons[buttons.length - 1];
    for (const caption of buttons) {
      const button = Make('button', undefined, caption);
      button.addEventListener('click', () => {
        answer = caption;
        dialog.close();
      });
      row.append(button);
    }
    dialog.append(title, body, row);
    dialog.addEventListener('close', () => {
      dialog.remove();
      resolve(answer);
    });
    document.body.append(dialog);
    dialog.showModal();
    (row.firstElementChild as HTMLButtonElement).focus();
  });
}

export const Boxes = {
  Warning: (text: string) => ShowBox('warning', 'Warning', text, ['OK']),
  Information: (text: string) => ShowBox('information', 'Information', text, ['OK']),
  Error: (text: string) => ShowBox('error', kApplicationTitle, text, ['OK']),
  // "Сохранить", "Не сохранять" or "Отмена".
  AskSaveChanges: () =>
    ShowBox(
      'question',
      kApplicationTitle,
      'Сохранить изменения в программе?',
      ['Сохранить', 'Не сохранять', 'Отмена'],
      'SaveChangesBox',
    ),
};

// The name to save under where the browser cannot ask for a file itself; null when cancelled.
export function AskFileName(suggested: string): Promise<string | null> {
  return new Promise((resolve) => {
    const dialog = Make('dialog', 'box name');
    dialog.id = 'SaveDialog';
    const title = Make('div', 'title', 'Сохранение ЛОФ Машины');
    const form = Make('form');
    form.method = 'dialog';
    const label = Make('label', undefined, 'Имя файла:');
    const input = Make('input');
    input.value = suggested;
    input.spellcheck = false;
    label.append(input);
    const row = Make('div', 'buttons');
    const save = Make('button', undefined, 'Сохранить');
    save.value = 'save';
    const cancel = Make('button', undefined, 'Отмена');
    cancel.value = 'cancel';
    cancel.type = 'button';
    cancel.addEventListener('click', () => dialog.close('cancel'));
    row.append(save, cancel);
    form.append(label, row);
    dialog.append(title, form);
    dialog.addEventListener('close', () => {
      dialog.remove();
      const name = input.value.trim();
      resolve(dialog.returnValue === 'save' && name !== '' ? name : null);
    });
    document.body.append(dialog);
    dialog.showModal();
    input.focus();
    input.select();
  });
}

// A window beside the page: a title bar that drags it, its content and "Закрыть".
export class SideWindow {
  readonly element: HTMLDivElement;
  readonly content: HTMLDivElement;

  constructor(id: string, title: string) {
    this.element = Make('div', 'side-window');
    this.element.id = id;
    this.element.hidden = true;
    this.element.setAttribute('role', 'dialog');
    this.element.setAttribute('aria-label', title);
    const bar = Make('div', 'title', title);
    this.content = Make('div', 'content');
    const row = Make('div', 'buttons');
    const close = Make('button', undefined, 'Закрыть');
    close.className = 'close';
    close.addEventListener('click', () => this.Hide());
    row.append(close);
    this.element.append(bar, this.content, row);
    document.body.append(this.element);
    bar.addEventListener('pointerdown', (event) => {
      const startX = event.clientX - this.element.offsetLeft;
      const startY = event.clientY - this.element.offsetTop;
      const move = (e: PointerEvent) => {
        this.element.style.left = `${Math.max(0, e.clientX - startX)}px`;
        this.element.style.top = `${Math.max(0, e.clientY - startY)}px`;
      };
      const up = () => {
        window.removeEventListener('pointermove', move);
        window.removeEventListener('pointerup', up);
      };
      window.addEventListener('pointermove', move);
      window.addEventListener('pointerup', up);
    });
    this.element.addEventListener('keydown', (event) => {
      if (event.key === 'Escape') this.Hide();
    });
  }

  get Shown(): boolean {
    return !this.element.hidden;
  }

  Show(): void {
    const opening = this.element.hidden;
    this.element.hidden = false;
    if (opening) {
      // Beside the program table where there is room, so that it hides nothing worked with.
      const width = this.element.offsetWidth;
      const left = Math.max(0, window.innerWidth - width - 8);
      this.element.style.left = `${left}px`;
      this.element.style.top = '60px';
    }
  }

  Hide(): void {
    this.element.hidden = true;
  }
}

export function Cell(tag: 'td' | 'th', text: string): HTMLTableCellElement {
  return Make(tag, undefined, text);
}

export { Make };
