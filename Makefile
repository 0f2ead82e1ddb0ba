# Top-level entry points. `make run` and `make test` install what is missing and build first.
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: all deps build run test bench clean format check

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

format:
	@git ls-files -z '*.h' '*.hpp' '*.cpp' '*.cc' | xargs -0 -r clang-format -i

# The house rules CI checks before the tests: includes point down, the tree is formatted.
check: deps
	@scripts/check-layers
	@scripts/check-format

clean:
	rm -rf $(BUILD_DIR)
