"""The package from this source tree, against the libraries of $NOTES_LIB_DIR (else build/lib) and
the command-line pricer of $NOTES_PRICE (else build/bin/notes-price)."""
import json
import os
import pathlib
import subprocess
import sys

import pytest

ROOT = pathlib.Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "python"))
PRICER = os.environ.get("NOTES_PRICE") or str(ROOT / "build" / "bin" / "notes-price")

# A zero bond on a flat curve: every price has the closed form notional x exp(-z days / 365).
FLAT_RATE, NOTIONAL = 0.03, 1_000_000.0
ZERO_BOND = {"library": "ZeroBond", "entry": "ZeroBond_Price",
             "arguments": {"tenors": [0.5, 1.0, 2.0, 5.0], "rates": [FLAT_RATE] * 4, "n": 4,
                           "notional": NOTIONAL, "days": 730}}


def pricer(deal_path):
    """The command-line pricer on a deal file: (exit status, stdout, stderr)."""
    run = subprocess.run([PRICER, str(deal_path)], capture_output=True, text=True)
    return run.returncode, run.stdout, run.stderr


@pytest.fixture
def deal_file(tmp_path):
    """Writes a deal to a file and returns its path."""
    def write(deal, name="deal.json"):
        path = tmp_path / name
        path.write_text(json.dumps(deal))
        return path
    return write


@pytest.fixture
def no_library(monkeypatch):
    """Any look-up of an export fails the test: what happens with it in place happens before any
    library is called."""
    import notes

    def refuse(*args, **kwargs):
        raise AssertionError("a library was called")
    monkeypatch.setattr(notes.Catalogue, "function", refuse)
