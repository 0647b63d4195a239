#!/usr/bin/env bash
# The window host in a real X display (Xvfb): the window opens and answers keys, PrintScreen writes
# a screenshot, the program ends with status 0 on a close request, on F10 and on SIGINT, SIGTERM
# and SIGHUP (which wake its wait on the title screen, where nothing else wakes it), and the
# sound written by SDL's disk audio driver has the shuffle's exact timing; bad input (a close while
# the name is typed, during the shuffle or a tune, SIGINT and SIGTERM in play, no sound device, no
# display) ends it within a bound with status 0 through the exit screen, or 1 for no display; with
# --speech the announcements reach a stand-in speech service, and one that stops answering never
# holds the game.
# Usage: run_window_tests.sh PROGRAM CLOSE_WINDOW SOURCE_DIR. Exit 77 when Xvfb or xdotool is missing
# (the bad-input rows that follow the window's pictures also need numpy and PIL, else they skip).
set -uo pipefail
program=$(realpath "$1") close_window=$(realpath "$2") source_dir=$(realpath "$3")
here=$(cd "$(dirname "$0")" && pwd)

source "$here/window_lib.sh"
need_tools Xvfb xdotool import compare identify
start_xvfb 1024x768x24

shot() { import -window root "$1" 2>/dev/null; }
# Waits up to 10 s until the screen differs from the picture $1.
changed_from() {
  for _ in $(seq 50); do
    shot "$tmp/now.png"
    local diff
    diff=$(compare -metric AE "$1" "$tmp/now.png" null: 2>&1 | cut -d' ' -f1)
    [ "${diff:-0}" != 0 ] && return 0
    sleep 0.2
  done
  return 1
}
# Waits up to 10 s until two screenshots 0.3 s apart agree (the program drew and waits); leaves it in $1.
settle() {
  shot "$1"
  for _ in $(seq 30); do
    sleep 0.3
    shot "$tmp/next.png"
    local diff
    diff=$(compare -metric AE "$1" "$tmp/next.png" null: 2>&1 | cut -d' ' -f1)
    [ "${diff:-1}" = 0 ] && return 0
    mv "$tmp/next.png" "$1"
  done
}
# Waits up to 10 s for a screenshot in the pictures folder of the run's fresh home; prints its size.
screenshot_size() {
  for _ in $(seq 50); do
    local file
    file=$(ls "$dir"/home/Pictures/vorlandimestrak-*.png 2>/dev/null | head -n1)
    if [ -n "$file" ]; then identify -format '%wx%h' "$file"; rm -f "$dir"/home/Pictures/vorlandimestrak-*.png; return; fi
    sleep 0.2
  done
  echo none
}
# The setting $1 as the settings file of the home $2 holds it (empty when it holds none).
setting() { sed -n "s/^$1 = //p" "$2/.config/vorlandimestrak/settings.ini" 2>/dev/null | tail -n1; }
# Waits up to 5 s until the home $3 holds setting $1 = $2.
holds_setting() {
  for _ in $(seq 50); do [ "$(setting "$1" "$3")" = "$2" ] && return 0; sleep 0.1; done
  return 1
}
# The window's size, WIDTHxHEIGHT.
geometry() { xdotool getwindowgeometry "$1" | sed -n 's/.*Geometry: //p'; }
# Ends the run that shows its exit screen by F10 and a key; sets status.
end_by_f10() {
  xdotool key --window "$win" F10
  sleep 0.5
  # The window may be gone before the key is released: xdotool's complaint about that is no news.
  xdotool key --window "$win" x 2>/dev/null
  finish 10
}

# 1. The window opens, PrintScreen writes a 4:3 screenshot, a key moves on from the title screen,
#    and the close button ends the program with status 0.
start --scale 2
win=$(window)
if [ -z "$win" ]; then
  fail "the window did not open"
else
  pass "the window opened"
  settle "$tmp/title.png"
  xdotool key --window "$win" Print
  notice='^Vorlandimestrak - screenshot saved: vorlandimestrak-[0-9]{8}-[0-9]{6}\.png$'
  title=$(titled "$notice") && pass "the title tells of the screenshot ($title)" || fail "the title is '$title'"
  size=$(screenshot_size)
  [ "$size" = 960x720 ] && pass "PrintScreen wrote a 960x720 screenshot into ~/Pictures" \
    || fail "PrintScreen gave $size in ~/Pictures, not 960x720"
  grep -Eq "^vorlandimestrak: screenshot saved: $dir/home/Pictures/vorlandimestrak-[0-9-]+\.png$" "$dir/stderr" \
    && pass "standard error names the screenshot" || { fail "standard error:"; cat "$dir/stderr"; }
  title=$(titled '^Vorlandimestrak - F2: opties$') && pass "the notice leaves the title, which names the options' key" || fail "the title is still '$title'"
  # Three PrintScreens 50 ms apart: three files, none written over another, each one named on
  # standard error as it was written.
  for _ in 1 2 3; do xdotool key --window "$win" Print; sleep 0.05; done
  for _ in $(seq 50); do [ "$(grep -c 'screenshot saved' "$dir/stderr")" -ge 4 ] && break; sleep 0.2; done
  named=$(sed -n 's/^vorlandimestrak: screenshot saved: //p' "$dir/stderr" | tail -n3 | sort -u)
  on_disk=$(ls "$dir"/home/Pictures/vorlandimestrak-*.png 2>/dev/null | sort)
  [ "$(grep -c . <<<"$named")" = 3 ] && [ "$named" = "$on_disk" ] \
    && pass "three screenshots in a moment are three files, each named" \
    || { fail "three screenshots: named '$named', in the folder '$on_disk'"; }
  rm -f "$dir"/home/Pictures/vorlandimestrak-*.png
  xdotool key --window "$win" space
  changed_from "$tmp/title.png" && pass "a key moved on from the title screen" || fail "the screen did not answer a key"
  "$close_window" Vorlandimestrak || fail "close_window found no window"
  finish 10
  [ "$status" = 0 ] && pass "a close request ended it with status 0" || fail "a close request ended it with status $status"
fi

# 2. F10 leads to the exit screen, which stays until a key; then status 0.
start
win=$(window)
if [ -z "$win" ]; then
  fail "the window did not open for the F10 test"
else
  settle "$tmp/before.png"
  xdotool key --window "$win" F10
  if changed_from "$tmp/before.png"; then
    sleep 0.5
    if kill -0 "$pid" 2>/dev/null; then pass "the exit screen stays on show"; else fail "the window closed without a key"; fi
    title=$(titled '^Vorlandimestrak - press a key or close the window to end$') \
      && pass "the title says how the exit screen ends" || fail "the exit screen's title is '$title'"
    xdotool key --window "$win" Print
    size=$(screenshot_size)
    [ "$size" = 720x540 ] && pass "the text screen's screenshot is 720x540" || fail "the text screen's screenshot is $size"
    xdotool key --window "$win" x
  else
    fail "F10 did not change the screen"
  fi
  finish 10
  [ "$status" = 0 ] && pass "F10 ended it with status 0" || fail "F10 ended it with status $status"
fi

# 3. Waiting on the title screen wakes no thread of the program for three seconds (nothing is due:
#    no present, no blink, and the sound device closes after a quiet second), and SIGINT, SIGTERM
#    and SIGHUP each end that wait at once, with status 0 through the exit screen.
# Context switches of every thread of the program so far.
switches() { cat /proc/"$1"/task/*/status 2>/dev/null | awk '/ctxt_switches/ {s += $2} END {print s + 0}'; }
for signal in TERM INT HUP; do
  start
  win=$(window)
  if [ -z "$win" ]; then
    fail "the window did not open for the SIG$signal test"
    continue
  fi
  sleep 1.5
  if [ "$signal" = TERM ]; then
    before=$(switches "$pid")
    sleep 3
    woken=$(( $(switches "$pid") - before ))
    [ "$woken" -le 3 ] && pass "waiting on the title woke the program $woken times in 3 s" \
      || fail "waiting on the title woke the program $woken times in 3 s"
  fi
  began=$(date +%s%N)
  kill -"$signal" "$pid"
  finish 10
  took=$(( ($(date +%s%N) - began) / 1000000 ))
  [ "$status" = 0 ] && [ "$took" -lt 2000 ] && pass "SIG$signal ended the wait with status 0 after $took ms" \
    || fail "SIG$signal ended it with status $status after $took ms"
done

# 4. The shuffle's 52 clicks as the sound device gets them: SDL's disk driver writes the samples.
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$tmp/audio.raw" \
  start --play-music "mbl64t255o0aa-p64" --repeat 52 --speaker-filter off
finish 60
if [ "$status" != 0 ]; then
  fail "--play-music ended with status $status"
elif /usr/bin/python3 "$here/check_shuffle_audio.py" "$tmp/audio.raw"; then
  pass "the shuffle's clicks are timed to the sample"
else
  fail "the shuffle's sound is wrong"
fi

# 5. Bad input: each row starts a game at a fixed time, leads it somewhere, disturbs it, and wants
#    the given status within 20 s. Columns: what | env's changes to the environment | steps, split
#    by ";" | status | what stderr must hold: one line matching this pattern (empty: nothing) |
#    a line the program's --trace must hold (empty: no trace).
#    Steps: "at:KEYS" waits until the window shows the headless host's picture after KEYS;
#    "key:NAME" and "type:TEXT" are xdotool's; "close" is the close button; "signal:NAME" is kill's.
no_wayland="-u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR=$tmp/no-runtime-dir"
mkdir -p "$tmp/no-runtime-dir"
bad_input=(
  "closed while the name is typed||key:space;key:b;at: b;type:Ja;close|0|"
  "closed during the shuffle||key:space;key:b;type:Jan;at: bJan;key:Return;close|0|"
  "closed during the wrong-card tune||key:space;key:b;type:Jan;key:Return;at: bJan{Enter};key:A;close|0||^[0-9.]+ sound-started 175 "
  "SIGINT at the table screen||key:space;key:b;key:Return;at: b{Enter};signal:INT|0|"
  "SIGTERM at the table screen||key:space;key:b;key:Return;at: b{Enter};signal:TERM|0|"
  "no sound device|SDL_AUDIODRIVER=nosuchdriver|key:space;key:b;key:Return;at: b{Enter};key:A;key:F10;at: b{Enter}A{F10};key:x|0|^vorlandimestrak: no sound.*plays on silently$"
  "no sound card: ALSA says nothing of its own|SDL_AUDIODRIVER=alsa ALSA_CARD=99|key:space;key:b;key:Return;at: b{Enter};key:A;key:F10;at: b{Enter}A{F10};key:x|0|^vorlandimestrak: no sound.*plays on silently$"
  "no display|$no_wayland||1|^vorlandimestrak: cannot open a display: the window needs one .*--terminal plays in a terminal, --headless runs without either$"
  "no display and no runtime folder|-u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR||1|^vorlandimestrak: cannot open a display: the window needs one"
)
have_numpy=yes
"$python" -c 'import numpy, PIL' 2>/dev/null || have_numpy=
for row in "${bad_input[@]}"; do
  IFS='|' read -r what start_env steps expected pattern traced <<<"$row"
  if [[ $steps == *at:* && -z $have_numpy ]]; then echo "skip: $what ($python has no numpy or PIL)"; continue; fi
  began=$(date +%s%N)
  start --time "$clock" --aspect off --scale 3 ${traced:+--trace trace.txt}
  start_env=
  ok=yes win='' previous=''
  if [ -n "$steps" ]; then
    win=$(window)
    [ -n "$win" ] || { fail "$what: the window did not open"; ok=; }
  fi
  IFS=';' read -ra step_list <<<"$steps"
  for step in "${step_list[@]}"; do
    [ -n "$ok" ] || break
    arg=${step#*:}
    case $step in
      at:*) shows "$arg" "$dir/at.png" "$previous" >/dev/null || { fail "$what: the window never showed '$arg'"; ok=; }
            previous="$dir/at.png" ;;
      key:*) xdotool key --window "$win" "$arg" ;;
      type:*) xdotool type --window "$win" "$arg" ;;
      close) "$close_window" Vorlandimestrak || { fail "$what: close_window found no window"; ok=; } ;;
      signal:*) kill -s "$arg" "$pid" ;;
    esac
  done
  finish 20 "$expected"
  took=$(( ($(date +%s%N) - began) / 1000000 ))
  [ -n "$ok" ] || continue
  if [ "$status" != "$expected" ]; then
    fail "$what: status $status, not $expected"
    continue
  fi
  lines=$(grep -c '' "$dir/stderr")
  if [ -z "$pattern" ] && [ "$lines" != 0 ]; then
    fail "$what: stderr is not empty:"; cat "$dir/stderr"
  elif [ -n "$pattern" ] && { [ "$lines" != 1 ] || ! grep -Eq "$pattern" "$dir/stderr"; }; then
    fail "$what: stderr is not one line matching /$pattern/:"; cat "$dir/stderr"
  elif [ -n "$traced" ] && ! grep -Eq "$traced" "$dir/trace.txt"; then
    fail "$what: the trace holds no line matching /$traced/"
  else
    pass "$what: status $expected after $took ms"
  fi
done

# 6. Settings. Options on the command line are for their run: one started with --scale 3 --mute
#    (on this 1024x768 screen the default is 2) writes nothing. What the file holds is played: the
#    next run opens at scale 3 and muted (no sound device is asked for, so the missing one goes
#    unmentioned).
home="$tmp/player"
start --scale 3 --mute
win=$(window)
if [ -z "$win" ]; then
  fail "settings: the window did not open"
else
  end_by_f10
  [ ! -e "$home/.config/vorlandimestrak/settings.ini" ] && pass "settings: --scale 3 --mute are not written" \
    || { fail "settings: the file after a run with options:"; cat "$home/.config/vorlandimestrak/settings.ini"; }
  mkdir -p "$home/.config/vorlandimestrak"
  printf 'scale = 3\nmute = on\n' >"$home/.config/vorlandimestrak/settings.ini"
  start_env=SDL_AUDIODRIVER=nosuchdriver
  start
  start_env=
  win=$(window)
  size=$(geometry "$win")
  [ "$size" = 960x720 ] && pass "settings: the next run opens at scale 3" || fail "settings: the next run opens at $size"
  # Into the shuffle, which sounds, and out.
  for key in space b Return; do xdotool key --window "$win" $key; sleep 0.3; done
  sleep 1.5
  end_by_f10
  [ "$status" = 0 ] && [ ! -s "$dir/stderr" ] && pass "settings: the next run is muted" \
    || { fail "settings: status $status, stderr:"; cat "$dir/stderr"; }
  # Alt+Enter is remembered at once, in a file that keeps the player's mode 600; a window resized
  # by hand once its size settles, and the next run opens at that size.
  chmod 600 "$home/.config/vorlandimestrak/settings.ini"
  start
  win=$(window)
  xdotool key --window "$win" alt+Return
  holds_setting fullscreen on "$home" && pass "settings: Alt+Enter remembers fullscreen at once" \
    || fail "settings: fullscreen is '$(setting fullscreen "$home")' after Alt+Enter"
  mode=$(stat -c %a "$home/.config/vorlandimestrak/settings.ini")
  [ "$mode" = 600 ] && pass "settings: the rewritten file keeps its mode 600" || fail "settings: the file's mode is $mode"
  xdotool key --window "$win" alt+Return
  holds_setting fullscreen off "$home" || fail "settings: fullscreen is '$(setting fullscreen "$home")' after two"
  # A line the player adds while the game runs is kept by the game's next write.
  echo "# added while playing" >>"$home/.config/vorlandimestrak/settings.ini"
  xdotool windowsize "$win" 700 500
  holds_setting size 700x500 "$home" && [ -z "$(setting scale "$home")" ] \
    && pass "settings: a window resized by hand is remembered as its size" \
    || { fail "settings: after the resize:"; cat "$home/.config/vorlandimestrak/settings.ini"; }
  end_by_f10
  grep -qx "# added while playing" "$home/.config/vorlandimestrak/settings.ini" \
    && pass "settings: a line added while the game ran is kept" \
    || { fail "settings: the line added while the game ran is gone:"; cat "$home/.config/vorlandimestrak/settings.ini"; }
  start
  win=$(window)
  size=$(geometry "$win")
  [ "$size" = 700x500 ] && pass "settings: the next run opens at 700x500" || fail "settings: the next run opens at $size"
  end_by_f10
  # Two Alt+Enters 0.3 s apart leave the scale as it was: without a window manager fullscreen's
  # resize, told late, is not the player's.
  printf 'scale = 2\n' >"$home/.config/vorlandimestrak/settings.ini"
  start
  win=$(window)
  xdotool key --window "$win" alt+Return
  sleep 0.3
  xdotool key --window "$win" alt+Return
  sleep 2
  end_by_f10
  [ "$(setting scale "$home")/$(setting size "$home")" = 2/ ] && pass "settings: two quick Alt+Enters keep scale 2" \
    || { fail "settings: after two quick Alt+Enters:"; cat "$home/.config/vorlandimestrak/settings.ini"; }
fi

# 7. A folder where the settings file should be, and a config folder that cannot be written: the
#    game starts and plays (Alt+Enter twice asks for two writes), with one line on standard error,
#    and what was there stays. Run without root's power to write anywhere, so that a folder without
#    write permission is one even for root.
[ "$(id -u)" = 0 ] && launcher="setpriv --bounding-set=-all --inh-caps=-all"
broken_settings=(
  "a folder in place of the settings file|vorlandimestrak/settings.ini|^vorlandimestrak: .*/settings.ini is a folder, not a settings file; the settings keep their defaults$"
  "a config folder that cannot be written||^vorlandimestrak: cannot make the folder of .*/settings.ini: Permission denied; the settings are not remembered$"
)
for row in "${broken_settings[@]}"; do
  IFS='|' read -r what folder pattern <<<"$row"
  home="$tmp/home-$((run + 1))"
  mkdir -p "$home/.config/$folder"
  [ -z "$folder" ] && chmod 555 "$home/.config"
  start --scale 1
  win=$(window)
  if [ -z "$win" ]; then
    fail "$what: the window did not open"
    continue
  fi
  xdotool key --window "$win" alt+Return
  xdotool key --window "$win" alt+Return
  xdotool key --window "$win" space
  sleep 0.5
  end_by_f10
  lines=$(grep -c '' "$dir/stderr")
  left=$(cd "$home/.config" && find . | sort | tr '\n' ' ')
  expected=". ${folder:+./vorlandimestrak ./$folder }"
  if [ "$status" = 0 ] && [ "$lines" = 1 ] && grep -Eq "$pattern" "$dir/stderr" && [ "$left" = "$expected" ]; then
    pass "$what: the game plays, with one line on standard error"
  else
    fail "$what: status $status, left '$left', stderr:"; cat "$dir/stderr"
  fi
  # The headless host and the music diagnostic never look at the settings: nothing to tell.
  out=$(cd "$dir" && HOME="$home" $launcher "$program" --headless --keys ' {F10}' 2>&1 >/dev/null;
        HOME="$home" $launcher "$program" --play-music T255L64C 2>&1 >/dev/null)
  [ -z "$out" ] && pass "$what: headless and --play-music leave the settings alone" || fail "$what: they said: $out"
done
home= launcher=

# 8. A held key with comfort: on the table screen the space bar held for a second and a half takes
#    one card, as one press does headless, with --comfort and with "comfort = on" in the settings
#    file alike. Without comfort the same hold takes more (the X server's key repeat reaches the
#    game), so the comparison can tell the two apart.
if [ -n "$have_numpy" ]; then
  for how in --comfort settings ''; do
    what="a held space bar${how:+ with comfort ($how)}"
    options='' headless_options=${how:+--comfort}
    [ "$how" = --comfort ] && options=--comfort
    if [ "$how" = settings ]; then
      home="$tmp/comfort-home"
      mkdir -p "$home/.config/vorlandimestrak"
      echo "comfort = on" >"$home/.config/vorlandimestrak/settings.ini"
    fi
    # shellcheck disable=SC2086 # options is a list of words
    start --time "$clock" --aspect off --scale 3 $options
    home=
    win=$(window)
    if [ -z "$win" ]; then fail "$what: the window did not open"; continue; fi
    xdotool key --window "$win" space
    xdotool key --window "$win" b
    xdotool type --window "$win" Jan
    xdotool key --window "$win" Return
    if ! shows " bJan{Enter}" "$dir/table.png" >/dev/null; then
      fail "$what: the window never showed the first turn"
    else
      xdotool keydown --window "$win" space
      sleep 1.5
      xdotool keyup --window "$win" space
      settle "$dir/held.png"
      import -window "$win" -depth 8 "$dir/held.png"
      headless " bJan{Enter} " "$dir/one-card.png" 3
      if "$python" "$here/compare_window.py" "$dir/held.png" "$dir/one-card.png" >/dev/null; then
        [ -n "$how" ] && pass "$what takes one card" || fail "$what took one card: no repeat to tell apart"
      else
        [ -n "$how" ] && fail "$what took more than one card" || pass "$what takes more than one card"
      fi
    fi
    xdotool key --window "$win" F10
    sleep 0.5
    xdotool key --window "$win" x
    finish 10
  done
  headless_options=''
fi

# Speech: with a stand-in speech service (speech-dispatcher's protocol on a socket of its own) the
# window speaks each announcement through speech-dispatcher's client library, in the game's
# language, a key stops what is still being said, F8 says the last one
# again without the game seeing it, and --speech is remembered; without the library the game
# starts all the same and says once that speech is not available.
if ! ldconfig -p | grep -q 'libspeechd\.so\.2 '; then
  echo "skip: speech-dispatcher's client library (libspeechd2) is not installed"
else
  "$python" "$here/fake_speech_service.py" "$tmp/speech.sock" "$tmp/spoken" &
  service=$!
  for _ in $(seq 50); do [ -S "$tmp/speech.sock" ] && break; sleep 0.1; done
  : >"$tmp/spoken"
  # spoken N TEXT: waits up to 10 s until the service was asked N times to speak TEXT.
  spoken() { for _ in $(seq 100); do [ "$(grep -cxF "$2" "$tmp/spoken")" -ge "$1" ] && return 0; sleep 0.1; done; return 1; }
  # not_answering: waits up to 10 s until standard error holds the one line of a speech service
  # that does not answer, and nothing else.
  not_answering() {
    local line="vorlandimestrak: speech is not answering; playing on without it"
    for _ in $(seq 100); do [ "$(cat "$dir/stderr")" = "$line" ] && return 0; sleep 0.1; done
    return 1
  }
  # f10_within_a_second NAME: F10 leads to the exit screen and a key ends the program, within a
  # second of the key, with status 0.
  f10_within_a_second() {
    # With speech, F10 asks first and the second ends the game.
    xdotool key --window "$win" F10 F10
    titled 'press a key' >/dev/null
    xdotool key --window "$win" x 2>/dev/null
    finish 1
    [ "$status" = 0 ] && pass "$1: F10 ends the game within a second" || fail "$1: F10 and a key: status $status"
  }
  start_env="SPEECHD_ADDRESS=unix_socket:$tmp/speech.sock"
  start --speech --speech-rate 30 --time 12:00:00.00
  win=$(window)
  if [ -z "$win" ]; then
    fail "speech: the window did not open"
  else
    spoken 1 "Vorlandimestrak. Druk op een toets." && pass "speech: the title is spoken" || fail "speech: the title was not spoken"
    settle "$tmp/speech-title.png"
    xdotool key --window "$win" space
    menu="Menu. B: begin nieuw spel, S: spelregels, H: help en E: einde."
    spoken 1 "$menu" && pass "speech: a key leads to the menu, which is spoken" || fail "speech: the menu was not spoken"
    # The key cut the title short before the menu was said.
    [ "$(grep -m1 -A1 -xF '<cancel>' "$tmp/spoken" | tail -n1)" = "$menu" ] &&
      pass "speech: the key stops what was being said" || { fail "speech: no stop at the key:"; cat "$tmp/spoken"; }
    settle "$tmp/speech-menu.png"
    xdotool key --window "$win" F8
    spoken 2 "$menu" && pass "speech: F8 says the menu again" || fail "speech: F8 said nothing"
    sleep 0.5
    shot "$tmp/speech-after.png"
    [ "$(compare -metric AE "$tmp/speech-menu.png" "$tmp/speech-after.png" null: 2>&1 | cut -d' ' -f1)" = 0 ] &&
      pass "speech: F8 never reaches the game" || fail "speech: F8 changed the screen"
    # The options panel is said: the key after the title, the panel as it opens, each change in
    # the language chosen, its close.
    grep -qxF "F2 opent de opties." "$tmp/spoken" && pass "speech: the options' key is said after the title" ||
      fail "speech: the options' key was not said"
    xdotool key --window "$win" F2
    spoken 1 "Opties. Pijl omhoog en omlaag kiezen, links en rechts wijzigen, Escape of F2 sluit. Taal: Nederlands." &&
      pass "speech: the options panel is said as it opens" || fail "speech: the options panel was not said"
    xdotool key --window "$win" Right
    spoken 1 "Language: English." && pass "speech: a change is said in the language chosen" ||
      fail "speech: the language's change was not said"
    xdotool key --window "$win" Left Escape
    spoken 1 "Taal: Nederlands." && spoken 1 "Opties gesloten." && pass "speech: the panel's close is said" ||
      fail "speech: the panel's close was not said"
    # F10 beside F8 and F9 asks first; the second within three seconds ends the game.
    xdotool key --window "$win" F10
    spoken 1 "Stoppen? Druk nog eens op F10." && titled 'Stoppen\? Druk nog eens op F10\.$' >/dev/null &&
      kill -0 "$pid" 2>/dev/null && pass "speech: a first F10 asks, aloud and in the title bar, and the game plays on" ||
      fail "speech: a first F10 did not ask"
    end_by_f10
    # The options panel wrote the language chosen in it; --speech and --speech-rate are not written.
    [ -z "$(setting speech "$dir/home")" ] && [ -z "$(setting speech-rate "$dir/home")" ] &&
      [ "$(setting language "$dir/home")" = nl ] &&
      pass "speech: --speech and --speech-rate are for their run, not written; the panel's language is" ||
      { fail "speech: the settings file holds:"; cat "$dir/home/.config/vorlandimestrak/settings.ini"; }
    [ "$status" = 0 ] && [ ! -s "$dir/stderr" ] && grep -q '^Bedankt voor het spelen van' "$tmp/spoken" &&
      pass "speech: the exit screen spoken, status 0, nothing on standard error" || fail "speech: status $status"
    # The window stays open on the exit screen: the narration says how to leave it, after the panel.
    [ "$(awk '/^Bedankt voor het spelen van/ { after = 1; next } after && !/^</ { print; exit }' "$tmp/spoken")" = \
      'Druk op een toets of sluit het venster om te stoppen.' ] &&
      pass "speech: the window's exit screen says how to leave it" || { fail "speech: the exit screen's way out not said:"; cat "$tmp/spoken"; }
  fi
  # In English the voice is told so, and says the English narration.
  : >"$tmp/spoken"
  # With --speech-rate the voice is given its rate; the player's turn comes with its sound icon
  # just before its words, and Home says the hand.
  start --speech --language en --no-settings --speech-rate -40 --time 12:00:00.00
  win=$(window)
  if [ -z "$win" ]; then
    fail "speech in English: the window did not open"
  else
    spoken 1 "<language en>" && spoken 1 "Vorlandimestrak. Press a key." &&
      pass "speech in English: the voice is told English and speaks the English title" ||
      { fail "speech in English:"; cat "$tmp/spoken"; }
    spoken 1 "<rate -40>" && pass "speech: --speech-rate gives the voice its rate" || { fail "speech: no rate:"; cat "$tmp/spoken"; }
    xdotool key --window "$win" x b j a n Return
    spoken 1 "<icon prompt>" && [[ "$(grep -m1 -A1 -xF '<icon prompt>' "$tmp/spoken" | tail -n1)" == "Your turn. "* ]] &&
      pass "speech: the player's turn has its sound icon just before its words" ||
      { fail "speech: no sound icon at the turn:"; cat "$tmp/spoken"; }
    xdotool key --window "$win" Home
    spoken 1 "Your 8 cards: 1: jack of hearts, 2: four of hearts, 3: three of clubs, 4: five of clubs, 5: nine of clubs, 6: two of clubs, 7: ace of spades and 8: jack of spades." &&
      pass "speech: Home says the hand" || { fail "speech: Home did not say the hand:"; cat "$tmp/spoken"; }
    xdotool key --window "$win" F10
    spoken 1 "Stop? Press F10 again." && pass "speech in English: F10 asks in English" ||
      { fail "speech in English: F10 did not ask:"; cat "$tmp/spoken"; }
    end_by_f10
  fi
  # A first start with no language chosen speaks the system's: a Swedish locale, which the game has
  # no texts for, is English, a German one German; nothing is written of it.
  for row in "sv_SE.UTF-8|en|Vorlandimestrak. Press a key." "de_DE.UTF-8|de|Vorlandimestrak. Drücken Sie eine Taste."; do
    IFS='|' read -r locale code title <<<"$row"
    : >"$tmp/spoken"
    start_env="SPEECHD_ADDRESS=unix_socket:$tmp/speech.sock LANG=$locale"
    start --speech --time 12:00:00.00
    win=$(window)
    if [ -z "$win" ]; then
      fail "first start with LANG=$locale: the window did not open"
      continue
    fi
    spoken 1 "<language $code>" && spoken 1 "$title" && pass "first start with LANG=$locale: the game speaks $code" ||
      { fail "first start with LANG=$locale:"; cat "$tmp/spoken"; }
    # With speech a first F10 asks; end_by_f10 gives the second.
    xdotool key --window "$win" F10
    end_by_f10
    [ ! -e "$dir/home/.config/vorlandimestrak/settings.ini" ] || fail "first start with LANG=$locale: the language was written"
  done
  start_env="SPEECHD_ADDRESS=unix_socket:$tmp/speech.sock"
  # A service stopped mid-game (SIGSTOP) keeps the next announcement waiting for ever: the game
  # plays on all the same, says once that speech is not answering, and F10 ends it at once.
  : >"$tmp/spoken"
  start --speech --no-settings --time 12:00:00.00
  win=$(window)
  if [ -z "$win" ]; then
    fail "speech stopped mid-game: the window did not open"
  else
    spoken 1 "Vorlandimestrak. Druk op een toets." || fail "speech stopped mid-game: the title was not spoken"
    settle "$tmp/stopped-title.png"
    kill -STOP "$service"
    xdotool key --window "$win" space
    changed_from "$tmp/stopped-title.png" && settle "$tmp/stopped-menu.png" || fail "speech stopped mid-game: no menu"
    # The menu's S, the rules: the game goes on while the announcements wait.
    xdotool key --window "$win" s
    changed_from "$tmp/stopped-menu.png" && pass "speech stopped mid-game: the game plays on" ||
      fail "speech stopped mid-game: the game did not answer a key"
    not_answering && pass "speech stopped mid-game: says once that speech is not answering" ||
      { fail "speech stopped mid-game: standard error:"; cat "$dir/stderr"; }
    f10_within_a_second "speech stopped mid-game"
  fi
  kill -CONT "$service"
  kill "$service" 2>/dev/null
  # A service that takes the connection and never answers: the window opens and plays as without
  # speech, the same line is said, and F10 ends it at once.
  "$python" "$here/fake_speech_service.py" "$tmp/silent.sock" "$tmp/spoken" --silent &
  service=$!
  for _ in $(seq 50); do [ -S "$tmp/silent.sock" ] && break; sleep 0.1; done
  start_env="SPEECHD_ADDRESS=unix_socket:$tmp/silent.sock"
  start --speech --no-settings --time 12:00:00.00
  win=$(window)
  if [ -z "$win" ]; then
    fail "a silent speech service: the window did not open"
  else
    settle "$tmp/silent-title.png"
    xdotool key --window "$win" space
    changed_from "$tmp/silent-title.png" && pass "a silent speech service: the game draws and answers keys" ||
      fail "a silent speech service: the game did not answer a key"
    not_answering && pass "a silent speech service: says once that speech is not answering" ||
      { fail "a silent speech service: standard error:"; cat "$dir/stderr"; }
    f10_within_a_second "a silent speech service"
  fi
  kill "$service" 2>/dev/null
  start_env="VORLAN_SPEECH_LIBRARY=$tmp/nowhere/libspeechd.so.2"
  start --speech --no-settings
  win=$(window)
  if [ -z "$win" ]; then
    fail "speech without the library: the window did not open"
  else
    settle "$tmp/speechless.png"
    end_by_f10
    [ "$status" = 0 ] && [ "$(grep -c '' "$dir/stderr")" = 1 ] &&
      grep -q '^vorlandimestrak: speech is not available: .*; the game plays on without it$' "$dir/stderr" &&
      pass "speech without the library: the game plays, and says so once" ||
      { fail "speech without the library: status $status, standard error:"; cat "$dir/stderr"; }
  fi
  start_env=''
fi

# 9. With comfort an interrupted game goes on: the window closed in the middle of a round, the next
#    start asks whether to go on and J shows the same table, pixel for pixel the headless run's.
if [ -n "$have_numpy" ]; then
  home="$tmp/resumer" headless_options=--comfort
  start --time "$clock" --aspect off --scale 3 --comfort
  win=$(window)
  xdotool key --window "$win" space
  sleep 0.3
  xdotool key --window "$win" b
  sleep 0.3
  xdotool type --window "$win" Jan
  xdotool key --window "$win" Return
  shows ' bJan{Enter}' "$dir/dealt.png" >/dev/null || fail "resume: the table was not dealt"
  xdotool key --window "$win" 3
  shows ' bJan{Enter}3' "$dir/played.png" "$dir/dealt.png" >/dev/null || fail "resume: the card was not played"
  "$close_window" Vorlandimestrak || fail "resume: close_window found no window"
  finish 20
  [ -s "$home/.local/state/vorlandimestrak/game.record" ] && pass "resume: the closed game is kept" ||
    fail "resume: no game kept"
  start --time "$clock" --aspect off --scale 3 --comfort
  win=$(window)
  xdotool key --window "$win" j
  if shows ' bJan{Enter}3' "$dir/resumed.png"; then pass "resume: J shows the same table"; else fail "resume: another table"; fi
  end_by_f10
  [ "$status" = 0 ] && pass "resume: F10 ends it with status 0" || fail "resume: F10 ended it with status $status"
  home='' headless_options=''
fi

# 10. --replay in the window plays a record at the pace it was made at: a game recorded in the
#     window, the player thinking 8 s over the dealt table before a card, then killed (the record
#     ends there). Its replay shows the table those 8 s and ends on the recorded run's last screen,
#     the headless replay's (whose dump is the same keys' dump); a key skips the wait, F10 stops the
#     replay.
if [ -n "$have_numpy" ]; then
  record="$tmp/window.record"
  start --time "$clock" --aspect off --scale 3 --record "$record"
  win=$(window)
  xdotool key --window "$win" space
  sleep 0.3
  xdotool key --window "$win" b
  sleep 0.3
  xdotool type --window "$win" Jan
  xdotool key --window "$win" Return
  shows ' bJan{Enter}' "$dir/dealt.png" >/dev/null || fail "replay: the recorded table was not dealt"
  dealt_png="$dir/dealt.png.headless.png"
  sleep 8
  xdotool key --window "$win" 3
  shows ' bJan{Enter}3' "$dir/played.png" "$dir/dealt.png" >/dev/null || fail "replay: the recorded card was not played"
  kill -KILL "$pid"
  finish 10 137
  (cd "$tmp" && "$program" --headless --replay "$record" --dump "$tmp/replayed.json" --png "$tmp/replayed.png" \
     >/dev/null 2>&1)
  replayed=$?
  (cd "$tmp" && "$program" --headless --time "$clock" --keys ' bJan{Enter}3' --dump "$tmp/keyed.json" >/dev/null 2>&1)
  [ "$replayed" = 3 ] && cmp -s "$tmp/replayed.json" "$tmp/keyed.json" &&
    pass "replay: the window's record replays headless to the same keys' dump" ||
    fail "replay: the headless replay (status $replayed) is not the same keys' dump"
  # The record as a key script: played headless with the options it names, the same dump again.
  if (cd "$tmp" && "$program" --record-to-script "$record" >"$tmp/window.keys" 2>"$tmp/window.options"); then
    # shellcheck disable=SC2046 # the options are words
    (cd "$tmp" && "$program" $(sed -n 's/^vorlandimestrak: the key script plays with: //p' "$tmp/window.options") \
       --keys-file "$tmp/window.keys" --dump "$tmp/scripted.json" >/dev/null 2>&1)
    cmp -s "$tmp/scripted.json" "$tmp/keyed.json" && pass "replay: the record as a key script plays the same game" ||
      fail "replay: the record's key script ($(cat "$tmp/window.keys")) plays another game"
  else
    fail "replay: --record-to-script: $(cat "$tmp/window.options")"
  fi
  # Milliseconds since the epoch.
  now_ms() { echo $(( $(date +%s%N) / 1000000 )); }
  point() { "$python" "$here/window_point.py" "$win" "$@" >/dev/null; }

  # At its pace: from the table dealt to the card, as long as the player took.
  start --aspect off --scale 3 --replay "$record"
  win=$(window)
  point "$dealt_png" --save "$tmp/replay-dealt.png" || fail "replay: the table was not dealt"
  dealt_at=$(now_ms)
  if point "$tmp/replayed.png" --save "$tmp/replay-end.png" --previous "$tmp/replay-dealt.png" --quiet 15; then
    took=$(( $(now_ms) - dealt_at ))
    [ "$took" -ge 5000 ] && pass "replay: the table shows as long as the player thought (${took} ms of 8 s)" ||
      fail "replay: the card came ${took} ms after the table, not after the player's 8 s"
    pass "replay: its last screen is the recorded run's, pixel for pixel"
  else
    fail "replay: the last screen is not the recorded run's"
  fi
  sleep 1
  kill -0 "$pid" 2>/dev/null && pass "replay: the last screen stays" || fail "replay: the window closed at the record's end"
  # The window may be gone before the key is released: xdotool's complaint about that is no news.
  xdotool key --window "$win" x 2>/dev/null
  finish 10
  [ "$status" = 0 ] && pass "replay: a key after the last screen ends it with status 0" ||
    fail "replay: the end ended with status $status"

  # A key skips ahead: the card comes at once.
  start --aspect off --scale 3 --replay "$record"
  win=$(window)
  point "$dealt_png" --save "$tmp/skip-dealt.png" || fail "replay: the table was not dealt before the skip"
  sleep 0.5
  skipped_at=$(now_ms)
  xdotool key --window "$win" x
  if point "$tmp/replayed.png" --save "$tmp/skip-end.png" --previous "$tmp/skip-dealt.png"; then
    took=$(( $(now_ms) - skipped_at ))
    [ "$took" -lt 4000 ] && pass "replay: a key skips ahead to the card (${took} ms)" ||
      fail "replay: after a key the card came ${took} ms later, as if not skipped"
  else
    fail "replay: after a key the last screen is not the recorded run's"
  fi
  end_by_f10
  [ "$status" = 0 ] && pass "replay: F10 at its end ends it with status 0" || fail "replay: F10 at its end: status $status"

  # F10 stops it: in the player's 8 s, the program ends, and the record is as it was.
  before=$(md5sum <"$record")
  start --aspect off --scale 3 --replay "$record"
  win=$(window)
  point "$dealt_png" --save "$tmp/stop-dealt.png" || fail "replay: the table was not dealt before F10"
  xdotool key --window "$win" F10
  finish 4
  [ "$status" = 0 ] && pass "replay: F10 stops it with status 0" || fail "replay: F10 gave status $status"
  [ "$(md5sum <"$record")" = "$before" ] && pass "replay: the record is left as it was" ||
    fail "replay: the replay changed the record"
fi

summary
