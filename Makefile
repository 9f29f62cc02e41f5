# The two everyday commands: `make play` and `make test`.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=Release

.PHONY: play test build bench setup asan fuzz clean server

setup:
	@scripts/setup

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

build: setup $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

play: build
	$(BUILD)/parkora $(ARGS)

# The leaderboard server on its embedded store, at the address the game's build settings name.
server: build
	$(BUILD)/parkora-server --db $(BUILD)/leaderboard.db --port 8470 $(ARGS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) $(CTEST_ARGS)

bench: build
	@for b in $(BUILD)/bench/bench_*; do echo "== $$b"; $$b --benchmark_min_time=0.2; done

# Unit tests under AddressSanitizer and UndefinedBehaviorSanitizer (clang, -O1), in the tree the
# fuzz targets are built in too.
asan: setup
	JOBS=$(JOBS) scripts/sanitizer_build
	cd build-asan && ctest --output-on-failure -j $(JOBS) -L unit

# Every fuzz target for FUZZ_SECONDS each (libFuzzer in the sanitizer tree), after its kept cases.
FUZZ_SECONDS ?= 5
fuzz: setup
	JOBS=$(JOBS) scripts/fuzz $(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD) build-asan
