#!/usr/bin/env python3
"""The steps of scripts/build-web.sh that shape the page's files for a first visit.

  bundle SOURCE_HTML OUT_HTML OUT_JS --minify CMD [--inline] [--from DIR]...
      The scripts that SOURCE_HTML loads (<script src=... defer>), in its order, found beside it or
      in a DIR, each minified by CMD ({} is the file) and joined into OUT_JS; OUT_HTML is
      SOURCE_HTML without comments or indentation, loading OUT_JS in their place, or with --inline holding them itself (OUT_JS
      then only for a check of the joined scripts).
  minify SOURCE OUT --minify CMD
      SOURCE minified by CMD into OUT.
  worker SOURCE_SW OUT_SW DIR VERSION --minify CMD
      The service worker with its version and the list of the files it keeps: every file in DIR.
  compress DIR
      NAME.gz (gzip -9) beside each text file and the module, and NAME.br (brotli -q 11) where
      Debian's brotli is installed; serve-web.py sends them to a browser that takes them.
  sizes DIR
      What a first visit transfers: the files' bytes compressed as a browser that takes gzip, and
      one that takes brotli, receives them.
"""
import argparse
import gzip
import json
import os
import re
import shlex
import shutil
import subprocess
import sys

# What is sent compressed: the page's text files, the module and the title picture. The PNG icons
# are compressed already.
COMPRESSED = {".html", ".js", ".wasm", ".webmanifest", ".svg", ".qz"}
SCRIPT = re.compile(r'^[ \t]*<script src="([^"]+)" defer></script>[ \t]*\n', re.M)


def minified(command, path):
    args = [a.replace("{}", path) for a in shlex.split(command)]
    return subprocess.run(args, check=True, capture_output=True, text=True).stdout.strip()


def bundle(args):
    with open(args.source, encoding="utf-8") as f:
        html = f.read()
    # A script is looked for beside SOURCE_HTML, then in each --from folder (the build's, for a
    # script the build writes).
    folders = [os.path.dirname(os.path.abspath(args.source))] + (args.from_dirs or [])
    scripts = SCRIPT.findall(html)
    if not scripts:
        sys.exit(f"web_page_files: {args.source} loads no deferred script")

    def found(name):
        for folder in folders:
            if os.path.isfile(os.path.join(folder, name)):
                return os.path.join(folder, name)
        sys.exit(f"web_page_files: {name}, which {args.source} loads, is in none of {', '.join(folders)}")

    joined = ";\n".join(minified(args.minify, found(name)) for name in scripts) + ";\n"
    with open(args.out_js, "w", encoding="utf-8") as f:
        f.write(joined)
    if args.inline:
        # The joined scripts go into the page itself, at the first one's place (the end of its
        # body, so that they run, as deferred ones do, once the page is parsed): the page is drawn,
        # with its words, without waiting for another file.
        if re.search(r"</script|<!--", joined, re.I):
            sys.exit("web_page_files: the page's scripts hold </script or <!--, which would end a script inside the page")
        tag = f"<script>{joined.strip()}</script>"
    else:
        tag = f'<script src="{os.path.basename(args.out_js)}" defer></script>'
    # The first script's place takes them; the others' places go.
    mark = "\0scripts\0"
    places = iter([mark + "\n"])
    html = SCRIPT.sub(lambda m: next(places, ""), html)
    html = re.sub(r"<!--.*?-->\n?", "", html, flags=re.S)
    html = re.sub(r"/\*.*?\*/\n?", "", html, flags=re.S)
    html = "".join(line.strip() + "\n" for line in html.splitlines() if line.strip())
    with open(args.out_html, "w", encoding="utf-8") as f:
        f.write(html.replace(mark, tag, 1))


def minify(args):
    with open(args.out, "w", encoding="utf-8") as f:
        f.write(minified(args.minify, args.source) + "\n")


def worker(args):
    files = []
    for folder, _, names in os.walk(args.dir):
        for name in names:
            path = os.path.relpath(os.path.join(folder, name), args.dir)
            if path != os.path.basename(args.out_sw) and not path.endswith((".gz", ".br")):
                files.append(path.replace(os.sep, "/"))
    with open(args.source, encoding="utf-8") as f:
        text = f.read()
    if "@VERSION@" not in text or "@FILES@" not in text:
        sys.exit(f"web_page_files: {args.source} has no @VERSION@ or @FILES@ to fill in")
    text = text.replace("@VERSION@", args.version).replace("@FILES@", json.dumps(sorted(files)))
    with open(args.out_sw, "w", encoding="utf-8") as f:
        f.write(text)
    small = minified(args.minify, args.out_sw)
    with open(args.out_sw, "w", encoding="utf-8") as f:
        f.write(small + "\n")


def page_files(folder):
    for top, _, names in os.walk(folder):
        for name in sorted(names):
            if not name.endswith((".gz", ".br")):
                yield os.path.join(top, name)


def compress(args):
    brotli = shutil.which("brotli")
    if not brotli:
        print("build-web: brotli is not installed (apt-get install brotli): the page is precompressed with gzip only",
              file=sys.stderr)
    for path in page_files(args.dir):
        if os.path.splitext(path)[1] not in COMPRESSED:
            continue
        with open(path, "rb") as f:
            data = f.read()
        with open(path + ".gz", "wb") as f:
            f.write(gzip.compress(data, compresslevel=9, mtime=0))
        if brotli:
            subprocess.run([brotli, "-q", "11", "-f", "-o", path + ".br", path], check=True)


def sizes(args):
    gz = br = 0
    for path in page_files(args.dir):
        size = os.path.getsize(path)
        zipped = os.path.getsize(path + ".gz") if os.path.exists(path + ".gz") else size
        gz += zipped
        br += os.path.getsize(path + ".br") if os.path.exists(path + ".br") else zipped
    print(f"{gz} with gzip, {br} with brotli")


def main():
    parser = argparse.ArgumentParser(description="Shapes the web page's files for a first visit.")
    steps = parser.add_subparsers(dest="step", required=True)
    b = steps.add_parser("bundle")
    b.add_argument("source")
    b.add_argument("out_html")
    b.add_argument("out_js")
    b.add_argument("--minify", required=True)
    b.add_argument("--inline", action="store_true", help="the joined scripts inside the page, not in OUT_JS")
    b.add_argument("--from", dest="from_dirs", action="append", help="another folder to find the scripts in")
    m = steps.add_parser("minify")
    m.add_argument("source")
    m.add_argument("out")
    m.add_argument("--minify", required=True)
    w = steps.add_parser("worker")
    w.add_argument("source")
    w.add_argument("out_sw")
    w.add_argument("dir")
    w.add_argument("version")
    w.add_argument("--minify", required=True)
    steps.add_parser("compress").add_argument("dir")
    steps.add_parser("sizes").add_argument("dir")
    args = parser.parse_args()
    {"bundle": bundle, "minify": minify, "worker": worker, "compress": compress, "sizes": sizes}[args.step](args)


if __name__ == "__main__":
    main()
