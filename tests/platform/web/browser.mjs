// The browsers that the web tests drive, through puppeteer-core: Debian's chromium (DevTools
// protocol) and Debian's firefox-esr (WebDriver BiDi), each headless, with one page API whichever
// drives it. A test takes its engine's name from its command line and names no browser itself.
//   engines()                the engines installed here: { found: [{ name, executable }], missing:
//                            ["name: why", ...] }
//   const b = await start(name)    a session of that engine
//   await b.openPage(view)   a page in a context of its own (its own storage and service workers),
//                            sized before anything is loaded; view: { width, height,
//                            deviceScaleFactor, isMobile, hasTouch }
//   await b.close()          every browser of the session closed
//   sleep(ms)                a plain pause, for the checks that look at time passing
// A page is puppeteer's Page: goto, reload, evaluate, waitForFunction(fn, options, arg), click, tap,
// keyboard, touchscreen (touchStart gives a finger of its own), screenshot, on("pageerror" | "console"
// | "response"). Firefox has no touch emulation of a page through WebDriver BiDi: its session keeps
// a second browser whose touch is switched on by its preferences, for the pages that ask for touch.
// A command that a browser does not know (an older Firefox ESR has no
// emulation.setScreenOrientationOverride, which puppeteer sends with every viewport) leaves out the
// part that needs it, with the reason printed once, instead of failing the test: the viewport's
// size and pixel ratio, which the tests need, are then checked on the page itself.
// VORLAN_BROWSER_LACKS=COMMAND[,COMMAND]: the browser is made to answer those as unknown (tests).
import { existsSync } from "node:fs";
import puppeteer, { ProtocolError } from "puppeteer-core";

// The command an error says the browser does not know; nothing for any other error.
function unknownCommand(error, command) {
  return error instanceof ProtocolError && /unknown command/i.test(error.message) ? command : null;
}
const toldLacking = new Set();
function tellLacking(engine, command, leftOut, error) {
  if (toldLacking.has(command)) return;
  toldLacking.add(command);
  console.log(`note: ${engine} lacks ${command} (${error.message.split("\n")[0]}): ${leftOut} is left out`);
}

// Makes the page's browser answer the commands of VORLAN_BROWSER_LACKS as one that lacks them would.
function pretendLacking(page) {
  const lacking = (process.env.VORLAN_BROWSER_LACKS || "").split(",").filter(Boolean);
  const context = page.mainFrame().browsingContext;
  if (!context) return;
  const methods = { "emulation.setScreenOrientationOverride": "setScreenOrientationOverride" };
  for (const command of lacking) {
    const method = methods[command];
    if (!method || typeof context[method] !== "function") throw new Error(`cannot make ${command} unknown`);
    context[method] = async () => {
      throw new ProtocolError(`Protocol error (${command}): unknown command The command '${command}' is unknown`);
    };
  }
}

// Sets the page's viewport; without the orientation where the browser has no command for it.
async function setViewport(engine, page, view) {
  try {
    await page.setViewport(view);
  } catch (error) {
    const command = unknownCommand(error, "emulation.setScreenOrientationOverride");
    if (!command || !/setScreenOrientationOverride/.test(error.message)) throw error;
    tellLacking(engine, command, "the screen orientation's emulation", error);
    // The size and the pixel ratio went in the same breath: the page must show them.
    await page.waitForFunction(
      (w, h, ratio) => innerWidth === w && innerHeight === h && devicePixelRatio === ratio,
      { timeout: 10000, polling: 50 }, view.width, view.height, view.deviceScaleFactor);
  }
}

// Each engine's program, as Debian installs it; CHROMIUM and FIREFOX name another one.
const Engines = {
  chromium: { browser: "chrome", executable: process.env.CHROMIUM || "/usr/bin/chromium", package: "chromium" },
  firefox: { browser: "firefox", executable: process.env.FIREFOX || "/usr/bin/firefox-esr", package: "firefox-esr" },
};

export function engines() {
  const found = [], missing = [];
  for (const [name, e] of Object.entries(Engines)) {
    if (existsSync(e.executable)) found.push({ name, executable: e.executable });
    else missing.push(`${name}: ${e.executable} is not installed (apt-get install ${e.package})`);
  }
  return { found, missing };
}

function launch(e, touch) {
  return puppeteer.launch({
    browser: e.browser,
    executablePath: e.executable,
    headless: true,
    // Root in a container has no user namespace for chromium's sandbox. The browser speaks Dutch,
    // whatever the machine's language: the page follows the browser's language, and the tests
    // expect the original's unless they give another.
    args: e.browser === "chrome" ? ["--no-sandbox", "--disable-dev-shm-usage", "--lang=nl-NL", "--accept-lang=nl-NL"] : [],
    // A touch screen of five points, and the touch events the page listens to.
    extraPrefsFirefox: {
      "intl.accept_languages": "nl-NL",
      ...(touch ? { "dom.maxtouchpoints.testing.value": 5, "dom.w3c_touch_events.enabled": 1 } : {}),
    },
    defaultViewport: null,
    protocolTimeout: 60000,
  });
}

export async function start(name) {
  const e = Engines[name];
  if (!e) throw new Error(`unknown browser engine ${name}: chromium or firefox`);
  // Chromium emulates touch page by page, in the one browser; Firefox needs a browser for each.
  const browsers = new Map();
  const browserFor = async (touch) => {
    const key = e.browser === "firefox" && touch ? "touch" : "plain";
    if (!browsers.has(key)) browsers.set(key, await launch(e, key === "touch"));
    return browsers.get(key);
  };
  return {
    name,
    async openPage(view) {
      const browser = await browserFor(!!view.hasTouch);
      const context = await browser.createBrowserContext();
      const page = await context.newPage();
      if (process.env.VORLAN_BROWSER_LACKS) pretendLacking(page);
      await setViewport(name, page, { deviceScaleFactor: 1, ...view });
      return page;
    },
    async close() {
      for (const b of browsers.values()) await b.close();
      browsers.clear();
    },
  };
}

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
