// The core compiled to WebAssembly (web/Bindings.cpp), as the page calls it.

export interface Outcome {
  end: number; // StepEnd: 0 the run goes on, 1 halt, 2 no command, 3 no operand, 4 bad input
  stopped: boolean;
  row: number;
  error: string; // for the error box; empty when the command went through
}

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

// What run control and the file commands call on the page.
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
  setTimer(enabled: boolean, interval: number): void;
  cellChanged(grid: number, col: number, row: number): void;
  rowCountChanged(grid: number, oldCount: number, newCount: number): void;
  selectionChanged(grid: number, left: number, top: number, right: number, bottom: number): void;
  typingChanged(typing: boolean): void;
  documentChanged(): void;
}

export interface Simulator {
  play(): Outcome;
  pause(): Outcome;
  step(): Outcome;
  break(): Outcome;
  timerTick(): Outcome;
  runToEnd(): Outcome;
  runToCursor(row: number): Outcome;
  runSlice(maxSteps: number): Outcome;
  stepBack(): Outcome;
  enabled(action: number): boolean;
  state(): number;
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
  selection(grid: number): Rect;
  typing(): boolean;
  typeCell(col: number, row: number, text: string): void;
  chooseCommand(row: number, command: string, blank: boolean): void;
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
  openFile(name: string, bytes: Uint8Array): Outcome;
  save(): SavedFile;
  saveAs(name: string): SavedFile;
  textChanged(): void;
  tableClicked(): void;
  modified(): boolean;
  programSaved(): boolean;
  title(): string;
  shownName(): string;
  beginCaseCheck(
    casesText: string,
    casesName: string,
    programName: string,
  ): { count: number; error: string };
  checkNextCase(): CheckedCase;
}

export interface LofModule {
  Simulator: new (view: SimulatorView) => Simulator;
  endText(end: number): string;
}

declare global {
  function createLofModule(options?: object): Promise<LofModule>;
}
