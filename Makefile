# Thin wrapper around CMake; see README.md.
BUILD_DIR ?= build
SANITIZE_DIR ?= build-sanitize
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 60
CLI := $(BUILD_DIR)/bin/plenthor-cli
DEMO_OUT := $(BUILD_DIR)/demo
PICTURES_OUT := $(BUILD_DIR)/pictures

.PHONY: all deps configure build test test-sanitize fuzz fuzz-smoke bench demo pictures run screenshot clean

all: build

deps:
	./scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD_DIR) -G Ninja

build: configure
	cmake --build $(BUILD_DIR)

# The sanitizer tests and a short run of each fuzz target come first; the main suite closes the run.
test: build test-sanitize fuzz-smoke
	cd $(BUILD_DIR) && ctest --output-on-failure

# The tests without the window, built again with AddressSanitizer and UndefinedBehaviorSanitizer.
test-sanitize: deps
	cmake -S . -B $(SANITIZE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPLENTHOR_SANITIZE=ON \
	  -DPLENTHOR_BUILD_GUI=OFF -DPLENTHOR_BUILD_BENCH=OFF
	cmake --build $(SANITIZE_DIR)
	cd $(SANITIZE_DIR) && ctest --output-on-failure

# Each libFuzzer target for FUZZ_SECONDS (default 60).
fuzz: deps
	cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DPLENTHOR_FUZZ=ON -DPLENTHOR_BUILD_GUI=OFF -DPLENTHOR_BUILD_TESTS=OFF -DPLENTHOR_BUILD_BENCH=OFF
	cmake --build $(FUZZ_DIR)
	./scripts/run-fuzzers.sh $(FUZZ_DIR)/bin $(FUZZ_SECONDS)

fuzz-smoke:
	$(MAKE) --no-print-directory fuzz FUZZ_SECONDS=10

bench: build
	$(BUILD_DIR)/bin/plenthor-bench

demo: build
	rm -rf $(DEMO_OUT) && mkdir -p $(DEMO_OUT)
	cp examples/level.til examples/level.map examples/level.pal $(DEMO_OUT)/
	$(CLI) encode $(DEMO_OUT)/level.map --label lvl1
	@echo "Listings written: $(DEMO_OUT)/level.ctil $(DEMO_OUT)/level.cmtl $(DEMO_OUT)/level.cmp"

# The example set encoded, then drawn from its listings: docs/preview.png and docs/preview-groups.png.
pictures: configure
	cmake --build $(BUILD_DIR) --target plenthor-cli
	rm -rf $(PICTURES_OUT) && mkdir -p $(PICTURES_OUT) docs
	cp examples/level.til examples/level.map examples/level.pal $(PICTURES_OUT)/
	$(CLI) encode $(PICTURES_OUT)/level.map --label lvl1
	$(CLI) preview $(PICTURES_OUT)/level.map -o docs/preview.png --groups

# Opens the window; without a display there is nothing to open, so the example is encoded instead.
run: build
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then \
	  $(BUILD_DIR)/bin/plenthor; \
	else \
	  echo "No display found: encoding the example set headless instead (make demo)."; \
	  $(MAKE) --no-print-directory demo; \
	fi

# Shows the window enlarged to all five panels under a virtual X server and saves docs/window.png.
screenshot: build
	./scripts/install-deps.sh --screenshot
	mkdir -p docs $(BUILD_DIR)/screenshot
	cd $(BUILD_DIR)/screenshot && xvfb-run -a -s "-screen 0 800x700x24" ../bin/plenthor-screenshot $(CURDIR)/docs/window.png
	@echo "Saved docs/window.png"

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_DIR) $(FUZZ_DIR)
