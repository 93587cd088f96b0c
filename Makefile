# Set-up: `make run` and `make test`. Both install what is missing first.
BUILD    ?= build
JOBS     ?= $(shell nproc)
CMAKE_FLAGS ?=
ifeq ($(CI),true)
CMAKE_FLAGS += -DMIBBO_WERROR=ON
endif

.PHONY: all deps build resources run autoplay test test-unit test-assets test-asan test-tsan fuzz bench \
  contact-sheet sound-sheet screenshots clean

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

# A robot child plays one whole game day headless and prints the report (frame times, draw calls
# per screen, memory). AUTOPLAY_DAYS and AUTOPLAY_SEED choose the run.
AUTOPLAY_DAYS ?= 1
AUTOPLAY_SEED ?= 1
autoplay: build
	SDL_AUDIODRIVER=dummy $(BUILD)/shell/desktop/mibbo --headless --autoplay $(AUTOPLAY_DAYS) --seed $(AUTOPLAY_SEED)

# Every test: the resource generator's checks, every suite under AddressSanitizer and
# UndefinedBehaviorSanitizer, and the threaded suites under ThreadSanitizer. `make test-unit`
# runs the suites in the optimised build (faster to rebuild while working).
test: test-assets test-asan test-tsan

test-unit: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 300

# The generated resource tree that every build's tests read, the generator's own checks and the
# check of the tree's indexes and tool table.
resources: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS) --target mibbo_resources

test-assets: resources
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) -R '^(assets|tree)_' --timeout 300

# Sanitizer builds keep line tables only (-g1): enough for their reports, cheaper to compile.
SANITIZER_FLAGS = -DCMAKE_BUILD_TYPE=Debug -DMIBBO_BENCH=OFF -DMIBBO_GENERATE_RESOURCES=OFF \
  -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DCMAKE_C_FLAGS_DEBUG=-g1 \
  -DMIBBO_RESOURCE_DIR=$(abspath $(BUILD))/resources

test-asan: resources
	cmake -S . -B $(BUILD)-asan -G Ninja $(CMAKE_FLAGS) $(SANITIZER_FLAGS) -DMIBBO_SANITIZE=address,undefined
	cmake --build $(BUILD)-asan -j $(JOBS)
	cd $(BUILD)-asan && ctest --output-on-failure -j $(JOBS) --timeout 600

# The suites that exercise threads, under ThreadSanitizer.
test-tsan: resources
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

# Every scene (and the treatment room with stories 1, 3, 7 and 14) on every screen shape, at full
# size, as PNGs: the frames the screen test checks.
screenshots: build
	rm -rf $(BUILD)/screenshots/matrix
	MIBBO_SCREENSHOTS=$(abspath $(BUILD))/screenshots/matrix $(BUILD)/tests/tests_screens --gtest_brief=1
	@echo "screenshots: $(BUILD)/screenshots/matrix"

contact-sheet: build
	/usr/bin/python3 assets/contact_sheet.py $(BUILD)/resources $(BUILD)/contact-sheet.png
	@echo "contact sheet: $(BUILD)/contact-sheet.png"

# Every sound's spectrogram, pitch track (voices) and figures on one sheet, to judge them by eye.
sound-sheet: resources
	/usr/bin/python3 assets/sound_sheet.py $(BUILD)/resources $(BUILD)/sound-sheet.png
	@echo "sound sheet: $(BUILD)/sound-sheet.png"

clean:
	rm -rf $(BUILD) $(BUILD)-asan $(BUILD)-tsan $(BUILD)-fuzz
