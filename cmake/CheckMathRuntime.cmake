# Checks that a deliverable computes no elementary function with the C runtime's maths library:
# they all come from notes::math (common/notes_math.h), the same code in every build.
#
# Linux:   cmake -DLIBRARY=<lib.so> -DNM=<nm> -P CheckMathRuntime.cmake
#          No undefined dynamic symbol names one of the functions below.
# Windows: cmake -DDLL=<x.dll> -DMAP=<link map> -DOBJDUMP=<objdump> -P CheckMathRuntime.cmake
#          The import table names none of them (msvcrt.dll exports exp, log, pow, _CIpow, ...), and
#          the link map shows no archive member (mingwex, msvcrt) linked in for one of them.
cmake_minimum_required(VERSION 3.22)

# exp, log, pow, trigonometric, hyperbolic, error and gamma functions in their double, float and
# long double forms, glibc's __<name>_finite aliases and the msvcrt _CI<name> entries.
set(functions
  "exp|exp2|exp10|expm1|log|log2|log10|log1p|logb|pow|pow10|sin|cos|tan|sincos|asin|acos|atan|atan2"
  "|sinh|cosh|tanh|asinh|acosh|atanh|erf|erfc|lgamma|lgamma_r|tgamma|cbrt|hypot")
string(JOIN "" functions ${functions})
set(forbidden "^_?(__|_CI)?(${functions})(f|l|f128)?(_finite)?$")

set(found)
if(DEFINED LIBRARY)
  get_filename_component(name ${LIBRARY} NAME)
  execute_process(COMMAND ${NM} -D --undefined-only ${LIBRARY} OUTPUT_VARIABLE out RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${NM} failed on ${LIBRARY}")
  endif()
  string(REPLACE "\n" ";" lines "${out}")
  foreach(line IN LISTS lines)
    if(line MATCHES "^ *U ([^@ ]+)")
      set(symbol "${CMAKE_MATCH_1}")
      if(symbol MATCHES "${forbidden}")
        list(APPEND found "undefined symbol ${symbol}")
      endif()
    endif()
  endforeach()
else()
  get_filename_component(name ${DLL} NAME)
  execute_process(COMMAND ${OBJDUMP} -p ${DLL} OUTPUT_VARIABLE dump RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${OBJDUMP} failed on ${DLL}")
  endif()
  string(REPLACE ";" "," dump "${dump}")
  string(REPLACE "\n" ";" lines "${dump}")
  set(section "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^The Import Tables")
      set(section imports)
    elseif(line MATCHES "^The Export Tables|^The Function Table|^PE File Base Relocations")
      set(section "")
    elseif(section STREQUAL "imports" AND line MATCHES "^\tDLL Name: (.+)$")
      set(dll "${CMAKE_MATCH_1}")
    elseif(section STREQUAL "imports" AND line MATCHES "^\t[0-9a-fA-F]+\t +[0-9]+ +([^ ]+)")
      set(symbol "${CMAKE_MATCH_1}")
      if(symbol MATCHES "${forbidden}")
        list(APPEND found "imports ${symbol} from ${dll}")
      endif()
    endif()
  endforeach()
  # The map's first part lists every archive member the link pulled in and the symbol it was
  # pulled for: "<archive>(<member>)" on one line, "<referencing file> (<symbol>)" after it.
  file(STRINGS ${MAP} map)
  set(member "")
  foreach(line IN LISTS map)
    if(line MATCHES "^Discarded input sections|^Memory Configuration")
      break()
    elseif(line MATCHES "^([^ ].*\\.a\\([^)]*\\))")
      set(member "${CMAKE_MATCH_1}")
    endif()
    if(line MATCHES "\\(([^()]+)\\)$" AND NOT member STREQUAL "")
      set(symbol "${CMAKE_MATCH_1}")
      if(symbol MATCHES "${forbidden}")
        list(APPEND found "links ${member} for ${symbol}")
      endif()
    endif()
  endforeach()
endif()

if(found)
  list(REMOVE_DUPLICATES found)
  list(JOIN found "\n  " text)
  message(FATAL_ERROR "${name} uses the C runtime's elementary functions:\n  ${text}")
endif()
message(STATUS "${name}: no elementary function of the C runtime")
