# Set-up and everyday commands; see README.md.
BUILD_DIR ?= build
# zint: the tests compare our POSTNET bar codes with its encoder.
PACKAGES := g++ make cmake ninja-build qt6-base-dev qt6-base-dev-tools libgl1-mesa-dev \
            fonts-urw-base35 libbenchmark-dev poppler-utils zlib1g-dev zint locales
# The benchmarks' side-by-side peer (ReportLab) and the PDF reader it uses.
BENCH_PACKAGES := python3 python3-reportlab python3-pdfminer
missing = $(shell for p in $(1); do dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'install ok installed' || echo $$p; done)
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all deps bench-deps locales configure build run test bench clean format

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

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(BUILD_DIR)
