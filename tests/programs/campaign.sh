#!/bin/bash
# A spread of stages with every rule, place and boss is cleared at the recommended power; too little power loses.
set -euo pipefail
kdtool=$1/kdtool

"$kdtool" campaign --stages 1,5-13,16,17,20,23,27,30,112,249,1001,1010,1080
# Idlers that the player wakes on his way to a post he must turn to face would reach him beyond his aim.
"$kdtool" campaign --stages 15 --seed 23871
"$kdtool" campaign --stages 44,50,154,1030 --power 0.33 | tee /dev/stderr | grep -x 'cleared 0 of 4'
