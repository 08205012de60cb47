#!/bin/bash
# A short run of random and damaged datagrams at the room server; `kdtool fuzz_datagrams --seconds 600` is the long one.
set -euo pipefail
"$1/kdtool" fuzz_datagrams --seconds 5
