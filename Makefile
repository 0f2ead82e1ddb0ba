# Top-level entry points. `make run` and `make test` install what is missing and build first.
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

WEB_DIR ?= build-web
WEB_PORT ?= 8720
# emcc's JavaScript tools need the node modules of Debian's packages.
WEB_ENV = NODE_PATH=/usr/share/nodejs

.PHONY: all deps build run test bench clean format check web serve-web test-web

all: build

deps:
	@scripts/install-deps --if-missing

build: deps
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(CMAKE_FLAGS) > /dev/null
	@cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	$(BUILD_DIR)/antfeast $(ARGS)

test: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

bench: build
	$(BUILD_DIR)/antfeast_bench $(BENCH_ARGS)

# The game for browsers (WebAssembly, WebGL 2) in $(WEB_DIR): its libraries from Debian's sources
# (built once, kept in $(WEB_DIR)/deps), the key file and master content from the desktop build.
web: deps
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(CMAKE_FLAGS) > /dev/null
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target af_content af_assets
	@JOBS=$(JOBS) $(WEB_ENV) scripts/build-web-deps $(WEB_DIR)/deps
	@$(WEB_ENV) cmake --preset web -B $(WEB_DIR) -DAF_NATIVE_BUILD_DIR=$(abspath $(BUILD_DIR)) > /dev/null
	@$(WEB_ENV) cmake --build $(WEB_DIR) -j $(JOBS)

# Serves the web build on http://127.0.0.1:$(WEB_PORT)/antfeast.html
serve-web: web
	scripts/serve-web --dir $(WEB_DIR) --port $(WEB_PORT)

# The web build in headless Chromium: boots to the game scene, the bot plays, the save survives a reload.
test-web: web
	node --experimental-websocket tests/web/smoke.mjs --dir $(WEB_DIR) --out $(WEB_DIR)/smoke --reload

format:
	@git ls-files -z '*.h' '*.hpp' '*.cpp' '*.cc' | xargs -0 -r clang-format -i

# The house rules CI checks before the tests: includes point down, the tree is formatted.
check: deps
	@scripts/check-layers
	@scripts/check-format

clean:
	rm -rf $(BUILD_DIR) $(WEB_DIR)
