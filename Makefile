# The two everyday commands: `make run` and `make test`. Each installs what it needs first
# (scripts/install-deps names the Debian packages of each need).
BUILD_DIR ?= build
CMAKE_FLAGS ?=
JOBS ?= $(shell nproc)

.PHONY: deps configure build test bench run breed programs docs clean

deps:
	@scripts/install-deps test

# $(call cmake_configure,<build dir>,<cmake flags>): the configure step every build shares.
cmake_configure = cmake -S . -B $(1) -G Ninja $(2) >/dev/null

# The whole build: libraries, programs, tests and benchmarks.
configure: deps
	@$(call cmake_configure,$(BUILD_DIR),-DWORMS_BUILD_TESTS=ON -DWORMS_BUILD_BENCH=ON $(CMAKE_FLAGS))

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

test: build
	@cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

bench: build
	@set -e; for b in $(BUILD_DIR)/bench/bench_*; do [ -x "$$b" ] && "$$b" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true; done

# `make run` and `make breed` build only the program they start, with its libraries. A new
# build folder is configured without the tests and benchmarks; one that `make test` configured
# keeps them (and so needs no second configure or build of them).
programs_configure = scripts/install-deps programs && \
	$(call cmake_configure,$(BUILD_DIR),$(if $(wildcard $(BUILD_DIR)/CMakeCache.txt),,-DWORMS_BUILD_TESTS=OFF -DWORMS_BUILD_BENCH=OFF) $(CMAKE_FLAGS))

run:
	@$(programs_configure)
	@cmake --build $(BUILD_DIR) --target worms-viewer -j $(JOBS)
	@$(BUILD_DIR)/FrmTestje/worms-viewer

# The breeding program on the gene file GENES (default: genes.txt in the current folder).
GENES ?=
breed:
	@$(programs_configure)
	@cmake --build $(BUILD_DIR) --target worms-breeder -j $(JOBS)
	@$(BUILD_DIR)/Breeder/worms-breeder $(if $(GENES),"$(GENES)")

# Both programs, for installing: `make programs && cmake --install build`.
programs:
	@$(programs_configure)
	@cmake --build $(BUILD_DIR) --target worms-viewer worms-breeder -j $(JOBS)

# The API reference (Doxygen, cmake/WormsDocs.cmake): $(BUILD_DIR)/docs/reference/html/index.html.
# Needs no compile: a new build folder is configured as for the programs.
docs:
	@scripts/install-deps docs
	@$(programs_configure)
	@cmake --build $(BUILD_DIR) --target docs
	@echo "docs: $(BUILD_DIR)/docs/reference/html/index.html"

clean:
	@rm -rf $(BUILD_DIR)

# Fuzzes the gene file reader for FUZZ_SECONDS with clang's libFuzzer (ASan and UBSan on),
# starting from fuzz/corpus/genefile and merging the inputs that reach new code (new edges, so
# that the corpus stays small) into it. The fuzzer runs in FUZZ_JOBS child processes and goes on
# past a crash, a timeout or running out of memory, so that one run finds them all: each input
# that failed is kept in $(FUZZ_DIR)/findings (emptied at the start), listed at the end, and
# fails the run. Every gene line is read by each way this processor has (the fuzzer says when
# the wide one is missing).
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_JOBS ?= 2
.PHONY: fuzz
fuzz:
	@scripts/install-deps fuzz
	@cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DWORMS_FUZZ=ON -DWORMS_BUILD_QT=OFF \
		-DWORMS_BUILD_TESTS=OFF -DWORMS_BUILD_BENCH=OFF >/dev/null
	@cmake --build $(FUZZ_DIR) --target genefile_fuzz -j $(JOBS)
	@rm -rf $(FUZZ_DIR)/genefile-new $(FUZZ_DIR)/findings && mkdir -p $(FUZZ_DIR)/genefile-new $(FUZZ_DIR)/findings
	@$(FUZZ_DIR)/fuzz/genefile_fuzz -fork=$(FUZZ_JOBS) -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 \
		-max_total_time=$(FUZZ_SECONDS) -max_len=4096 -timeout=10 \
		-artifact_prefix=$(FUZZ_DIR)/findings/ $(FUZZ_DIR)/genefile-new fuzz/corpus/genefile
	@$(FUZZ_DIR)/fuzz/genefile_fuzz -set_cover_merge=1 -use_counters=0 -max_len=4096 \
		fuzz/corpus/genefile $(FUZZ_DIR)/genefile-new
	@found=$$(ls $(FUZZ_DIR)/findings); if [ -n "$$found" ]; then \
		echo "fuzz: $$(echo "$$found" | wc -l) failing inputs in $(FUZZ_DIR)/findings (replay one with $(FUZZ_DIR)/fuzz/genefile_fuzz FILE):"; \
		echo "$$found"; exit 1; fi

# The sanitizer build (cmake/WormsSanitize.cmake): everything built with AddressSanitizer, its
# leak checker and UndefinedBehaviorSanitizer, then every test; any report fails the run.
# Debug, not RelWithDebInfo: at -O0 every load and store of the source stays, so no fault is
# optimised out of the sanitizers' sight, assert() stays on, stacks name exact lines, and it
# compiles faster; the tests are small, so running slower costs little. clang, the sanitizers'
# home compiler, also gives a second compiler's warnings (errors here, as in CI). The benchmarks
# are left out: no test runs them, and `make test` builds them with warnings as errors.
SANITIZE_DIR ?= build-sanitize
.PHONY: sanitize lint
sanitize:
	@scripts/install-deps sanitize
	@$(call cmake_configure,$(SANITIZE_DIR),-DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
		-DWORMS_SANITIZE=ON -DWORMS_WERROR=ON -DWORMS_BUILD_BENCH=OFF)
	@cmake --build $(SANITIZE_DIR) -j $(JOBS)
	@cd $(SANITIZE_DIR) && ctest --output-on-failure -j $(JOBS)

# clang-tidy with the checks of .clang-tidy over our own sources, every finding an error, using
# the compile commands of the normal build (built first, for the files the build generates).
# LINT_SINCE=COMMIT lints only what may lint differently than at that commit (scripts/lint).
LINT_SINCE ?=
lint: build
	@scripts/install-deps lint
	@JOBS=$(JOBS) scripts/lint $(if $(LINT_SINCE),--since $(LINT_SINCE)) $(BUILD_DIR)

# The headless libraries and their tests cross-built for Windows with mingw-w64 and run under
# Wine (scripts/windows-test).
WINDOWS_DIR ?= build-windows
.PHONY: windows-test
windows-test:
	@scripts/install-deps windows
	@scripts/windows-test $(WINDOWS_DIR) $(JOBS)

# The Debian packages (cmake/WormsPackage.cmake): the two programs (worms) and the development
# files with the examples and the API reference (libworms-dev), built in a folder of their own
# with Debian's compiler and linker flags (all hardening on), packed by CPack, and checked with
# lintian, whose findings are shown (an error or a warning fails).
PACKAGE_DIR ?= build-package
.PHONY: package
package:
	@scripts/install-deps package
	@export DEB_BUILD_MAINT_OPTIONS=hardening=+all; \
	$(call cmake_configure,$(PACKAGE_DIR),-DCMAKE_BUILD_TYPE=None -DWORMS_BUILD_TESTS=OFF -DWORMS_BUILD_BENCH=OFF \
		"-DCMAKE_CXX_FLAGS=$$(dpkg-buildflags --get CXXFLAGS) $$(dpkg-buildflags --get CPPFLAGS)" \
		"-DCMAKE_EXE_LINKER_FLAGS=$$(dpkg-buildflags --get LDFLAGS)" $(CMAKE_FLAGS))
	@cmake --build $(PACKAGE_DIR) --target all docs -j $(JOBS)
	@rm -f $(PACKAGE_DIR)/*.deb
	@cd $(PACKAGE_DIR) && cpack >/dev/null
	@lintian --fail-on error,warning --display-info $(PACKAGE_DIR)/*.deb && \
		for deb in $(PACKAGE_DIR)/*.deb; do echo "package: $$deb ($$(stat -c %s "$$deb") bytes)"; done
