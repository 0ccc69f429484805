# Thin wrapper around CMake; see README.md.
BUILD_DIR ?= build
CLI := $(BUILD_DIR)/bin/plenthor-cli
DEMO_OUT := $(BUILD_DIR)/demo

.PHONY: all deps configure build test bench demo run clean

all: build

deps:
	./scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD_DIR) -G Ninja

build: configure
	cmake --build $(BUILD_DIR)

test: build
	cd $(BUILD_DIR) && ctest --output-on-failure

bench: build
	$(BUILD_DIR)/bin/plenthor-bench

demo: build
	rm -rf $(DEMO_OUT) && mkdir -p $(DEMO_OUT)
	cp examples/level.til examples/level.map examples/level.pal $(DEMO_OUT)/
	$(CLI) encode $(DEMO_OUT)/level.map --label lvl1
	@echo "Listings written: $(DEMO_OUT)/level.ctil $(DEMO_OUT)/level.cmtl $(DEMO_OUT)/level.cmp"

run: demo

clean:
	rm -rf $(BUILD_DIR)
