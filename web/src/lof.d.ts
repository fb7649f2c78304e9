// The core compiled to WebAssembly (web/Bindings.cpp), as the page calls it.

// What a command reports: the error box's text, empty when the command went through.
export type ErrorText = string;

// The box the window shows for the end of a run, from RunEnd's table: 0 none, 1 information,
// 2 warning, 3 error.
export type EndBox = number;

export interface SavedFile {
  error: string;
  needsName: boolean;
  name: string;
  bytes: Uint8Array | null;
}

export interface CheckedCase {
  input: string;
  expected: string;
  output: string;
  message: string;
  passed: boolean;
}

export interface Statistics {
  steps: number;
  logarithmic: number;
  highestRegister: number;
  rows: { row: number; command: string; operand: string; count: number }[];
}

export interface Rect {
  left: number;
  top: number;
  right: number;
  bottom: number;
}

// What run control (as its listener, its inputs, its timer and slice scheduler) and the file
// commands call on the page.
export interface SimulatorView {
  focusProblem(): void;
  setStepBox(text: string): void;
  stepBoxText(): string;
  setStatusText(text: string): void;
  statusText(): string;
  appendOutput(text: string): void;
  setOutputLine(text: string): void;
  inputLine(): string;
  setInputLine(text: string): void;
  problemLines(): string[];
  clearProblem(): void;
  appendProblemLine(line: string): void;
  runActionsChanged(): void;
  speedControlsChanged(): void;
  stepsChanged(): void;
  // A step ended the run: the end's box with its words.
  runEnded(text: string, box: EndBox): void;
  // A slice at full speed failed and the run has paused: the error box's text.
  sliceFailed(text: string): void;
  setTimer(enabled: boolean, interval: number): void;
  // Call sliceDue once on a later turn of the event loop.
  scheduleSlice(): void;
  cellChanged(grid: number, col: number, row: number): void;
  rowCountChanged(grid: number, oldCount: number, newCount: number): void;
  selectionChanged(grid: number, left: number, top: number, right: number, bottom: number): void;
  typingChanged(typing: boolean): void;
  documentChanged(): void;
}

export interface Simulator {
  play(): ErrorText;
  pause(): ErrorText;
  step(): ErrorText;
  break(): ErrorText;
  timerTick(): ErrorText;
  runToEnd(): ErrorText;
  runToCursor(row: number): ErrorText;
  sliceDue(): void;
  stepBack(): ErrorText;
  enabled(action: number): boolean;
  canStepBack(): boolean;
  fullSpeed(): boolean;
  fullSpeedSteps(): number;
  output(): string;
  lastWrittenRegisterRow(): number;
  rowExecutions(row: number): number;
  statistics(): Statistics;
  levelClick(level: number): void;
  speedArrow(up: boolean): void;
  speedBoxText(): string;
  checkedLevel(): number;
  toggleBreakpoint(row: number): boolean;
  hasBreakpoint(row: number): boolean;
  cell(grid: number, col: number, row: number): string;
  rowCount(grid: number): number;
  typing(): boolean;
  typeCell(col: number, row: number, text: string): void;
  chooseCommand(row: number, item: number): void;
  undo(): void;
  redo(): void;
  canUndo(): boolean;
  canRedo(): boolean;
  copyCells(left: number, top: number, right: number, bottom: number): string;
  cutCells(left: number, top: number, right: number, bottom: number): string;
  pasteCells(col: number, row: number, text: string): { rows: number; width: number };
  insertRow(row: number): number;
  deleteRows(first: number, last: number): number;
  newProgram(): void;
  openFile(name: string, bytes: Uint8Array): ErrorText;
  save(): SavedFile;
  saveAs(name: string): SavedFile;
  textChanged(): void;
  tableClicked(): void;
  modified(): boolean;
  title(): string;
  shownName(): string;
  beginCaseCheck(
    casesBytes: Uint8Array,
    casesName: string,
    programName: string,
  ): { count: number; error: string };
  checkNextCase(): CheckedCase;
}

export interface LofModule {
  Simulator: new (view: SimulatorView) => Simulator;
  // The command chooser's items: the blank one, then the twelve commands.
  chooserItems(): string[];
}

declare global {
  function createLofModule(options?: object): Promise<LofModule>;
}
