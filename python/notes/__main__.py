"""Command line: python -m notes price DEAL | python -m notes ladder DEAL ARGUMENT VALUES [--plot FILE]

Exit status as the command-line pricer's: 0 priced, 1 refused by the library, 2 the deal does not
match its entry (nothing called), 3 the libraries could not be loaded; 4 the picture could not be
drawn (the table is printed first).
"""
import argparse
import json
import sys

from . import DealError, LibraryError, Refused, ladder, load_deal, parse_values, price


def _settings(pairs):
    """--set NAME=VALUE (VALUE in JSON: 2000, 0.25, [1, 2])."""
    out = {}
    for pair in pairs:
        name, sep, text = pair.partition("=")
        if not sep:
            raise DealError(f"--set {pair}: write NAME=VALUE")
        try:
            out[name.strip()] = json.loads(text)
        except ValueError:
            raise DealError(f"--set {pair}: the value is not a JSON number, list or string") from None
    return out


def main(argv=None):
    parser = argparse.ArgumentParser(prog="python -m notes", description=__doc__.splitlines()[0])
    commands = parser.add_subparsers(dest="command", required=True)
    p = commands.add_parser("price", help="price a deal file; prints the result as notes-price does (JSON)")
    p.add_argument("deal")
    p = commands.add_parser("ladder", help="reprice a deal over values of one argument; print (and draw) the ladder")
    p.add_argument("deal")
    p.add_argument("argument",
                   help="an argument (days), one element (S0[0]) or a whole array shifted in parallel (vol)")
    p.add_argument("values", help="start:stop:step (both ends included) or a list a,b,c")
    p.add_argument("--price", help="the output to ladder, e.g. ResultPrice[0] (default: the value or the price output)")
    p.add_argument("--set", action="append", default=[], metavar="NAME=VALUE",
                   help="change an argument of the deal first (e.g. --set nTrials=2000)")
    p.add_argument("--plot", metavar="FILE", help="draw price and delta against the ladder (PNG) with matplotlib")
    args = parser.parse_args(argv)
    try:
        if args.command == "price":
            try:
                result = price(args.deal)
            except Refused as e:
                result = e.result
            print(json.dumps(result.as_dict(), indent=2))
            return 0 if result.ok else 1
        deal = dict(load_deal(args.deal))
        if args.set:
            deal["arguments"] = {**deal.get("arguments", {}), **_settings(args.set)}
        try:
            values = parse_values(args.values)
        except ValueError as e:
            raise DealError(str(e)) from None
        table = ladder(deal, args.argument, values, price=args.price)
        print(table)
        if args.plot:
            try:
                table.plot(args.plot)
            except ImportError as e:
                print(f"python -m notes: {e}", file=sys.stderr)
                return 4
            print(f"picture: {args.plot}")
        return 0
    except DealError as e:
        print(f"python -m notes: {args.deal}: {e}", file=sys.stderr)
        return 2
    except LibraryError as e:
        print(f"python -m notes: {e}", file=sys.stderr)
        return 3


if __name__ == "__main__":
    sys.exit(main())
