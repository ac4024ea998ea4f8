// The web build played in a real browser: Debian's chromium, headless, driven by playwright-core,
// with a phone's touch screen. The page is served from build/web on 127.0.0.1.
//
//   WEB_DIR=build/web node --test web/test/
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { mkdir } from "node:fs/promises";
import { existsSync } from "node:fs";
import { join, resolve } from "node:path";
import { inflateSync } from "node:zlib";
import { chromium } from "playwright-core";
import { serve } from "../serve.mjs";

const webDir = resolve(process.env.WEB_DIR || "build/web");
const shotDir = resolve(process.env.SHOT_DIR || "build/web-test");
const chromiumPath = process.env.CHROMIUM || "/usr/bin/chromium";
// Software WebGL on a busy two-core machine is slow: generous waits, every one bounded.
const slow = 120_000;

let server, base, browser;

before(async () => {
  assert.ok(existsSync(join(webDir, "index.html")), `no web build in ${webDir} (make web-build)`);
  server = await serve(webDir);
  base = `http://127.0.0.1:${server.address().port}/`;
  browser = await chromium.launch({
    executablePath: chromiumPath,
    args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist",
           "--autoplay-policy=no-user-gesture-required"],
  });
  await mkdir(shotDir, { recursive: true });
});

after(async () => {
  await browser?.close();
  server?.close();
});

/// A phone: portrait, touch, a device pixel ratio of 2. Console errors are collected.
async function openPhone(context, args = "") {
  const page = await context.newPage();
  page.errors = [];
  page.on("console", (m) => { if (m.type() === "error") page.errors.push(m.text()); });
  page.on("pageerror", (e) => page.errors.push(String(e)));
  await page.goto(base + (args ? `?args=${encodeURIComponent(args)}` : ""));
  await waitForStats(page, (s) => s.frames >= 1, "the first frame");
  return page;
}
const phone = () => browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 2,
                                        hasTouch: true, isMobile: true });

async function stats(page) { return page.evaluate(() => window.Module && Module.stats); }
async function waitForStats(page, ok, what = "the game's counters") {
  const end = Date.now() + slow;
  for (;;) {
    const s = await stats(page);
    if (s && ok(s)) return s;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}; last: ${JSON.stringify(s)}`);
    await page.waitForTimeout(100);
  }
}
/// Nothing on screen takes a tap for itself (a tutorial page, a plinko game): the tap drops a coin.
const readyToDrop = (s) => !s.tutorialShowing && !s.plinkoActive && s.bank > 0;
/// Taps through whatever holds the taps until a tap drops a coin again.
async function settle(page) {
  const end = Date.now() + slow;
  for (;;) {
    const s = await stats(page);
    if (s && readyToDrop(s)) return s;
    if (Date.now() > end) throw new Error("the game never became ready to drop: " + JSON.stringify(s));
    if (s && (s.tutorialShowing || s.plinkoActive)) await tapAt(page, 0.5, 0.3);
    await page.waitForTimeout(500);
  }
}
/// A touch tap at a point of the viewport (0..1 from the top left).
async function tapAt(page, fx, fy) {
  const v = page.viewportSize();
  await page.touchscreen.tap(Math.round(v.width * fx), Math.round(v.height * fy));
}

/// Tells the page it is hidden (or shown again), as the browser does when the player switches apps.
async function setHidden(page, hidden) {
  await page.evaluate((h) => {
    Object.defineProperty(document, "hidden", { value: h, configurable: true });
    Object.defineProperty(document, "visibilityState", { value: h ? "hidden" : "visible", configurable: true });
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
}

/// Decodes an 8-bit RGB(A) PNG from a screenshot into its pixels.
function decodePng(buf) {
  let pos = 8, w = 0, h = 0, channels = 4;
  const idat = [];
  while (pos < buf.length) {
    const len = buf.readUInt32BE(pos), type = buf.toString("ascii", pos + 4, pos + 8);
    const data = buf.subarray(pos + 8, pos + 8 + len);
    if (type === "IHDR") { w = data.readUInt32BE(0); h = data.readUInt32BE(4); channels = data[9] === 6 ? 4 : 3; }
    if (type === "IDAT") idat.push(data);
    pos += 12 + len;
  }
  const raw = inflateSync(Buffer.concat(idat)), stride = w * channels, out = Buffer.alloc(h * stride);
  for (let y = 0; y < h; y++) {
    const f = raw[y * (stride + 1)], line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; x++) {
      const a = x >= channels ? out[y * stride + x - channels] : 0, b = y > 0 ? out[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? out[(y - 1) * stride + x - channels] : 0;
      let v = line[x];
      if (f === 1) v += a; else if (f === 2) v += b; else if (f === 3) v += (a + b) >> 1;
      else if (f === 4) { const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
                          v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c; }
      out[y * stride + x] = v & 255;
    }
  }
  return { w, h, channels, px: out };
}
/// How much of the picture is coin gold, and how many distinct colours it holds.
function look(png) {
  const { w, h, channels, px } = decodePng(png);
  let gold = 0;
  const colours = new Set();
  for (let i = 0; i < w * h; i++) {
    const r = px[i * channels], g = px[i * channels + 1], b = px[i * channels + 2];
    if (r > 170 && g > 110 && b < 110 && r > b + 80) gold++;
    colours.add((r >> 4) << 8 | (g >> 4) << 4 | (b >> 4));
  }
  return { goldShare: gold / (w * h), colours: colours.size };
}

test("the page starts and draws the machine", { timeout: 4 * slow }, async () => {
  const context = await phone();
  const started = Date.now();
  const page = await openPhone(context);
  console.log(`# first frames after ${Date.now() - started} ms`);
  await settle(page); // past the tutorial's pages, which a fresh game opens with
  await waitForStats(page, (s) => s.frames > 30);
  const png = await page.screenshot({ path: join(shotDir, "phone.png"), timeout: slow });
  const seen = look(png);
  console.log(`# phone screenshot: ${(seen.goldShare * 100).toFixed(1)} % coin gold, ${seen.colours} colours`);
  assert.ok(seen.goldShare > 0.01, "coins are on screen");
  assert.ok(seen.colours > 200, "the machine is drawn, not a blank page");
  assert.deepEqual(page.errors, []);
  await context.close();
});

test("touch taps drop coins, one each", { timeout: 6 * slow }, async () => {
  const context = await phone();
  const page = await openPhone(context);
  for (let i = 0; i < 5; i++) {
    const before = await settle(page);
    await tapAt(page, 0.5, 0.72); // over the machine, in the lower band that maps onto the drop slot
    const after = await waitForStats(page, (s) => s.dropped !== before.dropped, "the tapped coin to drop");
    assert.equal(after.dropped, before.dropped + 1, "one tap, one coin");
  }
  assert.deepEqual(page.errors, []);
  await context.close();
});

test("hiding the page saves the game, and a reload keeps it", { timeout: 6 * slow }, async () => {
  const context = await phone();
  const page = await openPhone(context);
  const before = await settle(page);
  await tapAt(page, 0.5, 0.72);
  await waitForStats(page, (s) => s.dropped > before.dropped, "a dropped coin");
  // The page goes to the background, as when the player switches apps (a headless browser has no
  // other window to hide it behind, so the page is told it is hidden, as a phone's browser tells
  // it): the game pauses, saves, and hands the save to the browser's storage.
  const stored = await page.evaluate(() => Module.filesStored || 0);
  await setHidden(page, true);
  const saved = await waitForStats(page, (s) => s.saves > before.saves, "the save on hiding");
  await page.waitForFunction((n) => (Module.filesStored || 0) > n, stored, { timeout: slow });
  await page.reload();
  const restored = await waitForStats(page, (s) => s.frames > 5, "the reloaded game");
  assert.equal(restored.level, saved.level);
  // The bank carries over: what was saved, plus what the start may add (offline coins, refunds).
  assert.ok(restored.bank >= saved.bank, `bank ${restored.bank} after ${saved.bank}`);
  // The save counts the coins still on their way to the bank in it; and the reloaded machine plays
  // on before its counters are read, so what its catchers paid since may be in the bank too.
  assert.ok(restored.bank <= saved.bank + saved.coinsOwed + 5 + (restored.refundedAtLoad || 0) + restored.paid,
            `bank ${restored.bank} after ${saved.bank}, with ${saved.coinsOwed} on the way and ` +
              `${restored.paid} paid since the reload`);
  assert.deepEqual(page.errors, []);
  await context.close();
});

test("a hidden page stands still and plays on when shown", { timeout: 4 * slow }, async () => {
  const context = await phone();
  const page = await openPhone(context);
  await setHidden(page, true);
  const hidden = await stats(page);
  await page.waitForTimeout(3000);
  assert.equal((await stats(page)).fixedSteps, hidden.fixedSteps, "no game time passes while hidden");
  await setHidden(page, false);
  await waitForStats(page, (s) => s.fixedSteps > hidden.fixedSteps, "the game to play on");
  assert.deepEqual(page.errors, []);
  await context.close();
});

test("the canvas follows a tablet's viewport and pixel ratio", { timeout: 4 * slow }, async () => {
  const context = await browser.newContext({ viewport: { width: 820, height: 1180 }, deviceScaleFactor: 2,
                                             hasTouch: true, isMobile: true });
  const page = await openPhone(context);
  const size = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  assert.deepEqual(size, [1640, 2360]);
  await page.screenshot({ path: join(shotDir, "tablet.png"), timeout: slow });
  assert.deepEqual(page.errors, []);
  await context.close();
});

test("a catch buzzes through the browser's vibration", { timeout: 6 * slow }, async () => {
  const context = await phone();
  // The browser's vibration, counted: a headless browser has no motor to drive.
  await context.addInitScript(() => {
    window.buzzes = [];
    Object.defineProperty(navigator, "vibrate", { value: (ms) => { window.buzzes.push(ms); return true; },
                                                   configurable: true });
  });
  const page = await openPhone(context);
  // The starter pile is shoved into the catcher soon after the start.
  await waitForStats(page, (t) => t.buzzes > 0, "a buzz on a catch");
  // Hidden, the game stands still and its counters are published at once: the buzzes and the
  // requests are then read at one moment.
  await setHidden(page, true);
  const [buzzes, s] = await page.evaluate(() => [window.buzzes, Module.stats]);
  assert.ok(buzzes.length > 0 && buzzes.length <= s.hapticRequests, `${buzzes.length} buzzes`);
  assert.ok(buzzes.every((ms) => ms > 0 && ms <= 100), `short buzzes: ${buzzes}`);
  assert.deepEqual(page.errors, []);
  await context.close();
});
