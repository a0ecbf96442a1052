# AddressSanitizer (with leak detection) and UndefinedBehaviorSanitizer over every target, tools and
# tests included, for scripts/test.sh --sanitize. Any report ends the process, so a test that meets
# one fails; the tests run with the runtime options below and the leak suppressions of third-party
# libraries (cmake/lsan.supp).
if(WB_SANITIZE)
    # The build type "Sanitize": -O1, the usual trade for sanitized code (far quicker to run than -O0,
    # cheaper to compile than -O2, and its reports' stacks stay readable).
    set(CMAKE_CXX_FLAGS_SANITIZE "-O1")
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
    # Line tables are all a report needs to name the line; full debug info doubles the compile time.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        add_compile_options(-gline-tables-only)
    else()
        add_compile_options(-g1)
    endif()
endif()

# The runtime options every sanitized test process (and the game processes it starts) runs with: leak
# detection on, the first report ends the process, and the narrow suppressions of leaks that belong
# to the system libraries. Use after return stays off, as AddressSanitizer has it by default: its
# stand-in stacks made the end-to-end run a third slower, and that run is most of the check's time.
set(WB_TEST_SHARDS 3 CACHE STRING "Shards of each test binary in a sanitizer build")
set(WB_SANITIZER_ENV
    "ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1"
    "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/cmake/lsan.supp:print_suppressions=0"
    "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
