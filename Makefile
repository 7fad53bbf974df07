# KOV-LYN Lumarine: `make test` and `make run` work on a fresh Debian machine.
SHELL := /bin/bash
JOBS ?= $(shell nproc)
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

PACKAGES := cmake ninja-build g++ clang-format \
	qt6-base-dev qt6-multimedia-dev qt6-speech-dev qt6-declarative-dev qt6-speech-flite-plugin \
	googletest libgtest-dev libgmock-dev libbenchmark-dev

TEST_DIR := build/test
BENCH_DIR := build/bench
APP_DIR := build/app

.PHONY: deps run test bench format format-check clean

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

bench: deps
	cmake -S . -B $(BENCH_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DLUMARINE_BENCH=ON
	cmake --build $(BENCH_DIR) -j $(JOBS)
	$(BENCH_DIR)/bench/lumarine_bench
	QT_QPA_PLATFORM=offscreen $(BENCH_DIR)/bench/face_bench
	QT_QPA_PLATFORM=offscreen $(BENCH_DIR)/bench/tape_bench

SOURCES = $(shell git ls-files --cached --others --exclude-standard '*.cpp' '*.h')

format:
	clang-format -i $(SOURCES)

format-check:
	clang-format --dry-run --Werror $(SOURCES)

clean:
	rm -rf build
