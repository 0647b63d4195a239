#!/usr/bin/env bash
# The web page's test: builds the page, makes the headless host's PNGs of the same moments, serves
# both on 127.0.0.1 and runs web_page_test.mjs in the headless browser ENGINE (chromium or firefox,
# through puppeteer-core: browser.mjs); then web_access_test.mjs reads its accessibility tree and
# plays by its buttons, and (in chromium) web_by_ear_test.mjs plays a whole game in every language
# from the live regions alone; then web_touch_test.mjs plays a round by taps on a phone-sized page and
# plays it again offline.
# Usage: run_web_tests.sh ENGINE PROGRAM SOURCE_DIR WORK_DIR. Exit 77 (skipped), with the reason,
# when emscripten, node, puppeteer-core or the engine's browser is missing.
set -uo pipefail
engine=$1 program=$(realpath "$2") source_dir=$(realpath "$3") work=$(realpath -m "$4")
here="$source_dir/tests/platform/web"
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

command -v emcc >/dev/null || { echo "SKIP: emscripten is not installed (apt-get install emscripten)"; exit 77; }
command -v node >/dev/null || { echo "SKIP: node is not installed (apt-get install nodejs)"; exit 77; }
[ -d "$here/node_modules/puppeteer-core" ] || { echo "SKIP: puppeteer-core is not installed (cd tests/platform/web && npm ci)"; exit 77; }
[ -d "$here/node_modules/axe-core" ] || { echo "SKIP: axe-core is not installed (cd tests/platform/web && npm ci)"; exit 77; }
missing=$(cd "$here" && node --input-type=module -e "
  import { engines } from './browser.mjs';
  const { found, missing } = engines();
  if (!found.some((e) => e.name === '$engine')) console.log(missing.find((m) => m.startsWith('$engine:')) || '$engine: unknown engine');")
[ -z "$missing" ] || { echo "SKIP: $missing"; exit 77; }

server_pid=
cleanup() { [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null; }
trap cleanup EXIT

# The page's build folder ($work/page.cmake) is kept from run to run; the rest is made anew.
rm -rf "$work/page" "$work/site" "$work/refs" "$work/out" "$work/headless" "$work/touch-refs" "$work/touch-out"
mkdir -p "$work/site" "$work/refs" "$work/out"
"$source_dir/scripts/build-web.sh" "$work/page" >"$work/build.log" 2>&1 || {
  echo "FAIL: the page did not build"; tail -n 30 "$work/build.log"; exit 1; }
tail -n1 "$work/build.log" | sed 's/^build-web: /info: download size of /'
cp -r "$work/page" "$work/site/page"
cp -r "$work/page" "$work/site/page-nopic" && rm "$work/site/page-nopic/tibrox.qz"

# The headless host at the same moments: a run in a folder with the picture, one without.
mkdir -p "$work/headless/with" "$work/headless/without"
cp "$source_dir/assets/tibrox.qz" "$work/headless/with/"
(cd "$work/headless/with" && "$program" --headless --time 12:00:00.00 --keys 'xbJan{Enter}3{F10}' \
   --png-dir "$work/refs" --png "$work/refs/exit.png" --sound-log "$work/refs/sound.log") ||
  { echo "FAIL: the headless reference run failed"; exit 1; }
(cd "$work/headless/with" && "$program" --headless --comfort --time 12:00:00.00 --keys 'xbJan{Enter}3 ' \
   --png-dir "$work/headless/comfort")
for png in "$work/headless/comfort"/*.png; do cp "$png" "$work/refs/comfort-$(basename "$png")"; done
# The same start in English.
(cd "$work/headless/with" && "$program" --headless --language en --time 12:00:00.00 --keys 'xbJan{Enter}' \
   --png-dir "$work/headless/english")
for png in "$work/headless/english"/*.png; do cp "$png" "$work/refs/english-$(basename "$png")"; done
# The menu in German and in French.
for code in de fr; do
  (cd "$work/headless/with" && "$program" --headless --language "$code" --time 12:00:00.00 --keys 'x' \
     --png-dir "$work/headless/$code")
  for png in "$work/headless/$code"/*.png; do cp "$png" "$work/refs/$code-$(basename "$png")"; done
done
# The same start in high contrast, with the dumps that say which cells hold text.
(cd "$work/headless/with" && "$program" --headless --contrast high --time 12:00:00.00 --keys 'xbJan{Enter}' \
   --png-dir "$work/headless/contrast" --dump-dir "$work/headless/contrast")
for file in "$work/headless/contrast"/*; do cp "$file" "$work/refs/contrast-$(basename "$file")"; done
# A name of 60 letters as the original's field keeps it (comfort's field keeps more).
(cd "$work/headless/with" && "$program" --headless --time 12:00:00.00 --keys "xb$(printf 'a%.0s' $(seq 60))" \
   --png "$work/refs/long-name.png" >/dev/null 2>&1)
(cd "$work/headless/without" && "$program" --headless --time 12:00:00.00 --keys '' --png-dir "$work/headless/nopic") 
cp "$work/headless/nopic/0001.png" "$work/refs/nopic-0001.png" || { echo "FAIL: no headless title screen"; exit 1; }

# A few players' statistics, a damaged line (the sixth) among them, and --statistics's table of them.
mkdir -p "$work/headless/data/vorlandimestrak"
{
  printf 'game 1\t2027-01-02 10:00\tJan\t104\t57\t5\twon\tcomfort\n'
  printf 'game 1\t2027-01-02 11:00\tJan\t80\t101\t6\tlost\toriginal\n'
  printf 'game 1\t2027-01-02 12:00\tJan\t100\t20\t3\twon\tcomfort\n'
  printf 'game 1\t2027-01-02 13:00\tJan\t112\t99\t7\twon\tcomfort\n'
  printf 'game 1\t2027-01-03 09:00\tEls\t3\t100\t2\tlost\toriginal\n'
  printf 'game 1\t2027-01-03 09:30\tEls\tlots\t100\t2\tlost\toriginal\n'
  # One won of eight: 12.5%, an exact half.
  printf 'game 1\t2027-01-03 10:00\tPiet\t100\t0\t1\twon\toriginal\n'
  for i in 1 2 3 4 5 6 7; do printf 'game 1\t2027-01-03 11:0%s\tPiet\t%s\t100\t4\tlost\tcomfort\n' "$i" "$i"; done
  printf 'game 1\t2027-01-04 09:00\tEls\t100\t99\t9\twon\tcomfort\n'
} > "$work/refs/statistics.lines"
cp "$work/refs/statistics.lines" "$work/headless/data/vorlandimestrak/statistics"
XDG_DATA_HOME="$work/headless/data" "$program" --language en --statistics >"$work/refs/statistics.txt" 2>/dev/null ||
  { echo "FAIL: --statistics failed"; exit 1; }

# The static server the README names (compressed, with cache lifetimes) on a free port of 127.0.0.1.
port=$(/usr/bin/python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
/usr/bin/python3 "$source_dir/scripts/serve-web.py" "$work/site" --port "$port" --quiet >"$work/server.log" 2>&1 &
server_pid=$!
for _ in $(seq 50); do
  /usr/bin/python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/page/index.html')" 2>/dev/null && break
  sleep 0.1
done

node "$here/web_page_test.mjs" "$engine" "http://127.0.0.1:$port" "$work/refs" "$work/out"
keys_status=$?
node "$here/web_access_test.mjs" "$engine" "http://127.0.0.1:$port"
access_status=$?
# A whole game by ear in every language, from the live regions alone (in chromium, whose
# accessibility tree the regions are tested in above).
ear_status=0
if [ "$engine" = chromium ]; then
  node "$here/web_by_ear_test.mjs" "$engine" "http://127.0.0.1:$port" "$source_dir"
  ear_status=$?
fi

# On a phone: a round by taps at 12:00:54.00, against the headless host's screens of the same keys;
# the test serves the page itself, so that it can stop the server and change the files.
mkdir -p "$work/headless/touch" "$work/touch-refs"
cp "$source_dir/assets/tibrox.qz" "$work/headless/touch/"
(cd "$work/headless/touch" && "$program" --headless --time 12:00:54.00 --keys ' bJan{Enter}54s44412  ' \
   --png-dir "$work/touch-refs")
[ $? = 3 ] || { echo "FAIL: the headless run of the round by taps failed"; exit 1; }
# The same start with comfort, by touch, up to the suit prompt.
(cd "$work/headless/touch" && "$program" --headless --comfort --touch --time 12:00:54.00 --keys ' bJan{Enter}54' \
   --png-dir "$work/touch-refs/comfort")
[ $? = 3 ] || { echo "FAIL: the headless run of comfort by touch failed"; exit 1; }
node "$here/web_touch_test.mjs" "$engine" "$work/page" "$work/touch-refs" "$work/touch-out"
touch_status=$?
[ "$keys_status" = 0 ] && [ "$access_status" = 0 ] && [ "$ear_status" = 0 ] && [ "$touch_status" = 0 ]
