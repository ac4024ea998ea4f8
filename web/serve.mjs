// A static server for the web build on 127.0.0.1, for a quick look and for the browser tests.
//   node web/serve.mjs [FOLDER] [PORT]
import { createServer } from "node:http";
import { readFile } from "node:fs/promises";
import { extname, join, normalize, resolve } from "node:path";
import { pathToFileURL } from "node:url";

const types = { ".html": "text/html", ".js": "text/javascript", ".mjs": "text/javascript",
                ".wasm": "application/wasm", ".data": "application/octet-stream", ".png": "image/png",
                ".webmanifest": "application/manifest+json" };

/// Serves _folder on 127.0.0.1:_port (0: any free port); resolves to the server once listening.
export function serve(_folder, _port = 0) {
  const root = resolve(_folder);
  const server = createServer(async (req, res) => {
    const path = normalize(decodeURIComponent(new URL(req.url, "http://x").pathname));
    const file = join(root, path.endsWith("/") ? path + "index.html" : path);
    if (!file.startsWith(root)) { res.writeHead(403).end(); return; }
    try {
      const body = await readFile(file);
      res.writeHead(200, { "content-type": types[extname(file)] || "application/octet-stream",
                           "cache-control": "no-cache" }).end(body);
    } catch { res.writeHead(404).end(); }
  });
  return new Promise((ok) => server.listen(_port, "127.0.0.1", () => ok(server)));
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const server = await serve(process.argv[2] || "build/web", Number(process.argv[3] || 8080));
  console.log(`the game is at http://127.0.0.1:${server.address().port}/ (Ctrl-C stops)`);
}
