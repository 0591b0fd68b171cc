# Ravelstone: `make run` and `make test` are all a new user needs; each installs what is missing first.
PRESET    ?= release
BUILD_DIR := build/$(PRESET)
JOBS      ?= $(shell nproc)

# Debian packages the build, the tests and the desktop table use.
PACKAGES := cmake ninja-build g++ clang-format pkg-config \
            libgtest-dev libgmock-dev libbenchmark-dev librapidcheck-dev \
            libcli11-dev nlohmann-json3-dev libfmt-dev \
            qt6-base-dev qt6-multimedia-dev qt6-svg-dev xvfb xauth

SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: deps configure build test run bench format format-check clean

deps:
	@missing=$$(for p in $(PACKAGES); do \
	    dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	    echo "Installing missing packages:" $$missing; \
	    $(SUDO) apt-get update -qq && \
	    DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq --no-install-recommends $$missing; \
	fi

configure: deps
	@[ -f $(BUILD_DIR)/build.ninja ] || cmake --preset $(PRESET)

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

format:
	find engine cli tests bench app -name '*.cpp' -o -name '*.h' | xargs clang-format -i

format-check:
	find engine cli tests bench app -name '*.cpp' -o -name '*.h' | xargs clang-format --dry-run --Werror

clean:
	rm -rf build
