// The player's statistics on the page: the module adds a line to the browser's storage for each
// game played to its end here, and the statistics button shows them as the table that
// --statistics prints, in the page's words: for each player the games, won, lost, the share won,
// points for and against, the best win (the largest lead) and the longest run of wins.
"use strict";

var vorlanStatistics = (function () {
  var stored = "vorlandimestrak.statistics";

  // A line as the program writes it: "game 1", the date, the name, both totals, the rounds, won
  // or lost, comfort or original, separated by tabs; a number as the program reads one.
  function number(text) {
    if (!/^-?[0-9]+$/.test(text)) return NaN;
    var n = parseInt(text, 10);
    return n >= 0 && n < 100000 ? n : NaN;
  }
  function gamesOf(text) {
    var games = [];
    var lines = text.split("\n");
    // The last piece has no line end: empty, or a write cut short.
    lines.forEach(function (line, i) {
      var whole = i < lines.length - 1;
      if (!whole && line === "") return;
      var f = line.split("\t");
      var game = f.length === 8 ? { player: f[2], playerTotal: number(f[3]), computerTotal: number(f[4]),
                                    rounds: number(f[5]), won: f[6] === "won" } : null;
      if (!whole || !game || f[0] !== "game 1" || !f[1] || !f[2] || isNaN(game.playerTotal) ||
          isNaN(game.computerTotal) || isNaN(game.rounds) || (f[6] !== "won" && f[6] !== "lost") ||
          (f[7] !== "comfort" && f[7] !== "original")) {
        console.warn("the statistics " + stored + " line " + (i + 1) + " is damaged; it is left out");
        return;
      }
      games.push(game);
    });
    return games;
  }

  // The share won in whole per cent, rounded as the program's printf rounds it (an exact half to
  // the even neighbour).
  function share(won, games) {
    var whole = Math.floor(100 * won / games), rest = 100 * won - whole * games;
    if (2 * rest > games || (2 * rest === games && whole % 2 === 1)) whole += 1;
    return whole + "%";
  }

  // The table's rows: a player each, in the order first met.
  function rowsOf(games) {
    var players = [], byName = {};
    games.forEach(function (g) {
      var p = Object.prototype.hasOwnProperty.call(byName, g.player) ? byName[g.player] : null;
      if (!p) {
        p = byName[g.player] = { name: g.player, games: 0, won: 0, pointsFor: 0, pointsAgainst: 0, run: 0,
                                 longestRun: 0, bestLead: -1, best: "-" };
        players.push(p);
      }
      p.games++;
      p.pointsFor += g.playerTotal;
      p.pointsAgainst += g.computerTotal;
      if (g.won) {
        p.won++;
        p.longestRun = Math.max(p.longestRun, ++p.run);
        if (g.playerTotal - g.computerTotal > p.bestLead) {
          p.bestLead = g.playerTotal - g.computerTotal;
          p.best = g.playerTotal + "-" + g.computerTotal;
        }
      } else {
        p.run = 0;
      }
    });
    return players.map(function (p) {
      return [p.name, p.games, p.won, p.games - p.won, share(p.won, p.games), p.pointsFor, p.pointsAgainst, p.best,
              p.longestRun].map(String);
    });
  }

  function storedLines() {
    try { return window.localStorage.getItem(stored) || ""; } catch (e) { return ""; }
  }

  // The panel's content anew: the table, or the sentence that no game has ended yet.
  function fill(panel, words) {
    panel.textContent = "";
    var rows = rowsOf(gamesOf(storedLines()));
    if (!rows.length) {
      var none = document.createElement("p");
      none.textContent = words.statisticsNone;
      panel.appendChild(none);
      return;
    }
    var table = document.createElement("table");
    var caption = document.createElement("caption");
    caption.textContent = words.statisticsTable;
    table.appendChild(caption);
    var head = table.createTHead().insertRow();
    ["statisticsPlayer", "statisticsGames", "statisticsWon", "statisticsLost", "statisticsShare",
     "statisticsPointsFor", "statisticsAgainst", "statisticsBestWin", "statisticsBestRun"].forEach(function (key) {
      var th = document.createElement("th");
      th.scope = "col";
      th.textContent = words[key];
      head.appendChild(th);
    });
    var body = table.createTBody();
    rows.forEach(function (row) {
      var tr = body.insertRow();
      row.forEach(function (cell, i) {
        var td = document.createElement(i === 0 ? "th" : "td");
        if (i === 0) td.scope = "row";
        td.textContent = cell;
        tr.appendChild(td);
      });
    });
    panel.appendChild(table);
  }

  // The button shows and hides the panel; shown, the panel has the focus, so that a screen reader
  // reads the table, and it is filled anew when a game ends while it shows.
  function attach(button, panel, words) {
    function show(open) {
      if (open) fill(panel, words);
      panel.hidden = !open;
      button.setAttribute("aria-expanded", open ? "true" : "false");
      if (open) panel.focus();
    }
    button.addEventListener("click", function () { show(panel.hidden); });
    return { changed: function () { if (!panel.hidden) fill(panel, words); } };
  }

  return { gamesOf: gamesOf, rowsOf: rowsOf, attach: attach, changed: function () {} };
})();
