"""Every example deal gives through Python exactly the result of the command-line pricer: the same
code and message, the same value, every output bit for bit."""
import json

import pytest

import notes
from conftest import ROOT, pricer

EXAMPLES = sorted((ROOT / "examples").glob("*.json"))


@pytest.mark.parametrize("path", EXAMPLES, ids=lambda p: p.stem)
def test_example_gives_the_pricers_numbers(path):
    status, out, err = pricer(path)
    assert status == 0, err
    assert notes.price(path, check=False).as_dict() == json.loads(out)
