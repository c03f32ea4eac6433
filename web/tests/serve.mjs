// A static server for the built page on 127.0.0.1 (browsers treat it as a secure origin, so the
// service worker works). It does what the page asks of a real server: the .br or .gz copy that the
// build wrote beside a file when the browser takes that encoding (with Content-Encoding and
// Vary), an ETag on every answer and "not modified" for a copy the browser already has, and
// "no-cache", so the browser asks again before using its copy: the service worker is the cache
// that plays offline.
import crypto from 'node:crypto';
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
};

// An ETag names the contents, so a rebuilt file that did not change is not sent again.
const hashes = new Map();
function contentTag(file, stat) {
  const known = hashes.get(file);
  if (known && known.size === stat.size && known.mtimeMs === stat.mtimeMs) return known.tag;
  const tag = crypto.createHash('sha256').update(fs.readFileSync(file)).digest('base64url').slice(0, 22);
  hashes.set(file, { size: stat.size, mtimeMs: stat.mtimeMs, tag });
  return tag;
}

// Best first.
const ENCODINGS = [['br', '.br'], ['gzip', '.gz']];

function accepted(header) {
  const taken = new Set();
  for (const part of (header || '').split(',')) {
    const [name, ...params] = part.trim().toLowerCase().split(';');
    const q = params.map((p) => p.trim()).find((p) => p.startsWith('q='));
    if (name && !(q && Number(q.slice(2)) === 0)) taken.add(name);
  }
  return taken;
}

/**
 * Serves root; resolves to { url, requests, transfers, setRoot(dir), close() }. requests lists
 * the paths asked for; transfers the answers: { path, status, encoding, bytes } (bytes of body
 * sent).
 */
export function serve(root, port = 0) {
  const requests = [];
  const transfers = [];
  let base = path.resolve(root);
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    requests.push(url.pathname);
    let rel;
    try {
      rel = decodeURIComponent(url.pathname);
    } catch {
      res.writeHead(400).end();
      return;
    }
    if (rel.endsWith('/')) rel += 'index.html';
    const file = path.join(base, path.normalize(rel));
    if (!file.startsWith(base + path.sep)) {
      res.writeHead(403).end();
      return;
    }
    let stat;
    try {
      stat = fs.statSync(file);
    } catch {
      stat = null;
    }
    if (!stat || !stat.isFile()) {
      res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found');
      transfers.push({ path: url.pathname, status: 404, encoding: '', bytes: 0 });
      return;
    }
    const takes = accepted(req.headers['accept-encoding']);
    let body = file;
    let encoding = '';
    for (const [name, suffix] of ENCODINGS) {
      if (takes.has(name) && fs.existsSync(file + suffix)) {
        body = file + suffix;
        encoding = name;
        break;
      }
    }
    const bodyStat = fs.statSync(body);
    const etag = `"${contentTag(file, stat)}${encoding ? '-' + encoding : ''}"`;
    const headers = {
      'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
      'Cache-Control': 'no-cache',
      ETag: etag,
      Vary: 'Accept-Encoding',
    };
    if (req.headers['if-none-match'] === etag) {
      res.writeHead(304, headers).end();
      transfers.push({ path: url.pathname, status: 304, encoding, bytes: 0 });
      return;
    }
    if (encoding) headers['Content-Encoding'] = encoding;
    headers['Content-Length'] = bodyStat.size;
    res.writeHead(200, headers);
    if (req.method === 'HEAD') {
      res.end();
      return;
    }
    fs.createReadStream(body).pipe(res);
    transfers.push({ path: url.pathname, status: 200, encoding, bytes: bodyStat.size });
  });
  return new Promise((resolve) => {
    server.listen(port, '127.0.0.1', () => {
      resolve({
        url: `http://127.0.0.1:${server.address().port}/`,
        requests,
        transfers,
        /** Serves another folder from now on (a new version of the page). */
        setRoot: (dir) => { base = path.resolve(dir); },
        close: () => new Promise((done) => { server.closeAllConnections(); server.close(done); }),
      });
    });
  });
}

// node serve.mjs DIR [PORT]: serve a page by hand.
if (import.meta.url === `file://${process.argv[1]}`) {
  const root = path.resolve(process.argv[2] || '.');
  serve(root, Number(process.argv[3] || 8080)).then((s) => console.log(`serving ${root} at ${s.url}`));
}
