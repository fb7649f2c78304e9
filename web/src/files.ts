// The computer's files as the browser lets a page have them: a file picked or dropped is read
// whole; a program is written back in place through the File System Access API where the
// browser has it, and offered as a download elsewhere.

interface WritableFile {
  write(data: Uint8Array): Promise<void>;
  close(): Promise<void>;
}
export interface FileHandle {
  kind: 'file';
  name: string;
  getFile(): Promise<File>;
  createWritable(): Promise<WritableFile>;
}
interface PickerOptions {
  suggestedName?: string;
  types?: { description: string; accept: Record<string, string[]> }[];
}
interface FileSystemAccess {
  showOpenFilePicker?(options: PickerOptions): Promise<FileHandle[]>;
  showSaveFilePicker?(options: PickerOptions): Promise<FileHandle>;
}

const kProgramTypes = [
  { description: 'ЛОФ Машина', accept: { 'application/x-lof-program': ['.lof'] } },
];

const access = window as unknown as FileSystemAccess;

export interface PickedFile {
  name: string;
  bytes: Uint8Array;
  handle: FileHandle | null; // to save in place
}

function IsAbort(error: unknown): boolean {
  return error instanceof DOMException && error.name === 'AbortError';
}

async function Read(file: File, handle: FileHandle | null): Promise<PickedFile> {
  return { name: file.name, bytes: new Uint8Array(await file.arrayBuffer()), handle };
}

// Asks for a program to open; null when the user cancelled.
export async function PickProgram(input: HTMLInputElement): Promise<PickedFile | null> {
  if (access.showOpenFilePicker) {
    try {
      const [handle] = await access.showOpenFilePicker({ types: kProgramTypes });
      return await Read(await handle.getFile(), handle);
    } catch (error) {
      if (IsAbort(error)) return null;
      throw error;
    }
  }
  return PickWithInput(input);
}

// Any file through a file input (case files too).
export function PickWithInput(input: HTMLInputElement): Promise<PickedFile | null> {
  return new Promise((resolve) => {
    input.value = '';
    const changed = async () => {
      input.removeEventListener('change', changed);
      input.removeEventListener('cancel', cancelled);
      const file = input.files?.[0];
      resolve(file ? await Read(file, null) : null);
    };
    const cancelled = () => {
      input.removeEventListener('change', changed);
      input.removeEventListener('cancel', cancelled);
      resolve(null);
    };
    input.addEventListener('change', changed);
    input.addEventListener('cancel', cancelled);
    input.click();
  });
}

// A file dropped on the page, with a handle to save in place where the browser gives one.
export async function DroppedProgram(data: DataTransfer): Promise<PickedFile | null> {
  const item = [...data.items].find((i) => i.kind === 'file');
  if (!item) return null;
  const withHandle = item as DataTransferItem & {
    getAsFileSystemHandle?(): Promise<FileHandle | null>;
  };
  const file = item.getAsFile();
  const pending = withHandle.getAsFileSystemHandle?.() ?? Promise.resolve(null);
  const handle = await pending.catch(() => null);
  if (!file) return null;
  return Read(file, handle && handle.kind === 'file' ? handle : null);
}

export const CanPickSaveFile = (): boolean => access.showSaveFilePicker !== undefined;

// Asks for a file to save to; undefined when cancelled.
export async function PickSaveFile(suggested: string): Promise<FileHandle | undefined> {
  try {
    return await access.showSaveFilePicker!({ suggestedName: suggested, types: kProgramTypes });
  } catch (error) {
    if (IsAbort(error)) return undefined;
    throw error;
  }
}

export async function WriteFile(handle: FileHandle, bytes: Uint8Array): Promise<void> {
  const writable = await handle.createWritable();
  await writable.write(bytes);
  await writable.close();
}

export function Download(name: string, bytes: Uint8Array): void {
  const url = URL.createObjectURL(new Blob([bytes as Uint8Array<ArrayBuffer>], { type: 'application/octet-stream' }));
  const link = document.createElement('a');
  link.href = url;
  link.download = name;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), 10_000);
}
