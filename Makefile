# Entry points of the suite. Each target installs what is missing first.
JOBS ?= $(shell nproc)

.PHONY: deps build demo test test-release test-sanitize windows bench clean

deps:
	@cmake/install-deps.sh

build: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)

# Debian's interpreter, which has the packages cmake/install-deps.sh installs (matplotlib).
PYTHON ?= $(shell test -x /usr/bin/python3 && echo /usr/bin/python3 || echo python3)

# Prices every deal in examples/ with the command-line pricer, then draws the spot ladder of the
# example step-down note from Python (build/tessel_mc_ladder.png).
demo: build
	@for deal in examples/*.json; do \
	  echo "== $$deal"; \
	  build/bin/notes-price --table "$$deal" || exit 1; \
	done
	@echo "== examples/tessel_mc_ladder.py (Python)"
	@PYTHONDONTWRITEBYTECODE=1 $(PYTHON) examples/tessel_mc_ladder.py build/tessel_mc_ladder.png

# Every test: the release build, then the same tests under the address and undefined-behaviour
# sanitizers.
test: test-release test-sanitize

test-release: build
	ctest --preset release

test-sanitize: deps
	cmake --preset sanitize
	cmake --build --preset sanitize -j $(JOBS)
	ctest --preset sanitize

# The deliverables as 32-bit Windows DLLs in build-windows/bin (mingw-w64, installed when missing).
# Checks each DLL's export and import tables, then runs the Windows host under Wine on every DLL and
# compares its numbers with the reference results that the Linux build writes first. WINE=0 leaves
# out Wine (not installed, host built but not run).
WINDOWS_JOBS ?= 2
WINE ?= 1
windows: build
	@WINE=$(WINE) cmake/install-windows-deps.sh
	build/bin/windows_reference --gtest_brief=1
	cmake --preset windows -DNOTES_WINE_RUN=$(WINE)
	cmake --build --preset windows -j $(WINDOWS_JOBS)
	ctest --preset windows

bench: build
	@for b in build/bin/bench_*; do echo "== $$b"; $$b; done

clean:
	rm -rf build build-sanitize build-windows
