#!/usr/bin/env python3
"""Checks every entry of the pricer's catalogue against the library's public header: arguments
named exactly as the header names its parameters (the deal files use the header's words, so a host
developer reads one vocabulary), each of the C type its kind says (callers that form the call from
the catalogue, such as the Python package, depend on it), and a return type the catalogue can read.

Usage: check_header_names.py <notes-price> <include dir> [<C compiler>]

A declared sequence is checked call by call: each call's parameters, reserved fields included, are
named as in the header, and a deal argument is passed as its kind allows (a scalar by value or by
the address of a copy). An entry with set-up calls the catalogue does not describe declares their
inputs first and the parameters of its own export last.
"""
import json
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from headers import Headers  # noqa: E402

# The C type each kind is passed as.
PLAIN = {"int16": "int16", "int32": "int32", "double": "double", "text": "char*", "double[]": "double*",
         "int16[]": "int16*", "int32[]": "int32*", "double[] in/out": "double*", "double out": "double*",
         "double[] out": "double*", "int32[] out": "int32*"}
RETURNS = ("int16", "int32", "double")


def passable(kind, ctype, reserved=False):
    """Whether a sequence may pass an argument of this kind as a parameter of this type."""
    if reserved:
        return ctype in ("int16", "int32", "double", "char*", "int16*", "int32*", "double*")
    if kind in ("int16", "int32"):
        return ctype in ("int16", "int32", "double", "int16*", "int32*", "double*")
    if kind == "double":
        return ctype in ("double", "double*")
    return ctype == PLAIN[kind]


def check_entry(e, headers):
    """The differences of one entry from its header, as lines."""
    library, export = e["library"], e["entry"]
    kinds = {a["name"]: a["kind"] for a in e["args"]}
    problems = []
    if "calls" in e:
        for call in e["calls"]:
            d = headers.declaration(library, call["export"])
            if d is None:
                problems.append(f"{library} {call['export']}: not declared in its header")
                continue
            names = [p.get("arg", p.get("reserved")) for p in call["params"]]
            if names != [n for _, n in d.params]:
                problems.append(f"{library} {call['export']}: the sequence passes {names}\n"
                                f"    the header says {[n for _, n in d.params]}")
                continue
            for p, (ctype, name) in zip(call["params"], d.params):
                if "reserved" in p and not passable(None, ctype, True) or "arg" in p and (
                        p["arg"] not in kinds or not passable(kinds[p["arg"]], ctype)):
                    problems.append(f"{library} {call['export']}: {name} is {ctype} in the header, "
                                    f"{kinds.get(p.get('arg'), 'reserved')} in the catalogue")
            if d.returns not in RETURNS:
                problems.append(f"{library} {call['export']}: returns {d.returns}")
        if e["calls"][-1]["export"] != export:
            problems.append(f"{library} {export}: the sequence does not end with the entry's own export")
        return problems
    d = headers.declaration(library, export)
    if d is None:
        return [f"{library} {export}: not declared in its header"]
    args = [a["name"] for a in e["args"]]
    header = [n for _, n in d.params]
    if "setUp" in e:
        args = args[len(args) - len(header):]
    if header != args:
        return [f"{library} {export}: the catalogue says {args}\n    the header says {header}"]
    for name, (ctype, _) in zip(args, d.params):
        # An untyped buffer (void*) takes any array; its header says what it holds.
        untyped = ctype == "void*" and PLAIN[kinds[name]].endswith("*")
        if PLAIN[kinds[name]] != ctype and not untyped:
            problems.append(f"{library} {export}: {name} is {ctype} in the header, {kinds[name]} in the catalogue")
    if d.returns not in RETURNS:
        problems.append(f"{library} {export}: returns {d.returns}")
    return problems


def main():
    pricer, include = sys.argv[1], sys.argv[2]
    compiler = sys.argv[3] if len(sys.argv) > 3 else "cc"
    catalogue = json.loads(subprocess.run([pricer, "--catalogue"], check=True, capture_output=True, text=True).stdout)
    headers = Headers(compiler, include)
    failures = 0
    for e in catalogue["entries"]:
        if headers.text(e["library"]) is None:
            print(f"{e['library']}: no header include/notes/{e['library']}.h")
            failures += 1
            continue
        problems = check_entry(e, headers)
        for p in problems:
            print(p)
        failures += bool(problems)
    print(f"{failures} entries differ from their headers" if failures
          else "every entry names its arguments as its header does, with the types of their kinds")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
