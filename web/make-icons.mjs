// Draws the home-screen icons: a gold coin with a star on the machine's violet, as PNGs.
//   node make-icons.mjs OUT_DIR
import { deflateSync } from "node:zlib";
import { writeFileSync, mkdirSync } from "node:fs";

function crc32(buf) {
  let c, crc = 0xffffffff;
  for (let n = 0; n < buf.length; n++) {
    c = (crc ^ buf[n]) & 0xff;
    for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    crc = (crc >>> 8) ^ c;
  }
  return (crc ^ 0xffffffff) >>> 0;
}
function chunk(type, data) {
  const len = Buffer.alloc(4); len.writeUInt32BE(data.length);
  const td = Buffer.concat([Buffer.from(type), data]);
  const crc = Buffer.alloc(4); crc.writeUInt32BE(crc32(td));
  return Buffer.concat([len, td, crc]);
}
function png(size, pixel) {
  const raw = Buffer.alloc((size * 4 + 1) * size);
  for (let y = 0; y < size; y++) {
    raw[y * (size * 4 + 1)] = 0;
    for (let x = 0; x < size; x++) {
      const [r, g, b, a] = pixel((x + 0.5) / size, (y + 0.5) / size);
      const o = y * (size * 4 + 1) + 1 + x * 4;
      raw[o] = r; raw[o + 1] = g; raw[o + 2] = b; raw[o + 3] = a;
    }
  }
  const ihdr = Buffer.alloc(13);
  ihdr.writeUInt32BE(size, 0); ihdr.writeUInt32BE(size, 4);
  ihdr[8] = 8; ihdr[9] = 6; ihdr[10] = 0; ihdr[11] = 0; ihdr[12] = 0;
  return Buffer.concat([Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]), chunk("IHDR", ihdr),
                        chunk("IDAT", deflateSync(raw)), chunk("IEND", Buffer.alloc(0))]);
}
const mix = (a, b, t) => a.map((v, i) => Math.round(v + (b[i] - v) * Math.min(1, Math.max(0, t))));
function inStar(x, y, r) { // a five-pointed star of outer radius r around the origin
  const ang = Math.atan2(y, x) + Math.PI / 2, d = Math.hypot(x, y);
  const seg = (2 * Math.PI) / 5, a = ((ang % seg) + seg) % seg - seg / 2;
  const inner = r * 0.45, t = Math.abs(a) / (seg / 2);
  return d < inner + (r - inner) * (1 - t) * 0.95;
}
function icon(u, v) {
  // Background: the machine's violet, lighter at the top (maskable: the coin sits in the safe zone).
  const bg = mix([70, 30, 120], [20, 10, 40], v);
  const x = u - 0.5, y = v - 0.5, d = Math.hypot(x, y);
  const R = 0.34;
  if (d > R) return [...bg, 255];
  if (d > R * 0.86) return [...mix([255, 214, 90], [190, 130, 30], (y + R) / (2 * R)), 255]; // rim
  const face = mix([255, 226, 120], [220, 160, 40], (y + R) / (2 * R) + x * 0.4);
  return inStar(x, y, R * 0.62) ? [...mix(face, [255, 250, 220], 0.5), 255] : [...face, 255];
}
const out = process.argv[2] || ".";
mkdirSync(out, { recursive: true });
for (const s of [192, 512]) writeFileSync(`${out}/icon-${s}.png`, png(s, icon));
