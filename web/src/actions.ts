// Every command of the page, made in one place as the window's action list makes them: the
// menu it stands in, its caption, keys, picture and hint. The page binds each to its handler.

export type ActionId =
  | 'New' | 'Open' | 'Save' | 'SaveAs'
  | 'Undo' | 'Redo' | 'Cut' | 'Copy' | 'Paste' | 'InsertRow' | 'DeleteRows' | 'SelectAll'
  | 'ToolBar' | 'Memo' | 'StatusBar' | 'Follow' | 'Statistics'
  | 'Play' | 'Pause' | 'RunToEnd' | 'RunToCursor' | 'Step' | 'StepBack' | 'Break'
  | 'Breakpoint' | 'CheckCases'
  | 'Speed0' | 'Speed1' | 'Speed2' | 'Speed3' | 'Speed4'
  | 'Help' | 'About';

export interface ActionDefinition {
  id: ActionId;
  caption: string;
  keys?: string[]; // as KeyName writes them: "F9", "Ctrl+F2", "Shift+F9", "Ctrl+Alt+="
  hint?: string;
  check?: 'check' | 'radio';
  checked?: boolean;
  enabled?: boolean;
}

export type MenuEntry = ActionDefinition | '-' | { submenu: string; id: string };

export const kMenus: { id: string; title: string; entries: MenuEntry[] }[] = [
  {
    id: 'MFile',
    title: 'Файл',
    entries: [
      { id: 'New', caption: 'Новый' },
      { id: 'Open', caption: 'Открыть', keys: ['F3'] },
      { submenu: 'Примеры', id: 'MExamples' },
      { id: 'Save', caption: 'Сохранить', keys: ['F2'] },
      { id: 'SaveAs', caption: 'Сохранить как...' },
    ],
  },
  {
    id: 'MEdit',
    title: 'Правка',
    entries: [
      { id: 'Undo', caption: 'Отменить', keys: ['Ctrl+Z'], hint: 'Отменить последнее изменение программы' },
      { id: 'Redo', caption: 'Повторить', keys: ['Ctrl+Y', 'Ctrl+Shift+Z'], hint: 'Повторить отменённое изменение программы' },
      '-',
      { id: 'Cut', caption: 'Вырезать', keys: ['Ctrl+X'], hint: 'Вырезать выделенные ячейки в буфер обмена' },
      { id: 'Copy', caption: 'Копировать', keys: ['Ctrl+C'], hint: 'Копировать выделенные ячейки в буфер обмена' },
      { id: 'Paste', caption: 'Вставить', keys: ['Ctrl+V'], hint: 'Вставить строки программы из буфера обмена' },
      '-',
      { id: 'InsertRow', caption: 'Вставить строку', keys: ['Ctrl+Alt+=', 'Ctrl+Alt++'], hint: 'Вставить пустую строку над текущей. Переходы перенумеровываются.' },
      { id: 'DeleteRows', caption: 'Удалить строки', keys: ['Ctrl+Alt+-'], hint: 'Удалить выделенные строки. Переходы перенумеровываются.' },
      '-',
      { id: 'SelectAll', caption: 'Выделить всё', keys: ['Ctrl+A'], hint: 'Выделить все строки программы' },
    ],
  },
  {
    id: 'MView',
    title: 'Вид',
    entries: [
      { id: 'ToolBar', caption: 'Панель инструментов', check: 'check', checked: true },
      { id: 'Memo', caption: 'Условие задачи', check: 'check', checked: true },
      { id: 'StatusBar', caption: 'Строка состояния', check: 'check', checked: true },
      '-',
      { id: 'Follow', caption: 'Следить за выполнением', check: 'check', checked: false },
      { id: 'Statistics', caption: 'Статистика', hint: 'Шаги, выполнения строк и время работы программы' },
    ],
  },
  {
    id: 'MStart',
    title: 'Пуск',
    entries: [
      { id: 'Play', caption: 'Запустить', keys: ['F9'] },
      { id: 'Pause', caption: 'Пауза', enabled: false },
      { id: 'RunToEnd', caption: 'Выполнить до конца', keys: ['Shift+F9'], hint: 'Выполнять без задержки до конца программы или до точки останова' },
      { id: 'RunToCursor', caption: 'Выполнить до курсора', keys: ['F4'], hint: 'Выполнять без задержки до текущей строки таблицы' },
      '-',
      { id: 'Step', caption: 'Пошагово', keys: ['F8'] },
      { id: 'StepBack', caption: 'Шаг назад', keys: ['Shift+F8'], hint: 'Отменить последний выполненный шаг', enabled: false },
      { id: 'Break', caption: 'Прервать', keys: ['Ctrl+F2'], enabled: false },
      '-',
      { id: 'Breakpoint', caption: 'Точка останова', keys: ['F5'], hint: 'Поставить или снять точку останова в текущей строке' },
      '-',
      { id: 'CheckCases', caption: 'Проверить на тестах...', keys: ['Ctrl+T'] },
    ],
  },
  {
    id: 'MSpeed',
    title: 'Скорость',
    entries: [4, 3, 2, 1, 0].map(
      (level): ActionDefinition => ({
        id: `Speed${level}` as ActionId,
        caption: ['Очень медленно', 'Медленно', 'Средне', 'Быстро', 'Очень быстро'][level],
        check: 'radio',
        checked: level === 2,
      }),
    ),
  },
  {
    id: 'MHelp',
    title: 'Помощь',
    entries: [{ id: 'Help', caption: 'Справка', keys: ['F1'] }, '-', { id: 'About', caption: 'О программе...' }],
  },
];

// The key of a key press as the action list writes keys.
export function KeyName(event: KeyboardEvent): string {
  let key = event.key;
  if (key.length === 1) key = key.toUpperCase();
  // Ctrl+Alt+= and the keypad's plus and minus.
  if (event.code === 'NumpadAdd') key = '+';
  if (event.code === 'NumpadSubtract') key = '-';
  if (event.code === 'Equal' && !event.shiftKey) key = '=';
  if (event.code === 'Minus') key = '-';
  const parts: string[] = [];
  if (event.ctrlKey || event.metaKey) parts.push('Ctrl');
  if (event.altKey) parts.push('Alt');
  if (event.shiftKey && key.length > 1) parts.push('Shift');
  if (event.shiftKey && key === 'Z') parts.push('Shift');
  parts.push(key);
  return parts.join('+');
}
