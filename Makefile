# Quick start: `make run` opens the lesson window, `make test` runs every test.
# Both install whatever Debian packages are missing first.

BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc)

# What building, testing and packaging need on a Debian 12 machine.
DEB_PACKAGES := cmake g++ make qt6-base-dev qt6-base-dev-tools libgl-dev \
	nlohmann-json3-dev libboost-dev libqrcodegencpp-dev libfontconfig-dev pkg-config zbar-tools \
	fonts-monapo fonts-ipafont-gothic fonts-noto-cjk \
	xvfb xauth desktop-file-utils appstream dpkg-dev file lintian \
	python3-pyatspi at-spi2-core dbus-daemon dbus-bin

# What the page (`make web`) and its browser tests need besides: the page's
# tests run in Chromium, Firefox ESR and WebKitGTK (its driver and the
# MiniBrowser it ships, on Xvfb, its window focused by xdotool, as no window
# manager runs there); the page's faces are cut and packed (WOFF2, with
# Brotli) by fontTools; the offline app's icons are rendered with
# rsvg-convert; the page's first screen is made at build time in jsdom's
# document. A Node.js from elsewhere brings its own npm, which Debian's npm
# package would conflict with.
WEB_PACKAGES := emscripten nodejs node-jsdom chromium firefox-esr webkit2gtk-driver libwebkit2gtk-4.1-0 xvfb xdotool \
	python3-fonttools python3-brotli fonts-monapo librsvg2-bin \
	$(if $(shell command -v npm),,npm)

SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)
EXE := $(BUILD_DIR)/src/desktop/linear-lesson


.PHONY: all deps deps-web configure build run core test clean web web-test web-screenshot \
	web-bench screenshot guide-pictures bench package package-check test-asan fuzz-problem

all: build

deps-web: PACKAGES = $(WEB_PACKAGES)
deps: PACKAGES = $(DEB_PACKAGES)
deps deps-web:
	@missing=$$(for p in $(PACKAGES); do \
		dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q '^install ok installed' || echo $$p; \
	done); \
	if [ -n "$$missing" ]; then \
		echo "Installing:" $$missing; \
		$(SUDO) apt-get update -qq && \
		DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq --no-install-recommends $$missing; \
	fi

$(BUILD_DIR)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE)

configure: $(BUILD_DIR)/CMakeCache.txt

build: deps configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
		echo "make run: no display to open the window on (DISPLAY and WAYLAND_DISPLAY are unset)."; exit 1; \
	fi
	$(EXE)

# The lesson's core on its own, with no toolkit: proves that nothing in it
# needs one.
CORE_BUILD_DIR := build-core
core: deps
	cmake -S . -B $(CORE_BUILD_DIR) -DLINEAR_LESSON_SHELL=none -DCMAKE_BUILD_TYPE=$(BUILD_TYPE)
	cmake --build $(CORE_BUILD_DIR) -j $(JOBS)

# Every test: the desktop's (offscreen, and on Xvfb where a real X server
# matters), then the page's in each of the three browser engines.
test: build core
	QT_QPA_PLATFORM=offscreen ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)
	$(MAKE) web-test

clean:
	rm -rf $(BUILD_DIR) $(CORE_BUILD_DIR) $(WEB_BUILD_DIR) $(PKG_BUILD_DIR) $(ASAN_BUILD_DIR) $(FUZZ_BUILD_DIR)

# The lesson as one offline page: `make web` builds it with emscripten, and
# the offline app's folder (build-web/site/) for a web server, and prints the
# page's path last; `make web-test` runs its tests in Chromium, Firefox and
# WebKit (LESSON_ENGINES=chromium,firefox narrows it).
WEB_BUILD_DIR := build-web
WEB_PAGE := $(WEB_BUILD_DIR)/linear-lesson.html
# emcc's tools need Debian's own node modules (acorn).
WEB_ENV := NODE_PATH=/usr/share/nodejs

# The page's QR codes are made by an npm package, bundled into the page.
PAGE_QR := src/page/qr/node_modules/.package-lock.json
$(PAGE_QR): src/page/qr/package-lock.json | deps-web
	cd src/page/qr && npm ci --no-audit --no-fund --ignore-scripts

web: deps-web $(PAGE_QR)
	$(WEB_ENV) emcmake cmake -S . -B $(WEB_BUILD_DIR) -DCMAKE_BUILD_TYPE=Release >/dev/null
	$(WEB_ENV) cmake --build $(WEB_BUILD_DIR) -j $(JOBS)
	@echo "the offline app's folder, for a web server: $(WEB_BUILD_DIR)/site/"
	@echo $(WEB_PAGE)

tests/page/node_modules/.package-lock.json: tests/page/package-lock.json | deps-web
	cd tests/page && npm ci --no-audit --no-fund --ignore-scripts

# Each test file has ten minutes, several times its longest run (about
# three minutes), and its process ends once its tests are done, whatever is
# left open, taking its browsers with it. The files run side by side, each
# with browsers (and for WebKit an X server) of its own: one file for every
# three of JOBS, as each browser runs in several processes, and one at a
# time on a small machine.
PAGE_TEST_LIMIT := --test-timeout=600000 --test-force-exit
PAGE_TEST_JOBS ?= $(shell n=$$(( $(JOBS) / 3 )); [ $$n -ge 1 ] && echo $$n || echo 1)
web-test: web build tests/page/node_modules/.package-lock.json
	LESSON_DESKTOP_GRAB=$(CURDIR)/$(BUILD_DIR)/tests/desktop/grab-window \
		node --test --test-concurrency=$(PAGE_TEST_JOBS) $(PAGE_TEST_LIMIT) tests/page/

# Packaging: `make package` builds the Debian package in build-pkg,
# `make package-check` also checks what it installs and depends on.
PKG_BUILD_DIR := build-pkg
# Sanitizers: `make test-asan` runs every test under AddressSanitizer,
# LeakSanitizer and UndefinedBehaviorSanitizer; any report fails the test.
ASAN_BUILD_DIR := build-asan
ASAN_ENV := QT_QPA_PLATFORM=offscreen \
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 \
	UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1


# The package is built with Debian's own hardening flags.
PKG_FLAGS = DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get
package: deps
	cmake -S . -B $(PKG_BUILD_DIR) -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DLINEAR_LESSON_SANITIZE=OFF \
		-DCMAKE_CXX_FLAGS="$$($(PKG_FLAGS) CPPFLAGS) $$($(PKG_FLAGS) CXXFLAGS)" \
		-DCMAKE_EXE_LINKER_FLAGS="$$($(PKG_FLAGS) LDFLAGS)"
	cmake --build $(PKG_BUILD_DIR) -j $(JOBS)
	rm -f $(PKG_BUILD_DIR)/linear-lesson_*.deb
	cd $(PKG_BUILD_DIR) && cpack -G DEB
	@ls $(CURDIR)/$(PKG_BUILD_DIR)/linear-lesson_*.deb

package-check: package
	packaging/check-deb.sh $$(ls $(PKG_BUILD_DIR)/linear-lesson_*.deb)

test-asan: deps
	cmake -S . -B $(ASAN_BUILD_DIR) -DLINEAR_LESSON_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
	cmake --build $(ASAN_BUILD_DIR) -j $(JOBS)
	$(ASAN_ENV) ctest --test-dir $(ASAN_BUILD_DIR) --output-on-failure -j $(JOBS)

# The problem file's reader fuzzed: a million inputs from the kept corpus
# (tests/fuzz/problem_corpus, and the lesson's own problem), under
# AddressSanitizer and UndefinedBehaviorSanitizer. New finds stay in
# $(FUZZ_BUILD_DIR)/corpus; a crash leaves its input there and fails.
FUZZ_BUILD_DIR := build-fuzz
FUZZ_RUNS ?= 1000000
fuzz-problem: deps
	dpkg-query -W clang libclang-rt-14-dev >/dev/null 2>&1 || $(SUDO) apt-get install -y -qq clang libclang-rt-14-dev
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD_DIR) -DLINEAR_LESSON_SHELL=none -DLINEAR_LESSON_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(FUZZ_BUILD_DIR) -j $(JOBS) --target problem-fuzz
	mkdir -p $(FUZZ_BUILD_DIR)/corpus
	cp src/lesson/problem/designed.json $(FUZZ_BUILD_DIR)/corpus/
	UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 $(FUZZ_BUILD_DIR)/tests/fuzz/problem-fuzz -runs=$(FUZZ_RUNS) \
		-max_len=70000 -artifact_prefix=$(FUZZ_BUILD_DIR)/ $(FUZZ_BUILD_DIR)/corpus tests/fuzz/problem_corpus

# Benchmarks (not tests): `make bench` prints the figures of docs/figures.md.
# Under a real X server when Xvfb is there, else offscreen.
BENCH_DIR := $(BUILD_DIR)/bench
bench: build
	@if command -v xvfb-run >/dev/null; then run="xvfb-run -a -s '-screen 0 1280x800x24'"; \
	else run="env QT_QPA_PLATFORM=offscreen"; fi; \
	echo "== the lesson's runs (offscreen)"; \
	QT_QPA_PLATFORM=offscreen $(BENCH_DIR)/lesson-bench; \
	echo "== start-up and memory (under $${run%% *})"; \
	eval $$run $(BENCH_DIR)/startup-bench $(BENCH_DIR)/startup-probe-bare $(BENCH_DIR)/startup-probe-lesson
	@$(MAKE) --no-print-directory web-bench

# docs/page-screenshot.png: the page after a run, in headless Chromium.
web-screenshot: web tests/page/node_modules/.package-lock.json
	mkdir -p docs
	node tests/page/screenshot.js docs/page-screenshot.png

# The page's figures, in headless Chromium, then on a processor throttled
# 4 and 6 times, as on a school's cheapest machine.
web-bench: web tests/page/node_modules/.package-lock.json
	@echo "== the page (headless Chromium)"
	@node bench/page_bench.js
	@echo "== the page on a slower processor (headless Chromium, CPU throttled)"
	@node bench/page_throttled.js

# docs/screenshot.png: the lesson window as it first opens, grabbed offscreen.
screenshot: build
	mkdir -p docs
	QT_QPA_PLATFORM=offscreen $(BUILD_DIR)/tests/desktop/grab-window docs/screenshot.png

# The pictures of the teacher's guide (docs/使い方.md): the window in
# docs/guide/, grabbed offscreen in each state grab-window knows, and the
# page's docs/page-screenshot.png.
GUIDE_PICTURES := labelled run pen fullscreen keysheet menu

guide-pictures: build web-screenshot
	mkdir -p docs/guide
	for state in $(GUIDE_PICTURES); do \
		QT_QPA_PLATFORM=offscreen $(BUILD_DIR)/tests/desktop/grab-window --state $$state docs/guide/$$state.png || exit 1; \
	done
