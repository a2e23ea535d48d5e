# make run   set up, build and start the program under Wine
# make test  set up, build and run the whole suite
# make sanitize-test  the suite built with ASan and UBSan

BUILD ?= build
ASAN_BUILD ?= build-asan
JOBS ?= $(shell nproc)
CMAKE_FLAGS = -DCMAKE_CXX_COMPILER=wineg++ -DCMAKE_BUILD_TYPE=RelWithDebInfo

# Without a display the program cannot start: say so before anything is built.
ifneq ($(filter run,$(MAKECMDGOALS)),)
ifeq ($(DISPLAY),)
$(error no display (DISPLAY is not set): run it under Xvfb with "xvfb-run -a make run" (scripts/setup.sh installs xvfb))
endif
endif

.PHONY: all setup build run test sanitize-build sanitize-test clean

all: build

setup:
	@scripts/setup.sh

build: setup
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@scripts/run.sh $(BUILD)

test: build
	@scripts/test.sh $(BUILD)

sanitize-build: setup
	@cmake -S . -B $(ASAN_BUILD) $(CMAKE_FLAGS) -DOMBRIX_SANITIZE=ON >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)

sanitize-test: sanitize-build
	@OMBRIX_PRELOAD="$$(g++ -print-file-name=libasan.so) $$(g++ -print-file-name=libstdc++.so.6)" scripts/test.sh $(ASAN_BUILD)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
