"""notes.call and notes.price: arguments checked as the pricer checks them, results by name."""
import copy
import json
import math

import pytest

import notes
from conftest import FLAT_RATE, NOTIONAL, ROOT, ZERO_BOND, pricer

BOND = ZERO_BOND["arguments"]
CLOSED_FORM = NOTIONAL * math.exp(-FLAT_RATE * 730 / 365)


def test_checking_and_decorated_entries_give_the_closed_form():
    r = notes.call("ZeroBond", "ZeroBond_Price", **BOND)
    assert (r.code, r.message, r.ok) == (1, "success", True)
    assert r.price == pytest.approx(CLOSED_FORM, rel=1e-14)
    # The unchecked entry is looked up by its decorated name and returns the value itself.
    v = notes.call("ZeroBond", "_ZeroBond_Price_Value@24", **BOND)
    assert (v.code, v.value, v.outputs) == (None, r.price, {})


def test_arrays_in_and_out_as_numpy():
    numpy = pytest.importorskip("numpy")
    deal = notes.load_deal(ROOT / "examples" / "barrierwarrant_bull.json")
    arguments = dict(deal["arguments"])
    listed = notes.call("barrierwarrant", "KOBA_RESULTS", **arguments)
    as_numpy = notes.call("barrierwarrant", "KOBA_RESULTS", numpy=True, **arguments)
    assert isinstance(listed.warrantResults, list) and isinstance(as_numpy.warrantResults, numpy.ndarray)
    assert as_numpy.warrantResults.tolist() == listed.warrantResults
    bond = dict(BOND, tenors=numpy.array(BOND["tenors"]), rates=numpy.array(BOND["rates"]))
    assert notes.call("ZeroBond", "ZeroBond_Price", **bond).price == pytest.approx(CLOSED_FORM, rel=1e-14)


def _without(arguments, name):
    return {k: v for k, v in arguments.items() if k != name}


# Arguments that do not match the entry, and the words naming the field.
BAD = [
    ("unknown name", dict(_without(BOND, "days"), dayz=730), "field 'arguments.dayz' is not an argument"),
    ("output given", dict(BOND, price=1.0), "field 'arguments.price' is an output"),
    ("missing", _without(BOND, "notional"), "field 'arguments.notional' is missing"),
    ("text for a number", dict(BOND, rates=[0.03, "x", 0.03, 0.03]), "field 'arguments.rates'[1] must be a number"),
    ("real for an integer", dict(BOND, n=4.0), "field 'arguments.n' must be an integer"),
    ("outside int16", dict(BOND, days=40000), "field 'arguments.days' is outside [-32768, 32767]"),
    ("length", dict(BOND, rates=[0.03, 0.03]), "field 'arguments.rates' has 2 entries; n = 4 expected"),
]


@pytest.mark.parametrize("arguments, words", [case[1:] for case in BAD], ids=[case[0] for case in BAD])
def test_bad_arguments_raise_before_any_call(arguments, words, no_library, deal_file):
    with pytest.raises(notes.DealError) as raised:
        notes.call("ZeroBond", "ZeroBond_Price", **arguments)
    assert words in str(raised.value)
    # The same deal file through the pricer: status 2 and the same words.
    status, _, err = pricer(deal_file(dict(ZERO_BOND, arguments=arguments)))
    assert status == 2 and str(raised.value) in err


def test_unknown_library_and_entry(no_library):
    with pytest.raises(notes.DealError, match="field 'library': unknown library 'Zerobond'"):
        notes.call("Zerobond", "ZeroBond_Price", **BOND)
    with pytest.raises(notes.DealError, match="field 'entry': 'ZeroBond_Value' is not an entry of ZeroBond"):
        notes.price(dict(ZERO_BOND, entry="ZeroBond_Value"))


def test_refused_call(deal_file):
    deal = copy.deepcopy(ZERO_BOND)
    deal["arguments"]["rates"][2] = 1.5  # a discount rate above 1
    with pytest.raises(notes.Refused) as raised:
        notes.price(deal)
    status, out, _ = pricer(deal_file(deal))
    expected = json.loads(out)
    assert (status, raised.value.code, raised.value.message) == (1, -103, expected["message"])
    unchecked = notes.price(deal, check=False)
    assert not unchecked.ok and unchecked.outputs == {} and unchecked.as_dict() == expected
