"""Calling an entry with named arguments: the checks of the command-line pricer, then the export."""
import ctypes
import json
import math
import numbers
import os
import re
from collections.abc import Mapping, Sequence

from ._catalogue import CTYPES, ELEMENTS, LibraryError, catalogue

TYPE_NAMES = {"int16": "a 16-bit integer", "int32": "a 32-bit integer", "double": "a number", "text": "a string",
              "double[]": "a list of numbers", "double[] in/out": "a list of numbers",
              "int16[]": "a list of 16-bit integers", "int32[]": "a list of 32-bit integers"}
DEAL_FIELDS = ("library", "entry", "arguments", "description")


class DealError(ValueError):
    """A deal (or a call's arguments) that cannot be priced as written; the message names the field.
    Raised before any library is called."""


class Refused(Exception):
    """The library refused the inputs: its result code and the code's text. `result` is the whole
    result (no outputs: a refusing entry writes nothing)."""

    def __init__(self, result):
        super().__init__(f"{result.library} {result.entry} refused the inputs: {result.code} ({result.message})")
        self.code, self.message, self.result = result.code, result.message, result


class Result:
    """What an entry returned: `code` and its `message` (entries returning a result code) or `value`
    (entries returning a value), and every output by name (`result.price`, `result["delta"]`,
    `result.outputs`), present when the call succeeded."""

    def __init__(self, entry, code=None, value=None, outputs=None, description=None):
        self.library, self.entry = entry.library, entry.name
        self.code, self.value = code, value
        self.message = entry.message(code) if code is not None else None
        self.ok = code is None or entry.succeeded(code)
        self.outputs = outputs or {}
        self.description = description

    def __getattr__(self, name):
        outputs = self.__dict__.get("outputs", {})
        if name in outputs:
            return outputs[name]
        raise AttributeError(f"{self.__dict__.get('entry')} has no output {name!r}" if outputs else name)

    def __getitem__(self, name):
        return self.outputs[name]

    def as_dict(self):
        """The result in the shape the command-line pricer prints it as JSON (non-finite numbers as
        None, as JSON has them)."""
        d = {"library": self.library, "entry": self.entry}
        if self.code is None:
            d["value"] = _finite(self.value)
        else:
            d["result"], d["message"] = self.code, self.message
        if self.ok:
            d["outputs"] = {k: [_finite(x) for x in v] if isinstance(v, Sequence) or hasattr(v, "tolist")
                            else _finite(v) for k, v in self.outputs.items()}
        return d

    def __repr__(self):
        head = f"value={self.value!r}" if self.code is None else f"code={self.code} ({self.message})"
        return f"<notes result {self.library} {self.entry}: {head}; outputs {', '.join(self.outputs) or 'none'}>"


def _finite(x):
    x = x.item() if hasattr(x, "item") else x
    return x if not isinstance(x, float) or math.isfinite(x) else None


def _is_integer(v):
    return isinstance(v, numbers.Integral) and not isinstance(v, bool)


def _is_number(v):
    return isinstance(v, numbers.Real) and not isinstance(v, bool)


def _is_list(v):
    return (isinstance(v, Sequence) and not isinstance(v, (str, bytes))) or (
        type(v).__module__ == "numpy" and getattr(v, "ndim", None) == 1)


def _integer(v, lo, hi, what):
    if not _is_integer(v):
        raise DealError(f"{what} must be an integer")
    if v < lo or v > hi:
        raise DealError(f"{what} is outside [{lo}, {hi}]")
    return int(v)


def _number(v, what):
    if not _is_number(v):
        raise DealError(f"{what} must be a number")
    return float(v)


_TERM = re.compile(r"\s*(\d+|[A-Za-z_][A-Za-z0-9_]*(?:\[\d+\])?)\s*([-+*]?)")


def _count(entry, expression, scalars, integer_arrays=None):
    """A count expression (sums and differences of products of integer arguments, doubles
    truncated, entries `Name[k]` of 32-bit integer arrays given before, and literals) at the
    call's scalars."""
    total, product, sign, pos = 0, 1, 1, 0
    while True:
        m = _TERM.match(expression, pos)
        if not m:
            raise LibraryError(f"bad count expression '{expression}' in {entry.name}")
        token, op = m.groups()
        pos = m.end()
        if token.isdigit():
            factor = int(token)
        elif token.endswith("]"):
            name, index = token[:-1].split("[")
            values = (integer_arrays or {}).get(name)
            if values is None or int(index) >= len(values):
                raise LibraryError(f"bad count expression '{expression}' in {entry.name}")
            factor = values[int(index)]
        else:
            arg = entry.arg(token)
            if arg is None or arg.kind not in ("int16", "int32", "double"):
                raise LibraryError(f"bad count expression '{expression}' in {entry.name}")
            factor = scalars[token]
            if arg.kind == "double":
                # A count passed as a double is truncated toward zero, as the libraries read it.
                if not math.isfinite(factor) or abs(math.trunc(factor)) > 1e9:
                    raise DealError(f"field 'arguments.{token}' is too large for a count")
                factor = math.trunc(factor)
        product *= factor
        if not op:
            if expression[pos:].strip():
                raise LibraryError(f"bad count expression '{expression}' in {entry.name}")
            return total + sign * product
        if op == "*":
            continue
        total += sign * product
        product, sign = 1, 1 if op == "+" else -1


def validate(entry, arguments):
    """Checks the arguments against the entry in the pricer's order and words; returns the scalar
    inputs and the length of every array argument."""
    if not isinstance(arguments, Mapping):
        raise DealError("field 'arguments' must be an object")
    for name in sorted(arguments):
        arg = entry.arg(name)
        if arg is None:
            raise DealError(f"field 'arguments.{name}' is not an argument of {entry.name}")
        if not arg.is_input:
            raise DealError(f"field 'arguments.{name}' is an output of {entry.name}; leave it out")
    # Scalars first: array lengths are counted in them.
    scalars = {}
    for a in entry.inputs:
        what = f"field 'arguments.{a.name}'"
        if a.name not in arguments:
            raise DealError(f"{what} is missing ({TYPE_NAMES[a.kind]})")
        v = arguments[a.name]
        if a.kind in ("int16", "int32"):
            scalars[a.name] = _integer(v, a.min, a.max, what)
        elif a.kind == "double":
            scalars[a.name] = _number(v, what)
        elif a.kind == "text":
            if not isinstance(v, str):
                raise DealError(f"{what} must be a string")
            scalars[a.name] = v
        elif not _is_list(v):
            raise DealError(f"{what} must be {TYPE_NAMES[a.kind]}")
    lengths, integer_arrays = {}, {}
    for a in entry.args:
        if not a.is_array:
            continue
        if a.kind == "double out":
            lengths[a.name] = 1
            continue
        what = f"field 'arguments.{a.name}'"
        n = _count(entry, a.count, scalars, integer_arrays)
        if n < 0:
            raise DealError(f"{what}: its length {a.count} is negative ({n})")
        lengths[a.name] = n
        if a.is_input:
            v = arguments[a.name]
            if len(v) != n:
                raise DealError(f"{what} has {len(v)} entries; {a.count} = {n} expected")
            element = ELEMENTS[a.kind]
            lo, hi = (-(2 ** 15), 2 ** 15 - 1) if element == "int16" else (-(2 ** 31), 2 ** 31 - 1)
            for k, x in enumerate(v):
                if element == "double":
                    _number(x, f"{what}[{k}]")
                else:
                    _integer(x, lo, hi, f"{what}[{k}]")
            if element == "int32":
                integer_arrays[a.name] = [int(x) for x in v]
    return scalars, lengths


def _array(element, values, size):
    """A C array of `size` elements (never of none: a library is never handed a null pointer)."""
    buffer = (CTYPES[element] * max(size, 1))()
    for k, x in enumerate(values):
        buffer[k] = float(x) if element == "double" else int(x)
    return buffer


class _Storage:
    """The call's arguments by name, in C form: scalars as Python values, texts as bytes, arrays as
    ctypes arrays that the library reads or writes."""

    def __init__(self, entry, arguments, scalars, lengths):
        self.entry, self.scalars, self.lengths, self.arrays = entry, scalars, lengths, {}
        for a in entry.args:
            if a.is_array:
                self.arrays[a.name] = _array(ELEMENTS[a.kind], arguments[a.name] if a.is_input else (),
                                             lengths[a.name])

    def outputs(self, as_numpy):
        out = {}
        for a in self.entry.outputs:
            values = self.arrays[a.name][:self.lengths[a.name]]
            if a.kind == "double out":
                out[a.name] = values[0]
            elif as_numpy:
                import numpy
                out[a.name] = numpy.array(values, dtype=numpy.int32 if a.kind == "int32[] out" else numpy.float64)
            else:
                out[a.name] = values
        return out


def _ctype(name):
    """A C type of the catalogue ("double*", "int32", "char*") as a ctypes type."""
    if name == "char*":
        return ctypes.c_char_p
    if name.endswith("*"):
        return ctypes.POINTER(CTYPES[name[:-1]])
    return CTYPES[name]


def _code(raw, returns):
    """A result code from the value an export returned: a double code that is not a number reads as
    -1, any other is truncated toward zero."""
    if returns != "double":
        return int(raw)
    if math.isnan(raw):
        return -1
    return int(max(-9.2e18, min(9.2e18, raw)))


def _plain(entry, storage):
    """Calls an entry's own export with its arguments by position."""
    argtypes, values = [], []
    for a in entry.args:
        if a.is_array:
            argtypes.append(ctypes.POINTER(CTYPES[ELEMENTS[a.kind]]))
            values.append(storage.arrays[a.name])
        elif a.kind == "text":
            argtypes.append(ctypes.c_char_p)
            values.append(storage.scalars[a.name].encode())
        else:
            argtypes.append(CTYPES[a.kind])
            values.append(storage.scalars[a.name])
    fn = entry.catalogue.function(entry.library, entry.name, CTYPES[entry.returns], argtypes)
    return fn(*values)


def _sequence(entry, storage):
    """Makes the calls of a declared sequence; returns what the last one returned."""
    # A deal array longer than the slots a call passes it in calls nothing.
    for call in entry.calls:
        for p in call["params"]:
            n = storage.lengths.get(p.get("arg"), 0)
            if "slots" in p and n > p["slots"]:
                raise DealError(f"field 'arguments.{p['arg']}' has {n} entries; {call['export']} takes at most "
                                f"{p['slots']}")
    for call in entry.calls:
        if "returns" not in call:
            raise LibraryError(f"the catalogue has no signature for {entry.library} {call['export']}")
    raw = None
    for call in entry.calls:
        argtypes, values, back = [], [], []
        for p in call["params"]:
            ctype = p["type"]
            argtypes.append(_ctype(ctype))
            values.append(_parameter(entry, call, p, ctype, storage, back))
        fn = entry.catalogue.function(entry.library, call["export"], CTYPES[call["returns"]], argtypes)
        raw = fn(*values)
        for buffer, name in back:
            n = storage.lengths[name]
            storage.arrays[name][:n] = buffer[:n]
    return raw


def _parameter(entry, call, p, ctype, storage, back):
    """One parameter of a sequence's call, formed as its C type asks: a scalar by value or by the
    address of a copy, a text, an array (in a padded buffer of `slots` values when the call says so,
    copied back after the call when it is an output)."""
    pointer = ctype.endswith("*") and ctype != "char*"
    pointee = ctype[:-1] if pointer else None
    if "reserved" in p:
        if ctype == "char*":
            return b""
        return (CTYPES[pointee] * max(p.get("slots", 0), 1))() if pointer else 0
    a = entry.arg(p["arg"])
    if a is None:
        raise LibraryError(f"{call['export']}: no argument {p['arg']} in {entry.name}")
    if a.kind == "text":
        return storage.scalars[a.name].encode()
    if not a.is_array:
        v = storage.scalars[a.name]
        if not pointer:
            return v
        if a.kind == "double" and pointee != "double":
            raise LibraryError(f"{call['export']}: {a.name} is not of the type its declaration passes")
        return (CTYPES[pointee] * 1)(v)
    element = ELEMENTS[a.kind]
    if pointee != element:
        raise LibraryError(f"{call['export']}: {a.name} is not of the type its declaration passes")
    if "slots" not in p:
        return storage.arrays[a.name]
    n = storage.lengths[a.name]
    pad = p["pad"] if element == "double" else int(p["pad"])
    buffer = (CTYPES[element] * p["slots"])(*([pad] * p["slots"]))
    if a.kind not in ("double out", "double[] out", "int32[] out"):
        buffer[:n] = storage.arrays[a.name][:n]
    if a.is_output:
        back.append((buffer, a.name))
    return buffer


def call(library, entry, /, *, check=True, numpy=False, **arguments):
    """Calls `entry` of `library` with its input arguments by name (lists, tuples or numpy arrays
    for arrays; counts given explicitly), as the command-line pricer does.

    The arguments are checked first (every input present, no other name, types, 16- and 32-bit
    ranges, array lengths equal to their counts): a mismatch raises DealError naming the field and
    calls nothing. A refused call raises Refused unless check=False. Output arrays come back as
    lists, or as numpy arrays with numpy=True."""
    return _call(catalogue().find(library, entry), arguments, check, numpy)


def _call(e, arguments, check, numpy, description=None):
    scalars, lengths = validate(e, arguments)
    if e.returns is None and e.calls is None:
        raise LibraryError(f"the catalogue has no signature for {e.library} {e.name}: its header does not declare it")
    if e.calls is None and e.set_up:
        raise LibraryError(f"{e.library} {e.name} runs set-up calls the catalogue does not describe; "
                           "price it with notes-price")
    storage = _Storage(e, arguments, scalars, lengths)
    raw = _sequence(e, storage) if e.calls is not None else _plain(e, storage)
    if e.result == "value":
        result = Result(e, value=float(raw), outputs=storage.outputs(numpy), description=description)
    else:
        code = _code(raw, e.returns)
        result = Result(e, code=code, outputs=storage.outputs(numpy) if e.succeeded(code) else None,
                        description=description)
    if check and not result.ok:
        raise Refused(result)
    return result


def _not_json(name):
    raise ValueError(f"{name} is not a JSON number")


def load_deal(deal):
    """A deal as a dict: read from a deal file (path), or the dict itself, checked as the pricer
    checks a deal file's fields."""
    if isinstance(deal, (str, os.PathLike)):
        try:
            with open(deal, encoding="utf-8") as f:
                deal = json.load(f, parse_constant=_not_json)
        except OSError:
            raise DealError(f"cannot open deal file {os.fspath(deal)}") from None
        except ValueError as e:
            raise DealError(f"deal file is not valid JSON: {e}") from None
    if not isinstance(deal, Mapping):
        raise DealError("deal file must hold a JSON object")
    for key in deal:
        if key not in DEAL_FIELDS:
            raise DealError(f"field '{key}' is not part of a deal (library, entry, arguments, description)")
    for field in ("library", "entry"):
        if field not in deal:
            raise DealError(f"field '{field}' is missing")
        if not isinstance(deal[field], str):
            raise DealError(f"field '{field}' must be a string")
    return deal


def price(deal, *, check=True, numpy=False):
    """Prices a deal: a deal file (path) or the same content as a dict ({"library", "entry",
    "arguments", optional "description"}). Checks and results as call()."""
    deal = load_deal(deal)
    e = catalogue().find(deal["library"], deal["entry"])
    if "arguments" not in deal:
        raise DealError("field 'arguments' is missing")
    description = deal.get("description") if isinstance(deal.get("description"), str) else None
    return _call(e, deal["arguments"], check, numpy, description)
