#!/bin/bash
# A short run of random play, on a new account and on a far-advanced one.
set -euo pipefail
"$1/kdtool" monkey --minutes 8 --seed 1
"$1/kdtool" monkey --minutes 8 --seed 2 --cleared 60
