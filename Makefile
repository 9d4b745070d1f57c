# The two everyday commands: `make run` and `make test`. Both install what is
# missing first, so they work on a fresh Debian machine.
BUILD ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local
# `make test-sanitize`: the suite under AddressSanitizer (leaks too) and
# UndefinedBehaviorSanitizer, in a build folder of its own. -O1 -g1 keeps the
# stack traces' lines and takes a third less time to compile than -O2 -g.
SANITIZE_BUILD ?= build-sanitize
SANITIZE_FLAGS ?= -O1 -g1

.PHONY: all deps configure build test test-sanitize run bench install package clean

all: build

deps:
	scripts/install-deps

$(BUILD)/build.ninja: CMakeLists.txt
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE)

configure: deps $(BUILD)/build.ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

$(SANITIZE_BUILD)/build.ninja: CMakeLists.txt
	cmake -S . -B $(SANITIZE_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$(SANITIZE_FLAGS)" -DFABRINO_SANITIZE=ON

# The fuzz smoke (itself built with both sanitizers) and the Windows cross
# build run in `make test`; they build in folders of their own. The Debian
# package is made of the plain build only.
test-sanitize: deps $(SANITIZE_BUILD)/build.ninja
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	cd $(SANITIZE_BUILD) && QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=1 \
	  UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS) -E '^(fuzz_smoke|windows_core_build|package)$$'

run: build
	scripts/run-editor $(BUILD)

bench: build
	scripts/run-benchmarks $(BUILD)

# `make install PREFIX=~/.local` (DESTDIR is honoured as well).
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

# The Debian package, written to $(BUILD)/.
package: build
	cd $(BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD)
