// The web page in a headless browser (chromium or firefox): each screen of a short game pixel for pixel against the
// headless host's PNG of the same moment, the keys, the sound entries, the buttons, the exit screen.
// Usage: node web_page_test.mjs ENGINE BASE_URL REFERENCE_DIR OUTPUT_DIR
//   ENGINE is chromium or firefox (browser.mjs);
//   BASE_URL serves page/ (the built page) and page-nopic/ (the same without the title picture);
//   REFERENCE_DIR holds the headless run's 0001.png ... 0005.png, exit.png, sound.log,
//   nopic-0001.png, long-name.png, the --comfort run's comfort-0002.png ... comfort-0007.png and the
//   --language en run's english-0002.png ... english-0004.png, and the --contrast high run's
//   contrast-0001.png ... contrast-0004.png with the dumps contrast-0001.json ... of the same moments.
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { sleep, start } from "./browser.mjs";
import { canvasRgb, reachesWait, waitFor } from "./page_reading.mjs";
import { readPng, writePng } from "./png.mjs";

const [engine, base, refs, out] = process.argv.slice(2);
let passes = 0, failures = 0;
function check(ok, what, detail = "") {
  if (ok) { passes++; console.log(`ok: ${what}`); }
  else { failures++; console.log(`FAIL: ${what}${detail ? ": " + detail : ""}`); }
  return ok;
}

// Pixels that differ, and the box around them.
function difference(a, b) {
  if (a.width !== b.width || a.height !== b.height) return { count: -1 };
  let count = 0, x0 = a.width, y0 = a.height, x1 = -1, y1 = -1;
  for (let i = 0; i < a.width * a.height; ++i) {
    if (a.rgb[i * 3] !== b.rgb[i * 3] || a.rgb[i * 3 + 1] !== b.rgb[i * 3 + 1] || a.rgb[i * 3 + 2] !== b.rgb[i * 3 + 2]) {
      ++count;
      const x = i % a.width, y = Math.floor(i / a.width);
      x0 = Math.min(x0, x); y0 = Math.min(y0, y); x1 = Math.max(x1, x); y1 = Math.max(y1, y);
    }
  }
  return { count, box: [x0, y0, x1, y1] };
}

// The contrast of two colours, as the web's accessibility guidelines define it.
function contrastRatio(a, b) {
  const luminance = ([r, g, b]) => {
    const lin = (c) => { c /= 255; return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4; };
    return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b);
  };
  const la = luminance(a), lb = luminance(b);
  return (Math.max(la, lb) + 0.05) / (Math.min(la, lb) + 0.05);
}

// The lowest contrast of the canvas's text cells: the cells the headless dump of the same moment
// reads as a character in a colour, each of two colours in the canvas (text on its ground).
function lowestTextContrast(picture, dump) {
  const columns = dump.columns, cellW = picture.width / columns, cellH = picture.height / 25;
  let lowest = { ratio: 21, cells: 0 };
  dump.cells.forEach((line, row) => {
    const cells = Array.from(line), colours = Array.from(dump.colours[row]);
    cells.forEach((ch, column) => {
      if (ch === " " || ch === "¤" || colours[column] === "." || colours[column] === "?") return;
      const seen = new Map();
      for (let y = row * cellH; y < (row + 1) * cellH; ++y)
        for (let x = column * cellW; x < (column + 1) * cellW; ++x) {
          const i = (y * picture.width + x) * 3;
          const key = picture.rgb[i] << 16 | picture.rgb[i + 1] << 8 | picture.rgb[i + 2];
          seen.set(key, (seen.get(key) || 0) + 1);
        }
      if (seen.size !== 2) return;
      const [[a, na], [b, nb]] = [...seen.entries()];
      const [text, ground] = na >= nb ? [b, a] : [a, b];
      const rgb = (c) => [c >> 16 & 255, c >> 8 & 255, c & 255];
      const ratio = contrastRatio(rgb(text), rgb(ground));
      lowest.cells++;
      if (ratio < lowest.ratio) lowest = { ...lowest, ratio, ch, row: row + 1, column: column + 1 };
    });
  });
  return lowest;
}

async function matches(page, name, what) {
  const expected = readPng(join(refs, name));
  const actual = await canvasRgb(page);
  const d = difference(expected, actual);
  const ok = check(d.count === 0, what,
    d.count < 0 ? `canvas ${actual.width}x${actual.height}, expected ${expected.width}x${expected.height}`
                : `${d.count} pixels differ from ${name} within ${d.box}`);
  if (!ok && actual.rgb.length === actual.width * actual.height * 3)
    writePng(join(out, name.replace(".png", "-ACTUAL.png")), actual);
  return ok;
}


const browser = await start(engine);
try {
  const page = await browser.openPage({ width: 1024, height: 800 });
  const errors = [];
  page.on("pageerror", (e) => errors.push(String(e)));
  // Resources that fail are reported by address; only the picture left out on purpose may be missing.
  page.on("console", (m) => { if (m.type() === "error" && !m.text().startsWith("Failed to load resource")) errors.push(m.text()); });
  page.on("response", (r) => {
    if (r.status() >= 400 && !r.url().endsWith("/page-nopic/tibrox.qz")) errors.push(`${r.status()} ${r.url()}`);
  });

  // 1. The title screen, then the menu, the name panel, the table, a card played.
  await page.goto(`${base}/page/index.html?time=12:00:00.00`);
  if (check(await reachesWait(page, 1), "the page reaches the title screen's key wait")) {
    const titleMs = await page.evaluate(() => window.vorlanTitleMs);
    console.log(`info: load to title screen ${titleMs.toFixed(0)} ms`);
    await matches(page, "0001.png", "the title screen (with the picture) is the headless host's");
    const steps = [
      { keys: ["x"], wait: 2, name: "0002.png", what: "a key leads to the menu" },
      { keys: ["b"], wait: 3, name: "0003.png", what: "B asks for the name" },
      { keys: ["J", "a", "n", "Enter"], wait: 4, name: "0004.png", what: "a typed name starts a game dealt as the headless one" },
      { keys: ["3"], wait: 5, name: "0005.png", what: "a card played, and the computer's answer" },
    ];
    for (const step of steps) {
      for (const key of step.keys) await page.keyboard.press(key);
      if (!check(await reachesWait(page, step.wait), `${step.what}: the page waits again`)) break;
      await matches(page, step.name, step.what);
    }
  }
  // The shuffle's entries reached the sound, once the first key had started it.
  const sounds = await page.evaluate(() => vorlanSpeaker.log);
  const logged = readFileSync(join(refs, "sound.log"), "utf8").trim().split("\n").map((l) => l.split(" ").map(Number));
  const same = sounds.length === logged.length &&
    sounds.every((s, i) => s.frequency === logged[i][1] && Math.abs(s.durationMs - logged[i][2]) < 1e-9 &&
                           Math.abs((s.startMs - sounds[0].startMs) - (logged[i][0] - logged[0][0])) < 1e-6);
  check(same, "the page got the headless host's speaker entries, with the same spacing",
        `${sounds.length} entries, ${logged.length} expected`);
  const spaced = sounds.every((s, i) => i === 0 || s.time >= sounds[i - 1].time + sounds[i - 1].durationMs / 1000 - 1e-9);
  check(sounds.length > 0 && spaced, "each entry is scheduled on the audio clock after the one before has ended");

  // The mute button silences the speaker and gives it back.
  await page.click("#mute");
  const muted = await page.evaluate(() => [vorlanSpeaker.master.gain.value, document.getElementById("mute").textContent]);
  await page.click("#mute");
  const unmuted = await page.evaluate(() => vorlanSpeaker.master.gain.value);
  check(muted[0] === 0 && unmuted === 1, "the mute button turns the sound off and on", JSON.stringify([muted, unmuted]));

  // 2. F10: the exit screen stays on the page, and its "GRATIS" blinks.
  await page.keyboard.press("F10");
  if (check(await waitFor(page, () => window.vorlanEnded), "F10 ends the program")) {
    check(await page.evaluate(() => window.vorlanStatus) === 0, "with status 0");
    const expected = readPng(join(refs, "exit.png"));
    let shown = false, hidden = null, last = null;
    for (let i = 0; i < 40 && !(shown && hidden); ++i) {
      last = await canvasRgb(page);
      const d = difference(expected, last);
      if (d.count === 0) shown = true;
      else if (d.count > 0 && !hidden) hidden = d;
      await sleep(50);
    }
    if (!check(shown, "the exit screen is the headless host's (blinking text shown)") && last)
      writePng(join(out, "exit-ACTUAL.png"), last);
    // "GRATIS" sits at row 5, columns 36 to 41 of the 9x16 cells.
    const inGratis = hidden && hidden.box[0] >= 35 * 9 && hidden.box[2] < 41 * 9 && hidden.box[1] >= 4 * 16 && hidden.box[3] < 5 * 16;
    check(inGratis, "the blinking text goes off, and nothing else changes", hidden ? String(hidden.box) : "never off");
    await page.keyboard.press("x");
    await sleep(200);
    check(await page.evaluate(() => window.vorlanEnded && !document.getElementById("again").hidden),
          "the exit screen stays after a key, with the button for a new run");
    await page.click("#again");
    if (check(await reachesWait(page, 1), "the button starts a new run")) await matches(page, "0001.png", "the new run's title screen");
  }

  // 3. The keys as the window host gives them, and the keys kept from the browser.
  const keyCases = [
    { e: { key: "a", code: "KeyA" }, bytes: [97] },
    { e: { key: "A", code: "KeyA", shiftKey: true }, bytes: [65] },
    { e: { key: " ", code: "Space" }, bytes: [32], kept: true },
    { e: { key: "é", code: "Digit2" }, bytes: [130] },
    { e: { key: "€", code: "KeyE" }, bytes: null },
    { e: { key: "Enter", code: "Enter" }, bytes: [13] },
    { e: { key: "Enter", code: "NumpadEnter", ctrlKey: true }, bytes: [10] },
    { e: { key: "Escape", code: "Escape" }, bytes: [27] },
    { e: { key: "Backspace", code: "Backspace" }, bytes: [8], kept: true },
    { e: { key: "Tab", code: "Tab" }, bytes: [9], kept: true },
    { e: { key: "Tab", code: "Tab", shiftKey: true }, bytes: [0, 15], kept: true },
    { e: { key: "ArrowUp", code: "ArrowUp" }, bytes: [0, 72], kept: true },
    { e: { key: "ArrowLeft", code: "Numpad4", ctrlKey: true }, bytes: [0, 115], kept: true },
    { e: { key: "Home", code: "Home" }, bytes: [0, 71] },
    { e: { key: "PageDown", code: "PageDown" }, bytes: [0, 81] },
    { e: { key: "Delete", code: "Delete" }, bytes: [0, 83] },
    { e: { key: "Insert", code: "Insert", ctrlKey: true }, bytes: [0, 146] },
    { e: { key: "F1", code: "F1" }, bytes: [0, 59], kept: true },
    { e: { key: "F9", code: "F9", shiftKey: true }, bytes: [0, 92], kept: true },
    { e: { key: "F2", code: "F2", ctrlKey: true }, bytes: [0, 95], kept: true },
    { e: { key: "F3", code: "F3", altKey: true, ctrlKey: true }, bytes: [0, 106], kept: true },
    { e: { key: "F11", code: "F11" }, bytes: [0, 133], kept: true },
    { e: { key: "F12", code: "F12", altKey: true }, bytes: [0, 140], kept: true },
    { e: { key: "x", code: "KeyX", altKey: true }, bytes: [0, 45] },
    { e: { key: "å", code: "KeyA", altKey: true }, bytes: [0, 30] },
    { e: { key: "0", code: "Digit0", altKey: true }, bytes: [0, 129] },
    { e: { key: "1", code: "Digit1", altKey: true }, bytes: [0, 120] },
    { e: { key: "c", code: "KeyC", ctrlKey: true }, bytes: [3] },
    { e: { key: "@", code: "KeyQ", altKey: true, ctrlKey: true, altGraph: true }, bytes: [64] },
    { e: { key: "Shift", code: "ShiftLeft", shiftKey: true }, bytes: null },
    { e: { key: "F10", code: "F10" }, f10: true, kept: true },
    { e: { key: "F10", code: "F10", altKey: true, shiftKey: true }, f10: true, kept: true },
    { e: { key: "F10", code: "F10", repeat: true }, bytes: null, kept: true },
    { e: { key: "r", code: "KeyR", ctrlKey: true }, bytes: [18], kept: false },
  ];
  const results = await page.evaluate((cases) => cases.map(({ e }) => {
    const event = Object.assign({ getModifierState: (m) => m === "AltGraph" && !!e.altGraph }, e);
    const action = vorlanKeys.translate(event, (cp) => Module._vorlan_cp437(cp));
    return { action, kept: vorlanKeys.kept(event) };
  }), keyCases);
  const wrong = keyCases.filter((c, i) => {
    const { action, kept } = results[i];
    const want = c.f10 ? "f10" : c.bytes ? JSON.stringify(c.bytes) : "none";
    const got = !action ? "none" : action.kind === "f10" ? "f10" : JSON.stringify(action.bytes);
    return want !== got || (c.kept !== undefined && c.kept !== kept);
  }).map((c) => `${JSON.stringify(c.e)} gave ${JSON.stringify(results[keyCases.indexOf(c)])}`);
  check(wrong.length === 0, "keys translate as the window host's, and the game's keys are kept from the browser", wrong.join("; "));

  // 4. Comfort: ?comfort=1 plays the headless host's --comfort game; a held key's repeats are
  //    dropped on the table screen; the toggle remembers its choice and starts the game again.
  await page.goto(`${base}/page/index.html?time=12:00:00.00&comfort=1`);
  if (check(await reachesWait(page, 1), "?comfort=1: the page reaches the title screen")) {
    const steps = [
      { keys: ["x"], wait: 2, name: "comfort-0002.png", what: "comfort: the menu" },
      { keys: ["b"], wait: 3, name: "comfort-0003.png", what: "comfort: the name panel" },
      { keys: ["J", "a", "n", "Enter"], wait: 4, name: "comfort-0004.png", what: "comfort: the deal, the count in view" },
      // Wait 5 is the pause on the player's card; wait 6 the computer's answer, named.
      { keys: ["3"], wait: 6, name: "comfort-0006.png", what: "comfort: a card played, the pause, the computer's move named" },
    ];
    let reached = true;
    for (const step of steps) {
      for (const key of step.keys) await page.keyboard.press(key);
      if (!(reached = check(await reachesWait(page, step.wait), `${step.what}: the page waits again`))) break;
      await matches(page, step.name, step.what);
    }
    if (reached) {
      // The space bar held: one press and its repeats, one card.
      for (let i = 0; i < 6; ++i) await page.keyboard.down(" ");
      await page.keyboard.up(" ");
      if (check(await reachesWait(page, 7), "comfort: a held space bar takes a card")) {
        await sleep(300);
        check(await page.evaluate(() => window.vorlanWaits) === 7, "comfort: its repeats take none",
              `${await page.evaluate(() => window.vorlanWaits)} waits`);
        await matches(page, "comfort-0007.png", "comfort: the table with the one card taken");
        // The game in progress is kept in the browser: a reload asks whether to go on, and J
        // replays it to the same table.
        await page.reload();
        if (check(await reachesWait(page, 1), "comfort: a reload waits again")) {
          check(await waitFor(page, () => document.body.innerText.includes("Verder met het spel van Jan? J/N")),
                "comfort: after a reload the page asks whether to go on with Jan's game");
          await page.keyboard.press("j");
          if (check(await reachesWait(page, 7), "comfort: J goes on with the game"))
            await matches(page, "comfort-0007.png", "comfort: the same table after the reload");
        }
        await page.evaluate(() => localStorage.removeItem("vorlandimestrak.game"));
      }
    }
  }
  // 4b. The statistics. The button's table of the lines kept in the browser is --statistics's
  //     table of the same lines (the English words are its words, the numbers its numbers), a
  //     damaged line left out and named on the console; in Dutch its words are Dutch.
  {
    const lines = readFileSync(join(refs, "statistics.lines"), "utf8");
    const printed = readFileSync(join(refs, "statistics.txt"), "utf8").trim().split("\n").map((l) => l.trim().split(/\s+/).join(" "));
    const warnings = [];
    page.on("console", (m) => { if (m.type() === "warn" || m.type() === "warning") warnings.push(m.text()); });
    const panel = () => page.evaluate(() => {
      const p = document.getElementById("statistics-panel"), b = document.getElementById("statistics");
      return { hidden: p.hidden, focused: document.activeElement === p, expanded: b.getAttribute("aria-expanded"),
               button: b.textContent, label: p.getAttribute("aria-label"), text: p.innerText,
               caption: p.querySelector("caption") ? p.querySelector("caption").textContent : null,
               rows: Array.from(p.querySelectorAll("tr"), (tr) => Array.from(tr.cells, (c) => c.textContent).join(" ")) };
    });
    await page.goto(`${base}/page/index.html?time=12:00:00.00&lang=en`);
    await reachesWait(page, 1);
    await page.evaluate((text) => localStorage.setItem("vorlandimestrak.statistics", text), lines);
    await page.click("#statistics");
    const english = await panel();
    check(!english.hidden && english.focused && english.expanded === "true" && english.button === "Statistics" &&
          english.label === "Statistics" && english.caption === "The games played, by player",
          "the statistics button shows its table, named, with the focus on it", JSON.stringify(english));
    check(JSON.stringify(english.rows) === JSON.stringify(printed), "the page's statistics are --statistics's table of the same lines",
          JSON.stringify(english.rows) + " against " + JSON.stringify(printed));
    check(warnings.some((w) => w.includes("vorlandimestrak.statistics line 6 is damaged")),
          "a damaged line is left out and named on the console", warnings.join(" | "));
    await page.click("#statistics");
    const closed = await panel();
    check(closed.hidden && closed.expanded === "false", "the statistics button hides its table again", JSON.stringify(closed));
    await page.goto(`${base}/page/index.html?time=12:00:00.00&lang=nl`);
    await reachesWait(page, 1);
    await page.click("#statistics");
    const dutch = await panel();
    await page.evaluate(() => localStorage.removeItem("vorlandimestrak.statistics"));
    await page.click("#statistics");
    await page.click("#statistics");
    const none = await panel();
    check(dutch.button === "Statistieken" && dutch.rows[0] ===
          "speler spellen gewonnen verloren gewonnen % punten voor tegen beste winst langste reeks" &&
          none.text.trim() === "Er is nog geen spel uitgespeeld.",
          "the statistics in Dutch, and before any game has ended", JSON.stringify([dutch, none]));
    await page.click("#statistics");
  }

  // 4c. A game played to its end with comfort adds its line to the browser's storage, the
  //     narration says the player's games and wins before the question, and the table shows it;
  //     with the storage full the game plays on to the same question, and the console says that
  //     nothing is kept. The game of the quit sweep's session: spaces take and pass until the
  //     computer has won (in one round at this time), and a key leaves the held result.
  const playToTheQuestion = async (p) => {
    if (!await reachesWait(p, 1)) return false;
    for (const key of [" ", "b", "J", "a", "n", "Enter", "1", "k"]) await p.keyboard.press(key);
    const told = (text) => p.evaluate((t) => document.getElementById("narration").textContent.includes(t), text);
    let held = false;
    for (let i = 0; i < 40 && !held; ++i) {
      const waits = await p.evaluate(() => window.vorlanWaits);
      await p.keyboard.press(" ");
      await reachesWait(p, waits + 1);
      held = await told("Verder: een toets.");
    }
    if (!held) return false;
    await p.keyboard.press("x");
    return waitFor(p, () => document.getElementById("narration").textContent.includes("Nog een spel? J: ja, N: nee."));
  };
  await page.goto(`${base}/page/index.html?time=12:00:00.00&comfort=1`);
  await page.evaluate(() => localStorage.removeItem("vorlandimestrak.statistics"));
  if (check(await playToTheQuestion(page), "comfort: a whole game reaches the question of another game")) {
    const [stored, said] = await page.evaluate(() => [localStorage.getItem("vorlandimestrak.statistics"),
                                                      document.getElementById("narration").textContent]);
    const line = /^game 1\t\d{4}-\d\d-\d\d \d\d:\d\d\tJan\t(\d+)\t(\d+)\t\d+\t(won|lost)\tcomfort\n$/.exec(stored || "");
    check(line !== null, "the game's end adds its line to the browser's storage", JSON.stringify(stored));
    const tally = /U heeft (\d) van uw 1 spellen gewonnen\./.exec(said);
    check(line && tally && tally[1] === (line[3] === "won" ? "1" : "0"), "the narration says the player's games and wins", said);
    await page.click("#statistics");
    const row = await page.evaluate(() => Array.from(document.querySelectorAll("#statistics-panel tbody tr"),
                                                   (tr) => Array.from(tr.cells, (c) => c.textContent).join(" ")));
    check(line && row.length === 1 && row[0].startsWith(`Jan 1 ${line[3] === "won" ? "1 0 100%" : "0 1 0%"} ${line[1]} ${line[2]}`),
          "the table shows the game", JSON.stringify(row));
    await page.click("#statistics");
    await page.keyboard.press("n");
    check(await waitFor(page, () => window.vorlanEnded) &&
          await page.evaluate(() => localStorage.getItem("vorlandimestrak.game")) === null,
          "no: the program ends, and the finished game is kept no more");
  }
  await page.evaluate(() => localStorage.removeItem("vorlandimestrak.statistics"));
  {
    const full = await browser.openPage({ width: 1024, height: 800 });
    const warnings = [];
    full.on("console", (m) => { if (m.type() === "warn" || m.type() === "warning") warnings.push(m.text()); });
    full.on("pageerror", (e) => errors.push(String(e)));
    await full.evaluateOnNewDocument(() => {
      const setItem = Storage.prototype.setItem;
      Storage.prototype.setItem = function (key, value) {
        if (key === "vorlandimestrak.statistics") throw new DOMException("the storage is full", "QuotaExceededError");
        return setItem.call(this, key, value);
      };
    });
    await full.goto(`${base}/page/index.html?time=12:00:00.00&comfort=1`);
    const asked = await playToTheQuestion(full);
    const [stored, said] = await full.evaluate(() => [localStorage.getItem("vorlandimestrak.statistics"),
                                                      document.getElementById("narration").textContent]);
    check(asked && stored === null && !said.includes("spellen gewonnen") &&
          warnings.some((w) => w.includes("the game's statistics are not kept")),
          "storage full: the game plays on to the question, keeps no line and says so on the console",
          JSON.stringify([asked, stored, warnings]));
    await full.close();
  }

  const comfortState = () => page.evaluate(() => [window.vorlanComfort, document.getElementById("comfort").textContent,
                                                  localStorage.getItem("vorlandimestrak.comfort")]);
  await page.goto(`${base}/page/index.html?time=12:00:00.00`);
  await reachesWait(page, 1);
  const before = await comfortState();
  await Promise.all([page.waitForNavigation(), page.click("#comfort")]);
  await reachesWait(page, 1);
  const on = await comfortState();
  await page.goto(`${base}/page/index.html?time=12:00:00.00`);
  await reachesWait(page, 1);
  const remembered = await comfortState();
  await Promise.all([page.waitForNavigation(), page.click("#comfort")]);
  await reachesWait(page, 1);
  const off = await comfortState();
  check(JSON.stringify([before, on, remembered, off]) === JSON.stringify([
    [false, "Comfort: uit", null], [true, "Comfort: aan", "1"], [true, "Comfort: aan", "1"], [false, "Comfort: uit", "0"]]),
        "the comfort toggle turns it on and off, and the browser remembers it", JSON.stringify([before, on, remembered, off]));

  // 5. The language: ?lang=en plays the headless host's --language en game, the page's own words
  //    and its lang attribute in English; the choice among the declared languages remembers itself
  //    and starts the game again.
  await page.goto(`${base}/page/index.html?time=12:00:00.00&lang=en`);
  if (check(await reachesWait(page, 1), "?lang=en: the page reaches the title screen")) {
    const steps = [
      { keys: ["x"], wait: 2, name: "english-0002.png", what: "English: the menu" },
      { keys: ["b"], wait: 3, name: "english-0003.png", what: "English: the name panel" },
      { keys: ["J", "a", "n", "Enter"], wait: 4, name: "english-0004.png", what: "English: the table, its cards' faces" },
    ];
    for (const step of steps) {
      for (const key of step.keys) await page.keyboard.press(key);
      if (!check(await reachesWait(page, step.wait), `${step.what}: the page waits again`)) break;
      await matches(page, step.name, step.what);
    }
  }
  const languageState = () => page.evaluate(() => [document.documentElement.lang, document.getElementById("language").value,
                                                   document.getElementById("comfort").textContent,
                                                   document.getElementById("name-field").getAttribute("aria-label"),
                                                   localStorage.getItem("vorlandimestrak.language")]);
  const english = await languageState();
  const offered = await page.evaluate(() => Array.from(document.querySelectorAll("#language option"),
                                                       (o) => o.value + " " + o.lang + " " + o.textContent).join(", "));
  check(offered.startsWith("nl nl Nederlands, en en English"), "the language choice offers the declared languages", offered);
  await Promise.all([page.waitForNavigation(), page.select("#language", "nl")]);
  await reachesWait(page, 1);
  const dutch = await languageState();
  await Promise.all([page.waitForNavigation(), page.select("#language", "en")]);
  await reachesWait(page, 1);
  const chosen = await languageState();
  await page.goto(`${base}/page/index.html?time=12:00:00.00`);
  await reachesWait(page, 1);
  const stored = await languageState();
  await page.evaluate(() => localStorage.removeItem("vorlandimestrak.language"));
  check(JSON.stringify([english, dutch, chosen, stored]) === JSON.stringify([
    ["en", "en", "Comfort: off", "Your name", null], ["nl", "nl", "Comfort: uit", "Uw naam", "nl"],
    ["en", "en", "Comfort: off", "Your name", "en"], ["en", "en", "Comfort: off", "Your name", "en"]]),
        "the language choice changes the page's words and lang, and the browser remembers it",
        JSON.stringify([english, dutch, chosen, stored]));

  // ?lang=de and ?lang=fr: the page plays the headless host's German and French game (the menu
  //    shows their hot letters) and gives its own words and its lang attribute in that language.
  for (const [code, comfortOff, nameField] of [["de", "Komfort: aus", "Ihr Name"], ["fr", "Confort : non", "Votre nom"]]) {
    await page.goto(`${base}/page/index.html?time=12:00:00.00&lang=${code}`);
    if (check(await reachesWait(page, 1), `?lang=${code}: the page reaches the title screen`)) {
      await page.keyboard.press("x");
      if (check(await reachesWait(page, 2), `?lang=${code}: the menu waits`)) await matches(page, `${code}-0002.png`, `${code}: the menu`);
    }
    const state = await languageState();
    check(JSON.stringify(state) === JSON.stringify([code, code, comfortOff, nameField, null]),
          `?lang=${code}: the page's words and lang are the language's`, JSON.stringify(state));
  }
  check(offered.includes("de de Deutsch") && offered.includes("fr fr Français"), "the language choice offers German and French", offered);

  // The address's parameters are options by name and value: ?time=--comfort is a time the clock
  // cannot take, and comfort stays off (the name field keeps the original's length).
  await page.goto(`${base}/page/index.html?time=--comfort`);
  if (check(await reachesWait(page, 1), "?time=--comfort: the page reaches the title screen")) {
    await page.keyboard.press("x");
    await reachesWait(page, 2);
    await page.keyboard.press("b");
    await reachesWait(page, 3);
    for (let i = 0; i < 60; ++i) {
      await page.keyboard.press("a");
      await sleep(20);
    }
    const longName = readPng(join(refs, "long-name.png"));
    let same = false;
    for (let i = 0; i < 50 && !same; ++i) {
      same = difference(longName, await canvasRgb(page)).count === 0;
      if (!same) await sleep(100);
    }
    if (!same) await matches(page, "long-name.png", "?time=--comfort: the name field is the original's");
    else check(true, "?time=--comfort: the name field is the original's");
    const state = await comfortState();
    check(state[0] === false && state[1] === "Comfort: uit", "?time=--comfort: the toggle says comfort is off",
          JSON.stringify(state));
  }

  // The first visit speaks the browser's language where the player chose none: the first of its
  // languages that the game has, English for any other, Dutch where it names none; nothing is
  // stored of it. Each in a page of its own, whose browser says those languages.
  for (const [languages, expected] of [[["sv-SE"], "en"], [["en-US", "en"], "en"], [["nl-NL"], "nl"], [[], "nl"],
                                       [["de-DE"], "de"], [["pt-BR", "fr-FR"], "fr"]]) {
    const own = await browser.openPage({ width: 640, height: 480 });
    await own.evaluateOnNewDocument((list) => {
      Object.defineProperty(Navigator.prototype, "languages", { get: () => list, configurable: true });
      Object.defineProperty(Navigator.prototype, "language", { get: () => list[0], configurable: true });
    }, languages);
    await own.goto(`${base}/page/index.html?time=12:00:00.00`);
    const reached = await reachesWait(own, 1);
    const state = await own.evaluate(() => [document.documentElement.lang, window.vorlanLanguage,
                                            localStorage.getItem("vorlandimestrak.language")]);
    check(reached && JSON.stringify(state) === JSON.stringify([expected, expected, null]),
          `a browser in ${JSON.stringify(languages)}: the page and the game are in ${expected}, nothing stored`,
          JSON.stringify(state));
    await own.close();
  }

  // Storage that is full (QuotaExceededError) or blocked (SecurityError) keeps no choice: comfort
  // and the language still take effect for this visit, and the console says why they last no longer.
  const refusals = {
    full: () => { Storage.prototype.setItem = () => { throw new DOMException("full", "QuotaExceededError"); }; },
    blocked: () => {
      Object.defineProperty(window, "localStorage", { get: () => { throw new DOMException("blocked", "SecurityError"); } });
    },
  };
  for (const [how, refuse] of Object.entries(refusals)) {
    const own = await browser.openPage({ width: 640, height: 480 });
    const warnings = [];
    own.on("console", (m) => { if (m.type() === "warn" || m.type() === "warning") warnings.push(m.text()); });
    await own.evaluateOnNewDocument(refuse);
    await own.goto(`${base}/page/index.html?time=12:00:00.00`);
    await reachesWait(own, 1);
    await Promise.all([own.waitForNavigation(), own.click("#comfort")]);
    const comfortOn = await reachesWait(own, 1) && await own.evaluate(() => window.vorlanComfort);
    await Promise.all([own.waitForNavigation(), own.select("#language", "en")]);
    const english = await reachesWait(own, 1) && await own.evaluate(() => [document.documentElement.lang, window.vorlanComfort]);
    const told = warnings.filter((w) => /keeps no (comfort|language) choice \((QuotaExceededError|SecurityError)\): it holds for this visit only/.test(w));
    check(comfortOn === true && JSON.stringify(english) === JSON.stringify(["en", true]) && told.length === 2,
          `storage ${how}: comfort and English take effect for the visit, and the console says so twice`,
          JSON.stringify([comfortOn, english, warnings]));
    await own.close();
  }

  // 6. High contrast: ?contrast=high plays the headless host's --contrast high screens, on each
  // every text cell of the canvas stands out by 4.5:1 or more; the contrast button turns it off
  // and on at once, without a new start, and the browser remembers the choice.
  await page.goto(`${base}/page/index.html?time=12:00:00.00&contrast=high`);
  if (check(await reachesWait(page, 1), "?contrast=high: the page reaches the title screen")) {
    const steps = [
      { keys: [], wait: 1, name: "contrast-0001", what: "high contrast: the title screen" },
      { keys: ["x"], wait: 2, name: "contrast-0002", what: "high contrast: the menu" },
      { keys: ["b"], wait: 3, name: "contrast-0003", what: "high contrast: the name panel" },
      { keys: ["J", "a", "n", "Enter"], wait: 4, name: "contrast-0004", what: "high contrast: the first turn" },
    ];
    for (const step of steps) {
      for (const key of step.keys) await page.keyboard.press(key);
      if (!check(await reachesWait(page, step.wait), `${step.what}: the page waits again`)) break;
      if (!(await matches(page, `${step.name}.png`, `${step.what} is the headless host's`))) continue;
      const lowest = lowestTextContrast(await canvasRgb(page), JSON.parse(readFileSync(join(refs, `${step.name}.json`), "utf8")));
      console.log(`info: ${step.what}: ${lowest.cells} text cells, the lowest ${lowest.ratio.toFixed(2)}:1` +
                  (lowest.ch ? ` ('${lowest.ch}' at row ${lowest.row}, column ${lowest.column})` : ""));
      check(lowest.cells > 0 && lowest.ratio >= 4.5, `${step.what}: every text cell stands out by 4.5:1 or more`);
    }
    const contrastState = () => page.evaluate(() => [window.vorlanContrast, document.getElementById("contrast").getAttribute("aria-pressed"),
                                                     localStorage.getItem("vorlandimestrak.contrast"),
                                                     decodeURIComponent(window.location.search)]);
    const frames = await page.evaluate(() => window.vorlanFrames);
    await page.click("#contrast");
    await waitFor(page, (n) => window.vorlanFrames > n, frames);
    await matches(page, "0004.png", "the contrast button shows the original's colours at once");
    const original = await contrastState();
    await page.click("#contrast");
    await waitFor(page, (n) => window.vorlanFrames > n + 1, frames);
    await matches(page, "contrast-0004.png", "and high contrast again");
    const high = await contrastState();
    check(JSON.stringify([original, high]) === JSON.stringify([
            ["original", "false", "original", "?time=12:00:00.00"], ["high", "true", "high", "?time=12:00:00.00"]]) &&
          await page.evaluate(() => window.vorlanWaits) === 4,
          "the toggle needs no new start, and the browser remembers the choice", JSON.stringify([original, high]));
    // A reload shows the choice remembered.
    await page.reload();
    if (check(await reachesWait(page, 1), "after a reload the page reaches the title screen"))
      await matches(page, "contrast-0001.png", "the title screen is in the contrast remembered");
    await page.evaluate(() => localStorage.removeItem("vorlandimestrak.contrast"));
  }


  // 7. Without the title picture the game starts all the same, on a black title screen.
  await page.goto(`${base}/page-nopic/index.html?time=12:00:00.00`);
  if (check(await reachesWait(page, 1), "without the title picture the page reaches the title screen"))
    await matches(page, "nopic-0001.png", "the title screen without the picture is the headless host's");

  check(errors.length === 0, "no errors on the page", errors.join(" | "));
} finally {
  await browser.close();
}
console.log(`${passes} passed, ${failures} failed`);
process.exit(failures ? 1 : 0);
