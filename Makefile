# The two commands of the README: `make run` and `make test`.
# Both first install the Debian packages the build needs (scripts/bootstrap.sh).

JOBS ?= $(shell nproc 2>/dev/null || echo 2)
RELEASE := build/release
TESTDIR := build/test
BENCHDIR := build/bench
RUNDIR := build/run

.PHONY: run test bench bootstrap bootstrap-run bootstrap-web bootstrap-package build stage clean

bootstrap:
	@scripts/bootstrap.sh

bootstrap-run:
	@scripts/bootstrap.sh run

bootstrap-web:
	@scripts/bootstrap.sh web

bootstrap-package:
	@scripts/bootstrap.sh package

# The release build takes Debian's build flags with every hardening feature
# (bindnow too), as a Debian package's build does; where dpkg-buildflags is
# missing (no dpkg-dev), the compiler's defaults.
DEB_FLAGS := DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get
build: bootstrap-run
	f() { $(DEB_FLAGS) $$1 2>/dev/null || true; }; \
	cmake -S . -B $(RELEASE) -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
	  -DCMAKE_C_FLAGS="$$(f CPPFLAGS) $$(f CFLAGS)" \
	  -DCMAKE_CXX_FLAGS="$$(f CPPFLAGS) $$(f CXXFLAGS)" \
	  -DCMAKE_EXE_LINKER_FLAGS="$$(f LDFLAGS)"
	cmake --build $(RELEASE) -j $(JOBS)

# The run folder gets the delivered files; the user's palvrd.ini and text
# files there are never overwritten.
stage: build
	@scripts/stage.sh $(RUNDIR) $(RELEASE)

run: stage
	cd $(RUNDIR) && ../release/fingerpalaver

test: bootstrap
	cmake -S . -B $(TESTDIR) -DCMAKE_BUILD_TYPE=Debug -DFP_SANITIZE=ON -DBUILD_TESTING=ON -DFP_WERROR=ON
	cmake --build $(TESTDIR) -j $(JOBS)
	ctest --test-dir $(TESTDIR) --output-on-failure -j $(JOBS)
	$(MAKE) fuzz-stage FP_FUZZ_SECONDS=10

bench: bootstrap
	cmake -S . -B $(BENCHDIR) -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DFP_BENCH=ON
	cmake --build $(BENCHDIR) -j $(JOBS)
	$(BENCHDIR)/bench/fingerpalaver-bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

clean:
	rm -rf build

# Contact sheets of the delivered drawings, through the program's renderer:
# build/sheets/hands.png (the manual alphabet), build/sheets/signs-N.png
# (the dictionary, twelve signs a page), and build/sheets/handshapes-N.png:
# every handshape the signs use, as large as in the signs, numbered only (to
# be named by a fresh reader), with its key in handshapes-key-N.png.
SHEETDIR := build/sheets
# The generators and sheet tools build in a folder of their own, so that
# neither these targets nor the release build change the other's settings
# (a developer's release folder may have its tests turned on).
TOOLSDIR := build/tools
.PHONY: sheets tools
tools: bootstrap-run
	cmake -S . -B $(TOOLSDIR) -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
	cmake --build $(TOOLSDIR) -j $(JOBS) --target handgen signgen signsheet contactsheet fontsheet
sheets: tools
	mkdir -p $(SHEETDIR)
	rm -f $(SHEETDIR)/hands.png $(SHEETDIR)/signs-*.png
	$(TOOLSDIR)/tools/contactsheet/contactsheet assets/hands.dct $(SHEETDIR)/hands.png
	$(TOOLSDIR)/tools/signsheet/signsheet assets $(SHEETDIR)/signs
	rm -rf $(SHEETDIR)/handshapes $(SHEETDIR)/handshapes-*.png
	mkdir -p $(SHEETDIR)/handshapes
	$(TOOLSDIR)/tools/signgen/signgen --handshapes assets/src/signs assets/src/hands $(SHEETDIR)/handshapes
	$(TOOLSDIR)/tools/signsheet/signsheet --bare $(SHEETDIR)/handshapes $(SHEETDIR)/handshapes
	$(TOOLSDIR)/tools/signsheet/signsheet $(SHEETDIR)/handshapes $(SHEETDIR)/handshapes-key

# Every generated file, remade from its source in order: the alphabet's hand
# shapes, the sign dictionary (drawn with the same hand model), the menu
# font's glyph sheet, and the icons (drawn from the hand shapes).
.PHONY: generate
generate: tools
	$(TOOLSDIR)/tools/handgen/handgen assets/src/hands assets/hands.dct
	$(TOOLSDIR)/tools/signgen/signgen assets/src/signs assets/src/hands assets
	$(TOOLSDIR)/tools/fontsheet/fontsheet build assets/src/font14.txt assets/font14.pcx
	cmake --build $(TOOLSDIR) --target icons

# The Debian package of the release build, checked with dpkg-deb and lintian:
# build/release/fingerpalaver_<version>_<arch>.deb.
.PHONY: package
package: bootstrap-package
	$(MAKE) build
	rm -f $(RELEASE)/fingerpalaver_*.deb
	cd $(RELEASE) && cpack -G DEB
	FP_LINTIAN=required sh packaging/lint_deb.sh $(RELEASE)/fingerpalaver_*.deb

# The program in the browser: the site alone in build/web/site/ (the page with
# its .js, .wasm and .data, the manifest, icons and offline worker), for any
# static server (python3 -m http.server -d build/web/site). Debian's
# emscripten finds its JavaScript modules through NODE_PATH.
WEBDIR := build/web
EM_NODE_PATH ?= /usr/share/nodejs
.PHONY: web
web: bootstrap-web
	NODE_PATH=$(EM_NODE_PATH) emcmake cmake -S . -B $(WEBDIR) -DCMAKE_BUILD_TYPE=Release
	NODE_PATH=$(EM_NODE_PATH) cmake --build $(WEBDIR) -j $(JOBS)

# Fuzzing: the libFuzzer targets of fuzz/ (clang, ASan + UBSan), all at once
# (one per core, at most 8), for FP_FUZZ_SECONDS each. `make fuzz` then
# merges what they found that covers new paths into fuzz/corpus/ and runs
# the storm of a million random events through the sanitizer test build.
# `make test` runs the targets for 10 s, and merges nothing.
FUZZDIR := build/fuzz
FP_FUZZ_SECONDS ?= 60
FP_STORM_EVENTS ?= 1000000
FP_FUZZ_MERGE ?=
.PHONY: fuzz fuzz-stage
fuzz-stage: bootstrap
	CC=clang-14 CXX=clang++-14 cmake -S . -B $(FUZZDIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DFP_FUZZ=ON -DBUILD_TESTING=OFF -DFP_WERROR=ON
	cmake --build $(FUZZDIR) -j $(JOBS) --target fuzz_all
	sh fuzz/run.sh $(FUZZDIR) $(FP_FUZZ_SECONDS) $(FP_FUZZ_MERGE)

fuzz: FP_FUZZ_MERGE = --merge
fuzz: fuzz-stage
	cmake -S . -B $(TESTDIR) -DCMAKE_BUILD_TYPE=Debug -DFP_SANITIZE=ON -DBUILD_TESTING=ON -DFP_WERROR=ON
	cmake --build $(TESTDIR) -j $(JOBS) --target fp_tests
	FP_STORM_EVENTS=$(FP_STORM_EVENTS) $(TESTDIR)/tests/fp_tests --gtest_filter='Seeded/Storm.*'
