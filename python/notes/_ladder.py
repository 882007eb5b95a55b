"""Ladders: a deal repriced over values of one argument, the view a desk looks at before trading."""
import copy
import math
import re

from ._call import DealError, _call, load_deal, validate
from ._catalogue import catalogue

_TARGET = re.compile(r"^\s*([A-Za-z_][A-Za-z0-9_]*)\s*(?:\[\s*(\d+)\s*\])?\s*$")


def parse_values(text):
    """Ladder values from the command line: "start:stop:step" (both ends included, as far as whole
    steps reach) or a comma-separated list. Whole numbers stay integers."""
    def number(s):
        s = s.strip()
        try:
            return int(s)
        except ValueError:
            return float(s)

    if ":" not in text:
        return [number(s) for s in text.split(",") if s.strip()]
    parts = [number(s) for s in text.split(":")]
    if len(parts) != 3 or parts[2] == 0 or (parts[1] - parts[0]) * parts[2] < 0:
        raise ValueError(f"'{text}' is not start:stop:step with a step towards stop")
    start, stop, step = parts
    n = int(math.floor((stop - start) / step + 1e-9)) + 1
    if all(isinstance(p, int) for p in parts):
        return [start + k * step for k in range(n)]
    # Rounded to 12 significant digits: 0.6 + 3 x 0.05 reads 0.75, not 0.7500000000000001.
    return [float(f"{start + k * step:.12g}") for k in range(n)]


def _target(entry, argument):
    m = _TARGET.match(argument)
    if not m:
        raise DealError(f"'{argument}' is not an argument name, or a name with an element index such as S0[0]")
    name, index = m.group(1), m.group(2)
    arg = entry.arg(name)
    if arg is None or not arg.is_input:
        raise DealError(f"field 'arguments.{name}' is not an input of {entry.name}")
    if arg.kind == "text":
        raise DealError(f"field 'arguments.{name}' is a text; a ladder moves numbers")
    if index is not None and not arg.is_array:
        raise DealError(f"field 'arguments.{name}' is not an array; ladder it as '{name}'")
    return arg, None if index is None else int(index)


def _as_kind(v, integral, what):
    if integral:
        if isinstance(v, float) and v.is_integer():
            return int(v)
        if not isinstance(v, int) or isinstance(v, bool):
            raise DealError(f"{what} is an integer; the ladder value {v!r} is not")
    return v


def _moved(arguments, arg, index, v):
    """The arguments with the ladder's argument at `v`: a scalar or one element set to it, or a
    whole array shifted by it (every element plus v)."""
    moved = copy.deepcopy(dict(arguments))
    integral = arg.kind in ("int16", "int32", "int16[]", "int32[]")
    what = f"field 'arguments.{arg.name}'"
    v = _as_kind(v, integral, what)
    if not arg.is_array:
        moved[arg.name] = v
        return moved
    values = list(moved.get(arg.name, []))
    if index is None:
        moved[arg.name] = [x + v for x in values]
    elif index >= len(values):
        raise DealError(f"{what} has {len(values)} entries; there is no element [{index}]")
    else:
        values[index] = v
        moved[arg.name] = values
    return moved


def _price_picker(entry, price):
    """How the ladder reads its price from a result: an output by name (or one element, e.g.
    "ResultPrice[0]"); by default the value of a value entry, or the entry's one scalar output."""
    if price is None:
        if entry.result == "value":
            return "value", lambda r: r.value
        scalars = [a.name for a in entry.outputs if a.kind == "double out"]
        if not scalars:
            raise DealError(f"{entry.name} has no scalar price output; name the output to ladder (price=..., "
                            f"one of {', '.join(a.name for a in entry.outputs)})")
        price = scalars[0]
    m = _TARGET.match(price)
    arg = entry.arg(m.group(1)) if m else None
    if arg is None or not arg.is_output:
        raise DealError(f"'{price}' is not an output of {entry.name}")
    name, index = m.group(1), m.group(2)
    if index is None:
        return price, lambda r: r.outputs[name] if arg.kind == "double out" else r.outputs[name][0]
    return price, lambda r: r.outputs[name][int(index)]


class Ladder:
    """The prices of a deal over the values of one argument, and their delta: the change of price
    per unit of the argument, by central differences between neighbouring points (one-sided at the
    ends; None next to a refused point). `rows` holds (value, price, delta, code, message) with
    price None where the library refused the point."""

    def __init__(self, deal, argument, price_name, values, prices, results):
        self.deal, self.argument, self.price_name = deal, argument, price_name
        self.values, self.prices = list(values), list(prices)
        self.codes = [r.code for r in results]
        self.messages = [r.message for r in results]
        self.deltas = _differences(self.values, self.prices)

    @property
    def rows(self):
        return list(zip(self.values, self.prices, self.deltas, self.codes, self.messages))

    def table(self):
        width = max(12, len(self.argument))
        lines = [f"{self.argument:>{width}} {self.price_name:>18} {'delta':>18}"]
        for v, p, d, code, message in self.rows:
            if p is None:
                lines.append(f"{v:>{width}.6g}   refused {code}: {message}")
            else:
                lines.append(f"{v:>{width}.6g} {p:>18.10g} {'' if d is None else format(d, '.10g'):>18}")
        return "\n".join(lines)

    __str__ = table

    def plot(self, path, title=None):
        """Draws price and delta against the ladder into an image file (PNG by its name) with
        matplotlib."""
        try:
            import matplotlib
            matplotlib.use("Agg")
            import matplotlib.pyplot as plt
        except ImportError:
            raise ImportError("drawing a ladder needs matplotlib (Debian: python3-matplotlib)") from None
        points = [(v, p) for v, p in zip(self.values, self.prices) if p is not None]
        slopes = [(v, d) for v, d in zip(self.values, self.deltas) if d is not None]
        figure, (top, bottom) = plt.subplots(2, 1, sharex=True, figsize=(7.5, 6.0))
        top.plot([v for v, _ in points], [p for _, p in points], marker="o", color="tab:blue")
        top.set_ylabel(self.price_name)
        top.grid(True, alpha=0.3)
        bottom.plot([v for v, _ in slopes], [d for _, d in slopes], marker="o", color="tab:red")
        bottom.set_ylabel(f"delta (per unit of {self.argument})")
        bottom.set_xlabel(self.argument)
        bottom.grid(True, alpha=0.3)
        deal = self.deal
        title = title or deal.get("description") or f"{deal['library']} {deal['entry']}: ladder of {self.argument}"
        top.set_title(title, fontsize=10)
        figure.tight_layout()
        figure.savefig(path, dpi=100)
        plt.close(figure)
        return path


def _differences(x, y):
    d = []
    for i in range(len(x)):
        lo, hi = max(i - 1, 0), min(i + 1, len(x) - 1)
        if lo == hi or y[lo] is None or y[hi] is None or x[hi] == x[lo]:
            d.append(None)
        else:
            d.append((y[hi] - y[lo]) / (x[hi] - x[lo]))
    return d


def ladder(deal, argument, values, *, price=None):
    """Reprices a deal (a deal file or the same dict) over `values` of one argument: a scalar such
    as "days", one element of an array such as "S0[0]", or a whole array such as "vol", which is
    shifted in parallel by each value. The price read is the entry's value, its scalar output, or
    the output named by `price` ("ResultPrice[0]"). Every point is checked as price() checks a deal
    (DealError before any call); a point the library refuses stays in the table without a price."""
    deal = load_deal(deal)
    entry = catalogue().find(deal["library"], deal["entry"])
    if "arguments" not in deal:
        raise DealError("field 'arguments' is missing")
    arg, index = _target(entry, argument)
    price_name, read = _price_picker(entry, price)
    values = list(values)
    moved = [_moved(deal["arguments"], arg, index, v) for v in values]
    for arguments in moved:
        validate(entry, arguments)
    results, prices = [], []
    for arguments in moved:
        r = _call(entry, arguments, False, False)
        results.append(r)
        prices.append(read(r) if r.ok else None)
    return Ladder(deal, argument.strip(), price_name, values, prices, results)
