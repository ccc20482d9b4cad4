#!/usr/bin/env bash
# Installs what is needed, builds the release preset and starts the game. Extra arguments
# go to the game (try --help).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)"
exec ./build/release/gas-station "$@"
