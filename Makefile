# Two entry points:
#   make run   installs what the build needs, builds and starts Quorvane
#   make test  installs what the build needs, builds with sanitizers and runs every test
JOBS := $(shell nproc)

.PHONY: run test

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
