// The web page on a phone, in a headless browser (chromium or firefox) with touch: taps alone play a round screen by screen
// as the headless host does (a jack's suit named by a tap on a card, the name typed through the text
// field, a card taken by a long press, a pass and the stop by the touch buttons, a two-finger touch
// doing nothing, the stop asking first); with comfort the texts saying tap; the screen across the
// phone's width at its top, and on a desktop window at its largest sharp size whatever the
// buttons, with no layout shift while loading; then the server stopped, and a reload still plays
// (the service worker); an updated page replaces the kept one at the next visit.
// Usage: node web_touch_test.mjs ENGINE PAGE_DIR REFERENCE_DIR OUTPUT_DIR
//   ENGINE is chromium or firefox (browser.mjs);
//   PAGE_DIR is the built page (served here, from a copy that the test changes); REFERENCE_DIR holds
//   the headless run's 0001.png ... 0014.png of the round at 12:00:54.00, and in comfort/ those of
//   the same start with --comfort --touch up to the suit prompt.
import { cpSync, createReadStream, mkdirSync, readdirSync, readFileSync, statSync, writeFileSync } from "node:fs";
import { createServer } from "node:http";
import { extname, join } from "node:path";
import { sleep, start } from "./browser.mjs";
import { canvasRgb, reachesWait, waitFor } from "./page_reading.mjs";
import { readPng, writePng } from "./png.mjs";

const [engine, pageDir, refs, out] = process.argv.slice(2);
let passes = 0, failures = 0;
function check(ok, what, detail = "") {
  if (ok) { passes++; console.log(`ok: ${what}`); }
  else { failures++; console.log(`FAIL: ${what}${detail ? ": " + detail : ""}`); }
  return ok;
}

// A static server of a copy of the page, that the test stops and starts again on the same port.
const site = join(out, "site");
mkdirSync(out, { recursive: true });
cpSync(pageDir, site, { recursive: true });
const Types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
                ".webmanifest": "application/manifest+json", ".png": "image/png", ".svg": "image/svg+xml" };
let server = null, port = 0;
function serve() {
  return new Promise((resolve) => {
    server = createServer((req, res) => {
      let path = decodeURIComponent(new URL(req.url, "http://x").pathname);
      if (path.endsWith("/")) path += "index.html";
      const file = join(site, path);
      try {
        if (!file.startsWith(site) || !statSync(file).isFile()) throw new Error();
      } catch {
        res.writeHead(404).end();
        return;
      }
      res.writeHead(200, { "Content-Type": Types[extname(file)] || "application/octet-stream", "Cache-Control": "no-cache" });
      createReadStream(file).pipe(res);
    });
    server.listen(port, "127.0.0.1", () => { port = server.address().port; resolve(); });
  });
}
function stop() {
  return new Promise((resolve) => { server.closeAllConnections(); server.close(() => resolve()); });
}

// Pixels that differ outside the cells left out (rows and columns 1-based, 8x8 cells).
function differing(a, b, skip = () => false) {
  if (a.width !== b.width || a.height !== b.height) return -1;
  let count = 0;
  for (let i = 0; i < a.width * a.height; ++i) {
    if (skip(Math.floor(i / a.width / 8) + 1, (i % a.width >> 3) + 1)) continue;
    if (a.rgb[i * 3] !== b.rgb[i * 3] || a.rgb[i * 3 + 1] !== b.rgb[i * 3 + 1] || a.rgb[i * 3 + 2] !== b.rgb[i * 3 + 2]) ++count;
  }
  return count;
}

async function matches(page, name, what, skip) {
  const actual = await canvasRgb(page);
  const count = differing(readPng(join(refs, name)), actual, skip);
  const ok = check(count === 0, what, count < 0 ? `canvas ${actual.width}x${actual.height}` : `${count} pixels differ from ${name}`);
  if (!ok && count >= 0) writePng(join(out, name.replace(".png", "-ACTUAL.png")), actual);
  return ok;
}


// The middle of text cell (row, column) of the canvas, in page coordinates.
async function cellPoint(page, row, column) {
  const r = await page.evaluate(() => {
    const b = document.getElementById("screen").getBoundingClientRect();
    return { x: b.left, y: b.top, w: b.width, h: b.height };
  });
  return { x: r.x + (column - 0.5) * r.w / 40, y: r.y + (row - 0.5) * r.h / 25 };
}
async function tap(page, row, column) {
  const p = await cellPoint(page, row, column);
  await page.touchscreen.tap(p.x, p.y);
}
// A finger held down for ms before it is lifted, through the browser's touch input.
async function longPress(page, row, column, ms) {
  const p = await cellPoint(page, row, column);
  const finger = await page.touchscreen.touchStart(p.x, p.y);
  await sleep(ms);
  await finger.end();
}

// Run in the page before any of its own scripts: the screen's box at every frame from the first
// one in which the screen is shown, so that a move of it is seen in a browser without the
// layout-shift entries (a move while it is still hidden is no shift: nobody sees it).
function recordScreenBoxes() {
  window.vorlanScreenBoxes = [];
  const look = () => {
    const c = document.getElementById("screen");
    if (c && getComputedStyle(c).visibility !== "hidden") {
      const b = c.getBoundingClientRect();
      const box = [b.left, b.top, b.width, b.height].join(",");
      if (window.vorlanScreenBoxes.at(-1) !== box) window.vorlanScreenBoxes.push(box);
    }
    if (document.readyState !== "complete" || window.vorlanScreenBoxes.length === 0 || !window.vorlanWaits) requestAnimationFrame(look);
  };
  requestAnimationFrame(look);
}

// The layout shift while the page loaded: the browser's own measure (the sum of its layout-shift
// entries) where it keeps one, otherwise the number of times the screen's box changed after the
// first frame that showed it.
async function layoutShift(page) {
  return page.evaluate(() => new Promise((resolve) => {
    const boxes = window.vorlanScreenBoxes;
    if (!PerformanceObserver.supportedEntryTypes.includes("layout-shift")) {
      resolve({ value: boxes.length - 1, how: "the screen's box at each frame", detail: JSON.stringify(boxes) });
      return;
    }
    let sum = 0;
    new PerformanceObserver((list) => { for (const e of list.getEntries()) if (!e.hadRecentInput) sum += e.value; })
      .observe({ type: "layout-shift", buffered: true });
    setTimeout(() => resolve({ value: sum, how: "layout-shift entries", detail: String(sum) }), 300);
  }));
}

const browser = await start(engine);
try {
  await serve();
  const base = () => `http://127.0.0.1:${port}/index.html?time=12:00:54.00`;
  const phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
  const page = await browser.openPage(phone);
  const errors = [];
  page.on("pageerror", (e) => errors.push(String(e)));

  // 1. A round by taps alone, each screen against the headless host's.
  await page.goto(base());
  let on = check(await reachesWait(page, 1), "the page reaches the title screen on a phone") &&
           await matches(page, "0001.png", "the title screen");
  check(await page.evaluate(() => !document.getElementById("touch").hidden), "a touch device gets the touch buttons");
  const steps = [
    { tap: [20, 5], wait: 2, what: "a tap on the title shows the menu" },
    { tap: [8, 20], wait: 3, what: "a tap on new game asks for the name" },
    { name: "Jan", wait: 4, what: "the name typed in the text field starts the game" },
    { tap: [12, 27], wait: 5, what: "a tap on slot 5 plays it" },
    { tap: [12, 21], wait: 6, what: "a tap on the jack asks for a suit" },
    { tap: [12, 33], wait: 7, what: "a tap on the 8 of spades names spades" },
    { tap: [12, 21], wait: 8, what: "slot 4 played" },
    { tap: [14, 23], wait: 9, what: "slot 4 again" },
    { tap: [15, 21], wait: 10, what: "slot 4 by its label" },
    { twoFingers: [10, 1] },
    { tap: [10, 1], wait: 11, what: "slot 1 played" },
    { tap: [12, 9], wait: 12, what: "slot 2 played" },
    { longPress: [6, 21], wait: 13, what: "a long press on the open card takes one card" },
    { button: "[data-key='32']", wait: 14, what: "the take/pass button passes; the next round is dealt" },
  ];
  for (const step of steps) {
    if (!on) break;
    const before = await page.evaluate(() => window.vorlanWaits);
    if (step.tap) await tap(page, ...step.tap);
    if (step.longPress) await longPress(page, ...step.longPress, 900);
    if (step.button) await page.tap(`#touch button${step.button}`);
    if (step.twoFingers) {
      // Two fingers on a card, lifted together: no card is played, nothing else happens.
      const a = await cellPoint(page, ...step.twoFingers);
      const first = await page.touchscreen.touchStart(a.x, a.y);
      const second = await page.touchscreen.touchStart(a.x + 30, a.y);
      await first.end();
      await second.end();
      await sleep(500);
      check(await page.evaluate(() => window.vorlanWaits) === before, "a two-finger touch on a card does nothing");
      await matches(page, "0010.png", "the screen is as before the two fingers");
      continue;
    }
    if (step.name) {
      const focused = await page.evaluate(() => document.activeElement && document.activeElement.id);
      check(focused === "name-field", "the name field has the focus, for the phone's keyboard", String(focused));
      // The game says how long its line may be: as typed, 255 characters (12 only with comfort).
      const longest = await page.evaluate(() => document.getElementById("name-field").maxLength);
      check(longest === 255, "the name field takes the 255 characters the game's line takes", String(longest));
      await page.keyboard.type(step.name);
      await page.keyboard.press("Enter");
    }
    const name = String(step.wait).padStart(4, "0") + ".png";
    on = check(await reachesWait(page, step.wait), `${step.what}: the page waits again`);
    // Under ?time= the page's clock stands still while the headless host's moves with virtual
    // time, so the next round's shuffle is seeded apart: its cards are left out there.
    const deal = step.wait === 14 ? (row, column) => (row >= 4 && row <= 8 && column >= 19 && column <= 23) ||
                                                     (row >= 10 && row <= 22) || row === 24 : undefined;
    if (on) await matches(page, name, step.what, deal);
  }
  check(await page.evaluate(() => window.getSelection().toString() === ""), "nothing of the page got selected");
  await page.screenshot({ path: join(out, "phone-portrait-round.png") });
  // The stop ends the whole program: its first tap only asks, the second within three seconds stops.
  await page.tap("#touch button[data-f10]");
  await sleep(300);
  check(await page.evaluate(() => !window.vorlanEnded &&
                                  document.querySelector("#touch button[data-f10]").textContent === "Stoppen? Tik nog eens"),
        "the stop button's first tap asks first");
  await page.tap("#touch button[data-f10]");
  check(await waitFor(page, () => window.vorlanEnded && window.vorlanStatus === 0), "its second tap ends the game (F10)");

  // With comfort on a phone the texts say tap: the suit prompt after the jack, as the headless
  // host shows it with --touch.
  {
    const p = await browser.openPage(phone);
    const comfortRefs = readdirSync(join(refs, "comfort")).filter((f) => f.endsWith(".png")).sort();
    await p.goto(base() + "&comfort=1");
    let ok = await reachesWait(p, 1);
    for (const [n, tapAt] of [[2, [20, 5]], [3, [8, 20]], [4, null], [comfortRefs.length - 1, [12, 27]],
                              [comfortRefs.length, [12, 21]]]) {
      if (!ok) break;
      if (tapAt) await tap(p, ...tapAt);
      else {
        await p.keyboard.type("Jan");
        await p.keyboard.press("Enter");
      }
      ok = await reachesWait(p, n);
    }
    if (check(ok, "comfort on a phone: the jack asks for a suit")) {
      const actual = await canvasRgb(p);
      const count = differing(readPng(join(refs, "comfort", comfortRefs.at(-1))), actual);
      check(count === 0, "comfort on a phone: REEKS? TIK KAART, as headless with --touch", `${count} pixels differ`);
      if (count) writePng(join(out, "comfort-touch-ACTUAL.png"), actual);
    }
    await p.screenshot({ path: join(out, "phone-portrait-comfort-suit.png") });
    await p.browserContext().close();
  }

  // 2. The screen's size: on a phone upright the whole width at the top (at three device pixels to
  //    the CSS pixel: 1170 across, 3.65 to a pixel of the game) but whole pixels at one device pixel
  //    to the CSS pixel; on its side the whole height; on desktop windows as large as the whole
  //    viewport allows at whole device pixels, whatever the buttons need. Nothing moves while the
  //    page loads: no layout shift.
  const sizes = [
    { what: "phone, portrait", view: phone, expect: [877 * 4 / 9, 877 / 3], top: 0 },
    { what: "phone, portrait, 1 device pixel", view: { ...phone, deviceScaleFactor: 1 }, expect: [320, 240], top: 0 },
    { what: "phone, landscape", view: { ...phone, width: 844, height: 390 }, expect: [520, 390] },
    { what: "desktop 1280x960, buttons over the corner", view: { width: 1280, height: 960 }, expect: [1280, 960] },
    { what: "desktop 1280x1000, buttons below", view: { width: 1280, height: 1000 }, expect: [1280, 960] },
    { what: "desktop 1000x700", view: { width: 1000, height: 700 }, expect: [640, 480] },
  ];
  for (const s of sizes) {
    const p = await browser.openPage(s.view);
    await p.evaluateOnNewDocument(recordScreenBoxes);
    await p.goto(base());
    if (check(await reachesWait(p, 1), `${s.what}: the page starts`)) {
      const shift = await layoutShift(p);
      check(shift.value === 0, `${s.what}: no layout shift while the page loads (${shift.how})`, shift.detail);
      const got = await p.evaluate(() => {
        const b = document.getElementById("screen").getBoundingClientRect();
        const bar = document.getElementById("controls").getBoundingClientRect();
        const overlap = !(bar.bottom <= b.top || bar.top >= b.bottom || bar.right <= b.left || bar.left >= b.right);
        return { w: b.width, h: b.height, x: b.left, y: b.top, ratio: window.devicePixelRatio, overlap,
                 how: window.vorlanLayout.last.how };
      });
      // The browser lays out in 1/64 CSS pixels: 1280 device pixels at 3 to the CSS pixel are 426.656.
      const device = [got.w * got.ratio, got.h * got.ratio, got.x * got.ratio, got.y * got.ratio];
      const near = (v) => Math.abs(v - Math.round(v)) <= got.ratio / 64;
      // Whole device pixels to a pixel of the game, except on a touch device from three of them on.
      const uneven = s.view.hasTouch && got.ratio * got.w / 320 >= 3;
      const whole = uneven || (Math.round(device[0]) % 320 === 0 && Math.round(device[1]) % 240 === 0 && device.every(near));
      if (s.top !== undefined) check(got.y === s.top, `${s.what}: the screen at the top`, JSON.stringify(got));
      check(Math.abs(got.w - s.expect[0]) <= 1 / 64 && Math.abs(got.h - s.expect[1]) <= 1 / 64 && whole,
            `${s.what}: the screen is ${s.expect.map((v) => v.toFixed(1)).join("x")}, whole device pixels`,
            JSON.stringify(got));
      if (s.view.hasTouch) check(!got.overlap, `${s.what}: the touch buttons beside or below it (${got.how})`, JSON.stringify(got));
      else check(await p.evaluate(() => getComputedStyle(document.getElementById("touch")).display === "none"),
                 `${s.what}: no touch buttons without touch`);
      await p.screenshot({ path: join(out, s.what.replace(/[^a-z0-9]+/gi, "-") + ".png") });
    }
    await p.browserContext().close();
  }

  // 3. Offline: once the worker holds the page, it loads and plays with the server gone.
  const workerReady = await waitFor(page, () => navigator.serviceWorker.ready.then(() => true));
  check(workerReady, "the service worker is installed");
  await stop();
  await page.reload();
  if (check(await reachesWait(page, 1), "with the server stopped, a reload reaches the title screen")) {
    await matches(page, "0001.png", "offline: the title screen, picture included");
    await tap(page, 20, 5);
    if (check(await reachesWait(page, 2), "offline: a tap shows the menu")) await matches(page, "0002.png", "offline: the menu");
  }

  // 4. An update of the files: the next visit gets it, and keeps it for offline play.
  const index = join(site, "index.html");
  writeFileSync(index, readFileSync(index, "utf8").replace("<title>", '<meta name="vorlan-update" content="2">\n<title>'));
  await serve();
  await page.reload();
  const updated = () => page.evaluate(() => !!document.querySelector("meta[name='vorlan-update']"));
  check(await reachesWait(page, 1) && await updated(), "with the server back, the updated page is shown");
  await stop();
  await page.reload();
  check(await reachesWait(page, 1) && await updated(), "offline again, the kept page is the updated one");

  check(errors.length === 0, "no errors on the page", errors.join(" | "));
} finally {
  await browser.close();
  if (server && server.listening) await stop();
}
console.log(`${passes} passed, ${failures} failed`);
process.exit(failures ? 1 : 0);
