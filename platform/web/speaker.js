// The PC speaker on the page: the speaker queue's entries as a square wave through the Web Audio
// API, filtered like a small speaker, each entry at its start time on the audio clock.
"use strict";

var vorlanSpeaker = (function () {
  // The square's level and the small speaker's filter corners are the game's own
  // (vorlan_speaker_sound), as the window and the terminal sound them.
  var Level = 0, HighPassHz = 0, LowPassHz = 0;
  var LeadSeconds = 0.05;    // entries are placed this far ahead of the audio clock's now
  // A second of silence after the last entry has ended, the audio clock is suspended: its thread
  // then renders nothing while the game waits. The next entry resumes it, placed anew on the
  // clock, which stood still meanwhile.
  var RestSeconds = 1;
  var restTimer = null, lastEnd = 0;

  function restLater() {
    clearTimeout(restTimer);
    var c = s.context;
    restTimer = setTimeout(function () {
      if (c.currentTime < lastEnd + RestSeconds - 0.01) { restLater(); return; }
      s.resting = true;
      c.suspend();
    }, Math.max(0, lastEnd + RestSeconds - c.currentTime) * 1000);
  }

  var s = { context: null, oscillator: null, gate: null, master: null, muted: false,
            baseMs: 0, baseTime: 0, resting: false, log: [] };

  // Starts the sound at the first key press (browsers allow audio only after a gesture);
  // hostNowMs is the host's clock at that moment.
  s.start = function (hostNowMs) {
    if (!window.Module || !Module.calledRun) return;  // the game's sound is not known yet
    // A clock suspended by the browser (before the first key) goes on; a resting one waits for
    // the next entry.
    if (s.context) { if (s.context.state === "suspended" && !s.resting) s.context.resume(); return; }
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;  // no sound: the game plays on silently, with the same timing
    var c = new Context();
    s.context = c;
    Level = Module._vorlan_speaker_sound(0);
    HighPassHz = Module._vorlan_speaker_sound(1);
    LowPassHz = Module._vorlan_speaker_sound(2);
    s.oscillator = c.createOscillator();
    s.oscillator.type = "square";
    s.gate = c.createGain();
    s.gate.gain.value = 0;
    var high = c.createBiquadFilter();
    high.type = "highpass";
    high.frequency.value = HighPassHz;
    var low = c.createBiquadFilter();
    low.type = "lowpass";
    low.frequency.value = LowPassHz;
    low.Q.value = Math.SQRT1_2;
    s.master = c.createGain();
    s.master.gain.value = s.muted ? 0 : 1;
    s.oscillator.connect(s.gate).connect(high).connect(low).connect(s.master).connect(c.destination);
    s.oscillator.start();
    s.baseMs = hostNowMs;
    s.baseTime = c.currentTime + LeadSeconds;
    lastEnd = s.baseTime;
    if (c.state === "suspended") c.resume();
    restLater();
  };

  // One entry: frequency in Hz (0: silence) from startMs for durationMs on the host's clock.
  // Before the sound is started, entries are dropped.
  s.sound = function (startMs, frequency, durationMs) {
    if (!s.context) return;
    if (s.resting) {
      // This entry starts the clock again, a lead ahead of where it stood.
      s.resting = false;
      s.baseMs = startMs;
      s.baseTime = s.context.currentTime + LeadSeconds;
      s.context.resume();
    }
    var t = s.baseTime + (startMs - s.baseMs) / 1000;
    var earliest = s.context.currentTime + 0.005;
    if (t < earliest) {
      // The page fell behind (a hidden tab, a slow frame): later entries keep their spacing.
      s.baseTime += earliest - t;
      t = earliest;
    }
    var end = t + durationMs / 1000;
    if (frequency > 0) {
      s.oscillator.frequency.setValueAtTime(Math.min(frequency, s.context.sampleRate / 2), t);
      s.gate.gain.setValueAtTime(Level, t);
    } else {
      s.gate.gain.setValueAtTime(0, t);
    }
    // Silence after it, unless the next entry (set later for the same moment) takes over.
    s.gate.gain.setValueAtTime(0, end);
    s.log.push({ startMs: startMs, frequency: frequency, durationMs: durationMs, time: t });
    lastEnd = Math.max(lastEnd, end);
    restLater();
  };

  s.setMuted = function (muted) {
    s.muted = muted;
    if (s.master) s.master.gain.value = muted ? 0 : 1;
  };

  return s;
})();
