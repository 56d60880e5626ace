# The two everyday commands: `make run` and `make test`. Both install what is missing first.
BUILD_DIR ?= build
CMAKE_FLAGS ?=
JOBS ?= $(shell nproc)

.PHONY: deps configure build test bench run clean

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD_DIR) -G Ninja $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

test: build
	@cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

bench: build
	@set -e; for b in $(BUILD_DIR)/bench/bench_*; do [ -x "$$b" ] && "$$b" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true; done

run: build
	@echo "There is nothing to run yet: the viewer comes with the worm control."

clean:
	@rm -rf $(BUILD_DIR)

# Fuzzes the gene file reader for FUZZ_SECONDS with clang's libFuzzer (ASan and UBSan on),
# starting from fuzz/corpus/genefile and merging the inputs that reach new code into it.
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 60
.PHONY: fuzz
fuzz: deps
	@cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DWORMS_FUZZ=ON \
		-DWORMS_BUILD_TESTS=OFF -DWORMS_BUILD_BENCH=OFF >/dev/null
	@cmake --build $(FUZZ_DIR) --target genefile_fuzz -j $(JOBS)
	@rm -rf $(FUZZ_DIR)/genefile-new && mkdir -p $(FUZZ_DIR)/genefile-new
	@$(FUZZ_DIR)/fuzz/genefile_fuzz -max_total_time=$(FUZZ_SECONDS) -max_len=4096 -timeout=10 \
		-artifact_prefix=$(FUZZ_DIR)/ $(FUZZ_DIR)/genefile-new fuzz/corpus/genefile
	@$(FUZZ_DIR)/fuzz/genefile_fuzz -set_cover_merge=1 -max_len=4096 fuzz/corpus/genefile $(FUZZ_DIR)/genefile-new
