// The problem statement box "MemoProblem", read and written by lines as the box shows them: a
// paragraph the box wraps onto three lines is three lines of the program file.

export class ProblemMemo {
  private lineAppended = false;
  private readonly mirror: HTMLDivElement;

  constructor(readonly element: HTMLTextAreaElement) {
    this.mirror = document.createElement('div');
    this.mirror.className = 'memo-mirror';
    this.mirror.setAttribute('aria-hidden', 'true');
    document.body.append(this.mirror);
  }

  Clear(): void {
    this.element.value = '';
    this.lineAppended = false;
  }

  // The first line after clearing goes into the empty box, even when it is empty itself.
  AppendLine(line: string): void {
    const text = this.element.value;
    this.element.value = this.lineAppended || text !== '' ? `${text}\n${line}` : line;
    this.lineAppended = true;
  }

  // Every wrapped line counts; a last line left empty by a final line break is no line.
  ShownLines(): string[] {
    const paragraphs = this.element.value.split('\n');
    if (paragraphs.length > 1 && paragraphs[paragraphs.length - 1] === '') paragraphs.pop();
    if (paragraphs.length === 1 && paragraphs[0] === '') return [];
    const style = getComputedStyle(this.element);
    const width =
      this.element.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
    const mirror = this.mirror;
    mirror.style.font = style.font;
    mirror.style.letterSpacing = style.letterSpacing;
    mirror.style.width = `${width}px`;
    mirror.style.tabSize = style.tabSize;
    const lines: string[] = [];
    for (const paragraph of paragraphs) {
      mirror.textContent = paragraph || '\u200b';
      const text = mirror.firstChild as Text;
      if (paragraph === '' || !this.Wraps(mirror)) {
        lines.push(paragraph);
        continue;
      }
      // A new line begins where a character stands lower than the one before it; blanks at a
      // break stay at the end of the line they follow.
      const range = document.createRange();
      let start = 0;
      let top = Number.NaN;
      for (let i = 0; i < paragraph.length; ++i) {
        range.setStart(text, i);
        range.setEnd(text, i + 1);
        const rects = range.getClientRects();
        if (rects.length === 0) continue;
        const y = rects[rects.length - 1].top;
        if (!Number.isNaN(top) && y > top + 1 && paragraph[i] !== ' ') {
          lines.push(paragraph.slice(start, i));
          start = i;
        }
        top = Number.isNaN(top) || paragraph[i] !== ' ' ? y : top;
      }
      lines.push(paragraph.slice(start));
    }
    mirror.textContent = '';
    return lines;
  }

  private Wraps(mirror: HTMLElement): boolean {
    const range = document.createRange();
    range.selectNodeContents(mirror);
    const rects = range.getClientRects();
    return rects.length > 1 && rects[rects.length - 1].top > rects[0].top + 1;
  }
}
