# Ravelstone: `make run` and `make test` are all a new user needs; each installs what is missing first.
PRESET    ?= release
BUILD_DIR := build/$(PRESET)
JOBS      ?= $(shell nproc)

# Debian packages the build, the tests and the desktop table use.
PACKAGES := cmake ninja-build g++ clang-format pkg-config \
            libgtest-dev libgmock-dev libbenchmark-dev librapidcheck-dev \
            libcli11-dev nlohmann-json3-dev libfmt-dev \
            qt6-base-dev qt6-multimedia-dev qt6-svg-dev xvfb xauth openbox xdotool \
            poppler-utils libcairo2-dev \
            libopenmpi-dev openmpi-bin

SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

# The fuzz targets need clang and its libFuzzer runtime; `make fuzz` installs them when missing.
FUZZ_PACKAGES := clang libclang-rt-dev
FUZZ_SECONDS  ?= 60
# One target per reader; each starts from its corpus kept in fuzz/corpus, which the tests replay.
FUZZ_TARGETS  := auto_bet_file dice_roll_file game_file hot_keys strategy_text
# The longest input tried: a whole game file fits, and every kept input stays well under 100 KB.
FUZZ_MAX_LEN  := 81920

.PHONY: deps install-packages configure build test run bench bench-desktop bench-instructions signature fuzz monkey format format-check clean

deps:
	@$(MAKE) --no-print-directory install-packages WANTED="$(PACKAGES)"

install-packages:
	@missing=$$(for p in $(WANTED); do \
	    dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	    echo "Installing missing packages:" $$missing; \
	    $(SUDO) apt-get update -qq && \
	    DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq --no-install-recommends $$missing; \
	fi

configure: $(BUILD_DIR)/build.ninja

# A changed preset reaches a build directory made before it; CMake itself re-runs for changed lists.
$(BUILD_DIR)/build.ninja: CMakePresets.json | deps
	cmake --preset $(PRESET)
	@touch $@

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

test: build
	ctest --test-dir $(BUILD_DIR) -j $(JOBS) --output-on-failure

# The desktop table when there is a display to show it on, else the headless demonstration.
run: build
	@if [ -n "$$DISPLAY" ] || [ -n "$$WAYLAND_DISPLAY" ]; then \
	    $(BUILD_DIR)/app/ravelstone; \
	else \
	    echo "No display (DISPLAY and WAYLAND_DISPLAY are unset): running the headless demonstration instead."; \
	    $(BUILD_DIR)/cli/ravelstone-sim demo; \
	fi

bench: build
	$(BUILD_DIR)/bench/ravelstone_bench

# Hyper-Drive from the desktop's bankroll window against the simulator on one thread.
bench-desktop: build
	$(BUILD_DIR)/bench/desktop_hyper_drive_bench $(BUILD_DIR)/cli/ravelstone-sim assets/strategies/pass_line_full_odds.txt

# Instructions per roll of each bench scenario, counted by callgrind (installed when missing): the
# figure to compare a speed-up by on a shared machine, where rolls per second move with the load.
INSTRUCTION_ROLLS ?= 200000
bench-instructions: build
	@$(MAKE) --no-print-directory install-packages WANTED="valgrind"
	sh bench/instructions_per_roll.sh $(BUILD_DIR)/cli/ravelstone-sim $(INSTRUCTION_ROLLS)

# Writes the behaviour signature (bench checksums, figures of the shipped strategies) again, after a
# change that makes the engine play differently on purpose; say why in the commit message.
signature: build
	RAVELSTONE_WRITE_SIGNATURE=1 $(BUILD_DIR)/tests/cli/cli_tests --gtest_filter='BehaviourSignature.*'

# Runs every reader's fuzz target for FUZZ_SECONDS (default 60) each; new inputs go to
# build/fuzz/corpus, findings to build/fuzz/findings.
# A seeded random player on the asan build of the desktop table under Xvfb (not part of `make test`).
MONKEY_MINUTES ?= 10
MONKEY_SEED    ?= 1
MONKEY_WM      ?= openbox
monkey:
	@$(MAKE) --no-print-directory install-packages WANTED="$(PACKAGES) python3"
	@[ -f build/asan/build.ninja ] || cmake --preset asan
	cmake --build build/asan -j $(JOBS) --target ravelstone
	python3 tests/app/monkey.py --program build/asan/app/ravelstone --minutes $(MONKEY_MINUTES) \
	    --seed $(MONKEY_SEED) --wm $(MONKEY_WM)

fuzz:
	@$(MAKE) --no-print-directory install-packages WANTED="$(FUZZ_PACKAGES)"
	@[ -f build/fuzz/build.ninja ] || cmake --preset fuzz
	cmake --build build/fuzz -j $(JOBS) --target ravelstone_fuzzers
	@mkdir -p build/fuzz/findings
	@for target in $(FUZZ_TARGETS); do \
	    corpus=build/fuzz/corpus/$$target; mkdir -p $$corpus; \
	    echo "== $$target: $(FUZZ_SECONDS) s, from fuzz/corpus/$$target"; \
	    build/fuzz/fuzz/$${target}_fuzz -max_total_time=$(FUZZ_SECONDS) -max_len=$(FUZZ_MAX_LEN) \
	        -print_final_stats=1 -artifact_prefix=build/fuzz/findings/$$target- $$corpus fuzz/corpus/$$target || exit 1; \
	done

format:
	find engine cli tests bench fuzz app -name '*.cpp' -o -name '*.h' | xargs clang-format -i

format-check:
	find engine cli tests bench fuzz app -name '*.cpp' -o -name '*.h' | xargs clang-format --dry-run --Werror

clean:
	rm -rf build
