// A whole game played by ear on the web page, in every declared language: a player that reads
// nothing but the live regions (the paragraphs added to the polite one, the assertive one's
// refusals) learns its hand, the open card and its turn from the narration's words (the
// language's PO file), plays a card that fits, else a jack, else takes a card, else passes, with
// the focus in the game's area; at every turn it asks the whole table (F9) and checks that what it
// heard is the table. A refused move, a table other than heard, a line it cannot follow or a game
// that does not end fails.
// Usage: node web_by_ear_test.mjs ENGINE BASE_URL SOURCE_DIR   (BASE_URL serves page/, the built page)
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { start } from "./browser.mjs";
import { waitFor } from "./page_reading.mjs";

const [engine, base, sourceDir] = process.argv.slice(2);
let passes = 0, failures = 0;
function check(ok, what, detail = "") {
  if (ok) { passes++; console.log(`ok: ${what}`); }
  else { failures++; console.log(`FAIL: ${what}${detail ? ": " + detail : ""}`); }
  return ok;
}

const TurnLimit = 5000;

// msgctxt -> [msgid, msgstr] of a PO file.
function poEntries(path) {
  const entries = {};
  let ctx = null, field = null, values = {};
  const flush = () => { if (ctx !== null) entries[ctx] = [values.msgid ?? "", values.msgstr ?? ""]; };
  for (const raw of readFileSync(path, "utf8").split("\n")) {
    const line = raw.trim();
    if (line.startsWith("msgctxt ")) { flush(); ctx = JSON.parse(line.slice(8)); field = null; values = {}; }
    else if (line.startsWith("msgid ") || line.startsWith("msgstr ")) {
      const at = line.indexOf(" ");
      field = line.slice(0, at);
      values[field] = JSON.parse(line.slice(at + 1));
    } else if (line.startsWith('"') && field) values[field] += JSON.parse(line);
  }
  flush();
  return entries;
}

function declaredLanguages() {
  const out = [];
  for (const line of readFileSync(join(sourceDir, "texts", "languages.txt"), "utf8").split("\n"))
    if (line.trim() && !line.startsWith("#")) { const [code, path] = line.split(/\s+/); out.push([code, join(sourceDir, "texts", path)]); }
  return out;
}

const escape = (s) => s.replace(/[.*+?^${}()|[\]\\]/g, "\\$&");

class Words {
  constructor(entries, original) {
    this.w = (ctx) => { const [id, str] = entries[ctx]; return original || !str ? id : str; };
    this.suits = [1, 2, 3, 4].map((i) => this.w(`narration.suits.${i}`));
    this.ranks = Array.from({ length: 13 }, (_, i) => this.w(`narration.ranks.${i + 1}`));
    this.cards = new Map();
    this.suits.forEach((suit, s) => this.ranks.forEach((rank, r) =>
      this.cards.set(this.w("narration.card").replace("{1}", suit).replace("{2}", rank), [s, r + 1])));
  }
  pattern(ctx) { return escape(this.w(ctx)).replace(/\\\{[1-9]\\\}/g, "(.+?)"); }
}

const slotKey = (slot) => slot <= 9 ? String(slot) : "abcde"[slot - 10];
const slotOf = (key) => /^[0-9]$/.test(key) ? Number(key) - 1 : 9 + "abcde".indexOf(key);
const same = (a, b) => a && b && a[0] === b[0] && a[1] === b[1];

class Player {
  constructor(words) {
    this.words = words; this.hand = []; this.open = null;
    this.myTurn = false; this.suitAsked = false; this.over = false; this.expectWhole = false;
    this.suitKeys = []; this.refusals = []; this.turns = 0; this.checked = null; this.seed = 7;
  }
  random(n) { this.seed = (this.seed * 1103515245 + 12345) % 2147483648; return this.seed % n; }
  card(name) {
    if (!this.words.cards.has(name)) throw new Error(`no card is named "${name}"`);
    return this.words.cards.get(name);
  }
  suitNamed(name) {
    const s = this.words.suits.indexOf(name);
    if (s < 0) throw new Error(`no suit is named "${name}"`);
    return s;
  }
  items(text, ctx) {
    const w = this.words;
    const re = new RegExp(w.pattern(ctx) + "(?=" + escape(w.w("narration.listSeparator")) + "|" + escape(w.w("narration.listEnd")) + "|$)", "g");
    return Array.from(text.matchAll(re), (m) => [m[1], m[2]]);
  }
  readHand(line) {
    const w = this.words;
    let m = line.match(new RegExp(w.pattern("narration.hand")));
    if (m) return this.items(m[2], "narration.slotCard").map(([, n]) => this.card(n));
    m = line.match(new RegExp(w.pattern("narration.handOneCard")));
    if (m) return this.items(m[1], "narration.slotCard").map(([, n]) => this.card(n));
    return line.includes(w.w("narration.handEmpty")) ? [] : null;
  }
  readOpen(line) {
    const m = line.match(new RegExp(this.words.pattern("narration.openCard") + "(?= |$)"));
    return m ? this.card(m[1]) : null;
  }
  refused(line) { this.refusals.push(line); }
  hear(line) {
    const w = this.words;
    if (this.expectWhole && line.startsWith(w.w("narration.yourTurn"))) {
      this.expectWhole = false;
      this.checked = [this.readHand(line), this.readOpen(line)];
      return;
    }
    if (line === w.w("narration.newRound")) { this.hand = []; this.open = null; }
    if (new RegExp("^" + w.pattern("narration.youWinGame")).test(line) ||
        new RegExp("^" + w.pattern("narration.computerWinsGame")).test(line)) this.over = true;
    if (line.startsWith(w.w("narration.yourTurn"))) {
      this.myTurn = true; this.turns++;
      const hand = this.readHand(line), open = this.readOpen(line);
      if (hand !== null) this.hand = hand;
      if (open !== null) this.open = open;
      return;
    }
    const m = line.match(new RegExp("^" + w.pattern("narration.whichSuit") + "$"));
    if (m) { this.suitAsked = true; this.suitKeys = this.items(m[1], "narration.suitChoice"); return; }
    this.moves(line);
    if (this.beginsTurn(line)) { this.myTurn = true; this.turns++; }
  }
  // The lines that begin the player's turn in place of "your turn": the computer's card or pass,
  // and the player's own draw. The computer's last card is followed by the round's result.
  beginsTurn(line) {
    const w = this.words;
    const fits = (ctx) => {
      const m = line.match(new RegExp("^" + w.pattern(ctx) + "(?: (.*))?$"));
      return m !== null && (ctx === "narration.computerPasses" || this.words.cards.has(m[1]));
    };
    if (fits("narration.computerPasses") || fits("narration.youDrawUnder")) return true;
    const none = w.w("narration.computerLeft").replace("{1}", "0");
    return (fits("narration.computerPlaysJack") || fits("narration.computerPlays")) && !line.endsWith(none);
  }
  moves(line) {
    const w = this.words;
    // A move's line begins with its card: a line that fits a wording but names no card there is
    // another move's (the player's card is said alone).
    const starts = (ctx) => {
      const m = line.match(new RegExp("^" + w.pattern(ctx) + "(?: (.*))?$"));
      return m !== null && this.words.cards.has(m[1]) ? m : null;
    };
    let m = starts("narration.youDrawUnder");
    if (m) {
      const drawn = this.card(m[1]);
      const before = [...this.hand, drawn];
      const after = new Array(before.length).fill(null);
      after[slotOf(m[2])] = drawn;
      this.hand = this.apply(before, m[3] ?? "", after, before.length - 1);
      return;
    }
    for (const [ctx, jack] of [["narration.youPlayJack", true], ["narration.youPlay", false]]) {
      m = starts(ctx);
      if (!m) continue;
      const played = this.card(m[1]);
      const from = this.hand.findIndex((c) => same(c, played));
      if (from < 0) throw new Error(`played a card it does not hold: ${line}`);
      this.open = jack ? [this.suitNamed(m[2]), played[1]] : played;
      this.hand = this.apply(this.hand, (jack ? m[3] : m[2]) ?? "", new Array(this.hand.length - 1).fill(null), from);
      return;
    }
    m = starts("narration.computerPlaysJack");
    if (m) { this.open = [this.suitNamed(m[2]), this.card(m[1])[1]]; return; }
    m = starts("narration.computerPlays");
    if (m) this.open = this.card(m[1]);
  }
  apply(before, tail, after, skip) {
    const w = this.words;
    const moved = before.map((_, i) => i === skip);
    const put = (from, to) => {
      if (from >= before.length || to >= after.length || after[to] !== null) throw new Error(`a move that does not fit the hand: "${tail}"`);
      after[to] = before[from]; moved[from] = true;
    };
    while (tail) {
      let m = null;
      for (const [ctx, shift] of [["narration.slotsDown", -1], ["narration.slotsUp", 1]]) {
        m = tail.match(new RegExp("^" + w.pattern(ctx) + "(?: |$)"));
        if (m) { for (let s = slotOf(m[1]); s <= slotOf(m[2]); ++s) put(s, s + shift); break; }
      }
      if (!m) {
        m = tail.match(new RegExp("^" + w.pattern("narration.cardMoved") + "(?: |$)"));
        if (!m) throw new Error(`not understood: "${tail}"`);
        const c = this.card(m[1]);
        put(before.findIndex((b, i) => same(b, c) && !moved[i]), slotOf(m[2]));
      }
      tail = tail.slice(m[0].length);
    }
    before.forEach((b, i) => {
      if (moved[i]) return;
      if (i >= after.length || after[i] !== null) throw new Error(`the card of slot ${i + 1} has nowhere to stay`);
      after[i] = b;
    });
    if (after.includes(null)) throw new Error("a slot the narration left empty");
    return after;
  }
  key() {
    if (this.suitAsked) {
      this.suitAsked = false;
      const held = [0, 1, 2, 3].map((s) => this.hand.filter(([cs, r]) => cs === s && r !== 11).length);
      const best = this.words.suits[held.indexOf(Math.max(...held))];
      return this.suitKeys.find(([, name]) => name === best)[0].toLowerCase();
    }
    this.myTurn = false;
    let jack = 0;
    const fitting = [];
    this.hand.slice(0, 14).forEach(([s, r], i) => {
      if (r === 11) jack = jack || i + 1;
      else if (this.open && (s === this.open[0] || r === this.open[1])) fitting.push(i + 1);
    });
    // One of the cards that fit at random: with the clock the page is given, the same play would
    // deal the same rounds again and again.
    if (fitting.length) return slotKey(fitting[this.random(fitting.length)]);
    return jack ? slotKey(jack) : " ";
  }
}

const browser = await start(engine);
try {
  for (const [code, path] of declaredLanguages()) {
    const words = new Words(poEntries(path), code === declaredLanguages()[0][0]);
    const player = new Player(words);
    const page = await browser.openPage({ width: 1024, height: 800 });
    const errors = [];
    page.on("pageerror", (e) => errors.push(String(e)));
    // What the live regions receive, as a screen reader hears it: each paragraph added.
    await page.evaluateOnNewDocument(() => {
      window.earHeard = [];
      const watch = () => {
        for (const [id, refusal] of [["narration", false], ["refusals", true]]) {
          const region = document.getElementById(id);
          new MutationObserver((changes) => {
            for (const c of changes) for (const n of c.addedNodes) if (n.nodeName === "P") window.earHeard.push([n.textContent, refusal]);
          }).observe(region, { childList: true });
        }
      };
      document.addEventListener("DOMContentLoaded", watch);
    });
    await page.goto(`${base}/page/index.html?time=12:00:00.00&comfort=0&lang=${code}`);
    await page.focus("#game");
    let read = 0, state = "title", failure = "";
    const pending = [];
    try {
      for (let quiet = 0; !player.over && player.turns <= TurnLimit;) {
        const got = await page.evaluate((from) => window.earHeard.slice(from), read);
        if (!got.length) {
          if (++quiet > 600) throw new Error("no new announcement for 30 s");
          await new Promise((r) => setTimeout(r, 50));
          continue;
        }
        quiet = 0;
        read += got.length;
        for (const [line, refusal] of got) {
          if (refusal) { player.refused(line); continue; }
          const menu = line.match(new RegExp("^" + words.pattern("narration.menu") + "$"));
          if (state === "title" && line === words.w("narration.title")) { pending.push(" "); state = "menu"; }
          else if (state === "menu" && menu) { pending.push(player.items(menu[1], "narration.menuEntry")[0][0].toLowerCase()); state = "name"; }
          else if (state === "name" && line === words.w("narration.namePrompt")) { pending.push("J", "a", "n", "Enter"); state = "game"; }
          else if (state === "game") {
            player.hear(line);
            if (player.over) break;
            if (player.checked) {
              const [hand, open] = player.checked;
              player.checked = null;
              const heardTable = JSON.stringify([player.hand, player.open]), table = JSON.stringify([hand, open]);
              if (heardTable !== table) throw new Error(`heard ${heardTable}, the table is ${table}`);
              pending.push(player.key());
            } else if (player.suitAsked) pending.push(player.key());
            else if (player.myTurn) { player.expectWhole = true; pending.push("F9"); }
          }
        }
        for (const key of pending.splice(0)) await page.keyboard.press(key === " " ? "Space" : key);
      }
    } catch (e) {
      failure = String(e.message ?? e);
    }
    check(!failure, `${code}: the player followed every announcement`, failure);
    check(player.over, `${code}: the game was played to its end by ear`, `${player.turns} turns`);
    check(player.refusals.length === 0, `${code}: no move refused`, player.refusals.slice(0, 3).join(" | "));
    check(errors.length === 0, `${code}: no script errors`, errors.join("; "));
    console.log(`info: ${code}: ${player.turns} turns heard`);
    await page.browserContext().close();
  }
} finally {
  await browser.close();
}
console.log(`${passes} passed, ${failures} failed`);
process.exit(failures === 0 ? 0 : 1);
