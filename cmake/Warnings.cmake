# One place for the warning flags every target of ours builds with.
add_library(wb_warnings INTERFACE)
target_compile_options(wb_warnings INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Woverloaded-virtual
    -Wno-missing-field-initializers)
if(WB_WERROR)
    target_compile_options(wb_warnings INTERFACE -Werror)
endif()

# Collects the sources of one layer: every .cpp below the given folders, so adding a class needs no
# edit here.
function(wb_collect_sources out)
    set(files)
    foreach(dir IN LISTS ARGN)
        file(GLOB_RECURSE found CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${dir}/*.cpp")
        list(APPEND files ${found})
    endforeach()
    set(${out} ${files} PARENT_SCOPE)
endfunction()

# GCC 12 reports impossible overlaps and out-of-bounds copies inside std::string's own code when it
# inlines at -O2 (known false positives of its -Wrestrict, -Warray-bounds and -Wstringop-overflow);
# they say nothing about our code.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(wb_warnings INTERFACE -Wno-restrict -Wno-array-bounds -Wno-stringop-overflow)
endif()
# In a unity build every source is an included file, and GCC takes a type of a source's anonymous
# namespace held by something with linkage (a coroutine's frame) for a header's mistake.
if(WB_UNITY AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(wb_warnings INTERFACE -Wno-subobject-linkage)
endif()
