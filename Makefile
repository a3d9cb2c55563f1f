# The two commands: `make play` installs what is missing, builds and runs the game; `make test` runs every test.
BUILD ?= build
SANITIZE_BUILD ?= build-sanitize
TSAN_BUILD ?= build-tsan
JOBS ?= $(shell nproc)

.PHONY: play test build deps deps-test sanitize-test thread-sanitize-test clean

play: deps build
	./$(BUILD)/zelmora

test: deps-test build sanitize-test thread-sanitize-test
	cd $(BUILD) && ctest --output-on-failure -j1

build:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	cmake --build $(BUILD) -j $(JOBS)

sanitize-test:
	cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=Debug -DZELMORA_SANITIZE=ON >/dev/null
	cmake --build $(SANITIZE_BUILD) -j $(JOBS) --target zelmora_tests soak
	ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ./$(SANITIZE_BUILD)/zelmora_tests --gtest_brief=1
	ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ./$(SANITIZE_BUILD)/soak --steps 100000 --seed 7

# The real game under ThreadSanitizer: its clock, watchdog, library and signal handlers on the desktop, signal and
# stall end-to-end tests.
thread-sanitize-test:
	cmake -S . -B $(TSAN_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZELMORA_SANITIZE_THREAD=ON -DZELMORA_TESTS=OFF >/dev/null
	cmake --build $(TSAN_BUILD) -j $(JOBS) --target zelmora zelmora-test-build
	bash tests/e2e/thread_sanitized.sh $(TSAN_BUILD)

deps:
	bash scripts/install-deps.sh play

deps-test:
	bash scripts/install-deps.sh test

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(TSAN_BUILD)
