# The two commands: `make play` installs what is missing, builds and runs the game; `make test` runs every test.
BUILD ?= build
SANITIZE_BUILD ?= build-sanitize
JOBS ?= $(shell nproc)

WINDOWS_BUILD ?= build-windows

.PHONY: play test build deps deps-test sanitize-test clean windows deps-windows

play: deps build
	./$(BUILD)/zelmora

test: deps-test build sanitize-test windows
	cd $(BUILD) && ctest --output-on-failure -j1

build:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	cmake --build $(BUILD) -j $(JOBS)

sanitize-test:
	cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=Debug -DZELMORA_SANITIZE=ON >/dev/null
	cmake --build $(SANITIZE_BUILD) -j $(JOBS) --target zelmora_tests soak
	ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ./$(SANITIZE_BUILD)/zelmora_tests --gtest_brief=1
	ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ./$(SANITIZE_BUILD)/soak --steps 100000 --seed 7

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
	rm -rf $(BUILD) $(SANITIZE_BUILD)
