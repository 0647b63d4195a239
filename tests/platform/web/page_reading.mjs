// What the browser tests read from the game's page: the canvas as RGB, and the waits they wait on
// instead of sleeping.

// The canvas as RGB: width, height and three bytes a pixel.
export async function canvasRgb(page) {
  const { width, height, data } = await page.evaluate(() => {
    const c = document.getElementById("screen");
    const d = c.getContext("2d").getImageData(0, 0, c.width, c.height).data;
    let s = "";
    for (let i = 0; i < d.length; i += 4) s += String.fromCharCode(d[i], d[i + 1], d[i + 2]);
    return { width: c.width, height: c.height, data: btoa(s) };
  });
  return { width, height, rgb: Buffer.from(data, "base64") };
}

// Whether predicate(arg), run in the page, comes true within 20 seconds.
export async function waitFor(page, predicate, arg) {
  try {
    await page.waitForFunction(predicate, { timeout: 20000, polling: 50 }, arg);
    return true;
  } catch {
    return false;
  }
}

// Whether the program begins its input wait number n (the page counts them) within that time.
export const reachesWait = (page, n) => waitFor(page, (k) => window.vorlanWaits >= k, n);
