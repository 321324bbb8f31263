# Shared build rules: warnings, sanitizers and the helpers every folder uses
# to declare its library, program, tests and benchmarks.

set(CMAKE_AUTOMOC ON)
set(CMAKE_AUTORCC ON)

add_compile_options(-Wall -Wextra)
if(KVR_WERROR)
    add_compile_options(-Werror)
endif()
if(KVR_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined
                        -fno-omit-frame-pointer -O1)
    add_link_options(-fsanitize=address,undefined)
endif()
if(KVR_FUZZ)
    # Coverage for libFuzzer in every library a harness links; the harness
    # itself links the fuzzer's main (tests/fuzz).
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
                        -fno-omit-frame-pointer -g -O1)
    add_link_options(-fsanitize=address,undefined)
endif()

# kvr_add_library(<target> [EXCLUDE <files>...] [DEPS <targets>...])
# A library made of every .cpp file of the calling folder but the excluded
# ones (a program's main, for example). Headers sit beside
# the sources and are included by their path from the repository root, for
# example "platform/registry/RegistryKey.h".
function(kvr_add_library target)
    cmake_parse_arguments(ARG "" "" "DEPS;EXCLUDE" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
    foreach(excluded ${ARG_EXCLUDE})
        list(REMOVE_ITEM sources "${CMAKE_CURRENT_SOURCE_DIR}/${excluded}")
    endforeach()
    file(GLOB headers CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
    if(sources)
        add_library(${target} STATIC ${sources} ${headers})
        target_include_directories(${target} PUBLIC "${PROJECT_SOURCE_DIR}")
        target_link_libraries(${target} PUBLIC ${ARG_DEPS})
    else()
        # A folder whose sources are still to come: headers only.
        add_library(${target} INTERFACE ${headers})
        target_include_directories(${target} INTERFACE "${PROJECT_SOURCE_DIR}")
        target_link_libraries(${target} INTERFACE ${ARG_DEPS})
    endif()
endfunction()

# kvr_add_program(<target> [OUTPUT_NAME <name>] SOURCES <files>... [DEPS <targets>...])
# A program, written into the program folder (KVR_STAGE_DIR).
function(kvr_add_program target)
    cmake_parse_arguments(ARG "" "OUTPUT_NAME" "SOURCES;DEPS" ${ARGN})
    add_executable(${target} ${ARG_SOURCES})
    target_include_directories(${target} PRIVATE "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${target} PRIVATE ${ARG_DEPS})
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${KVR_STAGE_DIR}")
    if(ARG_OUTPUT_NAME)
        set_target_properties(${target} PROPERTIES OUTPUT_NAME ${ARG_OUTPUT_NAME})
    endif()
    add_dependencies(${target} kvr_stage)
endfunction()

# kvr_add_test(<target> [QT] [DEPS <targets>...])
# A GoogleTest program made of every .cpp file of the calling folder except
# *Benchmark.cpp. QT gives it a main that creates a QApplication first (run
# with QT_QPA_PLATFORM=offscreen). The test runs in its own build folder, which
# is also where tests leave PNG files for people to look at.
function(kvr_add_test target)
    cmake_parse_arguments(ARG "QT" "" "DEPS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
    list(FILTER sources EXCLUDE REGEX "Benchmark\\.cpp$")
    if(NOT sources)
        return()
    endif()
    add_executable(${target} ${sources})
    target_include_directories(${target} PRIVATE "${PROJECT_SOURCE_DIR}")
    if(ARG_QT)
        target_link_libraries(${target} PRIVATE kvr_test_support_qt)
    else()
        target_link_libraries(${target} PRIVATE kvr_test_support GTest::gtest_main)
    endif()
    target_link_libraries(${target} PRIVATE ${ARG_DEPS} GTest::gmock)
    add_test(NAME ${target} COMMAND ${target} WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}")
    set_tests_properties(${target} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;KVR_SHARED_DIR=${PROJECT_SOURCE_DIR}/../shared;KVR_SOURCE_DIR=${PROJECT_SOURCE_DIR};KVR_STAGE_DIR=${KVR_STAGE_DIR}")
endfunction()

# kvr_add_benchmark(<target> [DEPS <targets>...])
# A Google Benchmark program made of the *Benchmark.cpp files of the calling
# folder: built with everything, never run by the tests.
function(kvr_add_benchmark target)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*Benchmark.cpp")
    if(NOT sources)
        return()
    endif()
    add_executable(${target} ${sources})
    target_include_directories(${target} PRIVATE "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${target} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
endfunction()

# Adds every immediate subfolder of the calling folder that has a
# CMakeLists.txt, in name order. Target references resolve after all folders
# are read, so the order of folders does not matter.
function(kvr_add_subdirectories)
    file(GLOB children LIST_DIRECTORIES true "${CMAKE_CURRENT_SOURCE_DIR}/*")
    list(SORT children)
    foreach(child ${children})
        if(IS_DIRECTORY "${child}" AND EXISTS "${child}/CMakeLists.txt")
            add_subdirectory("${child}")
        endif()
    endforeach()
endfunction()

# The program folder: every program is written into KVR_STAGE_DIR, and the
# folders the programs read at run time (Languages, Sound, ...) are laid out
# beside them by kvr_stage and the steps added to it.
add_custom_target(kvr_stage ALL COMMAND ${CMAKE_COMMAND} -E make_directory "${KVR_STAGE_DIR}")

# kvr_stage_files(<name> DEST <subfolder> FILES <files>...)
# Copies files (sources or generated) into <subfolder> of the program folder
# whenever they change.
function(kvr_stage_files name)
    cmake_parse_arguments(ARG "" "DEST" "FILES" ${ARGN})
    set(outputs)
    foreach(file ${ARG_FILES})
        get_filename_component(base "${file}" NAME)
        set(output "${KVR_STAGE_DIR}/${ARG_DEST}/${base}")
        add_custom_command(OUTPUT "${output}"
            COMMAND ${CMAKE_COMMAND} -E make_directory "${KVR_STAGE_DIR}/${ARG_DEST}"
            COMMAND ${CMAKE_COMMAND} -E copy_if_different "${file}" "${output}"
            DEPENDS "${file}" VERBATIM)
        list(APPEND outputs "${output}")
    endforeach()
    add_custom_target(kvr_stage_${name} DEPENDS ${outputs})
    add_dependencies(kvr_stage kvr_stage_${name})
endfunction()

# Resources compiled into the programs, loaded by numeric id.
include("${CMAKE_CURRENT_LIST_DIR}/KvrResources.cmake" OPTIONAL)
