// What the page adds to run control's runs: the run timer's ticks, the turns of the event loop
// for the slices of a run at full speed, and the output line, which shows only the end of what
// a run at full speed writes.

import type { Simulator } from './lof';

export class RunTimer {
  private handle = 0;
  onTick: () => void = () => {};

  Set(enabled: boolean, interval: number): void {
    window.clearInterval(this.handle);
    this.handle = enabled ? window.setInterval(() => this.onTick(), interval) : 0;
  }
}

// Where run control's slices of a run at full speed come from: each on a later turn of the event
// loop, so that the page repaints and takes Pause and Break between them. Run control sizes
// them itself (about 40 ms each).
export class SliceScheduler {
  private scheduled = false;
  private readonly channel = new MessageChannel();
  onSlice: () => void = () => {};

  constructor() {
    // A message, unlike a timeout, comes back at once, yet after what waits in the event loop.
    this.channel.port1.onmessage = () => {
      this.scheduled = false;
      this.onSlice();
    };
  }

  Schedule(): void {
    if (this.scheduled) return;
    this.scheduled = true;
    this.channel.port2.postMessage(0);
  }
}

// "Выходные данные": writes shown once a turn of the event loop; during a run at full speed only
// the last characters after "…" (laying out a long line costs about half a microsecond a
// character), and all of them once the run stops.
export class OutputLine {
  static readonly kFullSpeedTail = 10_000;
  private pending = '';
  private queued = false;
  private tail = false;

  constructor(
    private readonly element: HTMLInputElement,
    private readonly sim: () => Simulator | null,
  ) {}

  Append(text: string): void {
    this.pending += text;
    this.Queue();
  }

  Set(text: string): void {
    this.pending = '';
    this.tail = false;
    this.element.value = text;
  }

  RunStateChanged(): void {
    if (this.tail && !this.sim()?.fullSpeed()) this.Queue();
  }

  private Queue(): void {
    if (this.queued) return;
    this.queued = true;
    queueMicrotask(() => this.Show());
  }

  Show(): void {
    this.queued = false;
    const sim = this.sim();
    if (!sim) return;
    if (this.tail && !sim.fullSpeed()) {
      this.Set(sim.output()); // run control keeps all the run wrote
      return;
    }
    if (this.pending === '') return;
    let shown = this.element.value + this.pending;
    this.pending = '';
    if (sim.fullSpeed() && shown.length > OutputLine.kFullSpeedTail) {
      let from = shown.length - OutputLine.kFullSpeedTail;
      if (shown[from - 1] !== ' ') {
        const blank = shown.indexOf(' ', from); // from the start of a number
        if (blank >= 0) from = blank + 1;
      }
      shown = '…' + shown.slice(from);
      this.tail = true;
    }
    this.element.value = shown;
  }
}
