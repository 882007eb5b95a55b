"""The signatures of the exports as the public headers declare them.

Headers are read after the C preprocessor with the Windows calling convention, so that every
declaration carries __stdcall and shared parameter lists written as macros are expanded, keeping the
#define lines that name the decorated exports. Types are given in the catalogue's words: int16,
int32, double, char, each with "*" for a pointer; const is dropped.
"""
import re
import subprocess

_TYPES = {"int16_t": "int16", "int32_t": "int32", "double": "double", "char": "char", "void": "void"}


class Declaration:
    def __init__(self, returns, params):
        self.returns = returns  # "int16", "int32", "double" (or the header's own spelling)
        self.params = params    # [(type, name or None)]


def preprocessed(compiler, include, header):
    return subprocess.run([compiler, "-E", "-P", "-dD", "-D_WIN32", "-I", include, "-x", "c", header],
                          check=True, capture_output=True, text=True).stdout


def type_of(text):
    """A C type ("const double *", "int16_t") in the catalogue's words ("double*", "int16")."""
    words = re.findall(r"[A-Za-z_][A-Za-z0-9_]*|\*", text.replace("[]", "*"))
    words = [w for w in words if w not in ("const", "volatile", "extern", "static", "inline")]
    pointers = words.count("*")
    base = " ".join(w for w in words if w != "*")
    return _TYPES.get(base, base) + "*" * pointers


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


def parameters(text):
    result = []
    for p in text.split(","):
        p = re.sub(r"/\*.*?\*/", "", p, flags=re.S).strip()
        if p in ("", "void"):
            continue
        m = re.search(r"([A-Za-z_][A-Za-z0-9_]*)\s*(\[\s*\d*\s*\])?$", p)
        tokens = re.findall(r"[A-Za-z_][A-Za-z0-9_]*", p)
        # A parameter written as a type alone ("const double*") has no name.
        if not m or len(tokens) < 2 or m.group(1) in ("double", "int16_t", "int32_t", "char", "int", "const"):
            result.append((type_of(p), None))
        else:
            result.append((type_of(p[:m.start(1)] + (m.group(2) or "")), m.group(1)))
    return result


def declaration(header_text, export):
    """The export's declaration: the prototype of an undecorated name, the function-pointer typedef
    that follows the name's macro for a decorated one. None when the header declares neither."""
    m = re.search(r"([A-Za-z_][A-Za-z0-9_ ]*?\**)\s*__stdcall\s+" + re.escape(export) + r"\s*\(", header_text)
    if m:
        return Declaration(type_of(m.group(1)), parameters(parameter_list(header_text, m.end() - 1)))
    m = re.search(r'#define\s+\w+\s+"' + re.escape(export) + r'"', header_text)
    if not m:
        return None
    start = m.end()
    for _ in range(4):  # follow "typedef A_fn B_fn;" aliases
        at = re.compile(r"\s*").match(header_text, start).end()
        alias = re.compile(r"typedef\s+(\w+)\s+\w+\s*;").match(header_text, at)
        if not alias:
            break
        defining = re.search(r"\(\s*__stdcall\s*\*\s*" + alias.group(1) + r"\s*\)", header_text)
        if not defining:
            return None
        start = header_text.rfind("typedef", 0, defining.start())
    t = re.compile(r"typedef\s+([^;(]*?)\s*\(\s*__stdcall\s*\*\s*\w+\s*\)\s*\(").search(header_text, start)
    if not t:
        return None
    return Declaration(type_of(t.group(1)), parameters(parameter_list(header_text, t.end() - 1)))


class Headers:
    """The preprocessed public header of each library, read once."""

    def __init__(self, compiler, include):
        self.compiler, self.include, self.texts = compiler, include, {}

    def text(self, library):
        """The preprocessed header of the library; None when it has none."""
        if library not in self.texts:
            try:
                self.texts[library] = preprocessed(self.compiler, self.include, f"{self.include}/notes/{library}.h")
            except (OSError, subprocess.CalledProcessError):
                self.texts[library] = None
        return self.texts[library]

    def declaration(self, library, export):
        text = self.text(library)
        return declaration(text, export) if text is not None else None
