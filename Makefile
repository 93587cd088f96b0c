# Set-up: `make run` and `make test`. Both install what is missing first.
BUILD    ?= build
JOBS     ?= $(shell nproc)
CMAKE_FLAGS ?=
ifeq ($(CI),true)
CMAKE_FLAGS += -DMIBBO_WERROR=ON
endif

.PHONY: all deps build run test test-unit test-asan test-tsan fuzz bench contact-sheet clean

all: build

deps:
	@bash scripts/install-deps

$(BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

# A window where there is a display; otherwise a headless run that writes screenshots.
run: build
	$(BUILD)/shell/desktop/mibbo

test: test-unit test-asan test-tsan

test-unit: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 300

# Every suite again under AddressSanitizer and UndefinedBehaviorSanitizer.
SANITIZER_FLAGS = -DCMAKE_BUILD_TYPE=Debug -DMIBBO_BENCH=OFF -DMIBBO_GENERATE_RESOURCES=OFF \
  -DMIBBO_RESOURCE_DIR=$(abspath $(BUILD))/resources

test-asan: build
	cmake -S . -B $(BUILD)-asan -G Ninja $(CMAKE_FLAGS) $(SANITIZER_FLAGS) -DMIBBO_SANITIZE=address,undefined
	cmake --build $(BUILD)-asan -j $(JOBS)
	cd $(BUILD)-asan && ctest --output-on-failure -j $(JOBS) --timeout 600

# The suites that exercise threads, under ThreadSanitizer.
test-tsan: build
	cmake -S . -B $(BUILD)-tsan -G Ninja $(CMAKE_FLAGS) $(SANITIZER_FLAGS) -DMIBBO_SANITIZE=thread
	cmake --build $(BUILD)-tsan -j $(JOBS)
	cd $(BUILD)-tsan && ctest --output-on-failure -j $(JOBS) --timeout 600

# libFuzzer targets, each for FUZZ_SECONDS over its seed corpus.
FUZZ_SECONDS ?= 60
fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B $(BUILD)-fuzz -G Ninja $(CMAKE_FLAGS) \
	  -DMIBBO_SANITIZE=address,undefined -DMIBBO_FUZZ=ON -DMIBBO_TESTS=OFF -DMIBBO_BENCH=OFF
	cmake --build $(BUILD)-fuzz -j $(JOBS)
	bash scripts/run-fuzzers $(BUILD)-fuzz $(FUZZ_SECONDS)

bench: build
	bash scripts/run-benchmarks $(BUILD)

contact-sheet: build
	/usr/bin/python3 assets/contact_sheet.py $(BUILD)/resources $(BUILD)/contact-sheet.png
	@echo "contact sheet: $(BUILD)/contact-sheet.png"

clean:
	rm -rf $(BUILD) $(BUILD)-asan $(BUILD)-tsan $(BUILD)-fuzz
