# The two commands: `make play` installs what is missing, builds and runs the game; `make test` runs every test.
BUILD ?= build
SANITIZE_BUILD ?= build-sanitize
TSAN_BUILD ?= build-tsan
JOBS ?= $(shell nproc)
# The build tools run under make, and need not say which folder they enter.
MAKEFLAGS += --no-print-directory
# Playing builds the game alone (with its sound settings beside it); testing builds everything. Both say so to
# CMake each time, so the same build folder serves both in any order.
PLAY_OPTIONS = -DZELMORA_TESTS=OFF -DZELMORA_TOOLS=OFF
TEST_OPTIONS = -DZELMORA_TESTS=ON -DZELMORA_TOOLS=ON

WINDOWS_BUILD ?= build-windows

.PHONY: play test build play-build display deps deps-test deps-windows test-notice sanitize-test thread-sanitize-test \
        windows clean
# Each step needs the one before it (the packages, then the build, then the run), even under `make -j`.
.NOTPARALLEL:

play: display deps play-build
	./$(BUILD)/zelmora

test: test-notice deps-test build sanitize-test thread-sanitize-test windows
	cd $(BUILD) && ctest --output-on-failure -j1

# The game opens its picture on an X display (a Wayland desktop offers one too, and sets DISPLAY for it).
display:
	@if [ -z "$$DISPLAY" ]; then \
	  echo "make play: the game needs a graphical desktop, and DISPLAY is not set." >&2; \
	  echo "Run it from a terminal on your desktop (or name the display: DISPLAY=:0 make play)." >&2; \
	  exit 1; \
	fi

play-build:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(PLAY_OPTIONS) >/dev/null
	cmake --build $(BUILD) -j $(JOBS) --target zelmora

build:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(TEST_OPTIONS) >/dev/null
	cmake --build $(BUILD) -j $(JOBS)

test-notice:
	@echo "make test: installs the test packages, builds everything (plain, sanitized, thread-sanitized, and the"
	@echo "Windows download) and runs every test, end-to-end ones on private X servers, desktops and Wine: about"
	@echo "20 minutes on 2 cores once the packages are in (the first time, a few minutes more), longer on a busy machine."

sanitize-test:
	cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=Debug -DZELMORA_SANITIZE=ON $(TEST_OPTIONS) >/dev/null
	cmake --build $(SANITIZE_BUILD) -j $(JOBS) --target zelmora_tests soak
	ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ./$(SANITIZE_BUILD)/zelmora_tests --gtest_brief=1
	ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ./$(SANITIZE_BUILD)/soak --steps 100000 --seed 7

# The real game under ThreadSanitizer: its clock, watchdog, library and signal handlers on the desktop, signal and
# stall end-to-end tests.
thread-sanitize-test:
	cmake -S . -B $(TSAN_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZELMORA_SANITIZE_THREAD=ON -DZELMORA_TESTS=OFF -DZELMORA_TOOLS=OFF >/dev/null
	cmake --build $(TSAN_BUILD) -j $(JOBS) --target zelmora zelmora-test-build
	bash tests/e2e/thread_sanitized.sh $(TSAN_BUILD)

# The Windows download, cross-compiled: $(WINDOWS_BUILD)/zelmora-VERSION-windows-x86_64.zip.
windows: deps-windows
	bash scripts/windows-zip.sh $(WINDOWS_BUILD)

deps-windows:
	bash scripts/install-deps.sh windows

deps:
	bash scripts/install-deps.sh play

deps-test:
	bash scripts/install-deps.sh test

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(TSAN_BUILD)
