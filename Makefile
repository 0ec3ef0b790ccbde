# Set-up and everyday commands; see README.md.
BUILD_DIR ?= build
# zint: the tests compare our POSTNET bar codes with its encoder.
PACKAGES := g++ make cmake ninja-build qt6-base-dev qt6-base-dev-tools libgl1-mesa-dev \
            fonts-urw-base35 libbenchmark-dev poppler-utils zlib1g-dev zint locales
# The benchmarks' side-by-side peer (ReportLab) and the PDF reader it uses.
BENCH_PACKAGES := python3 python3-reportlab python3-pdfminer
# The sanitizer build (test-asan) uses the same compiler; the fuzzing build needs clang and its
# runtime libraries (libFuzzer), installed only when `make fuzz` runs.
FUZZ_PACKAGES := clang libclang-rt-dev
missing = $(shell for p in $(1); do dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'install ok installed' || echo $$p; done)
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

ASAN_DIR ?= build-asan
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 45
SANITIZER_ENV := ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:detect_odr_violation=0 \
    UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    LSAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitizers/lsan.supp:print_suppressions=0

.PHONY: all deps bench-deps fuzz-deps locales configure build run test bench clean format \
        test-asan fuzz

all: build

# Installs the packages $(1) that are missing (as root), or names them.
define install_missing
	@missing="$(call missing,$(1))"; \
	if [ -n "$$missing" ]; then \
	  if [ "$$(id -u)" = 0 ]; then \
	    echo "Installing: $$missing"; \
	    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $$missing; \
	  else \
	    echo "Missing Debian packages. Run as root:"; \
	    echo "  apt-get install -y $$missing"; \
	    exit 1; \
	  fi; \
	fi
endef

deps:
	$(call install_missing,$(PACKAGES))

bench-deps:
	$(call install_missing,$(BENCH_PACKAGES))

fuzz-deps:
	$(call install_missing,$(FUZZ_PACKAGES))

# The tests run a second time under a comma-decimal locale, and one test under a locale whose
# decimal point is two bytes long; both must exist on the machine.
TEST_LOCALES := de_DE ps_AF
locales: deps
	@for l in $(TEST_LOCALES); do \
	  locale -a 2>/dev/null | grep -qx "$$l.utf8" && continue; \
	  if [ "$$(id -u)" = 0 ]; then \
	    echo "Generating locale $$l.UTF-8"; localedef -i $$l -f UTF-8 $$l.UTF-8 || exit 1; \
	  else \
	    echo "Missing locale $$l.UTF-8. Run as root:"; \
	    echo "  localedef -i $$l -f UTF-8 $$l.UTF-8"; exit 1; \
	  fi; \
	done

$(BUILD_DIR)/build.ninja:
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

configure: deps $(BUILD_DIR)/build.ninja

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	$(BUILD_DIR)/bin/pn1099

test: build locales
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

bench: build bench-deps
	cmake --build $(BUILD_DIR) --target benchmarks -j $(JOBS)
	@for b in $(BUILD_DIR)/bin/bench_*; do echo "== $$b"; $$b --benchmark_counters_tabular=true || exit 1; done

# The whole test suite under AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer.
test-asan: deps locales
	@test -f $(ASAN_DIR)/build.ninja || cmake -S . -B $(ASAN_DIR) -G Ninja \
	    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" -DPN_SANITIZE=ON
	cmake --build $(ASAN_DIR) -j $(JOBS)
	cd $(ASAN_DIR) && $(SANITIZER_ENV) QT_QPA_PLATFORM=offscreen \
	    ctest --output-on-failure -j $(JOBS)

# Each fuzz target for FUZZ_SECONDS from its seed corpus in tests/fuzz/corpus; new inputs go to
# $(FUZZ_DIR)/corpus, crashes to $(FUZZ_DIR)/artifacts. Not part of `make test`.
fuzz: deps fuzz-deps
	@test -f $(FUZZ_DIR)/build.ninja || CC=clang CXX=clang++ cmake -S . -B $(FUZZ_DIR) -G Ninja \
	    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" -DPN_FUZZ=ON
	cmake --build $(FUZZ_DIR) --target fuzzers -j $(JOBS)
	@mkdir -p $(FUZZ_DIR)/artifacts $(FUZZ_DIR)/corpus/reportproject
	@cp resources/TaxForms.RAV $(FUZZ_DIR)/corpus/reportproject/
	@set -e; for t in $(FUZZ_DIR)/bin/fuzz_*; do \
	  name=$${t##*/fuzz_}; mkdir -p $(FUZZ_DIR)/corpus/$$name; \
	  echo "== $$name ($(FUZZ_SECONDS) s)"; \
	  $(SANITIZER_ENV) QT_QPA_PLATFORM=offscreen $$t -max_total_time=$(FUZZ_SECONDS) \
	    -timeout=20 -rss_limit_mb=4096 -print_final_stats=1 \
	    -artifact_prefix=$(FUZZ_DIR)/artifacts/$$name- \
	    $(FUZZ_DIR)/corpus/$$name tests/fuzz/corpus/$$name > $(FUZZ_DIR)/$$name.log 2>&1 \
	    || { tail -n 60 $(FUZZ_DIR)/$$name.log; exit 1; }; \
	  grep -E '^(#[0-9]+.*DONE|stat::number_of_executed_units|stat::peak_rss_mb)' $(FUZZ_DIR)/$$name.log; \
	done

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(BUILD_DIR) $(ASAN_DIR) $(FUZZ_DIR)
