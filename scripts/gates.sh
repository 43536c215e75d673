#!/bin/sh
# SPDX-License-Identifier: MIT
# Quality gates, each in a build directory of its own:
#   asan      the whole test suite built with AddressSanitizer + UndefinedBehaviorSanitizer (build-asan)
#   tsan      the concurrency tests (plug-in, system backend, sound connection) built with ThreadSanitizer (build-tsan)
#   fuzz      the libFuzzer targets, each for $FUZZ_SECONDS seconds (build-fuzz)
#   memcheck  valgrind over plugin-host and a request file covering every path (uses ./build)
# With no argument all four run, in this order. Any sanitizer report, fuzzer
# crash or leak makes the script fail.
set -eu
cd "$(dirname "$0")/.."
root=$PWD
supp=$root/scripts/sanitizers
. ./scripts/build-setup.sh
FUZZ_SECONDS=${FUZZ_SECONDS:-90}
FUZZ_SEED=${FUZZ_SEED:-20261212}
JOBS=${JOBS:-2}
CLANG_CC=${CLANG_CC:-clang}
CLANG_CXX=${CLANG_CXX:-clang++}

say() { printf '\n=== %s\n' "$*"; }

# AddressSanitizer options of both leak-checking gates. clang's runtime up to
# LLVM 16 guesses where a thread's block of dynamic TLS (the thread_local
# variables of a dlopen()ed library, such as the ability library's) begins
# and ends from the 16 bytes before it, where glibc before 2.25 kept a header.
# Since glibc 2.25 the block is an ordinary heap block, so when one lands 16
# bytes into a page those bytes are AddressSanitizer's own chunk header: the
# leak check at exit then scans from the id of the block's allocation stack
# (a small number such as 0x9c8) and its tracer dies of SIGSEGV ("Tracer
# caught signal 11", "LeakSanitizer has encountered a fatal error"). Which
# page offset the block gets depends on the allocations before it, so this
# happened now and then, more often on a busy machine. Without the guess
# (intercept_tls_get_addr=0) nothing goes unchecked: the block is a heap block
# that the thread's vector of TLS blocks (reached from its static TLS, which
# is scanned) points to, so what it holds is still reached, and leaks are
# still found.
asan_options="detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0"

# configure DIR FLAGS [cmake args...]: a clang build with FLAGS on every
# compile and link line (with Ninja and the compiler cache, as every build).
configure() {
    dir=$1 flags=$2
    shift 2
    (CC=$CLANG_CC CXX=$CLANG_CXX && export CC CXX \
        && cc_configure "$dir" -DCMAKE_BUILD_TYPE=Debug \
            -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
            -DCMAKE_EXE_LINKER_FLAGS="$flags" -DCMAKE_SHARED_LINKER_FLAGS="$flags" \
            -DCMAKE_MODULE_LINKER_FLAGS="$flags" "$@" >/dev/null)
}

gate_asan() {
    say "AddressSanitizer + UndefinedBehaviorSanitizer: whole test suite"
    configure build-asan "-O1 -g -fno-omit-frame-pointer -fsanitize=address,undefined -fno-sanitize-recover=all" \
        -DCC_BUILD_BENCH=OFF -DCC_BUILD_DOC_TOOLS=OFF
    cmake --build build-asan -j"$JOBS"
    # Allocation stacks come from the frame-pointer unwinder: the exact one
    # (fast_unwind_on_malloc=0) makes the widget-heavy suites ten times slower.
    ASAN_OPTIONS="$asan_options:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1" \
    LSAN_OPTIONS="suppressions=$supp/lsan.supp:print_suppressions=0" \
    UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
        ctest --test-dir build-asan --output-on-failure -j"$JOBS"
}

gate_tsan() {
    say "ThreadSanitizer: services and ability objects used from several threads, cards on the GUI thread"
    configure build-tsan "-O1 -g -fno-omit-frame-pointer -fsanitize=thread" \
        -DCC_BUILD_BENCH=OFF
    # tst_systemsound: requests on several threads at once against a real
    # sound server, handed to and woken from its connection's loop thread.
    # tst_systemwatch: cards and watchers on the GUI thread told of the sound
    # server's events from that loop thread, listeners added meanwhile.
    cmake --build build-tsan -j"$JOBS" --target tst_concurrentservices tst_systemthreads tst_systemsound tst_systemwatch
    TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:ignore_noninstrumented_modules=1:suppressions=$supp/tsan.supp" \
        ctest --test-dir build-tsan --output-on-failure -R '^(tst_concurrentservices|tst_systemthreads|tst_systemsound|tst_systemwatch)$'
}

# fuzz_run NAME DICT: NAME's seeds and regressions in, new finds kept in the
# build directory; a crash leaves its input in build-fuzz/artifacts. The seed
# is fixed (FUZZ_SEED), so a run explores the same inputs as every other run
# of the same length: a gate that passed here does not fail at random in CI.
fuzz_run() {
    name=$1 dict=$2
    work=build-fuzz/corpus/$name
    mkdir -p "$work" build-fuzz/artifacts
    set -- "build-fuzz/fuzz/${name}_fuzzer" -max_total_time="$FUZZ_SECONDS" -seed="$FUZZ_SEED" -timeout=10 \
        -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="build-fuzz/artifacts/$name-"
    if [ -n "$dict" ]; then set -- "$@" -dict="$dict"; fi
    ASAN_OPTIONS="$asan_options" \
    LSAN_OPTIONS="suppressions=$supp/lsan.supp:print_suppressions=0" \
    UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
        "$@" "$work" "fuzz/corpus/$name" "fuzz/regressions/$name"
}

gate_fuzz() {
    say "libFuzzer: request path and configuration loader, ${FUZZ_SECONDS}s each"
    configure build-fuzz "-O1 -g -fno-omit-frame-pointer -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all" \
        -DCC_BUILD_FUZZ=ON -DCC_BUILD_TESTS=OFF -DCC_BUILD_BENCH=OFF
    cmake --build build-fuzz -j"$JOBS" --target request_fuzzer config_fuzzer
    # The two targets fuzz side by side, one a core, each for the whole
    # time: the same depth as one after the other, in half the time.
    fuzz_run request fuzz/request.dict > build-fuzz/request.log 2>&1 &
    request=$!
    fuzz_run config fuzz/config.dict > build-fuzz/config.log 2>&1 &
    config=$!
    status=0
    wait "$request" || status=1
    wait "$config" || status=1
    for name in request config; do
        say "libFuzzer: $name"
        if [ "$status" -eq 0 ]; then tail -n 20 "build-fuzz/$name.log"; else tail -n 150 "build-fuzz/$name.log"; fi
    done
    return "$status"
}

gate_memcheck() {
    say "valgrind memcheck: plugin-host over every intent path and card, service on a worker thread and on the GUI thread"
    dir=${BUILD_DIR:-build}
    host=$dir/tools/plugin-host/plugin-host
    if [ ! -x "$host" ]; then
        # Only the host and the plug-in (with its cards and the platform
        # libraries) it runs.
        if [ ! -f "$dir/CMakeCache.txt" ]; then
            cc_configure "$dir" -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo} >/dev/null
        fi
        cmake --build "$dir" -j"$JOBS" --target plugin-host >/dev/null
    fi
    state=$(mktemp)
    log=$(mktemp)
    trap 'rm -f "$state" "$log"' EXIT
    # The worker-thread run (the assistant's way) may see some cards come too
    # late under valgrind's slowdown: then the reply stays a text reply, which
    # exercises the abandoned-card path. Every card must come in the
    # same-thread run.
    for mode in worker same-thread; do
        set --
        if [ "$mode" = same-thread ]; then set -- --same-thread; fi
        : > "$state"
        if ! XDG_CONFIG_HOME="$root/data/xdg" QT_QPA_PLATFORM=offscreen \
            valgrind --tool=memcheck --error-exitcode=1 --leak-check=full \
                --show-leak-kinds=definite,indirect --errors-for-leak-kinds=definite,indirect \
                --suppressions="$supp/memcheck.supp" --gen-suppressions=all --num-callers=30 \
                "$host" --backend simulated --state "$state" "$@" \
                < tests/memcheck/requests.txt > "$log"; then
            echo "memcheck found errors or leaks in the $mode run (see above)" >&2
            return 1
        fi
        echo "$mode run: $(wc -l < "$log") replies, no errors and no definitely or indirectly lost bytes"
    done
    for card in ControlCenterSpeakerWidget ccMicrophoneWidget ControlCenterDsBrightnessWidget \
                ControlCenterWifiWidget ControlCenterBluetoothWidget ControlCenterPowerSaverWidget; do
        if ! grep -q "\"card\":\"$card\"" "$log"; then
            echo "the request file no longer produces a $card card" >&2
            return 1
        fi
    done
    echo "every card built"
}

[ $# -gt 0 ] || set -- asan tsan fuzz memcheck
for gate in "$@"; do
    start=$(date +%s)
    "gate_$gate"
    say "$gate passed in $(( $(date +%s) - start ))s"
done
