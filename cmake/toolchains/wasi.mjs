// Runs a WASI module under node, as an emulator runs a program: its arguments, its standard streams, the
// host's file system from the root, and its exit status as the process's.
// Usage: node wasi.mjs MODULE.wasm [ARGUMENT...]
import { readFile } from 'node:fs/promises';
import { argv, env, exit } from 'node:process';
import { WASI } from 'node:wasi';

const [module, ...arguments_] = argv.slice(2);
const wasi = new WASI({
    version: 'preview1',
    args: [module, ...arguments_],
    env,
    preopens: { '/': '/' },
    returnOnExit: true,
});
const instance = await WebAssembly.instantiate(await WebAssembly.compile(await readFile(module)),
    wasi.getImportObject());
exit(wasi.start(instance));
