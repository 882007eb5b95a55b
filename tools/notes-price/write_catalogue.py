#!/usr/bin/env python3
"""Writes the catalogue of entries for callers in other languages: the pricer's declarations
(`notes-price --catalogue`) with the signature of every export called, read from its public header.

Usage: write_catalogue.py <notes-price> <include dir> <C compiler> <output file>

Each entry gains "returns" (the C return type: int16, int32 or double) and "result" ("code" or
"value"): an integer return is a result code, a double a value, except in a declared sequence, whose
calls state it. Each parameter of a sequence's call gains "type", the header's C type (a scalar by
value or by address, an array, a text). An export its header does not declare is left without a
signature and reported; the header-name test fails on it too.
"""
import json
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from headers import Headers  # noqa: E402


def layout(value, level=0):
    """JSON with every object or list that fits in 100 characters on one line."""
    flat = json.dumps(value)
    if len(flat) <= 100 or not isinstance(value, (dict, list)) or not value:
        return flat
    pad = " " * (level + 1)
    if isinstance(value, dict):
        items = [f"{pad}{json.dumps(k)}: {layout(v, level + 1)}" for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + " " * level + "}"
    return "[\n" + ",\n".join(pad + layout(v, level + 1) for v in value) + "\n" + " " * level + "]"


def main():
    pricer, include, compiler, output = sys.argv[1:5]
    catalogue = json.loads(subprocess.run([pricer, "--catalogue"], check=True, capture_output=True, text=True).stdout)
    headers = Headers(compiler, include)
    missing = []
    for e in catalogue["entries"]:
        if "calls" in e:
            for call in e["calls"]:
                d = headers.declaration(e["library"], call["export"])
                if d is None or len(d.params) != len(call["params"]):
                    missing.append(f"{e['library']} {call['export']}")
                    continue
                call["returns"] = d.returns
                for p, (ctype, _) in zip(call["params"], d.params):
                    p["type"] = ctype
            last = e["calls"][-1]
            if "returns" in last:
                e["returns"], e["result"] = last["returns"], last["result"]
        else:
            d = headers.declaration(e["library"], e["entry"])
            if d is None:
                missing.append(f"{e['library']} {e['entry']}")
                continue
            e["returns"] = d.returns
            e["result"] = "value" if d.returns == "double" else "code"
    for name in missing:
        print(f"write_catalogue.py: {name}: no declaration of that export (with its parameters) in the header",
              file=sys.stderr)
    text = layout(catalogue) + "\n"
    os.makedirs(os.path.dirname(os.path.abspath(output)), exist_ok=True)
    temporary = output + ".tmp"
    with open(temporary, "w") as f:
        f.write(text)
    os.replace(temporary, output)
    return 0


if __name__ == "__main__":
    sys.exit(main())
