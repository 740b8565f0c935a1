#!/usr/bin/env bash
# korido.html in a headless chromium against the native programs:
# tests/web/run.sh NATIVE_BUILD WEB_BUILD. Skips with a line (exit 0) where
# node, chromium or emscripten's page is not there.
set -euo pipefail
if [[ $# != 2 ]]; then
  echo "usage: tests/web/run.sh NATIVE_BUILD WEB_BUILD" >&2
  exit 2
fi
here=$(cd "$(dirname "$0")" && pwd)
native=$(cd "$1" && pwd)
web=$(cd "$2" 2>/dev/null && pwd || echo "$2")
chromium=${CHROMIUM:-/usr/bin/chromium}
skip() {
  echo "SKIPPED: the page's browser test: $*"
  exit 0
}
command -v node >/dev/null || skip "no node"
[[ -x $chromium ]] || skip "no chromium at $chromium"
if [[ ! -f $web/korido.html ]]; then
  command -v emcc >/dev/null || skip "no emscripten (emcc), so no $web/korido.html"
  echo "no $web/korido.html: build it with emcmake cmake -S . -B $2 && cmake --build $2" >&2
  exit 1
fi
[[ -d $here/node_modules/puppeteer-core ]] || skip "no puppeteer-core: run npm ci in $here"
for p in korido-javito korido-rangsor; do
  [[ -x $native/$p ]] || { echo "no $native/$p" >&2; exit 1; }
done
exec node "$here/oldal.js" "$native" "$web/korido.html" "$here/../.."
