#!/usr/bin/env python3
"""Spot ladder of the example step-down note (tessel_mc.json): its price per 10,000 of notional and
the delta of that price as the first underlying's level runs from 0.6 to 1.4, the other two held
at 1.0. The worst-of note loses value as the level falls towards the 0.55 knock-in barrier and
flattens above the redemption levels.

    PYTHONPATH=python python3 examples/tessel_mc_ladder.py [picture.png]

The same from the command line:

    PYTHONPATH=python python3 -m notes ladder examples/tessel_mc.json 'S0[0]' 0.6:1.4:0.05 \
        --set nTrials=4000 --set ResultType=1 --plot ladder.png

Every point uses the same seed, so the prices move smoothly from one level to the next. The ladder
asks for the price alone (ResultType 1) on 4,000 paths to stay quick; the deal file prices 10,000
with the Greeks.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "python"))
import notes  # noqa: E402

deal = notes.load_deal(os.path.join(os.path.dirname(os.path.abspath(__file__)), "tessel_mc.json"))
deal["arguments"].update(nTrials=4000, ResultType=1)
deal["description"] = "Step-down note on three underlyings: price and delta against the first one's level"

ladder = notes.ladder(deal, "S0[0]", notes.parse_values("0.6:1.4:0.05"))
print(ladder)
if len(sys.argv) > 1:
    ladder.plot(sys.argv[1])
    print(f"picture: {sys.argv[1]}")
