# The set-up commands: `make run`, `make test` and `make fuzz`. All install what is missing first.
JOBS ?= $(shell nproc)
BUILD_RELEASE := build/release
BUILD_TEST := build/test
BUILD_SANITIZE := build/sanitize
# How long `make fuzz` runs each fuzz target, and how long `make test` does.
FUZZ_SECONDS ?= 600
FUZZ_SMOKE_SECONDS ?= 30

# The sanitizer build uses clang where it is installed (and then holds the fuzz targets too);
# gcc otherwise.
CLANG_CXX := $(shell command -v clang++-14 || command -v clang++)
CLANG_CC := $(shell command -v clang-14 || command -v clang)
ifneq ($(CLANG_CXX),)
SANITIZE_FLAGS := -DCMAKE_C_COMPILER=$(CLANG_CC) -DCMAKE_CXX_COMPILER=$(CLANG_CXX) -DCOINPUSHER_FUZZ=ON
else
SANITIZE_FLAGS := -DCOINPUSHER_SANITIZE=ON
endif

.PHONY: deps run release test sanitize fuzz bench format clean web web-build web-test

deps:
	@scripts/install-deps

release: deps
	@cmake -S . -B $(BUILD_RELEASE) -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build $(BUILD_RELEASE) -j $(JOBS)

run: release
	$(BUILD_RELEASE)/app/coinpusher $(ARGS)

# Every test suite under AddressSanitizer and UndefinedBehaviorSanitizer (any report fails it),
# with the fuzz targets beside them.
sanitize: deps
	@cmake -S . -B $(BUILD_SANITIZE) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCOINPUSHER_BENCH=OFF $(SANITIZE_FLAGS) >/dev/null
	@cmake --build $(BUILD_SANITIZE) -j $(JOBS)

# Tests build with optimisation and assertions and run; then they all run again under the
# sanitizers, and each fuzz target runs for FUZZ_SMOKE_SECONDS.
test: deps sanitize
	@cmake -S . -B $(BUILD_TEST) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCOINPUSHER_ASSERTS=ON >/dev/null
	@cmake --build $(BUILD_TEST) -j $(JOBS)
	@cd $(BUILD_TEST) && ctest --output-on-failure -j $(JOBS)
	@cd $(BUILD_SANITIZE) && ctest --output-on-failure -j $(JOBS)
	@scripts/run-fuzzers $(BUILD_SANITIZE) $(FUZZ_SMOKE_SECONDS)
	@JOBS=$(JOBS) scripts/web-test

fuzz: sanitize
	@scripts/run-fuzzers $(BUILD_SANITIZE) $(FUZZ_SECONDS)

# The web build: WebAssembly + WebGL 2 into build/web/, served on 127.0.0.1 for a quick look.
web-build:
	@scripts/install-web-deps
	@JOBS=$(JOBS) scripts/web-build

web: web-build
	@node web/serve.mjs build/web 8080

web-test:
	@JOBS=$(JOBS) scripts/web-test

bench: release
	@for b in $(BUILD_RELEASE)/bench/*; do [ -x $$b ] && $$b; done

format:
	@git ls-files '*.h' '*.cpp' | xargs clang-format -i

clean:
	rm -rf build
