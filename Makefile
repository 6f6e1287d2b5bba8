# The front door. CMake does the building; see README.md.

FUZZ_SECONDS ?= 60
# make test runs each fuzz target this long, so that the targets are known to build and start.
FUZZ_SMOKE_SECONDS ?= 5
# Desktop tests record and play in real time, so they get more than a core each.
DESKTOPS ?= $(shell echo $$(( ($$(nproc) + 1) / 2 )))

.PHONY: test run dist bench fuzz tidy format clean packages libraries
.NOTPARALLEL:

test: build-native build-win32 build-win64 build-fuzz
	scripts/format.sh --check
	ctest --preset native --parallel $(shell nproc)
	scripts/fuzz.sh $(FUZZ_SMOKE_SECONDS)
	scripts/tidy.sh
	scripts/test-windows.sh $(DESKTOPS)

run: dist
	scripts/run.sh

dist: libraries
	rm -rf dist
	for width in win32 win64; do \
	  cmake --preset $$width && cmake --build --preset $$width --target product && \
	  cmake --install build/$$width --prefix dist/$$width --strip || exit; \
	done

bench: build-bench build-win32 build-win64
	scripts/bench.sh $(ONLY)

fuzz: build-fuzz
	scripts/fuzz.sh $(FUZZ_SECONDS) $(ONLY)

tidy: build-win64
	scripts/tidy.sh

format: packages
	scripts/format.sh

# The prefix of `make run`, its stamp, the prefixes moved aside from it and run.carry, which names those still to be
# copied from, stay: they hold what the user saved there, or say where it lies.
clean:
	rm -rf dist
	[ ! -d build ] || find build -mindepth 1 -maxdepth 1 ! -name wine -exec rm -rf {} +
	[ ! -d build/wine ] || find build/wine -mindepth 1 -maxdepth 1 ! -name run ! -name run.done \
	  ! -name run.carry ! -name 'run.old[0-9]*' -exec rm -rf {} +
	rmdir -p build/wine 2>/dev/null || true

packages:
	scripts/install-packages.sh

libraries: packages
	scripts/build-libraries.sh

build-win32 build-win64: libraries
build-%: packages
	cmake --preset $*
	cmake --build --preset $*
