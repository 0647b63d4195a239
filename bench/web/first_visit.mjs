// The web page's first visit against a floor page (a canvas and a few buttons) served the same way
// by scripts/serve-web.py, in one run, side by side:
//   - bytes over the wire for a first visit, the page's own requests and its service worker's,
//     counted by the server, against the compressed page (what the build folder's files weigh
//     compressed as the browser accepted them);
//   - the first frame: from the navigation's start to the first picture drawn on the canvas, in
//     headless Chromium (the median of several cold visits);
//   - Lighthouse's mobile and desktop presets, twice each: the four categories' scores, the first
//     and the largest contentful paint;
//   - the idle cost: the main thread's task and script time over 20 s at the title screen, at the
//     player's turn and on the floor page, and the animation frames asked for meanwhile.
// Run by hand (docs/performance.md): node bench/web/first_visit.mjs PAGE_DIR [BASE_DIR] [--quick]
// PAGE_DIR is a folder build-web.sh wrote; BASE_DIR another (say, of the revision before), measured
// in the same run; --quick leaves out Lighthouse.
import { spawn } from "node:child_process";
import { mkdtempSync, mkdirSync, writeFileSync, readFileSync, readdirSync, statSync, existsSync, cpSync, rmSync } from "node:fs";
import { brotliCompressSync, gzipSync } from "node:zlib";
import { tmpdir } from "node:os";
import { join, dirname } from "node:path";
import { fileURLToPath } from "node:url";
import puppeteer from "puppeteer-core";

const here = dirname(fileURLToPath(import.meta.url));
const root = join(here, "..", "..");
const chromium = process.env.CHROMIUM || "/usr/bin/chromium";
const dirs = process.argv.slice(2).filter((a) => !a.startsWith("--"));
const quick = process.argv.includes("--quick");
if (!dirs.length || dirs.length > 2 || dirs.some((d) => !existsSync(join(d, "index.html")))) {
  console.error("usage: node bench/web/first_visit.mjs PAGE_DIR [BASE_DIR] [--quick]  (folders written by scripts/build-web.sh)");
  process.exit(2);
}
// The pages measured, each beside the floor: the page, and the base where one is given.
const pages = [{ name: "page", dir: dirs[0] }, ...(dirs[1] ? [{ name: "base", dir: dirs[1] }] : [])];
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const median = (v) => { const s = [...v].sort((a, b) => a - b); return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2; };
const ratio = (a, b) => (b > 0 ? (a / b).toFixed(2) : "-");

// The site: the page and the floor page side by side, served by the same server.
const site = mkdtempSync(join(tmpdir(), "vorlan-bench-web-"));
for (const p of pages) cpSync(p.dir, join(site, p.name), { recursive: true });
mkdirSync(join(site, "floor"));
// The floor: what any page with a canvas and buttons costs. Its script draws one picture at once
// and records when, as the page's first frame is recorded below.
writeFileSync(join(site, "floor", "index.html"), `<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8"><meta name="viewport" content="width=device-width, initial-scale=1">
<meta name="description" content="A canvas and a few buttons: the floor a page with a game screen stands on.">
<link rel="icon" href="data:,">
<title>Floor</title>
<style>html,body{margin:0;background:#000;color:#aaa;font:14px sans-serif}canvas{display:block;width:640px;height:480px;image-rendering:pixelated}
button{background:#0000aa;color:#fff;border:1px solid #5555ff;padding:4px 12px;font:inherit}</style></head>
<body><main><canvas id="screen" width="320" height="200" role="img" aria-label="Screen">Screen</canvas>
<div><button type="button">Full screen</button> <button type="button">Sound off</button> <button type="button">Read aloud</button></div></main>
<script>var c=document.getElementById("screen").getContext("2d");c.fillStyle="#0000aa";c.fillRect(0,0,320,200);
window.benchFirstFrameMs=performance.now();</script></body></html>
`);

// The server, its log read for the bytes of each answer ('"GET /page/x HTTP/1.1" 200 BYTES ENCODING').
const port = 20000 + Math.floor(Math.random() * 20000);
const server = spawn("python3", [join(root, "scripts", "serve-web.py"), site, "--port", String(port)], { stdio: ["ignore", "pipe", "pipe"] });
const answers = [];
server.stderr.on("data", (d) => {
  for (const line of String(d).split("\n")) {
    const m = line.match(/"GET (\S+) HTTP\/[\d.]+" (\d+) (\d+) (\S+)/);
    if (m) answers.push({ path: m[1], status: +m[2], bytes: +m[3], encoding: m[4] });
  }
});
const base = `http://127.0.0.1:${port}`;
for (let i = 0; i < 100; i++) {
  try { if ((await fetch(`${base}/floor/`)).ok) break; } catch { /* not yet */ }
  await sleep(100);
}
answers.length = 0;

const flags = ["--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
               "--disable-component-update", "--disable-sync"];
if (process.getuid?.() === 0) flags.push("--no-sandbox");
async function launch() {
  const profile = mkdtempSync(join(tmpdir(), "vorlan-bench-profile-"));
  const browser = await puppeteer.launch({ executablePath: chromium, headless: true, defaultViewport: null,
                                           args: [...flags, `--user-data-dir=${profile}`], protocolTimeout: 120000 });
  return { browser, done: async () => { await browser.close(); rmSync(profile, { recursive: true, force: true }); } };
}

// What the page weighs compressed, as the browser accepted it (the encoding the server chose).
function pageWeight(pageDir, encoding) {
  let total = 0;
  const walk = (dir) => {
    for (const name of readdirSync(dir)) {
      const path = join(dir, name);
      if (statSync(path).isDirectory()) { walk(path); continue; }
      if (/\.(gz|br)$/.test(name)) continue;
      // As build-web.sh compressed it, or (a build without the compressed copies) as the server would.
      const suffix = encoding === "br" ? ".br" : encoding === "gzip" ? ".gz" : null;
      if (!suffix || name.endsWith(".png")) total += statSync(path).size;
      else if (existsSync(path + suffix)) total += statSync(path + suffix).size;
      else total += (encoding === "br" ? brotliCompressSync(readFileSync(path)) : gzipSync(readFileSync(path), { level: 9 })).length;
    }
  };
  walk(pageDir);
  return total;
}

// The page's first frame: the first call of its showFrame, from the navigation's start.
const recordFirstFrame = () => {
  let page;
  Object.defineProperty(window, "vorlanPage", {
    configurable: true,
    get: () => page,
    set: (p) => {
      const show = p.showFrame;
      p.showFrame = function () {
        if (window.benchFirstFrameMs === undefined) window.benchFirstFrameMs = performance.now();
        return show.apply(this, arguments);
      };
      page = p;
    },
  });
};
const countAnimationFrames = () => {
  window.benchAnimationFrames = 0;
  const ask = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (f) => { window.benchAnimationFrames++; return ask(f); };
};

const { browser, done } = await launch();
const report = [];
try {
  // 1. A first visit's bytes: the page until its service worker holds every file.
  for (const page of pages) {
    const context = await browser.createBrowserContext();
    const p = await context.newPage();
    await p.setViewport({ width: 1024, height: 800 });
    answers.length = 0;
    await p.goto(`${base}/${page.name}/index.html?time=12:00:00.00`);
    await p.waitForFunction(() => window.vorlanWaits >= 1, { timeout: 60000 });
    await p.evaluate(() => navigator.serviceWorker.ready);
    await sleep(1500);
    const visit = answers.filter((a) => a.path.startsWith(`/${page.name}/`));
    const wire = visit.reduce((s, a) => s + a.bytes, 0);
    const encoding = visit.find((a) => a.path.includes(".wasm"))?.encoding || "identity";
    const weight = pageWeight(page.dir, encoding);
    const counts = {};
    for (const a of visit) counts[a.path.split("?")[0]] = (counts[a.path.split("?")[0]] || 0) + 1;
    const twice = Object.entries(counts).filter(([, n]) => n > 1).map(([f, n]) => `${f.split("/").pop()} x${n}`);
    report.push(`${page.name}: first visit ${visit.length} requests, ${wire} bytes over the wire (${encoding}); the page ${weight} bytes so compressed: ${ratio(wire, weight)} times; ` +
                `fetched more than once: ${twice.length ? twice.join(", ") : "none"}`);
    await context.close();
  }
  for (const page of pages) {
    report.push(`${page.name}: ${pageWeight(page.dir, "identity")} bytes, ${pageWeight(page.dir, "gzip")} with gzip, ${pageWeight(page.dir, "br")} with brotli`);
  }

  // 2. The first frame, cold, five visits each, in turn.
  {
    const times = Object.fromEntries(["floor", ...pages.map((p) => p.name)].map((n) => [n, []]));
    for (let i = 0; i < 5; i++) {
      for (const which of Object.keys(times)) {
        const context = await browser.createBrowserContext();
        const p = await context.newPage();
        await p.setViewport({ width: 1024, height: 800 });
        if (which !== "floor") await p.evaluateOnNewDocument(recordFirstFrame);
        await p.goto(which !== "floor" ? `${base}/${which}/index.html?time=12:00:00.00` : `${base}/floor/`);
        await p.waitForFunction(() => window.benchFirstFrameMs !== undefined, { timeout: 60000 });
        times[which].push(await p.evaluate(() => window.benchFirstFrameMs));
        await context.close();
      }
    }
    const floor = median(times.floor);
    for (const [which, t] of Object.entries(times)) {
      report.push(`first frame, ${which} (median of 5 cold visits): ${median(t).toFixed(1)} ms, ${ratio(median(t), floor)} times the floor's  [${t.map((x) => x.toFixed(0)).join(" ")}]`);
    }
  }

  // 3. Idle: 20 s of the main thread at rest.
  {
    const idle = async (what, url, reach) => {
      const context = await browser.createBrowserContext();
      const p = await context.newPage();
      await p.setViewport({ width: 1024, height: 800 });
      await p.evaluateOnNewDocument(countAnimationFrames);
      await p.goto(url);
      await reach(p);
      // Five seconds to settle: the service worker keeps its copies of the files meanwhile.
      await sleep(5000);
      const cdp = await p.createCDPSession();
      await cdp.send("Performance.enable");
      const metric = async () => Object.fromEntries((await cdp.send("Performance.getMetrics")).metrics.map((m) => [m.name, m.value]));
      // The browser's processes' CPU time (renderer, audio service, GPU, browser) as well: the
      // page's threads beside its main thread.
      const browserCdp = await browser.target().createCDPSession();
      const cpu = async () => (await browserCdp.send("SystemInfo.getProcessInfo")).processInfo.reduce((s, i) => s + i.cpuTime, 0);
      const before = await metric();
      const cpu0 = await cpu();
      const frames0 = await p.evaluate(() => [window.benchAnimationFrames, window.vorlanFrames || 0]);
      await sleep(20000);
      const after = await metric();
      const cpu1 = await cpu();
      await browserCdp.detach();
      const frames1 = await p.evaluate(() => [window.benchAnimationFrames, window.vorlanFrames || 0]);
      await context.close();
      return { what, task: (after.TaskDuration - before.TaskDuration) * 1000, script: (after.ScriptDuration - before.ScriptDuration) * 1000,
               cpu: (cpu1 - cpu0) * 1000,
               animationFrames: frames1[0] - frames0[0], pictures: frames1[1] - frames0[1] };
    };
    const waits = (n) => (p) => p.waitForFunction((k) => window.vorlanWaits >= k, { timeout: 60000 }, n);
    const turn = async (p) => {
      await waits(1)(p);
      await p.keyboard.press("x");
      await waits(2)(p);
      await p.keyboard.press("b");
      await waits(3)(p);
      for (const k of ["J", "a", "n", "Enter"]) await p.keyboard.press(k);
      await waits(4)(p);
    };
    const rows = [await idle("floor page", `${base}/floor/`, (p) => p.waitForFunction(() => window.benchFirstFrameMs !== undefined))];
    for (const page of pages) {
      rows.push(await idle(`${page.name} at the title`, `${base}/${page.name}/index.html?time=12:00:00.00`, waits(1)));
      rows.push(await idle(`${page.name} at the player's turn`, `${base}/${page.name}/index.html?time=12:00:00.00`, turn));
    }
    const floor = rows[0];
    for (const r of rows) {
      report.push(`idle 20 s, ${r.what}: main thread's tasks ${r.task.toFixed(1)} ms (${ratio(r.task, floor.task)} times the floor's), scripts ${r.script.toFixed(1)} ms; ` +
                  `the browser's processes ${r.cpu.toFixed(0)} ms of CPU (${ratio(r.cpu, floor.cpu)} times); ` +
                  `${r.animationFrames} animation frames asked for, ${r.pictures} pictures drawn`);
    }
  }
} finally {
  await done();
}

// 4. Lighthouse, twice per preset and page, each in a browser of its own with a fresh profile.
if (!quick) {
  const { default: lighthouse } = await import("lighthouse");
  const { default: desktop } = await import("lighthouse/core/config/desktop-config.js");
  const runs = {};
  for (const preset of ["mobile", "desktop"]) {
    for (let i = 0; i < 2; i++) {
      for (const which of ["floor", ...pages.map((p) => p.name)]) {
        const { browser: b, done: close } = await launch();
        try {
          const port = Number(new URL(b.wsEndpoint()).port);
          const result = await lighthouse(`${base}/${which}/`, { port, output: "json", logLevel: "error",
            onlyCategories: ["performance", "accessibility", "best-practices", "seo"] }, preset === "desktop" ? desktop : undefined);
          const lhr = result.lhr;
          const key = `${preset} ${which}`;
          (runs[key] ||= []).push({
            scores: Object.values(lhr.categories).map((c) => Math.round(c.score * 100)),
            fcp: lhr.audits["first-contentful-paint"].numericValue,
            lcp: lhr.audits["largest-contentful-paint"].numericValue,
          });
        } finally {
          await close();
        }
      }
    }
  }
  for (const preset of ["mobile", "desktop"]) {
    const floor = runs[`${preset} floor`];
    const lcp = (r) => median(r.map((x) => x.lcp)), fcp = (r) => median(r.map((x) => x.fcp));
    for (const which of ["floor", ...pages.map((p) => p.name)]) {
      const r = runs[`${preset} ${which}`];
      report.push(`lighthouse ${preset}, ${which}: scores ${r.map((x) => x.scores.join("/")).join(", ")} (performance/accessibility/best practices/SEO); ` +
                  `largest contentful paint ${r.map((x) => x.lcp.toFixed(0)).join(", ")} ms, ${ratio(lcp(r), lcp(floor))} times the floor's; ` +
                  `first contentful paint ${r.map((x) => x.fcp.toFixed(0)).join(", ")} ms, ${ratio(fcp(r), fcp(floor))} times`);
    }
  }
}

server.kill();
rmSync(site, { recursive: true, force: true });
console.log(report.join("\n"));
