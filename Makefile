# The two commands of the README: `make run` and `make test`.
# Both first install the Debian packages the build needs (scripts/bootstrap.sh).

JOBS ?= $(shell nproc 2>/dev/null || echo 2)
RELEASE := build/release
TESTDIR := build/test
BENCHDIR := build/bench
RUNDIR := build/run

.PHONY: run test bench bootstrap build stage clean

bootstrap:
	@scripts/bootstrap.sh

build: bootstrap
	cmake -S . -B $(RELEASE) -DCMAKE_BUILD_TYPE=Release -DFP_TESTS=OFF
	cmake --build $(RELEASE) -j $(JOBS)

# The run folder gets the delivered files; the user's palvrd.ini and text
# files there are never overwritten.
stage: build
	@scripts/stage.sh $(RUNDIR)

run: stage
	cd $(RUNDIR) && ../release/fingerpalaver

test: bootstrap
	cmake -S . -B $(TESTDIR) -DCMAKE_BUILD_TYPE=Debug -DFP_SANITIZE=ON -DFP_TESTS=ON
	cmake --build $(TESTDIR) -j $(JOBS)
	ctest --test-dir $(TESTDIR) --output-on-failure -j $(JOBS)

bench: bootstrap
	cmake -S . -B $(BENCHDIR) -DCMAKE_BUILD_TYPE=Release -DFP_TESTS=OFF -DFP_BENCH=ON
	cmake --build $(BENCHDIR) -j $(JOBS)
	$(BENCHDIR)/bench/fingerpalaver-bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

clean:
	rm -rf build

# The Debian package of the release build, checked with dpkg-deb:
# build/release/fingerpalaver_<version>_<arch>.deb.
.PHONY: package
package: build
	rm -f $(RELEASE)/fingerpalaver_*.deb
	cd $(RELEASE) && cpack -G DEB
	sh packaging/lint_deb.sh $(RELEASE)/fingerpalaver_*.deb
