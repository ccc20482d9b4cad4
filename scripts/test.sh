#!/usr/bin/env bash
# Installs what is needed, builds the debug preset (address and undefined sanitizers) and
# runs every test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset debug
cmake --build --preset debug -j "$(nproc)"
ctest --preset debug -j "$(nproc)"
