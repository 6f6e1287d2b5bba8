# The kinds of executable that the project builds.

# The program folder as it is shipped is assembled here, so that tests run what users get.
set(PRODUCT_DIR ${PROJECT_BINARY_DIR}/product)
add_custom_target(product)

# rekalo_program(NAME SOURCE...): a Windows program of the product.
function(rekalo_program name)
  add_executable(${name} WIN32 ${ARGN})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PRODUCT_DIR})
  add_dependencies(product ${name})
  install(TARGETS ${name} RUNTIME DESTINATION .)
endfunction()

# rekalo_test(NAME SOURCES ... [LIBS ...] [DESKTOP option...] [FILTER pattern])
# One GoogleTest executable and one CTest test. In the Windows build each runs on a desktop of its own
# (scripts/desktop.sh, which takes the DESKTOP options), so they can run side by side.
function(rekalo_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" FILTER "SOURCES;LIBS;DESKTOP")
  add_executable(${name} ${arg_SOURCES})
  target_link_libraries(${name} PRIVATE ${arg_LIBS} test_support)
  if(WIN32)
    target_compile_options(${name} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:-O0>)  # Much quicker to compile.
  endif()
  rekalo_test_run(${name} ${name} DESKTOP ${arg_DESKTOP} FILTER ${arg_FILTER})
endfunction()

# rekalo_test_run(NAME EXECUTABLE [DESKTOP option...] [FILTER pattern])
# A further run of a test executable: other cases of it, or on another kind of desktop.
function(rekalo_test_run name executable)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" FILTER DESKTOP)
  set(command $<TARGET_FILE:${executable}>)
  if(arg_FILTER)
    list(APPEND command --gtest_filter=${arg_FILTER})
  endif()
  if(WIN32)
    list(PREPEND command ${PROJECT_SOURCE_DIR}/scripts/desktop.sh --timeout 600 ${arg_DESKTOP} wine)
  endif()
  add_test(NAME ${name} COMMAND ${command})
endfunction()

# rekalo_bench(NAME SOURCES ... [LIBS ...]): lands in the root of the build folder.
function(rekalo_bench name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;LIBS")
  add_executable(${name} ${arg_SOURCES})
  target_link_libraries(${name} PRIVATE ${arg_LIBS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
endfunction()

# rekalo_fuzzer(NAME_fuzz SOURCES ... [SEEDS ...] [LIBS ...]): linked in the fuzz build, which starts it from
# the files in seeds/NAME_fuzz. SEEDS are the sources of a program that is given that folder to fill. The other
# native builds only compile it all, so that it cannot rot.
function(rekalo_fuzzer name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;SEEDS;LIBS")
  if(REKALO_FUZZ AND arg_SEEDS)
    set(folder ${PROJECT_BINARY_DIR}/seeds/${name})
    add_executable(${name}_seeds ${arg_SEEDS})
    target_link_libraries(${name}_seeds PRIVATE ${arg_LIBS})
    add_custom_command(TARGET ${name}_seeds POST_BUILD
      COMMAND ${CMAKE_COMMAND} -E make_directory ${folder} COMMAND ${name}_seeds ${folder})
  endif()
  if(REKALO_FUZZ)
    rekalo_bench(${name} SOURCES ${arg_SOURCES} LIBS ${arg_LIBS} -fsanitize=fuzzer)
  elseif(NOT WIN32)
    add_library(${name} OBJECT ${arg_SOURCES} ${arg_SEEDS})
    target_link_libraries(${name} PRIVATE ${arg_LIBS})
  endif()
endfunction()
