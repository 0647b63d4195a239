// The web page for a player who cannot see the screen, in a headless browser (chromium or
// firefox): the accessibility tree at the title, the menu, the name, a turn, the suit question, a held result and the final
// panel; the live region's announcements of each move; Tab through every button; the place
// buttons pressing their keys; the page's own keys F8 and F9, and Home, Page Up, Page Down and End,
// which say one thing each; the toggles' states; the accessibility audit's rules (axe-core's, as the
// browsers' audits run them) at the title, the menu, a turn, the suit question, a held result and
// the final panel, with the names the tree gives there; the speech's rate and the cues; and
// the announcements in English with ?lang=en; with Read aloud on, the place buttons' presses spoken
// whole, the focus staying on its button, the refusals in their assertive region, and every key
// of the game reaching it from the game's area.
// The tree is chromium's own (its DevTools protocol); firefox gives none to a test through WebDriver
// BiDi, so there the tree is read from the page's elements as the browser exposes them: what is
// hidden left out, each element's role and accessible name from its ARIA attributes and its kind.
// In chromium that reading is checked against chromium's own tree at every audited screen, so that
// the names firefox's run checks are the names a tree holds.
// Usage: node web_access_test.mjs ENGINE BASE_URL   (ENGINE chromium or firefox, browser.mjs;
//        BASE_URL serves page/, the built page)
import { createRequire } from "node:module";
import { sleep, start } from "./browser.mjs";
import { reachesWait, waitFor } from "./page_reading.mjs";

const [engine, base] = process.argv.slice(2);
let passes = 0, failures = 0;
function check(ok, what, detail = "") {
  if (ok) { passes++; console.log(`ok: ${what}`); }
  else { failures++; console.log(`FAIL: ${what}${detail ? ": " + detail : ""}`); }
  return ok;
}

// The accessibility tree as the page's elements give it, for a browser that shows a test no tree of
// its own: every element not hidden (hidden, display:none, aria-hidden, inert) with a role, and
// its name (aria-labelledby, aria-label, a field's label, a button's text, alt), roles spelled as
// chromium's tree spells them.
function elementTree() {
  const implicit = { BUTTON: "button", UL: "list", OL: "list", LI: "listitem", IMG: "image", TEXTAREA: "textbox",
                     MAIN: "main", NAV: "navigation", H1: "heading", H2: "heading", A: "link", TABLE: "table",
                     SELECT: "combobox" };
  const spelled = { img: "image" };
  const hidden = (e) => {
    for (let a = e; a; a = a.parentElement) {
      if (a.hidden || a.inert || a.getAttribute("aria-hidden") === "true") return true;
      const style = getComputedStyle(a);
      if (style.display === "none") return true;
    }
    return getComputedStyle(e).visibility === "hidden";
  };
  const nameOf = (e) => {
    const by = e.getAttribute("aria-labelledby");
    if (by) return by.split(/\s+/).map((id) => document.getElementById(id)?.textContent.trim() ?? "").join(" ");
    if (e.hasAttribute("aria-label")) return e.getAttribute("aria-label");
    if (e.labels && e.labels.length) return Array.from(e.labels, (l) => l.textContent.trim()).join(" ");
    if (e.tagName === "IMG") return e.alt;
    if (e.tagName === "TABLE" && e.caption) return e.caption.textContent.trim();
    if (["button", "link", "listitem", "heading"].includes(roleOf(e))) return e.textContent.trim().replace(/\s+/g, " ");
    return e.getAttribute("title") ?? "";
  };
  const roleOf = (e) => {
    const explicit = e.getAttribute("role");
    if (explicit) return spelled[explicit] ?? explicit;
    if (e.tagName === "INPUT") return ["button", "submit", "reset"].includes(e.type) ? "button" : e.type === "checkbox" ? "checkbox" : "textbox";
    // A section is a region when it is named.
    if (e.tagName === "SECTION") return e.hasAttribute("aria-label") || e.hasAttribute("aria-labelledby") ? "region" : undefined;
    return implicit[e.tagName];
  };
  return Array.from(document.body.querySelectorAll("*"))
    .filter((e) => roleOf(e) && !hidden(e))
    .map((e) => ({ role: roleOf(e), name: nameOf(e) }));
}

// The one place that opens a page with its accessibility tree.
async function openPage(browser, url) {
  const page = await browser.openPage({ width: 1024, height: 800 });
  // The browser's speech synthesis, recorded: what the page asks it to say, and each cancel.
  await page.evaluateOnNewDocument(() => {
    window.vorlanSpoken = [];
    if (!window.speechSynthesis) return;
    window.vorlanRates = [];
    window.speechSynthesis.speak = (u) => { window.vorlanSpoken.push(u.text); window.vorlanRates.push(u.rate); };
    window.speechSynthesis.cancel = () => window.vorlanSpoken.push("<cancel>");
  });
  const errors = [];
  page.on("pageerror", (e) => errors.push(String(e)));
  await page.goto(url);
  if (engine !== "chromium") return { page, tree: () => page.evaluate(elementTree), chromiumTree: null, errors };
  const cdp = await page.createCDPSession();
  await cdp.send("Accessibility.enable");
  const tree = async () => {
    const { nodes } = await cdp.send("Accessibility.getFullAXTree");
    return nodes.filter((n) => !n.ignored).map((n) => ({ role: n.role?.value, name: n.name?.value ?? "" }));
  };
  return { page, tree, chromiumTree: tree, errors };
}

// axe-core, the rules engine of the browsers' accessibility audits: the violations of the page as it
// stands, by rule and element.
const axePath = createRequire(import.meta.url).resolve("axe-core/axe.min.js");
async function violations(page) {
  await page.addScriptTag({ path: axePath });
  return page.evaluate(async () => {
    const result = await axe.run(document, { runOnly: { type: "tag", values: ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa", "best-practice"] } });
    return result.violations.map((v) => `${v.id} (${v.nodes.map((n) => n.target.join(" ")).join(", ")})`);
  });
}
// The roles whose names a player hears, and the names the tree gives them.
const NamedRoles = ["application", "alert", "button", "combobox", "heading", "image", "list", "log", "main", "textbox"];
const namesOf = (nodes) => nodes.filter((n) => NamedRoles.includes(n.role)).map((n) => `${n.role}: ${n.name}`).sort();
async function audited(opened, where) {
  const page = opened.page ?? opened;
  const found = await violations(page);
  check(found.length === 0, `the accessibility audit finds nothing at ${where}`, found.join("; "));
  // In chromium, the tree read from the page's elements (firefox's reading) holds the names of
  // chromium's own tree.
  if (opened.chromiumTree) {
    const own = namesOf(await opened.chromiumTree());
    const read = namesOf(await page.evaluate(elementTree));
    const missing = own.filter((n) => !read.includes(n)), extra = read.filter((n) => !own.includes(n));
    check(missing.length === 0 && extra.length === 0, `at ${where} the tree read from the page's elements holds the names of the browser's own`,
          JSON.stringify({ missing, extra }));
  }
}

const heard = (page) => page.evaluate(() => vorlanAccess.heard.slice());
// Whether an announcement beginning with text is made within the tests' time.
const hears = (page, text) => waitFor(page, (t) => vorlanAccess.heard.some((h) => h.startsWith(t)), text);
// The live region's paragraphs.
const logged = (page) => page.evaluate(() => Array.from(document.querySelectorAll("#narration p"), (p) => p.textContent));
const buttonNames = (nodes) => nodes.filter((n) => n.role === "button").map((n) => n.name);
const placeNames = (page) => page.evaluate(() => Array.from(document.querySelectorAll("#places button"), (b) => b.textContent));

// Presses Tab until the focus comes back to where it started; the names of what it stopped at.
async function tabRound(page) {
  const seen = [];
  for (let i = 0; i < 40; ++i) {
    await page.keyboard.press("Tab");
    const name = await page.evaluate(() => document.activeElement && document.activeElement.tagName === "BUTTON"
      ? document.activeElement.textContent : "(" + (document.activeElement ? document.activeElement.tagName : "none") + ")");
    if (seen.includes(name)) break;
    seen.push(name);
  }
  return seen;
}

// Moves the focus with Tab to the button named name; false when Tab never reaches it.
async function tabTo(page, name) {
  for (let i = 0; i < 40; ++i) {
    if (await page.evaluate((n) => document.activeElement && document.activeElement.textContent === n, name)) return true;
    await page.keyboard.press("Tab");
  }
  return false;
}

const browser = await start(engine);
if (engine !== "chromium") console.log(`info: ${engine} shows no accessibility tree of its own; the tree is read from the page's elements and their ARIA attributes`);
try {
  // 1. The title and the menu.
  {
    const opened = await openPage(browser, `${base}/page/index.html?time=12:00:00.00&comfort=0`);
    const { page, tree, errors } = opened;
    check(await reachesWait(page, 1), "the page reaches the title");
    let nodes = await tree();
    check(nodes.some((n) => n.role === "image" && n.name.startsWith("Het speelscherm")), "the canvas has a text alternative");
    check(nodes.some((n) => n.role === "log" && n.name === "Verteller"), "a live region is in the tree");
    check(!nodes.some((n) => n.name === "Uw naam"), "the name field is out of the tree while no name is asked");
    check((await logged(page)).includes("Vorlandimestrak. Druk op een toets."), "the live region says the title");
    check(!buttonNames(nodes).includes("Kaart nemen of passen (spatie)"), "no button is named other than its text");
    await audited(opened, "the title");

    await page.keyboard.press("x");
    check(await reachesWait(page, 2), "a key leads to the menu");
    nodes = await tree();
    const entries = ["B: begin nieuw spel", "S: spelregels", "H: help", "E: einde"];
    check(entries.every((e) => buttonNames(nodes).includes(e)), "the menu entries are buttons", JSON.stringify(buttonNames(nodes)));
    check((await page.title()).startsWith("Vorlandimestrak: Menu"), "the page's title names the screen", await page.title());
    await audited(opened, "the menu");
    const round = await tabRound(page);
    const pageButtons = ["Volledig scherm", "Geluid uit", "Voorlezen", "Comfort: uit"];
    check([...entries, ...pageButtons].every((b) => round.includes(b)), "Tab reaches every button", JSON.stringify(round));

    // F8 says the last announcement again, F9 the whole screen; neither reaches the game.
    const waits = await page.evaluate(() => window.vorlanWaits);
    const before = (await logged(page)).length;
    await page.keyboard.press("F8");
    await page.keyboard.press("F9");
    await sleep(300);
    const after = await logged(page);
    check(after.length === before + 2 && after[after.length - 2].startsWith("Menu.") && after[after.length - 1].startsWith("Menu."),
          "F8 and F9 say the menu again", JSON.stringify(after.slice(-2)));
    check(await page.evaluate(() => window.vorlanWaits) === waits, "F8 and F9 never reach the game");

    // The mute toggle keeps its name and says its state.
    await page.click("#mute");
    const mute = await page.evaluate(() => [document.getElementById("mute").textContent, document.getElementById("mute").getAttribute("aria-pressed")]);
    check(mute[0] === "Geluid uit" && mute[1] === "true", "the mute toggle says truly that the sound is off", JSON.stringify(mute));
    await page.click("#mute");

    // Enter on the first entry begins a game: the name is asked.
    check(await tabTo(page, "B: begin nieuw spel"), "Tab reaches the first menu entry");
    await page.keyboard.press("Enter");
    check(await hears(page, "Typ hier uw naam in"), "Enter on the entry gives its key: the name is asked");
    nodes = await tree();
    check(nodes.some((n) => n.role === "textbox" && n.name === "Uw naam"), "the name field is in the tree while the name is asked");
    await page.keyboard.type("Jan");
    await page.keyboard.press("Enter");

    // 2. A turn: the hand a list of buttons by slot and card, the open card.
    check(await hears(page, "Uw beurt. Open kaart: klaveren acht."), "the first turn is told in full");
    await waitFor(page, () => document.querySelectorAll("#places button").length === 9);
    nodes = await tree();
    const names = buttonNames(nodes);
    check(names.includes("1: harten boer") && names.includes("8: schoppen boer") &&
          names.includes("Open kaart klaveren acht: neem of pas"), "the hand and the open card are buttons", JSON.stringify(names));
    check(nodes.some((n) => n.role === "list" && n.name === "Het scherm"), "the places are a list");
    await audited(opened, "a turn");

    // Home, Page Up, Page Down and End say one thing each, and never reach the game; a refusal
    // and the turn after it are both in End's answer.
    {
      await page.focus("#game");
      await page.keyboard.press("0");
      check(await hears(page, "Foute toets."), "a wrong key is refused");
      await sleep(500);
      const waits = await page.evaluate(() => window.vorlanWaits);
      const before = (await logged(page)).length;
      for (const key of ["Home", "PageUp", "PageDown", "End"]) await page.keyboard.press(key);
      await waitFor(page, (n) => document.querySelectorAll("#narration p").length >= n, before + 4);
      const answers = (await logged(page)).slice(before);
      check(JSON.stringify(answers) === JSON.stringify([
              "Uw 8 kaarten: 1: harten boer, 2: harten vier, 3: klaveren drie, 4: klaveren vijf, 5: klaveren negen, " +
                "6: klaveren twee, 7: schoppen aas en 8: schoppen boer.",
              "Open kaart: klaveren acht.",
              "U heeft 8 kaarten. De computer heeft 8 kaarten. Stand: Jan 0, computer 0.",
              "Foute toets. Uw beurt."]),
            "Home, Page Up, Page Down and End say the hand, the open card, the counts and all since the last key",
            JSON.stringify(answers));
      check(await page.evaluate(() => window.vorlanWaits) === waits, "Home, Page Up, Page Down and End never reach the game");
    }

    // The jack by its button: the suit question, the suits as buttons; Space on one answers.
    check(await tabTo(page, "1: harten boer"), "Tab reaches the hand");
    await page.keyboard.press("Enter");
    check(await hears(page, "Welke reeks?"), "Enter on the jack's button plays it: the suit is asked");
    await waitFor(page, () => document.querySelectorAll("#places button").length === 4);
    nodes = await tree();
    check(["K: klaveren", "R: ruiten", "H: harten", "S: schoppen"].every((s) => buttonNames(nodes).includes(s)),
          "the suits to choose are buttons", JSON.stringify(buttonNames(nodes)));
    await audited(opened, "the suit question");
    check(await tabTo(page, "K: klaveren"), "Tab reaches the suits");
    await page.keyboard.press(" ");
    check(await hears(page, "harten boer, vraagt klaveren."), "Space on a suit's button names it");
    check(await hears(page, "Computer klaveren heer, nog 7."), "the live region receives the computer's move");
    // A card played by its button, after the table was told again.
    await waitFor(page, () => Array.from(document.querySelectorAll("#places button")).some((b) => b.textContent === "2: klaveren drie"));
    check(await tabTo(page, "2: klaveren drie"), "Tab reaches the new hand");
    await page.keyboard.press("Enter");
    check(await hears(page, "klaveren drie."), "pressing a hand button plays that card");
    const said = await logged(page);
    check(said.some((s) => s.startsWith("klaveren drie.")) && said.some((s) => s.startsWith("Computer klaveren boer")),
          "every move is in the live region", JSON.stringify(said.slice(-4)));
    check(errors.length === 0, "no script errors", errors.join("; "));
    await page.browserContext().close();
  }

  // 3. With comfort: a whole game to its held result, and the final panel.
  {
    const opened = await openPage(browser, `${base}/page/index.html?time=12:00:00.00&comfort=1`);
    const { page, tree } = opened;
    await reachesWait(page, 1);
    // Voorlezen: the announcements through the browser's speech, each key cutting short what is
    // still being said.
    await page.click("#speech");
    check(await page.evaluate(() => document.getElementById("speech").getAttribute("aria-pressed")) === "true",
          "the speech toggle says that it is on");
    for (const key of [" ", "b", "J", "a", "n", "Enter", "1", "k"]) await page.keyboard.press(key);
    // Spaces take and pass until the computer has won the game (in one round at this time).
    let held = false;
    for (let i = 0; i < 40 && !held; ++i) {
      const waits = await page.evaluate(() => window.vorlanWaits);
      await page.keyboard.press(" ");
      await reachesWait(page, waits + 1);
      held = (await heard(page)).some((h) => h.startsWith("Verder: een toets."));
    }
    check(held, "the held result is told");
    let nodes = await tree();
    check(!nodes.some((n) => n.role === "list" && n.name === "Het scherm"), "the held result has no places");
    await audited(opened, "a held result");
    check((await heard(page)).some((h) => h.startsWith("De computer wint de ronde:")), "the round's result is told with its points");
    await page.keyboard.press("x");
    // The page keeps the player's statistics: the question comes after the player's games and wins.
    const question = "U heeft 0 van uw 1 spellen gewonnen. Nog een spel? J: ja, N: nee.";
    check(await hears(page, question), "the final question is told, after the player's games and wins");
    const spoken = await page.evaluate(() => window.vorlanSpoken);
    check(spoken.includes("Vorlandimestrak. Druk op een toets.") && spoken.includes(question) &&
          spoken.some((s) => s.startsWith("De computer wint de ronde:")) &&
          spoken.indexOf("<cancel>", spoken.indexOf("Vorlandimestrak. Druk op een toets.")) <
            spoken.findIndex((s) => s.startsWith("Menu.")),
          "with the toggle on, the browser speaks the announcements, and a key stops what it was saying",
          JSON.stringify(spoken.slice(0, 6)));
    await waitFor(page, () => document.querySelectorAll("#places button").length === 2);
    nodes = await tree();
    check(buttonNames(nodes).includes("Ja, nog een spel (J)") && buttonNames(nodes).includes("Nee, stoppen (N)"),
          "the answers are buttons", JSON.stringify(buttonNames(nodes)));
    await audited(opened, "the final panel");
    check(await tabTo(page, "Nee, stoppen (N)"), "Tab reaches the answers");
    await page.keyboard.press("Enter");
    check(await hears(page, "Bedankt voor het spelen van"), "the answer's button gives N: the exit screen is told");
    await page.browserContext().close();
  }

  // 4. In English (?lang=en): the narration speaks the page's language.
  {
    // With ?rate=-50 (the program's --speech-rate) the page speaks at half the browser's rate.
    const { page, tree } = await openPage(browser, `${base}/page/index.html?time=12:00:00.00&comfort=0&lang=en&rate=-50`);
    await reachesWait(page, 1);
    check((await logged(page)).includes("Vorlandimestrak. Press a key."), "in English the live region says the title in English");
    await page.click("#speech");
    await page.focus("#game");
    await page.keyboard.press("x");
    await reachesWait(page, 2);
    check(await hears(page, "Menu.") && (await page.evaluate(() => window.vorlanRates.length > 0 && window.vorlanRates.every((r) => r === 0.5))),
          "?rate=-50 speaks at half the browser's rate", JSON.stringify(await page.evaluate(() => window.vorlanRates)));
    // The rate's choice shows it, takes the arrows (which never reach the game), keeps the new rate
    // in the browser and speaks at it from then on.
    check(await page.evaluate(() => document.getElementById("rate").value) === "-50", "the rate's choice shows the rate given");
    const waits = await page.evaluate(() => window.vorlanWaits);
    await page.focus("#rate");
    await page.keyboard.press("ArrowDown");
    await sleep(300);
    check(await page.evaluate((w) => document.getElementById("rate").value === "-25" &&
                                     localStorage.getItem("vorlandimestrak.speech-rate") === "-25" &&
                                     window.vorlanWaits === w, waits),
          "an arrow in the rate's choice chooses the next rate, kept by the browser, and never reaches the game",
          JSON.stringify(await page.evaluate(() => [document.getElementById("rate").value, window.vorlanWaits])));
    await page.evaluate(() => { window.vorlanRates.length = 0; });
    await page.focus("#game");
    await page.keyboard.press("F8");
    check(await waitFor(page, () => window.vorlanRates.length > 0 && Math.abs(window.vorlanRates[0] - Math.SQRT1_2) < 1e-6),
          "the rate chosen is the speech's from then on", JSON.stringify(await page.evaluate(() => window.vorlanRates)));
    const names = buttonNames(await tree());
    check(["B: begin a new game", "S: show the rules", "H: help", "E: end"].every((e) => names.includes(e)),
          "in English the menu entries are named in English", JSON.stringify(names));
    await page.browserContext().close();
  }

  // 5. Read aloud on, played by the place buttons: Enter and Space on a place speak what the press
  // brings whole (the card played, the suit question, the jack's announcement, the computer's
  // move), the focus stays on its button after each move, a refusal goes to the assertive region
  // and every routine announcement stays whole in the polite one.
  {
    const { page, tree } = await openPage(browser, `${base}/page/index.html?time=12:00:00.00&comfort=0`);
    await reachesWait(page, 1);
    const nodes = await tree();
    check(nodes.some((n) => n.role === "application" && n.name === "Het spel"), "the game's area is an application, named",
          JSON.stringify(nodes.filter((n) => n.role === "application")));
    check(nodes.some((n) => n.role === "alert" && n.name === "Geweigerde zetten"), "the refusals have an assertive region");
    check(await page.evaluate(() => document.activeElement && document.activeElement.id === "game" &&
                                    document.getElementById("how-to-play").textContent.includes("F9") &&
                                    document.getElementById("game").getAttribute("aria-describedby") === "how-to-play"),
          "the focus starts in the game's area, whose description says how to play");
    await page.click("#speech");
    await page.focus("#game");
    for (const key of ["x", "b", "J", "a", "n", "Enter"]) await page.keyboard.press(key);
    check(await hears(page, "Uw beurt. Open kaart: klaveren acht."), "the first turn is told");
    await waitFor(page, () => document.querySelectorAll("#places button").length === 9);
    check(JSON.stringify(await page.evaluate(() => vorlanAccess.cues.slice())) === "[0]",
          "with Read aloud on, the first turn has its cue, of the page's own audio",
          JSON.stringify(await page.evaluate(() => vorlanAccess.cues.slice())));
    await page.evaluate(() => {
      window.vorlanFocusMoves = 0;
      document.addEventListener("focusin", () => window.vorlanFocusMoves++);
    });

    // Presses key on the focused place and waits until the announcement beginning with until is made;
    // what was spoken from the press on, what was announced, and whether the focus stayed on the same
    // button without moving.
    async function pressPlace(key, until) {
      await page.evaluate(() => {
        window.vorlanSpoken.length = 0;
        window.vorlanHeardBefore = vorlanAccess.heard.length;
        window.vorlanFocused = document.activeElement;
        window.vorlanFocusMoves = 0;
      });
      await page.keyboard.press(key);
      const told = await hears(page, until);
      await sleep(300);
      return page.evaluate((told) => ({
        told,
        spoken: window.vorlanSpoken.slice(),
        announced: vorlanAccess.heard.slice(window.vorlanHeardBefore),
        stayed: document.activeElement === window.vorlanFocused && window.vorlanFocusMoves === 0,
        focused: document.activeElement ? document.activeElement.textContent : "",
      }), told);
    }
    // Said whole: every announcement of the press spoken after the press's own cancel, none after.
    const wholeSpoken = (r) => r.spoken[0] === "<cancel>" && !r.spoken.slice(1).includes("<cancel>") &&
                               r.announced.every((a) => r.spoken.includes(a));

    // A card that does not fit: refused, at once and in the assertive region.
    check(await tabTo(page, "2: harten vier"), "Tab reaches a card that does not fit");
    let r = await pressPlace("Enter", "harten vier past niet op klaveren acht.");
    check(r.told && wholeSpoken(r), "Enter on a card that does not fit speaks the refusal whole", JSON.stringify(r.spoken));
    check(await page.evaluate(() => document.querySelector("#refusals").textContent === "harten vier past niet op klaveren acht." &&
                                    !Array.from(document.querySelectorAll("#narration p"), (p) => p.textContent).includes("harten vier past niet op klaveren acht.")),
          "the refusal is in the assertive region alone");

    // The jack: the suit question is spoken whole, and the focus stays at its place, now the first suit.
    check(await tabTo(page, "1: harten boer"), "Tab reaches the jack");
    r = await pressPlace("Enter", "Welke reeks?");
    check(r.told && wholeSpoken(r), "Enter on the jack speaks the suit question whole", JSON.stringify(r.spoken));
    check(r.stayed && r.focused === "K: klaveren", "the focus stays on its button, now the first suit", r.focused);
    // Space on the suit: the jack's announcement (with the cards that move as the hand is sorted
    // after it) and the computer's move, whole, up to the next turn, which the computer's move begins.
    r = await pressPlace(" ", "Computer klaveren heer, nog 7.");
    check(r.told && r.announced.some((a) => a.startsWith("harten boer, vraagt klaveren.")) && wholeSpoken(r),
          "Space on a suit speaks the jack's announcement and the computer's move whole", JSON.stringify(r.spoken));
    check(JSON.stringify(await page.evaluate(() => vorlanAccess.cues.slice(-2))) === "[1,0]",
          "the computer's card and the next turn have their cues",
          JSON.stringify(await page.evaluate(() => vorlanAccess.cues.slice())));
    check(await page.evaluate(() => window.vorlanRates.every((rate) => rate === 1)), "without a rate the browser's own rate stays");
    check(r.stayed, "the focus stays on its button after the move", r.focused);
    const said = await logged(page);
    check(r.announced.filter((a) => !a.startsWith("Uw beurt")).every((a) => said.includes(a)),
          "every announcement of the move stays whole in the polite region", JSON.stringify(said.slice(-4)));
    // A card by Enter, the computer answering.
    check(await tabTo(page, "2: klaveren drie"), "Tab reaches the new hand");
    r = await pressPlace("Enter", "Computer klaveren boer");
    check(r.told && r.announced.some((a) => a.startsWith("klaveren drie.")) && wholeSpoken(r) && r.stayed,
          "Enter on a card speaks the card and the computer's move whole, the focus staying", JSON.stringify(r.spoken));

    // With the focus in the game's area, on the area itself and on a place, every key of the game
    // reaches it (recorded here, not played).
    await page.evaluate(() => {
      window.vorlanPushed = [];
      window.vorlanGameKeys = [Module._vorlan_push_key, Module._vorlan_press_f10, Module._vorlan_press_f10_asking];
      Module._vorlan_push_key = (byte, scan) => window.vorlanPushed.push(scan >= 0 ? `${byte}:${scan}` : String(byte));
      Module._vorlan_press_f10 = Module._vorlan_press_f10_asking = () => { window.vorlanPushed.push("F10"); return 0; };
    });
    const gameKeys = [["1", "49"], ["9", "57"], ["a", "97"], ["e", "101"], ["k", "107"], ["r", "114"], ["h", "104"],
                      ["s", "115"], ["b", "98"], ["j", "106"], ["n", "110"], ["J", "74"], ["Backspace", "8"], ["Escape", "27"],
                      ["F1", "0:59"], ["F10", "F10"]];
    for (const [where, keys] of [["#game", [...gameKeys, [" ", "32"], ["Enter", "13"]]], ["#places button", gameKeys]]) {
      await page.focus(where);
      await page.evaluate(() => { window.vorlanPushed.length = 0; });
      for (const [key] of keys) await page.keyboard.press(key);
      const pushed = await page.evaluate(() => window.vorlanPushed.slice());
      check(JSON.stringify(pushed) === JSON.stringify(keys.map(([, want]) => want)),
            `with the focus on ${where === "#game" ? "the game's area" : "a place"}, every key of the game reaches it`,
            JSON.stringify(pushed));
    }
    await page.evaluate(() => {
      [Module._vorlan_push_key, Module._vorlan_press_f10, Module._vorlan_press_f10_asking] = window.vorlanGameKeys;
    });

    // F10, beside F8 and F9, asks first while the page reads aloud; the second within three
    // seconds ends the game.
    await page.focus("#game");
    await page.keyboard.press("F10");
    check(await hears(page, "Stoppen? Druk nog eens op F10."), "with Read aloud on, a first F10 asks");
    await sleep(300);
    check(!(await page.evaluate(() => window.vorlanEnded)) &&
          !(await heard(page)).some((h) => h.startsWith("Bedankt voor het spelen van")), "the game plays on after the question");
    await page.keyboard.press("F10");
    check(await hears(page, "Bedankt voor het spelen van"), "a second F10 ends the game: the exit screen is told");
    await page.browserContext().close();
  }

  // 5. The statistics: Tab reaches their button, named; Enter shows them as a region of that name
  //    holding a table named by its caption, and the audit finds nothing there.
  {
    const { page, tree } = await openPage(browser, `${base}/page/index.html?time=12:00:00.00&comfort=0`);
    await reachesWait(page, 1);
    await page.evaluate(() => localStorage.setItem("vorlandimestrak.statistics",
                                                   "game 1\t2027-01-04 10:00\tJan\t104\t57\t5\twon\tcomfort\n"));
    check(await tabTo(page, "Statistieken"), "Tab reaches the statistics button");
    await page.keyboard.press("Enter");
    await waitFor(page, () => !document.getElementById("statistics-panel").hidden);
    const nodes = (await tree()).filter((n) => n.role === "region" || n.role === "table");
    check(nodes.some((n) => n.role === "region" && n.name === "Statistieken") &&
          nodes.some((n) => n.role === "table" && n.name === "De gespeelde spellen per speler"),
          "Enter shows the statistics: a region named so, with a table named by its caption", JSON.stringify(nodes));
    await audited(page, "the statistics");
    await page.browserContext().close();
  }
} finally {
  await browser.close();
}
console.log(`${passes} passed, ${failures} failed`);
process.exit(failures === 0 ? 0 : 1);
