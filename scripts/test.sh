#!/usr/bin/env bash
# Installs what is missing, then runs every check CI runs, cheapest first, and stops at the first that
# fails:
#   --format    every tracked or new source is laid out as .clang-format says
#   --plain     the build with warnings as errors (build/), then the whole suite
#   --tidy      clang-tidy (.clang-tidy) over src/, from the plain build's compile commands
#   --sanitize  its own build (build-sanitize/) with AddressSanitizer, UndefinedBehaviorSanitizer and
#               leak detection, then the whole suite again, end-to-end tests included
# With no option it runs all four; name one or more to run only those.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${WB_BUILD_DIR:-$root/build}"
sanitize_build="${WB_SANITIZE_BUILD_DIR:-$root/build-sanitize}"
# Parallel jobs for the builds, the tests and clang-tidy: every core this process may use.
jobs="${WB_JOBS:-$(nproc)}"

checks=()
for arg in "$@"; do
    case "$arg" in
    --format | --plain | --tidy | --sanitize) checks+=("${arg#--}") ;;
    *)
        echo "usage: $0 [--format] [--plain] [--tidy] [--sanitize]" >&2
        exit 2
        ;;
    esac
done
if [ ${#checks[@]} -eq 0 ]; then
    checks=(format plain tidy sanitize)
fi
wants() {
    [[ " ${checks[*]} " == *" $1 "* ]]
}

"$root/scripts/setup.sh"

started=$SECONDS
step() {
    echo "== $1 (at $((SECONDS - started)) s)"
}

if wants format; then
    step "format"
    cd "$root"
    git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h' | xargs -r clang-format --dry-run --Werror
fi

if wants plain || wants tidy; then
    step "build with warnings as errors"
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${WB_BUILD_TYPE:-Release}" \
        -DWB_BUILD_BENCH="${WB_BUILD_BENCH:-OFF}" -DWB_WERROR=ON >/dev/null
    cmake --build "$build" -j "$jobs"
fi

if wants plain; then
    step "tests"
    ctest --test-dir "$build" --output-on-failure -j "$jobs"
fi

if wants tidy; then
    step "clang-tidy over src/"
    # A unity build lists one unit per folder, not its sources, in the compile commands; each unit is
    # checked whole, which parses the headers once per folder instead of once per source.
    run-clang-tidy -quiet -p "$build" -j "$jobs" -extra-arg=-Wno-unknown-warning-option \
        "^$build/src/CMakeFiles/" "^$root/src/" >"$build/clang-tidy.log" 2>&1 || {
        # run-clang-tidy always asks for colours; the log reads plain.
        sed -i 's/\x1b\[[0-9;]*m//g' "$build/clang-tidy.log"
        grep -v '^clang-tidy-[0-9]* \|^[0-9]* warnings\? generated\|^Suppressed \|^Use -header-filter' \
            "$build/clang-tidy.log" >&2
        echo "clang-tidy found the above (whole log: $build/clang-tidy.log)" >&2
        exit 1
    }
fi

if wants sanitize; then
    step "build with the sanitizers"
    # No benchmarks: they are read by hand and would only add to the build. Warnings are the plain
    # build's business: the sanitizers' checks make GCC guess uninitialised reads inside the standard
    # library's own code.
    cmake -S "$root" -B "$sanitize_build" -G Ninja -DCMAKE_BUILD_TYPE=Sanitize -DWB_SANITIZE=ON \
        -DWB_BUILD_BENCH=OFF -DWB_WERROR=OFF >/dev/null
    cmake --build "$sanitize_build" -j "$jobs"
    step "tests with the sanitizers"
    ctest --test-dir "$sanitize_build" --output-on-failure -j "$jobs"
fi

step "done"
