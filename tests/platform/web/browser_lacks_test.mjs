// A browser that lacks a command the tests' driver sends (an older Firefox ESR answers
// emulation.setScreenOrientationOverride with "unknown command"): the page still opens at the size
// and pixel ratio asked for, plain and with touch, and the part left out is named once with its
// reason. The browser is made to lack the command (VORLAN_BROWSER_LACKS).
//   node browser_lacks_test.mjs ENGINE     exit 77 when that engine is not installed
import { engines, start } from "./browser.mjs";

const engine = process.argv[2] || "firefox";
if (!engines().found.some((e) => e.name === engine)) {
  console.log(`SKIP: ${engines().missing.find((m) => m.startsWith(engine + ":"))}`);
  process.exit(77);
}
process.env.VORLAN_BROWSER_LACKS = "emulation.setScreenOrientationOverride";
const said = [];
const log = console.log;
console.log = (...words) => { said.push(words.join(" ")); log(...words); };
let failures = 0;
const check = (ok, what, detail = "") => {
  log(`${ok ? "ok" : "FAIL"}: ${what}${ok || !detail ? "" : ` (${detail})`}`);
  if (!ok) failures++;
};
const browser = await start(engine);
try {
  const views = [
    { what: "a plain page", view: { width: 1024, height: 800 } },
    { what: "a phone's page with touch", view: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true } },
  ];
  for (const { what, view } of views) {
    let page = null, error = null;
    try {
      page = await browser.openPage(view);
    } catch (e) {
      error = e;
    }
    check(page !== null, `${what} opens without the command`, error && error.message);
    if (!page) continue;
    await page.goto("data:text/html,<title>x</title>");
    const got = await page.evaluate(() => ({ w: innerWidth, h: innerHeight, ratio: devicePixelRatio }));
    const want = { w: view.width, h: view.height, ratio: view.deviceScaleFactor || 1 };
    check(JSON.stringify(got) === JSON.stringify(want), `${what} has the size and pixel ratio asked for`,
      `${JSON.stringify(got)}, wanted ${JSON.stringify(want)}`);
  }
  const notes = said.filter((s) => s.startsWith("note:") && s.includes("emulation.setScreenOrientationOverride"));
  check(notes.length === 1, "what is left out is named once, with its reason", notes.join(" | "));
} finally {
  await browser.close();
}
log(failures ? `${failures} failed` : "every check passed");
process.exit(failures ? 1 : 0);
