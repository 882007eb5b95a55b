"""Ladders against closed forms, their errors, and the command line with its picture."""
import math
import os
import subprocess
import sys

import pytest

import notes
from conftest import FLAT_RATE, NOTIONAL, ROOT, ZERO_BOND

PNG = b"\x89PNG\r\n\x1a\n"


def bond(days, rate=FLAT_RATE):
    return NOTIONAL * math.exp(-rate * days / 365)


def check_deltas(ladder, f):
    """Every delta is the difference quotient of the closed form f between the same neighbours."""
    x = ladder.values
    for i, d in enumerate(ladder.deltas):
        lo, hi = max(i - 1, 0), min(i + 1, len(x) - 1)
        assert d == pytest.approx((f(x[hi]) - f(x[lo])) / (x[hi] - x[lo]), rel=1e-9)


def test_zero_bond_over_days_is_the_discounted_notional():
    ladder = notes.ladder(ZERO_BOND, "days", range(0, 3651, 365))
    assert ladder.values == list(range(0, 3651, 365)) and ladder.price_name == "price"
    assert ladder.prices == pytest.approx([bond(d) for d in ladder.values], rel=1e-14)
    check_deltas(ladder, bond)


def test_one_element_and_a_parallel_shift():
    # The payment day falls on the third tenor (two years): only its rate counts.
    element = notes.ladder(ZERO_BOND, "rates[2]", [0.01, 0.02, 0.05])
    assert element.prices == pytest.approx([bond(730, r) for r in element.values], rel=1e-14)
    shifted = notes.ladder(ZERO_BOND, "rates", [-0.01, 0.0, 0.01])
    assert shifted.prices == pytest.approx([bond(730, FLAT_RATE + s) for s in shifted.values], rel=1e-14)
    check_deltas(shifted, lambda s: bond(730, FLAT_RATE + s))


def test_a_refused_point_stays_in_the_table():
    ladder = notes.ladder(ZERO_BOND, "rates", [0.0, 1.0])  # 1.03: a rate above 1
    assert ladder.prices[0] == pytest.approx(bond(730), rel=1e-14) and ladder.prices[1] is None
    assert ladder.codes == [1, -103] and ladder.deltas == [None, None]
    assert "refused -103: a rate of the discount curve out of range" in ladder.table()


@pytest.mark.parametrize("argument, values, words", [
    ("dayz", [1], "field 'arguments.dayz' is not an input"),
    ("price", [1], "field 'arguments.price' is not an input"),
    ("rates[4]", [0.03], "has 4 entries; there is no element [4]"),
    ("days[0]", [1], "is not an array"),
    ("days", [365, 730.5], "the ladder value 730.5 is not"),
    ("n", [4, 5], "field 'arguments.tenors' has 4 entries; n = 5 expected"),
])
def test_ladder_errors_before_any_call(argument, values, words, no_library):
    with pytest.raises(notes.DealError) as raised:
        notes.ladder(ZERO_BOND, argument, values)
    assert words in str(raised.value)


def test_values_from_the_command_line():
    spot = notes.parse_values("0.6:1.4:0.05")
    assert (len(spot), spot[0], spot[3], spot[-1]) == (17, 0.6, 0.75, 1.4)
    assert notes.parse_values("0:3650:365") == list(range(0, 3651, 365))
    assert notes.parse_values("1, 2.5") == [1, 2.5]
    with pytest.raises(ValueError):
        notes.parse_values("1:0:0.1")


def run(*args):
    env = dict(os.environ, PYTHONPATH=str(ROOT / "python"))
    return subprocess.run([sys.executable, *map(str, args)], capture_output=True, text=True, env=env)


def test_command_line_prints_the_table_and_draws_a_png(tmp_path, deal_file):
    picture = tmp_path / "ladder.png"
    done = run("-m", "notes", "ladder", deal_file(ZERO_BOND), "days", "0:3650:365", "--plot", picture)
    assert done.returncode == 0, done.stderr
    rows = [line.split() for line in done.stdout.splitlines()[1:12]]
    days = list(range(0, 3651, 365))
    assert [(int(r[0]), float(r[1])) for r in rows] == [(d, pytest.approx(bond(d), rel=1e-9)) for d in days]
    assert picture.read_bytes()[:8] == PNG


def test_example_ladder_of_the_step_down_note(tmp_path):
    picture = tmp_path / "tessel_mc.png"
    done = run(ROOT / "examples" / "tessel_mc_ladder.py", picture)
    assert done.returncode == 0, done.stderr
    assert len([line for line in done.stdout.splitlines() if line.strip()[:1].isdigit()]) == 17
    assert picture.read_bytes()[:8] == PNG
