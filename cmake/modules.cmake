# Helpers that keep each folder's CMakeLists.txt to a line or two.

# km_subdirs(BASE a b c): add BASE/a, BASE/b ... where a CMakeLists.txt exists.
function(km_subdirs base)
    foreach(d ${ARGN})
        if(EXISTS ${CMAKE_SOURCE_DIR}/${base}/${d}/CMakeLists.txt)
            add_subdirectory(${CMAKE_SOURCE_DIR}/${base}/${d} ${CMAKE_BINARY_DIR}/${base}/${d})
        endif()
    endforeach()
endfunction()

# km_module(TARGET [DEPS ...] [EXCLUDE subfolder ...]): a shared library from every .cpp under this
# folder (recursively, but for the EXCLUDEd subfolders, which build as modules of their own), with the
# src/ root on the include path, linking DEPS publicly.
function(km_module target)
    cmake_parse_arguments(ARG "" "" "DEPS;EXCLUDE" ${ARGN})
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    foreach(sub ${ARG_EXCLUDE})
        list(FILTER srcs EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${sub}/")
    endforeach()
    if(srcs)
        add_library(${target} SHARED ${srcs})
        target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR}/src)
        target_link_libraries(${target} PUBLIC ${ARG_DEPS})
        install(TARGETS ${target} LIBRARY DESTINATION ${KM_INSTALL_LIBDIR})
    else()
        add_library(${target} INTERFACE)
        target_include_directories(${target} INTERFACE ${CMAKE_SOURCE_DIR}/src)
        target_link_libraries(${target} INTERFACE ${ARG_DEPS})
    endif()
endfunction()

# km_test(NAME [DEPS ...] [EXCLUDE subfolder ...]): one GoogleTest binary from every .cpp in this folder
# (recursively, but for the EXCLUDEd subfolders), registered with ctest. Tests run with the repository
# root as working folder so they find assets/ and tests/fixtures/.
function(km_test name)
    cmake_parse_arguments(ARG "" "" "DEPS;EXCLUDE" ${ARGN})
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    foreach(sub ${ARG_EXCLUDE})
        list(FILTER srcs EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${sub}/")
    endforeach()
    if(NOT srcs)
        return()
    endif()
    add_executable(${name} ${srcs})
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} km_testsupport GTest::gtest GTest::gmock)
    gtest_discover_tests(${name} WORKING_DIRECTORY ${CMAKE_SOURCE_DIR} DISCOVERY_MODE PRE_TEST
                         PROPERTIES ENVIRONMENT "KM_ASSETS=${CMAKE_SOURCE_DIR}/assets")
endfunction()

# km_bench(NAME [DEPS ...]): one Google Benchmark binary from the listed sources.
function(km_bench name)
    cmake_parse_arguments(ARG "" "" "DEPS;SOURCES" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
endfunction()
