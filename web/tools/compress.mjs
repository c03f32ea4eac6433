// Writes NAME.br and NAME.gz beside each named file of the page that is worth it, for a server to
// send in place of the file to a browser that takes the encoding (web/tests/serve.mjs does).
// A copy that would save little, or is not smaller (PNG), is not written, and one left from an
// earlier build is removed.
//   node web/tools/compress.mjs DIR FILE...
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

const MIN_BYTES = 1024;
const [dir, ...files] = process.argv.slice(2);
if (!dir || !files.length) {
  console.error('usage: node compress.mjs DIR FILE...');
  process.exit(1);
}

for (const f of files) {
  const file = path.join(dir, f);
  const body = fs.readFileSync(file);
  const copies = [
    ['.br', () => zlib.brotliCompressSync(body, {
      params: {
        [zlib.constants.BROTLI_PARAM_QUALITY]: zlib.constants.BROTLI_MAX_QUALITY,
        [zlib.constants.BROTLI_PARAM_SIZE_HINT]: body.length,
      },
    })],
    ['.gz', () => zlib.gzipSync(body, { level: 9 })],
  ];
  for (const [suffix, compress] of copies) {
    const out = file + suffix;
    const packed = body.length >= MIN_BYTES ? compress() : null;
    if (packed && packed.length < body.length * 0.9) {
      fs.writeFileSync(out, packed);
    } else {
      fs.rmSync(out, { force: true });
    }
  }
}
