# SPDX-License-Identifier: MIT
# Reads Doxygen's warning log after the API reference is built: any warning
# about a header of DOC_COMPLETE_HEADERS (every public class and function
# there is documented), and any warning that is not about a missing comment
# (a broken reference, a wrong parameter name), fails the build. Missing
# comments in the other headers are counted and named per file.
#   cmake -DLOG=<warnings.log> -DDOC_COMPLETE_HEADERS=<h;...> -P CheckWarnings.cmake
cmake_minimum_required(VERSION 3.16)
file(STRINGS "${LOG}" lines)
set(failures "")
set(undocumented 0)
set(per_file "")
foreach(line IN LISTS lines)
    if(NOT line MATCHES "^([^:]+):[0-9]+: ")
        continue()
    endif()
    set(file "${CMAKE_MATCH_1}")
    if(file IN_LIST DOC_COMPLETE_HEADERS OR NOT line MATCHES "is not documented")
        string(APPEND failures "${line}\n")
    else()
        math(EXPR undocumented "${undocumented} + 1")
        get_filename_component(name "${file}" NAME)
        list(APPEND per_file "${name}")
    endif()
endforeach()
if(undocumented GREATER 0)
    list(REMOVE_DUPLICATES per_file)
    list(JOIN per_file ", " names)
    message(STATUS "API reference: ${undocumented} members still without a comment, in ${names}")
endif()
if(failures)
    message(FATAL_ERROR "API reference: Doxygen warnings:\n${failures}")
endif()
