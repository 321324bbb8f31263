# Three entry points:
#   make run   installs what the build needs, builds and starts Quorvane
#   make test  installs what the build needs, builds with sanitizers and runs every test
#   make fuzz  builds the fuzz harnesses with clang and libFuzzer in build/fuzz and
#              runs each for FUZZ_SECONDS (FUZZ_PARALLEL at once)
JOBS := $(shell nproc)
FUZZ_SECONDS ?= 60
FUZZ_PARALLEL ?= 1

.PHONY: run test fuzz

run:
	@tools/install-deps.sh
	cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKVR_STAGE_DIR=$(CURDIR)/build/stage
	cmake --build build/release -j $(JOBS)
	cd build/stage && ./Quorvane

test:
	@tools/install-deps.sh
	cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKVR_SANITIZE=ON -DKVR_WERROR=ON
	cmake --build build/test -j $(JOBS)
	cd build/test && QT_QPA_PLATFORM=offscreen \
		ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 \
		LSAN_OPTIONS=suppressions=$(CURDIR)/tools/lsan-suppressions.txt:print_suppressions=0 \
		UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
		ctest --output-on-failure -j $(JOBS) --timeout 600

fuzz:
	@tools/install-deps.sh
	@tools/install-deps.sh tools/debian-packages-fuzz.txt
	cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKVR_FUZZ=ON \
		-DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14
	cmake --build build/fuzz -j $(JOBS) --target kvr_fuzz_harnesses
	@# The shared Access fixtures, when present, seed the database harnesses (read only, never kept).
	@if [ -d ../shared/fixtures/mdb ]; then mkdir -p build/fuzz/fuzz-seeds && \
		ln -sfn $(abspath ../shared/fixtures/mdb) build/fuzz/fuzz-seeds/access_database && \
		ln -sfn $(abspath ../shared/fixtures/mdb) build/fuzz/fuzz-seeds/access_database_isolated; fi
	tools/run-fuzzers.sh build/fuzz $(FUZZ_SECONDS) $(FUZZ_PARALLEL)
