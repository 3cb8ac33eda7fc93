# The README's commands. Every target first makes sure the Debian packages are there,
# then configures (once) and builds incrementally.
JOBS      ?= 2
BUILD     := build
TESTBUILD := build-test
FUZZBUILD := build-fuzz
# make fuzz: seconds per target, and the targets (tests/fuzz/<target>_fuzzer.cpp).
FUZZ_SECONDS ?= 300
FUZZ_TARGETS := saved_game analysis_request wave

.PHONY: deps build run test bench stress fuzz package clean

deps:
	@scripts/install-deps.sh

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF

$(TESTBUILD)/CMakeCache.txt:
	cmake -S . -B $(TESTBUILD) -DCMAKE_BUILD_TYPE=Debug -DBUILD_TESTING=ON -DGRUBIX_SANITIZE=ON

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j$(JOBS)

run: build
	./$(BUILD)/grubix

test: deps $(TESTBUILD)/CMakeCache.txt $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j$(JOBS)
	cmake --build $(TESTBUILD) -j$(JOBS)
	cd $(TESTBUILD) && QT_QPA_PLATFORM=offscreen GRUBIX_RELEASE_DIR=$(CURDIR)/$(BUILD) \
		ctest --output-on-failure -j$(JOBS) --timeout 600

bench: build
	./$(BUILD)/grubix-engine bench --depth 10 --positions 20
	/usr/bin/python3 scripts/measure_window.py --program $(BUILD)/grubix
	/usr/bin/python3 scripts/measure_window.py --program $(BUILD)/grubix --scale 2 --presses 10

clean:
	rm -rf $(BUILD) $(TESTBUILD) $(FUZZBUILD)

stress: deps $(TESTBUILD)/CMakeCache.txt
	cmake --build $(TESTBUILD) --target monkey_tests -j$(JOBS)
	QT_QPA_PLATFORM=offscreen GRUBIX_MONKEY_ACTIONS=$${GRUBIX_MONKEY_ACTIONS:-100000} \
		GRUBIX_MONKEY_SEED=$${GRUBIX_MONKEY_SEED:-random} \
		./$(TESTBUILD)/monkey_tests --gtest_filter=Monkey.RandomActionsKeepTheWindowSound

$(FUZZBUILD)/CMakeCache.txt:
	CC=clang CXX=clang++ cmake -S . -B $(FUZZBUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DBUILD_TESTING=OFF -DGRUBIX_FUZZ=ON

# Each target runs FUZZ_SECONDS from its corpus in tests/fuzz/corpus/<target>/; new inputs
# go to $(FUZZBUILD)/found/<target>/, a failing input to $(FUZZBUILD)/crashes/<target>/.
fuzz: deps $(FUZZBUILD)/CMakeCache.txt
	cmake --build $(FUZZBUILD) -j$(JOBS) --target $(FUZZ_TARGETS:%=%_fuzzer)
	@for target in $(FUZZ_TARGETS); do \
		mkdir -p $(FUZZBUILD)/found/$$target $(FUZZBUILD)/crashes/$$target && \
		echo "fuzz: $$target for $(FUZZ_SECONDS) s" && \
		./$(FUZZBUILD)/$${target}_fuzzer -max_total_time=$(FUZZ_SECONDS) -timeout=20 \
			-print_final_stats=1 -artifact_prefix=$(FUZZBUILD)/crashes/$$target/ \
			$(FUZZBUILD)/found/$$target tests/fuzz/corpus/$$target || exit 1; \
	done

package: build
	cd $(BUILD) && cpack -G DEB
