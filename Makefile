# The README's commands. Every target first makes sure the Debian packages are there,
# then configures (once) and builds incrementally.
JOBS      ?= 2
BUILD     := build
TESTBUILD := build-test
FUZZBUILD := build-fuzz
TSANBUILD := build-tsan
TSANENGINEBUILD := build-tsan-engine
# make fuzz: seconds per target, and the targets (tests/fuzz/<target>_fuzzer.cpp).
FUZZ_SECONDS ?= 300
FUZZ_TARGETS := saved_game analysis_request wave

.PHONY: deps build run test bench bench-solver stress strength solve-status solve-start fuzz tsan tsan-engine package translations clean

deps:
	@scripts/install-deps.sh

# Ninja starts a target's files before the libraries it links are done and keeps both cores
# busy; scripts/install-deps.sh installs it. Trees configured before keep their generator.
GENERATOR := -G Ninja

$(BUILD)/CMakeCache.txt:
	cmake $(GENERATOR) -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF

$(TESTBUILD)/CMakeCache.txt:
	cmake $(GENERATOR) -S . -B $(TESTBUILD) -DCMAKE_BUILD_TYPE=Debug -DBUILD_TESTING=ON -DGRUBIX_SANITIZE=ON

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j$(JOBS)

run: build
	./$(BUILD)/grubix

# The tests use of the Release tree the game, the tool, the endgame tables and what the
# package holds besides (the installed-package test packs it). Both trees build at once, so
# that neither one's last link or the tables leave a core idle; the Release tree's output
# goes to a log shown when it fails. Why it is arranged so: docs/development.md.
RELEASE_FOR_TESTS := grubix grubix-engine endgame_tables grubix_compressed_docs
test: deps $(TESTBUILD)/CMakeCache.txt $(BUILD)/CMakeCache.txt
	@cmake --build $(BUILD) -j$(JOBS) --target $(RELEASE_FOR_TESTS) >$(BUILD)/make-test.log 2>&1 & \
	release=$$!; \
	cmake --build $(TESTBUILD) -j$(JOBS); tests=$$?; \
	if ! wait $$release; then cat $(BUILD)/make-test.log; exit 1; fi; \
	echo "make test: Release targets built ($(BUILD)/make-test.log)"; exit $$tests
	cd $(TESTBUILD) && QT_QPA_PLATFORM=offscreen GRUBIX_RELEASE_DIR=$(CURDIR)/$(BUILD) \
		ctest --output-on-failure -j$(JOBS) --timeout 600

bench: build
	./$(BUILD)/grubix-engine bench --depth 10 --positions 20
	./$(BUILD)/grubix-engine bench-master --milliseconds 1000 --positions 20 --threads 1,2
	/usr/bin/python3 scripts/measure_window.py --program $(BUILD)/grubix
	/usr/bin/python3 scripts/measure_window.py --program $(BUILD)/grubix --scale 2 --presses 10

# The solver on one thread against two, on fixed positions of the master's games.
bench-solver: build
	scripts/bench-solver.sh $(BUILD)

# The master against level 10 and level 14, 100 games each at one second a move (over an hour
# on one core); STRENGTH_BUDGET, STRENGTH_GAMES and STRENGTH_JOBS make it shorter or wider.
STRENGTH_BUDGET ?= 1000
STRENGTH_GAMES  ?= 100
STRENGTH_JOBS   ?= 1
strength: build
	./$(BUILD)/grubix-engine match --red meister --blue level10 --games $(STRENGTH_GAMES) \
		--budget $(STRENGTH_BUDGET) --jobs $(STRENGTH_JOBS)
	./$(BUILD)/grubix-engine match --red meister --blue level14 --games $(STRENGTH_GAMES) \
		--budget $(STRENGTH_BUDGET) --jobs $(STRENGTH_JOBS)

# Where we stand on solving: 20 master games proved from their ends back (PER seconds a
# position) and the start position (START seconds); see scripts/solve-status.sh.
solve-status: build
	scripts/solve-status.sh $(BUILD)

# The start position proved for SOLVE_START_SECONDS, its proven bounds kept in SOLVE_START_KEEP
# from run to run (see scripts/solve-start.sh); SOLVE_START_MEMORY sets the table in MiB.
SOLVE_START_SECONDS ?= 3600
SOLVE_START_KEEP    ?= $(or $(XDG_DATA_HOME),$(HOME)/.local/share)/grubix/solve-start.keep
solve-start: build
	SOLVE_START_SECONDS=$(SOLVE_START_SECONDS) SOLVE_START_KEEP='$(SOLVE_START_KEEP)' \
		scripts/solve-start.sh $(BUILD)

clean:
	rm -rf $(BUILD) $(TESTBUILD) $(FUZZBUILD) $(TSANBUILD) $(TSANENGINEBUILD)

$(TSANBUILD)/CMakeCache.txt:
	cmake $(GENERATOR) -S . -B $(TSANBUILD) -DCMAKE_BUILD_TYPE=Debug -DBUILD_TESTING=ON -DGRUBIX_TSAN=ON \
		-DGRUBIX_ENDGAME_BEANS=0

# Under ThreadSanitizer: every window test, the monkey with TSAN_MONKEY_ACTIONS actions from
# a fixed seed, and the engine's master tests; tests/tsan_suppressions.txt names only Qt's and
# GLib's uninstrumented libraries, and the first report stops the run.
TSAN_MONKEY_ACTIONS ?= 20000
TSAN_ENGINE_TESTS   := MasterSearchTest*:TableAcrossSearchesTest*:EndgameTableTest*:GameAnalysis*:SolverTest*:EvenLayer*
TSAN_RUN := QT_QPA_PLATFORM=offscreen GRUBIX_SOURCE_DIR=$(CURDIR) \
	TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$(CURDIR)/tests/tsan_suppressions.txt"
tsan: deps $(TSANBUILD)/CMakeCache.txt
	cmake --build $(TSANBUILD) --target ui_tests monkey_tests engine_tests -j$(JOBS)
	$(TSAN_RUN) ./$(TSANBUILD)/engine_tests --gtest_filter='$(TSAN_ENGINE_TESTS)'
	$(TSAN_RUN) ./$(TSANBUILD)/ui_tests
	$(TSAN_RUN) GRUBIX_MONKEY_ACTIONS=$(TSAN_MONKEY_ACTIONS) GRUBIX_MONKEY_SEED=161207 \
		./$(TSANBUILD)/monkey_tests --gtest_filter=Monkey.RandomActionsKeepTheWindowSound

# The engine's threads alone under ThreadSanitizer (the master on several threads, the solver,
# the even-layer workers): a tree without Qt, optimised as ThreadSanitizer advises, that builds
# and runs in a few minutes.
$(TSANENGINEBUILD)/CMakeCache.txt:
	cmake $(GENERATOR) -S . -B $(TSANENGINEBUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON \
		-DGRUBIX_TSAN=ON -DGRUBIX_ENGINE_ONLY=ON -DGRUBIX_ENDGAME_BEANS=0
tsan-engine: deps $(TSANENGINEBUILD)/CMakeCache.txt
	cmake --build $(TSANENGINEBUILD) --target engine_tests -j$(JOBS)
	$(TSAN_RUN) ./$(TSANENGINEBUILD)/engine_tests --gtest_filter='$(TSAN_ENGINE_TESTS)'

stress: deps $(TESTBUILD)/CMakeCache.txt
	cmake --build $(TESTBUILD) --target monkey_tests -j$(JOBS)
	QT_QPA_PLATFORM=offscreen GRUBIX_MONKEY_ACTIONS=$${GRUBIX_MONKEY_ACTIONS:-100000} \
		GRUBIX_MONKEY_SEED=$${GRUBIX_MONKEY_SEED:-random} \
		./$(TESTBUILD)/monkey_tests --gtest_filter=Monkey.RandomActionsKeepTheWindowSound

$(FUZZBUILD)/CMakeCache.txt:
	CC=clang CXX=clang++ cmake $(GENERATOR) -S . -B $(FUZZBUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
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

DEB_SUFFIX = $$(sed -n 's/^project(Grubix VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)_$$(dpkg --print-architecture)

# The Debian package and its debug symbols, then Debian's and the software centres' checks.
package: build
	cd $(BUILD) && cpack -G DEB
	scripts/make-dbgsym.sh $(BUILD) $(BUILD)/grubix_$(DEB_SUFFIX).deb
	scripts/check-package.sh $(BUILD)/grubix_$(DEB_SUFFIX).deb $(BUILD)/grubix-dbgsym_$(DEB_SUFFIX).deb

# Brings translations/*.ts up to date with the texts in the sources (new texts come in
# unfinished, removed ones are marked vanished); then translate them with linguist or an
# editor, and `make test` checks that nothing is left unfinished.
translations: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) --target update_translations
