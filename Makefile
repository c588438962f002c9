# The two set-up commands: `make run` and `make test`. Both install what is missing first.
BUILD_DIR ?= build
SAN_DIR ?= build-asan
TSAN_DIR ?= build-tsan
JOBS ?= $(shell nproc)
WERROR ?= OFF

.PHONY: deps configure build run test unit package fuzz-smoke test-asan test-tsan bench fuzz clean

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOSTREL_WERROR=$(WERROR) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	@bash scripts/run-agent.sh

test: unit fuzz-smoke test-asan test-tsan

unit: build
	@cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

# The Debian packages ostrel3_*.deb and ostrelmanager_*.deb in $(BUILD_DIR)/packages/, then
# lintian over both (a warning or an error fails; packaging/lintian.md explains what remains).
package: build
	@rm -f $(BUILD_DIR)/packages/*.deb
	@# umask 022: CPack gives the folders it makes (./usr/, ./etc/) the umask's modes.
	@cd $(BUILD_DIR) && umask 022 && cpack -G DEB -B packages >/dev/null
	@ls $(BUILD_DIR)/packages/*.deb
	@lintian --fail-on error,warning $(BUILD_DIR)/packages/*.deb

# A short run of every fuzz target from its seed corpus.
fuzz-smoke: fuzz
	@for f in build-fuzz/bin/fuzz_*; do \
	  name=$$(basename $$f); seeds=fuzz/corpus/$${name#fuzz_}; work=build-fuzz/corpus/$$name; \
	  mkdir -p $$work; \
	  $$f -max_total_time=10 -rss_limit_mb=1024 -artifact_prefix=build-fuzz/ $$work $$(test -d $$seeds && echo $$seeds) >/dev/null 2>build-fuzz/$$name.log \
	    || { tail -40 build-fuzz/$$name.log; exit 1; }; \
	  echo "fuzz smoke: $$name ok"; \
	done

# Unit, platform and widget tests under AddressSanitizer and UndefinedBehaviorSanitizer. Each test
# program runs once with all its tests (a process per test, as ctest runs them, costs minutes here).
test-asan: deps
	@cmake -S . -B $(SAN_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DOSTREL_SANITIZE=address >/dev/null
	@cmake --build $(SAN_DIR) -j $(JOBS) --target unit_tests platform_tests gui_tests
	@{ $(SAN_DIR)/bin/unit_tests --gtest_brief=1 && $(SAN_DIR)/bin/platform_tests --gtest_brief=1; } & \
	  core=$$!; $(SAN_DIR)/bin/gui_tests --gtest_brief=1; gui=$$?; \
	  wait $$core && exit $$gui

# The tests of the threaded remote-control server and of the console's request pool under
# ThreadSanitizer. Qt and GLib are not instrumented: their own accesses are invisible to it, and
# ignore_noninstrumented_modules drops the ones they make through intercepted calls (memcpy,
# free, close) too, which it would otherwise pair with ours without seeing Qt's locks.
test-tsan: deps
	@cmake -S . -B $(TSAN_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DOSTREL_SANITIZE=thread >/dev/null
	@cmake --build $(TSAN_DIR) -j $(JOBS) --target gui_tests
	@TSAN_OPTIONS=ignore_noninstrumented_modules=1 $(TSAN_DIR)/bin/gui_tests --gtest_brief=1 \
	  --gtest_filter='RemoteServerTest.*:ConsoleNetworkTest.*:RequestPoolTest.*'

bench: build
	@for b in $(BUILD_DIR)/bin/bench_*; do $$b --benchmark_repetitions=5 --benchmark_report_aggregates_only=true; done
	@for l in $(BUILD_DIR)/bin/load_*; do $$l; done

fuzz: deps
	@cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DOSTREL_FUZZ=ON >/dev/null
	@cmake --build build-fuzz -j $(JOBS)

clean:
	rm -rf $(BUILD_DIR) $(SAN_DIR) $(TSAN_DIR) build-fuzz
