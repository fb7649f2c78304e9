// Builds the page into a folder of its own (build/web by default): the bundled script, the
// style, the core's module beside it, the pictures, the help, the examples with their cases,
// the manifest and the service worker with the list of files it keeps.
//
//   node build.mjs [--wasm DIR] [--out DIR]

import { createHash } from 'node:crypto';
import { copyFileSync, mkdirSync, readdirSync, readFileSync, rmSync, statSync } from 'node:fs';
import { dirname, join, relative, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import * as esbuild from 'esbuild';

const here = dirname(fileURLToPath(import.meta.url));
const root = resolve(here, '..');
const option = (name, fallback) => {
  const at = process.argv.indexOf(name);
  return at >= 0 ? resolve(process.argv[at + 1]) : fallback;
};
const wasm = option('--wasm', join(root, 'build/wasm/web'));
const out = option('--out', join(root, 'build/web'));

rmSync(out, { recursive: true, force: true });
mkdirSync(join(out, 'icons'), { recursive: true });
mkdirSync(join(out, 'examples'), { recursive: true });

const copy = (from, to) => copyFileSync(from, join(out, to));
for (const name of ['index.html', 'app.css', 'manifest.webmanifest']) copy(join(here, 'static', name), name);
copy(join(wasm, 'lof-web.js'), 'lof-web.js');
copy(join(wasm, 'lof-web.wasm'), 'lof-web.wasm');
// The window's own pictures and help.
for (const name of readdirSync(join(root, 'ui/resources/icons'))) copy(join(root, 'ui/resources/icons', name), `icons/${name}`);
copy(join(root, 'ui/resources/help/help.html'), 'help.html');
for (const name of readdirSync(join(root, 'Examples'))) {
  if (/\.(lof|cases)$/.test(name)) copy(join(root, 'Examples', name), `examples/${name}`);
}

await esbuild.build({
  entryPoints: [join(here, 'src/main.ts')],
  bundle: true,
  format: 'esm',
  target: 'es2022',
  minify: true,
  sourcemap: false,
  legalComments: 'none',
  outfile: join(out, 'app.js'),
  logLevel: 'warning',
});

// Everything the page may load, and a version that changes with any of it.
const files = [];
const walk = (dir) => {
  for (const name of readdirSync(dir)) {
    const path = join(dir, name);
    if (statSync(path).isDirectory()) walk(path);
    else files.push(relative(out, path).split('\\').join('/'));
  }
};
walk(out);
files.sort();
const hash = createHash('sha256');
for (const file of files) hash.update(file).update(readFileSync(join(out, file)));
const version = hash.digest('hex').slice(0, 16);

await esbuild.build({
  entryPoints: [join(here, 'sw/sw.ts')],
  bundle: true,
  format: 'iife',
  target: 'es2022',
  minify: true,
  outfile: join(out, 'sw.js'),
  define: { LOF_FILES: JSON.stringify(['./', ...files]), LOF_VERSION: JSON.stringify(version) },
  logLevel: 'warning',
});
console.log(`Built ${out} (${files.length + 1} files, version ${version})`);
