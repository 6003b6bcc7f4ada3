# Entry points for a fresh machine: `make run` starts the viewer on the bundled
# sample scene, `make test` builds and runs the test suite.
BUILD ?= build
ASAN_BUILD ?= build-asan
GENERATOR := -G Ninja

.PHONY: deps configure build run test test-asan bench fuzz clean

deps:
	bash scripts/setup-deps.sh

$(BUILD)/build.ninja: | deps
	cmake -S . -B $(BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD)

run: build
	bash scripts/run-viewer.sh $(BUILD)

test: build
	bash scripts/run-tests.sh $(BUILD)

$(ASAN_BUILD)/build.ninja: | deps
	cmake -S . -B $(ASAN_BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=Debug -DORVIX_SANITIZE=ON

# use_tls=0: at exit the leak checker's walk of dynamic thread-local blocks now
# and then crashes on a stale entry (likely a GL driver library already
# unloaded); heap, globals and stacks are still scanned.
test-asan: deps $(ASAN_BUILD)/build.ninja
	cmake --build $(ASAN_BUILD)
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0:use_tls=0 \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	bash scripts/run-tests.sh $(ASAN_BUILD)

bench: build
	bash scripts/run-bench.sh $(BUILD)

FUZZ_SECONDS ?= 60
fuzz: deps
	FUZZ_SECONDS=$(FUZZ_SECONDS) bash scripts/run-fuzz.sh $(CURDIR)/build-fuzz

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) build-fuzz
