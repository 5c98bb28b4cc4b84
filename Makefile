# The two commands a newcomer needs are `make run` and `make test`; see README.md.
SHELL := /bin/bash
PRESET ?= release

.PHONY: all setup build client native run test bench desktop install package clean

all: build

setup:
	@scripts/setup

build: setup
	@scripts/build $(PRESET)

# Builds without the installer, for quick rebuilds while working.
client:
	@cd client && npm run build --silent
native:
	@cmake --preset $(PRESET) >/dev/null && cmake --build --preset $(PRESET)

run: build
	@scripts/run $(PRESET)

test: build
	@scripts/test $(PRESET)

bench: build
	@bench/run-all

desktop: build
	@scripts/desktop $(PRESET)

install: build
	@scripts/install $(PRESET)

# Debian packages tarnel-server and tarnel in build/$(PRESET)/packages/.
package: build
	@scripts/package $(PRESET)

clean:
	rm -rf build client/dist
