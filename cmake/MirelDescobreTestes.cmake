# Lists the tests of one test program and writes the ctest entries for it: one process per
# suite (its tests share the suite's set-up), a large suite split into parts of at most
# TESTES_POR_PROCESSO tests. Run by ctest itself (see mirel_tests) when the program or this
# script is newer than the list it wrote.
#
# In: EXECUTAVEL, ARQUIVO (the ctest file to write), PROGRAMA (the name in the report),
#     TESTES_POR_PROCESSO, AMBIENTE (environment of the tests), PESADOS (suites, joined by "|",
#     whose tests each get a process of their own and are started first), CUSTOS (tests/CustosTestes.txt:
#     "entry seconds" per line, measured; an entry listed there gets its seconds as COST, so a fresh
#     build directory, which has no cost data of ctest's own yet, still starts the longest first).

execute_process(
  COMMAND "${EXECUTAVEL}" --gtest_list_tests
  OUTPUT_VARIABLE _saida
  ERROR_VARIABLE _erros
  RESULT_VARIABLE _rc
  TIMEOUT 120)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "${EXECUTAVEL} --gtest_list_tests falhou (${_rc}):\n${_saida}\n${_erros}")
endif()

# suite -> its tests, in the order the program runs them
set(_suites "")
# Only the names are read: brackets and semicolons of the parameter notes would break the list.
string(REGEX REPLACE "[][;]" "_" _saida "${_saida}")
string(REPLACE "\n" ";" _linhas "${_saida}")
set(_suite "")
foreach(_linha IN LISTS _linhas)
  if(_linha MATCHES "^([^ #][^ ]*)\\.( .*)?$")
    set(_suite "${CMAKE_MATCH_1}")
    string(MAKE_C_IDENTIFIER "${_suite}" _id)
    list(APPEND _suites "${_suite}")
    set(_testes_${_id} "")
  elseif(_linha MATCHES "^  ([^ ]+)" AND NOT _suite STREQUAL "")
    set(_teste "${CMAKE_MATCH_1}")
    if(NOT _suite MATCHES "(^|/)DISABLED_" AND NOT _teste MATCHES "^DISABLED_")
      list(APPEND _testes_${_id} "${_suite}.${_teste}")
    endif()
  endif()
endforeach()

# entry -> measured seconds, rounded up; an entry not measured yet keeps the estimate by test count
if(DEFINED CUSTOS AND EXISTS "${CUSTOS}")
  file(STRINGS "${CUSTOS}" _linhas_custo REGEX "^[^#].* [0-9.]+$")
  foreach(_linha IN LISTS _linhas_custo)
    if(_linha MATCHES "^(.+) ([0-9]+)(\\.[0-9]*)?$")
      string(MAKE_C_IDENTIFIER "${CMAKE_MATCH_1}" _id)
      math(EXPR _custo_medido_${_id} "${CMAKE_MATCH_2} + 1")
    endif()
  endforeach()
endif()

string(REPLACE "|" ";" _pesados "${PESADOS}")
set(_script "")
foreach(_suite IN LISTS _suites)
  string(MAKE_C_IDENTIFIER "${_suite}" _id)
  list(LENGTH _testes_${_id} _n)
  if(_n EQUAL 0)
    continue()
  endif()
  set(_por_processo ${TESTES_POR_PROCESSO})
  set(_peso 1)
  list(FIND _pesados "${_suite}" _pos)
  if(NOT _pos EQUAL -1)
    set(_por_processo 1)
    # ahead of every suite of TESTES_POR_PROCESSO ordinary tests
    math(EXPR _peso "${TESTES_POR_PROCESSO} * 10")
  endif()
  math(EXPR _partes "(${_n} + ${_por_processo} - 1) / ${_por_processo}")
  foreach(_parte RANGE 1 ${_partes})
    if(_partes EQUAL 1)
      set(_nome "${PROGRAMA}:${_suite}")
      set(_filtro "${_suite}.*")
      math(EXPR _custo "${_n} * ${_peso}")
    else()
      set(_nome "${PROGRAMA}:${_suite}[${_parte}/${_partes}]")
      math(EXPR _inicio "(${_parte} - 1) * ${_por_processo}")
      list(SUBLIST _testes_${_id} ${_inicio} ${_por_processo} _estes)
      list(LENGTH _estes _custo)
      math(EXPR _custo "${_custo} * ${_peso}")
      list(JOIN _estes ":" _filtro)
    endif()
    string(MAKE_C_IDENTIFIER "${_nome}" _id_nome)
    if(DEFINED _custo_medido_${_id_nome})
      set(_custo ${_custo_medido_${_id_nome}})
    endif()
    string(APPEND _script
      "add_test([==[${_nome}]==] [==[${EXECUTAVEL}]==] [==[--gtest_filter=${_filtro}]==])\n"
      "set_tests_properties([==[${_nome}]==] PROPERTIES ENVIRONMENT [==[${AMBIENTE}]==] LABELS [==[${PROGRAMA}]==] COST ${_custo})\n")
  endforeach()
endforeach()

# Written whole and renamed, so a ctest started beside this one never reads half a list.
string(RANDOM LENGTH 8 _sufixo)
file(WRITE "${ARQUIVO}.${_sufixo}" "${_script}")
file(RENAME "${ARQUIVO}.${_sufixo}" "${ARQUIVO}")
