# The two commands of the README, and the other ones a developer needs.
# Each one installs missing Debian packages first (tools/bootstrap.sh).
.PHONY: run test web run-web windows windows-package bench fuzz soak screenshot package release clean

SOAK_SECONDS ?= 600

FUZZ_SECONDS ?= 60

run:
	@tools/bootstrap.sh run
	@cmake --preset release >/dev/null
	@cmake --build --preset release
	@tools/run.sh build/release/main_window/factorial

# Every tree of tools/test-trees.txt built and tested, as many at once as the
# machine has cores for (JOBS=N uses N cores); a line a step, the whole output
# of a step only when it fails, and each tree's time at the end.
test:
	@tools/bootstrap.sh test
	@tools/test-trees.sh

# The page for browsers, one static folder: build/web/factorial.html, its
# script, module, style and icon.
web:
	@tools/bootstrap.sh web
	@tools/quietly.sh "configure web" cmake --preset web
	@tools/quietly.sh "build web" cmake --build --preset web --target factorial
	@rm -rf build/web
	@cmake --install build/web-tree --prefix build/web >/dev/null
	@echo "built build/web/factorial.html"

# Serves build/web on 127.0.0.1 and opens it in the default browser, where
# there is one; Ctrl+C stops the server.
run-web: web
	@tools/run-web.sh build/web

# factorial.exe for 64-bit Windows, in build/windows/main_window.
windows:
	@tools/bootstrap.sh windows
	@cmake --preset windows >/dev/null
	@cmake --build --preset windows --target factorial
	@echo "built build/windows/main_window/factorial.exe"

# The installer and the portable zip for 64-bit Windows, in build/windows.
windows-package:
	@tools/bootstrap.sh windows-package
	@cmake --preset windows >/dev/null
	@cmake --build --preset windows --target windows_package
	@ls build/windows/factorial-*-x64.msi build/windows/factorial-*-x64.zip | sed 's/^/built /'

# PNGs of the window after calculating 5!, on Linux, on Windows (under
# Wine) and in a browser (headless Chromium), for a machine without a display.
screenshot:
	@tools/bootstrap.sh screenshot
	@cmake --preset release >/dev/null
	@cmake --build --preset release
	@tools/with-x.sh tools/screenshot.sh build/release/main_window/factorial build/screenshot.png
	@cmake --preset windows >/dev/null
	@cmake --build --preset windows --target factorial window_report
	@tools/wine-prefix.sh build/windows/wineprefix
	@WINEPREFIX=$(CURDIR)/build/windows/wineprefix tools/with-x.sh -n -s 640x400 \
	    tools/screenshot-windows.sh build/windows/main_window/factorial.exe build/screenshot-windows.png
	@cmake --preset web >/dev/null
	@cmake --build --preset web --target factorial
	@/usr/bin/python3 tools/screenshot-web.py build/web-tree/main_window build/screenshot-web.png

bench:
	@tools/bootstrap.sh bench
	cmake --preset bench
	cmake --build --preset bench
	build/bench/bench/core_bench
	QT_QPA_PLATFORM=xcb tools/with-x.sh build/bench/bench/window/window_bench
	tools/with-x.sh python3 bench/startup/startup_bench.py \
	    build/bench/main_window/factorial build/bench/bench/startup/startup_baseline 15
	tools/with-x.sh /usr/bin/python3 bench/startup/instructions.py \
	    build/bench/main_window/factorial build/bench/bench/startup/startup_baseline
	cmake --preset windows-bench
	cmake --build --preset windows-bench
	tools/wine-prefix.sh build/windows-bench/wineprefix
	WINEPREFIX=$(CURDIR)/build/windows-bench/wineprefix tools/with-x.sh -n tools/wine.sh \
	    build/windows-bench/bench/startup/win32/startup_bench.exe \
	    build/windows-bench/main_window/factorial.exe build/windows-bench/bench/startup/win32/startup_baseline.exe 41
	@ls -l build/windows-bench/main_window/factorial.exe | awk '{ print "factorial.exe: " $$5 " bytes" }'
	@x86_64-w64-mingw32-objdump -p build/windows-bench/main_window/factorial.exe | sed -n 's/^\tDLL Name: /  imports /p'
	cmake --preset web
	cmake --build --preset web --target factorial
	/usr/bin/python3 bench/web/web_bench.py build/web-tree/main_window 15

# Each fuzz target for FUZZ_SECONDS, from its corpus in fuzz/corpus and what
# earlier runs found.
FUZZ_TARGETS = calculate text_rules box_text

fuzz:
	@tools/bootstrap.sh test
	cmake --preset sanitize
	cmake --build --preset sanitize --target $(addprefix fuzz_,$(FUZZ_TARGETS))
	@for target in $(FUZZ_TARGETS); do \
	    mkdir -p build/sanitize/fuzz/corpus/$$target && \
	    build/sanitize/fuzz/fuzz_$$target -max_total_time=$(FUZZ_SECONDS) -max_len=4096 \
	        -artifact_prefix=build/sanitize/fuzz/ build/sanitize/fuzz/corpus/$$target fuzz/corpus/$$target || exit 1; \
	done

# The Debian package, in build/release: apt-get install ./build/release/factorial_*.deb
# MAINTAINER="Name <address>" names whoever publishes it.
package:
	@tools/bootstrap.sh package
	cmake --preset release $(if $(MAINTAINER),"-DFACTORIAL_MAINTAINER=$(MAINTAINER)")
	cmake --build --preset release --target deb

# Everything a release hands out, with SHA256SUMS, in build/release-artefacts;
# the same commit gives the same bytes. MAINTAINER=... as for the package.
release:
	@tools/bootstrap.sh release
	@tools/release.sh

# The soak tests for a longer time: on Linux for SOAK_SECONDS, reporting
# resident memory as it goes; then factorial.exe under Wine for SOAK_ACTIONS,
# reporting its GDI objects, windows and private bytes; then the page in
# headless Chromium for SOAK_SECONDS, reporting its module's memory and its
# JS heap.
SOAK_ACTIONS ?= 30000

soak:
	@tools/bootstrap.sh test
	cmake --preset dev
	cmake --build --preset dev --target soak_tests
	QT_QPA_PLATFORM=offscreen SOAK_SECONDS=$(SOAK_SECONDS) QTEST_FUNCTION_TIMEOUT=$$(( ($(SOAK_SECONDS) + 120) * 1000 )) \
	    build/dev/tests/soak/soak_tests
	cmake --preset windows
	cmake --build --preset windows --target factorial window_tests
	tools/wine-prefix.sh build/windows/soak-prefix
	SOAK_ACTIONS=$(SOAK_ACTIONS) WINEPREFIX=$(CURDIR)/build/windows/soak-prefix tools/with-x.sh -n tools/wine.sh \
	    build/windows/tests/win32/window_tests.exe build/windows/main_window/factorial.exe --gtest_filter=Soak.*
	cmake --preset web
	cmake --build --preset web
	/usr/bin/python3 tests/web/soak_test.py build/web-tree/main_window $(SOAK_SECONDS)

clean:
	rm -rf build
