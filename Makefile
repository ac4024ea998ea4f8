# The two set-up commands: `make run` and `make test`. Both install what is missing first.
JOBS ?= $(shell nproc)
BUILD_RELEASE := build/release
BUILD_TEST := build/test
BUILD_ASAN := build/asan

.PHONY: deps run release test bench format clean web web-build web-test

deps:
	@scripts/install-deps

release: deps
	@cmake -S . -B $(BUILD_RELEASE) -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build $(BUILD_RELEASE) -j $(JOBS)

run: release
	$(BUILD_RELEASE)/app/coinpusher $(ARGS)

# Tests build with optimisation and assertions; the handle and lifetime tests build again under
# AddressSanitizer, so a use of a freed object fails the run.
test: deps
	@cmake -S . -B $(BUILD_TEST) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCOINPUSHER_ASSERTS=ON >/dev/null
	@cmake --build $(BUILD_TEST) -j $(JOBS)
	@cmake -S . -B $(BUILD_ASAN) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCOINPUSHER_SANITIZE=ON -DCOINPUSHER_ONLY_CORE_TESTS=ON >/dev/null
	@cmake --build $(BUILD_ASAN) -j $(JOBS) --target core_tests
	@cd $(BUILD_TEST) && ctest --output-on-failure -j $(JOBS)
	@cd $(BUILD_ASAN) && ctest --output-on-failure -j $(JOBS)
	@JOBS=$(JOBS) scripts/web-test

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
