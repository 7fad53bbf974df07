# KOV-LYN Lumarine: `make test` and `make run` work on a fresh Debian machine.
SHELL := /bin/bash
JOBS ?= $(shell nproc)
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

PACKAGES := cmake ninja-build g++ clang-format \
	qt6-base-dev qt6-multimedia-dev qt6-speech-dev qt6-declarative-dev qt6-speech-flite-plugin \
	zlib1g-dev libxcb1-dev googletest libgtest-dev libgmock-dev libbenchmark-dev fonts-symbola \
	clang libclang-rt-14-dev \
	xvfb openbox xdotool x11-utils util-linux xserver-xorg-core xserver-xorg-video-dummy x11-xserver-utils

TEST_DIR := build/test
BENCH_DIR := build/bench
APP_DIR := build/app
FUZZ_DIR := build/fuzz
# Seconds each fuzz target runs in `make fuzz` and in `make test`; targets run side by side.
FUZZ_SECONDS ?= 60
FUZZ_TEST_SECONDS ?= 30
FUZZ_PARALLEL ?= 2
# `make test` fuzzes from a fixed seed, so that its result never depends on chance; `make fuzz` explores anew each run.
FUZZ_TEST_SEED ?= 1

.PHONY: deps run test bench fuzz fuzz-build format format-check clean

deps:
	@missing=$$(for p in $(PACKAGES); do dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q 'install ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
		echo "Installing:" $$missing; \
		$(SUDO) apt-get update -qq && DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq $$missing; \
	fi

run: deps
	cmake -S . -B $(APP_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release
	cmake --build $(APP_DIR) -j $(JOBS) --target lumarine
	$(APP_DIR)/lumarine

test: deps format-check
	cmake -S . -B $(TEST_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DLUMARINE_TESTS=ON \
		-DLUMARINE_SANITIZE=ON -DLUMARINE_WERROR=ON
	cmake --build $(TEST_DIR) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
		ctest --test-dir $(TEST_DIR) --output-on-failure -j $(JOBS)
	$(MAKE) fuzz-build
	FUZZ_SEED=$(FUZZ_TEST_SEED) fuzz/run_targets.sh $(FUZZ_DIR) $(FUZZ_TEST_SECONDS) $(FUZZ_PARALLEL)

# The libFuzzer targets: a clang build of their own, apart from the GCC build.
fuzz-build: deps
	cmake -S fuzz -B $(FUZZ_DIR) -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(FUZZ_DIR) -j $(JOBS)

fuzz: fuzz-build
	fuzz/run_targets.sh $(FUZZ_DIR) $(FUZZ_SECONDS) $(FUZZ_PARALLEL)

bench: deps
	cmake -S . -B $(BENCH_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DLUMARINE_BENCH=ON
	cmake --build $(BENCH_DIR) -j $(JOBS)
	$(BENCH_DIR)/bench/lumarine_bench
	QT_QPA_PLATFORM=offscreen $(BENCH_DIR)/bench/face_bench
	QT_QPA_PLATFORM=offscreen $(BENCH_DIR)/bench/tape_bench
	QT_QPA_PLATFORM=offscreen $(BENCH_DIR)/bench/memory_bench

SOURCES = $(shell git ls-files --cached --others --exclude-standard '*.cpp' '*.h')

format:
	clang-format -i $(SOURCES)

format-check:
	clang-format --dry-run --Werror $(SOURCES)

clean:
	rm -rf build
