#!/usr/bin/env bash
# Builds everything (Release, with library assertions) and runs every test headless.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/dependencias.sh
werror=OFF
[ -n "${CI:-}" ] && werror=ON
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Release -DZEPHALIN_ASSERTIONS=ON -DZEPHALIN_WERROR=$werror
cmake --build build/test
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build/test --output-on-failure -j "$(nproc)"
