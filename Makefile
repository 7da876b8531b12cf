# Quick start: `make run` opens the lesson window, `make test` runs every test.
# Both install whatever Debian packages are missing first.

BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc)

# What building, testing and packaging need on a Debian 12 machine.
DEB_PACKAGES := cmake g++ make qt6-base-dev qt6-base-dev-tools libgl-dev \
	fonts-monapo fonts-ipafont-gothic fonts-noto-cjk \
	xvfb xauth desktop-file-utils appstream dpkg-dev file

SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)
EXE := $(BUILD_DIR)/src/window/linear-lesson

.PHONY: all deps configure build run test bench screenshot package clean

all: build

deps:
	@missing=$$(for p in $(DEB_PACKAGES); do \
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

test: build
	QT_QPA_PLATFORM=offscreen ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

clean:
	rm -rf $(BUILD_DIR)
