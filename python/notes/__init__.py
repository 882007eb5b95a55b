"""notes: the pricing libraries from Python.

Every export of every library, called as the command-line pricer calls it, from the catalogue the
build writes beside the libraries (lib/notes-catalogue.json): arguments by the header's names,
checked before the call, outputs allocated and returned by name.

    import notes
    r = notes.call("ZeroBond", "ZeroBond_Price", tenors=[0.25, 1.0, 2.0], rates=[0.031, 0.033, 0.035],
                   n=3, notional=1e6, days=730)
    r.price, r.code, r.message
    notes.price("examples/tessel_mc.json").delta
    print(notes.ladder("examples/zerobond.json", "days", range(0, 3651, 365)))

The libraries are found through $NOTES_LIB_DIR, else in build/lib of the source tree this package
lies in. Standard library only (ctypes); numpy arrays are accepted as inputs and returned with
numpy=True where numpy is installed; plots need matplotlib.
"""
from ._call import DealError, Refused, Result, call, load_deal, price, validate
from ._catalogue import Catalogue, Entry, LibraryError, catalogue, library_dir
from ._ladder import Ladder, ladder, parse_values

__all__ = ["DealError", "Refused", "Result", "LibraryError", "Catalogue", "Entry", "Ladder", "call", "price",
           "ladder", "load_deal", "validate", "catalogue", "library_dir", "parse_values"]
