// Where the screen and the buttons go. The screen is as large as the 4:3 picture allows and sharp:
// whole multiples of 320x240 device pixels where one fits, else the largest size that fits. The
// buttons take the room left below it or beside it. On a touch device they have room of their own,
// even at the cost of a smaller screen, since there is no keyboard; elsewhere they never cost the
// screen a size: when there is no room, they wait out of sight over its corner.
// On a touch device the screen takes the whole width (or height) it has where that gives three or
// more device pixels to a pixel of the game: there a pixel one device pixel wider than the next is
// not seen, and a phone held upright would otherwise show a screen of 320 CSS pixels with its
// cards a finger wide. Upright, the screen is at the top and the buttons under it, within reach.
"use strict";

var vorlanLayout = (function () {
  // Device pixels to a pixel of the game from which the scale need not be whole (touch devices).
  var UnevenFrom = 3;

  // The screen's size in CSS pixels within an area, at ratio device pixels to the CSS pixel; uneven:
  // the scale may be other than whole from UnevenFrom on.
  function screenSize(width, height, ratio, uneven) {
    var scale = Math.min(width / 320, height / 240) * ratio;
    if (uneven && scale >= UnevenFrom) scale = Math.floor(scale * 240) / 240;
    else if (scale >= 1) scale = Math.floor(scale);
    if (!(scale > 0)) scale = 0;
    return { width: 320 * scale / ratio, height: 240 * scale / ratio };
  }

  // A CSS length on the device pixel grid, so that the picture's pixels stay whole.
  function snap(v, ratio) { return Math.round(v * ratio) / ratio; }

  function px(v) { return v + "px"; }

  // The buttons' size when laid out in a row as wide as the page, or in a column as tall as it.
  function measure(controls, width, height) {
    controls.className = "";
    controls.style.left = controls.style.top = controls.style.height = "";
    controls.style.width = px(width);
    var rowHeight = controls.offsetHeight;
    controls.className = "column";
    controls.style.width = "";
    controls.style.height = px(height);
    var columnWidth = controls.offsetWidth;
    return { rowHeight: rowHeight, columnWidth: columnWidth };
  }

  // Places the canvas and the buttons on a page of the window's size; touch: the buttons need room.
  // Returns the layout chosen ("below", "beside" or "over") and the screen's size.
  function place(canvas, controls, touch) {
    var width = window.innerWidth, height = window.innerHeight, ratio = window.devicePixelRatio || 1;
    var m = measure(controls, width, height);
    var full = screenSize(width, height, ratio, touch);
    var below = screenSize(width, height - m.rowHeight, ratio, touch);
    var beside = screenSize(width - m.columnWidth, height, ratio, touch);
    var how;
    if (touch) how = below.width >= beside.width ? "below" : "beside";
    else if (below.width >= full.width) how = "below";
    else if (beside.width >= full.width) how = "beside";
    else how = "over";
    var size = how === "below" ? below : how === "beside" ? beside : full;
    // The buttons start where the snapped screen ends, never inside it by a fraction of a pixel.
    var left, top;
    if (how === "below") {
      left = (width - size.width) / 2;
      // On a touch device at the top, with the buttons right under it; elsewhere in the middle.
      top = touch ? 0 : snap((height - size.height - m.rowHeight) / 2, ratio);
      controls.className = "";
      controls.style.height = "";
      controls.style.width = px(width);
      controls.style.left = "0px";
      controls.style.top = px(top + size.height);
    } else if (how === "beside") {
      left = snap((width - size.width - m.columnWidth) / 2, ratio);
      top = (height - size.height) / 2;
      controls.className = "column";
      controls.style.width = "";
      controls.style.height = px(height);
      controls.style.top = "0px";
      controls.style.left = px(left + size.width);
    } else {
      left = (width - size.width) / 2;
      top = (height - size.height) / 2;
      controls.className = "over";
      controls.style.width = controls.style.height = controls.style.left = controls.style.top = "";
    }
    canvas.style.left = px(snap(left, ratio));
    canvas.style.top = px(snap(top, ratio));
    canvas.style.width = px(size.width);
    canvas.style.height = px(size.height);
    return { how: how, width: size.width, height: size.height };
  }

  return { place: place, screenSize: screenSize };
})();
