# One shared library per subsystem folder (shared, so forms registered at load time are never dropped by the linker); its sources are every .cpp/.h below it,
# so adding a file never needs an edit here. A subfolder with a CMakeLists.txt of its own is a library of its own.
function(mirel_library name)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB_RECURSE _src CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  file(GLOB_RECURSE _proprias CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  foreach(_lista ${_proprias})
    get_filename_component(_pasta ${_lista} DIRECTORY)
    list(FILTER _src EXCLUDE REGEX "^${_pasta}/")
  endforeach()
  # A library folder laid out ahead of its first source file builds nothing yet.
  if(NOT _src)
    return()
  endif()
  add_library(${name} SHARED ${_src})
  install(TARGETS ${name} LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
endfunction()

# One test program per top-level tests/ folder: every .cpp below it, on the shared main.
# ctest runs it one process per suite (a large suite in parts), named "program:Suite", so a
# suite's tests share its set-up and a run starts a few hundred processes, not one per test.
# The list is read from the program by ctest when the program is newer than it.
# HEAVY names suites whose every test takes minutes: each of their tests runs in a process of its
# own and ctest starts them first, so they do not become the tail of a parallel run.
set(MIREL_TESTES_POR_PROCESSO 40 CACHE STRING "Most tests of one suite that ctest runs in one process")
set(_mirel_descobre_testes ${CMAKE_CURRENT_LIST_DIR}/MirelDescobreTestes.cmake)
get_filename_component(_mirel_custos_testes ${CMAKE_CURRENT_LIST_DIR}/../tests/CustosTestes.txt ABSOLUTE)
# The COST of a test entry written by hand (add_test): its measured seconds in tests/CustosTestes.txt,
# rounded up as cmake/MirelDescobreTestes.cmake does for the entries it writes; PADRAO when not listed.
function(mirel_custo_teste entrada saida padrao)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${_mirel_custos_testes}")
  set(_custo ${padrao})
  if(EXISTS "${_mirel_custos_testes}")
    file(STRINGS "${_mirel_custos_testes}" _linhas REGEX "^[^#].* [0-9.]+$")
    foreach(_linha IN LISTS _linhas)
      if(_linha MATCHES "^(.+) ([0-9]+)(\\.[0-9]*)?$" AND CMAKE_MATCH_1 STREQUAL entrada)
        math(EXPR _custo "${CMAKE_MATCH_2} + 1")
      endif()
    endforeach()
  endif()
  set(${saida} ${_custo} PARENT_SCOPE)
endfunction()

# Test code is glue around the product's libraries, which keep the build type's optimisation: built
# without it, a test file compiles in about half the time (the test programs were about half of a
# cold build's compiling) and a failure's backtrace reads line by line.
function(mirel_sem_otimizacao alvo)
  target_compile_options(${alvo} PRIVATE $<$<NOT:$<CONFIG:Debug>>:-O0>)
endfunction()

# The environment of every test entry: no display, and the loader's audit module that spares each
# process Firebird's long search for ICU (tests/support/auditoria/BuscaIcu.cpp).
set(MIREL_AMBIENTE_TESTES "QT_QPA_PLATFORM=offscreen;LD_AUDIT=$<TARGET_FILE:mirel_testes_busca_icu>")

function(mirel_tests name)
  cmake_parse_arguments(ARG "" "" "DEPENDS;HEAVY" ${ARGN})
  file(GLOB_RECURSE _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(NOT _src)
    return()
  endif()
  add_executable(${name} ${_src})
  target_link_libraries(${name} PRIVATE mirel_test_support ${ARG_DEPENDS})
  mirel_sem_otimizacao(${name})
  add_dependencies(${name} mirel_testes_busca_icu)
  string(REGEX REPLACE "^test_" "" _programa ${name})
  set(_lista "${CMAKE_CURRENT_BINARY_DIR}/${name}_testes.cmake")
  set(_inclui "${CMAKE_CURRENT_BINARY_DIR}/${name}_inclui.cmake")
  string(JOIN "|" _pesados ${ARG_HEAVY})
  file(GENERATE OUTPUT "${_inclui}" CONTENT
"set(_exe [==[$<TARGET_FILE:${name}>]==])
if(NOT EXISTS \"\${_exe}\")
  add_test([==[${_programa}:NAO_COMPILADO]==] [==[${name}_nao_compilado]==])
else()
  if(NOT EXISTS [==[${_lista}]==] OR \"\${_exe}\" IS_NEWER_THAN [==[${_lista}]==]
     OR [==[${_mirel_descobre_testes}]==] IS_NEWER_THAN [==[${_lista}]==]
     OR [==[${_mirel_custos_testes}]==] IS_NEWER_THAN [==[${_lista}]==]
     OR \"\${CMAKE_CURRENT_LIST_FILE}\" IS_NEWER_THAN [==[${_lista}]==])
    set(EXECUTAVEL \"\${_exe}\")
    set(ARQUIVO [==[${_lista}]==])
    set(PROGRAMA [==[${_programa}]==])
    set(TESTES_POR_PROCESSO ${MIREL_TESTES_POR_PROCESSO})
    set(PESADOS [==[${_pesados}]==])
    set(CUSTOS [==[${_mirel_custos_testes}]==])
    set(AMBIENTE [==[${MIREL_AMBIENTE_TESTES}]==])
    include([==[${_mirel_descobre_testes}]==])
  endif()
  include([==[${_lista}]==])
endif()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${_inclui}")
endfunction()
