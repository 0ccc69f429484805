# Thin wrapper around CMake; see README.md.
BUILD_DIR ?= build
SANITIZE_DIR ?= build-sanitize
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 60
CLI := $(BUILD_DIR)/bin/plenthor-cli
DEMO_OUT := $(BUILD_DIR)/demo
PICTURES_OUT := $(BUILD_DIR)/pictures
# The example set that demo and pictures encode.
EXAMPLE_SET := examples/level.til examples/level.map examples/level.pal

.PHONY: all deps configure build test test-sanitize fuzz fuzz-smoke bench demo pictures run screenshot clean

all: build

deps:
	./scripts/install-deps.sh

.PHONY: deps-syntaxes
deps-syntaxes:
	./scripts/install-deps.sh --syntaxes

configure: deps
	cmake -S . -B $(BUILD_DIR) -G Ninja

build: configure
	cmake --build $(BUILD_DIR)

# Every step of make test, run in this order: the assemblers and compilers that encode --syntax
# writes for, MAME, SDCC and Tiled are installed before the build is configured (the tests build
# listings and console programs with them and compare imports with Tiled, and the build looks some
# of them up when it is configured); the sanitizer tests and a short run of each fuzz target come
# first, then the package's check and the main suite, and the Windows build's suites under Wine
# close the run.
test: deps-syntaxes console-deps tiled-deps build test-sanitize fuzz-smoke test-package \
      test-main test-windows

# The main suite, in the native build.
.PHONY: test-main
test-main: build
	cd $(BUILD_DIR) && ctest --output-on-failure

# The tests without the window, built again with AddressSanitizer and UndefinedBehaviorSanitizer.
test-sanitize: deps
	cmake -S . -B $(SANITIZE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPLENTHOR_SANITIZE=ON \
	  -DPLENTHOR_BUILD_GUI=OFF -DPLENTHOR_BUILD_BENCH=OFF
	cmake --build $(SANITIZE_DIR)
	cd $(SANITIZE_DIR) && ctest --output-on-failure

# Each libFuzzer target for FUZZ_SECONDS (default 60); only these need clang.
fuzz: deps
	./scripts/install-deps.sh --fuzz
	cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DPLENTHOR_FUZZ=ON -DPLENTHOR_BUILD_GUI=OFF -DPLENTHOR_BUILD_TESTS=OFF -DPLENTHOR_BUILD_BENCH=OFF
	cmake --build $(FUZZ_DIR)
	./scripts/run-fuzzers.sh $(FUZZ_DIR)/bin $(FUZZ_SECONDS)

fuzz-smoke:
	$(MAKE) --no-print-directory fuzz FUZZ_SECONDS=10

bench: build
	$(BUILD_DIR)/bin/plenthor-bench
	@# The console routines' cycles a byte, where the build could make the z80ex machine.
	if [ -x $(BUILD_DIR)/bin/plenthor-cycles ]; then \
	  $(BUILD_DIR)/bin/plenthor-cycles $$(bench/cycle-corpus.sh $(CLI) $(BUILD_DIR)/bin/plenthor-gen-tiles $(BUILD_DIR)/cycle-corpus); \
	else echo "plenthor-cycles not built: z80ex not found (scripts/install-deps.sh --console)"; fi

demo: configure
	cmake --build $(BUILD_DIR) --target plenthor-cli
	rm -rf $(DEMO_OUT) && mkdir -p $(DEMO_OUT)
	cp $(EXAMPLE_SET) $(DEMO_OUT)/
	$(CLI) encode $(DEMO_OUT)/level.map --label lvl1
	@echo "Listings written: $(DEMO_OUT)/level.ctil $(DEMO_OUT)/level.cmtl $(DEMO_OUT)/level.cmp"

# The example set encoded, then drawn from its listings: docs/preview.png and docs/preview-groups.png.
pictures: configure
	cmake --build $(BUILD_DIR) --target plenthor-cli
	rm -rf $(PICTURES_OUT) && mkdir -p $(PICTURES_OUT) docs
	cp $(EXAMPLE_SET) $(PICTURES_OUT)/
	$(CLI) encode $(PICTURES_OUT)/level.map --label lvl1
	$(CLI) preview $(PICTURES_OUT)/level.map -o docs/preview.png --groups

# Opens the window; without a display there is nothing to open, so the example is encoded instead.
# It builds only the two programs it may run, not the tests (make build and make test build all).
run: configure
	cmake --build $(BUILD_DIR) --target plenthor plenthor-cli
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then \
	  $(BUILD_DIR)/bin/plenthor; \
	else \
	  echo "No display found: encoding the example set headless instead (make demo)."; \
	  $(MAKE) --no-print-directory demo; \
	fi

# Saves docs/window.png under a virtual X server: the window at its designed size and, beside it,
# enlarged to all five panels; and docs/window-200.png, the same on a desktop scaled to 200%.
screenshot: build screenshot-windows
	./scripts/install-deps.sh --screenshot
	mkdir -p docs $(BUILD_DIR)/screenshot
	cd $(BUILD_DIR)/screenshot && xvfb-run -a -s "-screen 0 800x700x24" ../bin/plenthor-screenshot $(CURDIR)/docs/window.png
	cd $(BUILD_DIR)/screenshot && QT_SCALE_FACTOR=2 xvfb-run -a -s "-screen 0 1600x1400x24" \
	  ../bin/plenthor-screenshot $(CURDIR)/docs/window-200.png
	@echo "Saved docs/window.png and docs/window-200.png"

# The Win32 window under Wine on a virtual X server, at its designed size and enlarged to all five
# panels: docs/window-windows.png. Wine's own desktop draws the window's frame and caption, as
# Windows does; with no window manager on the X server there would be none. It starts in a folder
# of its own, so no settings file is found.
.PHONY: screenshot-windows
screenshot-windows: windows
	rm -rf $(WINDOWS_DIR)/screenshot && mkdir -p docs $(WINDOWS_DIR)/screenshot
	cd $(WINDOWS_DIR)/screenshot && PLENTHOR_WINDOW_PREFIX=$(abspath $(WINDOWS_DIR))/wine-prefix-window \
	  $(CURDIR)/scripts/xvfb-wine-run.sh explorer /desktop=plenthor,1280x1024 \
	  ../bin/plenthor-screenshot.exe Z:$(CURDIR)/docs/window-windows.png
	@echo "Saved docs/window-windows.png"

# Installs the programs, manual pages, menu entry, icon and documentation below PREFIX; DESTDIR,
# when given, is put in front of every path.
PREFIX ?= /usr/local
.PHONY: install package test-package
install: build
	cmake --install $(BUILD_DIR) --prefix $(PREFIX)

# The Debian package $(BUILD_DIR)/plenthor_<version>_<arch>.deb, installing to /usr.
package: build
	cmake --build $(BUILD_DIR) --target package

# The package's control data, then its files unpacked into a throw-away root and checked; make test
# runs it.
test-package: package
	./tests/install/check_install.sh package $(BUILD_DIR)

# The console tests need MAME and SDCC; without them they are skipped with the reason.
.PHONY: console-deps tiled-deps
console-deps:
	./scripts/install-deps.sh --console
tiled-deps:
	./scripts/install-deps.sh --tiled

# The Windows programs, cross-built with mingw-w64; their tests run under Wine in a prefix of the
# build's own, which no other Wine user shares.
WINDOWS_DIR ?= build-windows
export WINEPREFIX := $(CURDIR)/$(WINDOWS_DIR)/wine-prefix
# Read from the configured build, so project() in CMakeLists.txt stays its one home.
VERSION = $(shell sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' $(WINDOWS_DIR)/CMakeCache.txt)
.PHONY: windows test-windows dist-windows

windows:
	./scripts/install-deps.sh --windows
	cmake -S . -B $(WINDOWS_DIR) -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=Release
	cmake --build $(WINDOWS_DIR)

# The suites under Wine, the path suite again under other locales, then every command's outputs
# compared byte for byte with the Linux build's (scripts/test-windows.sh).
test-windows: windows build
	./scripts/test-windows.sh $(BUILD_DIR) $(WINDOWS_DIR)

# $(WINDOWS_DIR)/dist/plenthor-<version>-win64.zip: the window, the command line, the README with the
# pictures it shows, the example set and the console's routines, as the Windows build's install rules
# lay them out (packaging/CMakeLists.txt, the same rules make install and the Debian package follow).
dist-windows: windows
	rm -rf $(WINDOWS_DIR)/dist
	cmake --install $(WINDOWS_DIR) --prefix $(abspath $(WINDOWS_DIR))/dist/plenthor-$(VERSION)-win64
	cd $(WINDOWS_DIR)/dist && cmake -E tar cf plenthor-$(VERSION)-win64.zip --format=zip plenthor-$(VERSION)-win64
	@echo "Written: $(WINDOWS_DIR)/dist/plenthor-$(VERSION)-win64.zip"

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_DIR) $(FUZZ_DIR) $(WINDOWS_DIR)
