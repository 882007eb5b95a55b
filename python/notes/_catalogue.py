"""The catalogue of entries (lib/notes-catalogue.json, written by the build beside the libraries)
and the libraries themselves."""
import ctypes
import functools
import json
import os
import pathlib

CATALOGUE_FILE = "notes-catalogue.json"

INPUT_KINDS = {"int16", "int32", "double", "text", "double[]", "int16[]", "int32[]", "double[] in/out"}
OUTPUT_KINDS = {"double out", "double[] out", "int32[] out", "double[] in/out"}
SCALAR_KINDS = {"int16", "int32", "double", "text"}
INTEGER_RANGES = {"int16": (-(2 ** 15), 2 ** 15 - 1), "int32": (-(2 ** 31), 2 ** 31 - 1)}
# The C type of the elements of each array kind.
ELEMENTS = {"double[]": "double", "double[] in/out": "double", "double out": "double", "double[] out": "double",
            "int16[]": "int16", "int32[]": "int32", "int32[] out": "int32"}
CTYPES = {"int16": ctypes.c_int16, "int32": ctypes.c_int32, "double": ctypes.c_double}


class LibraryError(Exception):
    """The libraries or their catalogue cannot be found or loaded, or a library does not export what
    its catalogue entry calls."""


def library_dir():
    """The folder of the libraries and their catalogue: $NOTES_LIB_DIR, else the build beside this
    package (build/lib of the source tree), else the folder two levels up (an installed package in
    <prefix>/lib/python/notes)."""
    env = os.environ.get("NOTES_LIB_DIR")
    if env:
        return pathlib.Path(env)
    here = pathlib.Path(__file__).resolve().parent
    for candidate in (here.parent.parent / "build" / "lib", here.parent.parent):
        if (candidate / CATALOGUE_FILE).is_file():
            return candidate
    raise LibraryError("cannot find the libraries and their catalogue: build them (make build) or set NOTES_LIB_DIR")


class Arg:
    """One argument of an entry: name, kind, count expression (arrays) and integer bounds."""

    def __init__(self, d):
        self.name, self.kind, self.count = d["name"], d["kind"], d.get("count")
        lo, hi = INTEGER_RANGES.get(self.kind, (None, None))
        self.min = max(lo, d["min"]) if "min" in d else lo
        self.max = min(hi, d["max"]) if "max" in d else hi

    @property
    def is_input(self):
        return self.kind in INPUT_KINDS

    @property
    def is_output(self):
        return self.kind in OUTPUT_KINDS

    @property
    def is_array(self):
        return self.kind not in SCALAR_KINDS

    def __repr__(self):
        return f"Arg({self.name!r}, {self.kind!r}" + (f", count={self.count!r})" if self.count else ")")


class Entry:
    """One export (or declared sequence of exports) of a library, as the catalogue describes it."""

    def __init__(self, d, codes, owner):
        self.catalogue = owner  # the Catalogue whose libraries it calls
        self.library, self.name = d["library"], d["entry"]
        self.args = [Arg(a) for a in d["args"]]
        self.family = d["family"]
        self.returns, self.result = d.get("returns"), d.get("result")
        self.calls = d.get("calls")
        self.set_up = d.get("setUp")
        self._success = d["success"]
        self._messages = {int(c): t for c, t in d.get("messages", {}).items()}
        self._other = d.get("otherMessage")
        self._codes = codes

    def arg(self, name):
        return next((a for a in self.args if a.name == name), None)

    @property
    def inputs(self):
        return [a for a in self.args if a.is_input]

    @property
    def outputs(self):
        return [a for a in self.args if a.is_output]

    def succeeded(self, code):
        """Whether a returned code means the outputs were written."""
        return any((lo is None or code >= lo) and (hi is None or code <= hi) for lo, hi in self._success)

    def message(self, code):
        """The text of a returned code, as the command-line pricer words it: the entry's own text
        where it has one, else the family's table; a code of no table reads the entry's text for
        such codes (otherMessage) or "unknown result code"."""
        if code in self._messages:
            return self._messages[code]
        table = self._codes[self.family]
        if code in table:
            return table[code]
        return self._other if self._other is not None else self._codes["unknown"]

    def __repr__(self):
        return f"<notes entry {self.library} {self.name}: {len(self.inputs)} inputs, {len(self.outputs)} outputs>"


class Catalogue:
    """Every entry of every library, read from the catalogue file in `directory`."""

    def __init__(self, directory):
        self.directory = pathlib.Path(directory)
        path = self.directory / CATALOGUE_FILE
        try:
            with open(path, encoding="utf-8") as f:
                data = json.load(f)
        except OSError as e:
            raise LibraryError(f"cannot read the catalogue {path}: {e.strerror}") from None
        self.version = data.get("version")
        rc = data["resultCodes"]
        codes = {"unknown": rc["unknown"]}
        for family in ("equity", "rate_swap"):
            codes[family] = {int(c): t for c, t in rc[family].items()}
        self.entries = [Entry(e, codes, self) for e in data["entries"]]
        self._libraries = {}
        self._functions = {}

    @property
    def libraries(self):
        return sorted({e.library for e in self.entries})

    def find(self, library, entry):
        """The entry; an unknown library or entry raises DealError as the pricer words it."""
        from ._call import DealError
        known = False
        for e in self.entries:
            if e.library != library:
                continue
            known = True
            if e.name == entry:
                return e
        if not known:
            raise DealError(f"field 'library': unknown library '{library}' (see the catalogue)")
        raise DealError(f"field 'entry': '{entry}' is not an entry of {library} (see the catalogue)")

    def function(self, library, export, restype, argtypes):
        """The export as a ctypes function of the given signature. Decorated names such as
        `_ZeroBond_Price_Value@24` are real symbol names: they are looked up by that string."""
        key = (library, export)
        if key not in self._functions:
            if library not in self._libraries:
                self._libraries[library] = _load(self.directory, library)
            try:
                fn = self._libraries[library][export]
            except AttributeError:
                raise LibraryError(f"{library} does not export {export}") from None
            fn.restype, fn.argtypes = restype, argtypes
            self._functions[key] = fn
        return self._functions[key]


def _load(directory, library):
    if os.name == "nt":  # the 32-bit Windows DLLs use __stdcall
        path, loader = directory / f"{library}.dll", ctypes.WinDLL
    else:
        path, loader = directory / f"lib{library}.so", ctypes.CDLL
    try:
        return loader(str(path))
    except OSError as e:
        raise LibraryError(f"cannot load {path}: {e}") from None


@functools.lru_cache(maxsize=None)
def _catalogue_in(directory):
    return Catalogue(directory)


def catalogue():
    """The catalogue of the libraries in library_dir(), read once per folder."""
    return _catalogue_in(str(library_dir().resolve()))
