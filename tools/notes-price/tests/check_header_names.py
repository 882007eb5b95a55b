#!/usr/bin/env python3
"""Checks that every entry of the pricer's catalogue names its arguments exactly as the library's
public header does: the deal files use the header's words, so a host developer reads one
vocabulary.

Usage: check_header_names.py <notes-price> <include dir> [<C compiler>]

Headers are read after the C preprocessor (with the Windows calling convention, so that every
declaration carries __stdcall and shared parameter lists written as macros are expanded), keeping
the #define lines that name the decorated exports.
"""
import re
import subprocess
import sys


def catalogue(pricer):
    """Entries as (library, export, [argument names], sequence) from `notes-price --list`; an entry
    called after set-up exports ("(after A, B)") declares their inputs first and its own last."""
    entries = []
    for line in subprocess.run([pricer, "--list"], check=True, capture_output=True, text=True).stdout.splitlines():
        if not line.startswith(" "):
            library, export = line.split()[:2]
            entries.append((library, export, [], "(after" in line))
        else:
            entries[-1][2].append(line.split()[0].split("[")[0])
    return entries


def parameter_list(text, start):
    """The text between the parenthesis at `start` and its match."""
    depth = 0
    for i in range(start, len(text)):
        if text[i] == "(":
            depth += 1
        elif text[i] == ")":
            depth -= 1
            if depth == 0:
                return text[start + 1:i]
    raise ValueError("unbalanced parentheses")


def names(parameters):
    result = []
    for p in parameters.split(","):
        p = re.sub(r"/\*.*?\*/", "", p, flags=re.S).strip()
        if p in ("", "void"):
            continue
        m = re.search(r"([A-Za-z_][A-Za-z0-9_]*)\s*(\[\s*\d*\s*\])?$", p)
        tokens = re.findall(r"[A-Za-z_][A-Za-z0-9_]*", p)
        # A parameter written as a type alone ("const double*") has no name.
        if not m or len(tokens) < 2 or m.group(1) in ("double", "int16_t", "int32_t", "char", "int"):
            result.append(None)
        else:
            result.append(m.group(1))
    return result


def declared(header_text, export):
    """Parameter names of the export in its header: the prototype of an undecorated name, the
    function-pointer typedef that follows the name's macro for a decorated one."""
    m = re.search(r"__stdcall\s+" + re.escape(export) + r"\s*\(", header_text)
    if m:
        return names(parameter_list(header_text, m.end() - 1))
    m = re.search(r'#define\s+\w+\s+"' + re.escape(export) + r'"', header_text)
    if not m:
        return None
    start = m.end()
    for _ in range(4):  # follow "typedef A_fn B_fn;" aliases
        alias = re.compile(r"typedef\s+(\w+)\s+\w+\s*;").match(header_text, re.compile(r"\s*").match(header_text, start).end())
        if not alias:
            break
        defining = re.search(r"\(\s*__stdcall\s*\*\s*" + alias.group(1) + r"\s*\)", header_text)
        if not defining:
            return None
        start = header_text.rfind("typedef", 0, defining.start())
    t = re.compile(r"typedef[^;]*?\(\s*__stdcall\s*\*\s*\w+\s*\)\s*\(").search(header_text, start)
    return names(parameter_list(header_text, t.end() - 1)) if t else None


def preprocessed(compiler, include, header):
    return subprocess.run([compiler, "-E", "-P", "-dD", "-D_WIN32", "-I", include, "-x", "c", header],
                          check=True, capture_output=True, text=True).stdout


def main():
    pricer, include = sys.argv[1], sys.argv[2]
    compiler = sys.argv[3] if len(sys.argv) > 3 else "cc"
    failures = 0
    for library, export, args, sequence in catalogue(pricer):
        try:
            text = preprocessed(compiler, include, f"{include}/notes/{library}.h")
        except (OSError, subprocess.CalledProcessError):
            print(f"{library}: no header include/notes/{library}.h")
            failures += 1
            continue
        header = declared(text, export)
        if header is None:
            print(f"{library} {export}: not declared in its header")
            failures += 1
        elif sequence and header == args[len(args) - len(header):]:
            continue
        elif header != args:
            print(f"{library} {export}: the catalogue says {args}\n    the header says {header}")
            failures += 1
    print(f"{failures} entries differ from their headers" if failures else "every entry names its arguments as its header does")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
