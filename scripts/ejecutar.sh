#!/usr/bin/env bash
# Builds ZEPHALIN (Release) with its benchmarks and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/dependencias.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DZEPHALIN_TESTS=OFF
cmake --build build/release --target zephalin zephalin_bench
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" build/release/bin/zephalin "$@"
fi
exec build/release/bin/zephalin "$@"
