# Rewrites the import library of a built DLL so that its listed ordinals are bound by ordinal.
# Usage: cmake -DDLL=<x.dll> -DEXPORTS=<export list> -DIMPLIB=<libx.dll.a> -DNM=<nm> -DDLLTOOL=<dlltool>
#          [-DDELAY_LOADED=ON] -P WindowsImportLibrary.cmake
#
# Writes <IMPLIB>.host, the import library installed for hosts. With DELAY_LOADED (notes_util, which
# the other deliverables call) IMPLIB itself becomes a delay-load import library, so that a pricer
# binds notes_util.dll on its first call, from its own folder; otherwise IMPLIB is the host's
# library too.
#
# A caller refers to the compiler's decoration of the implementing function (`_F@N`); the DLL's own
# symbol table gives N. Every export must be __stdcall: one whose implementation has no stdcall
# decoration stops the build. Exports without an ordinal are imported by name.
cmake_minimum_required(VERSION 3.22)
include(${CMAKE_CURRENT_LIST_DIR}/NotesLibrary.cmake)
notes_read_exports(${EXPORTS} names ordinals impls)

execute_process(COMMAND ${NM} --defined-only ${DLL} OUTPUT_VARIABLE symbols RESULT_VARIABLE rc)
set(symbols "\n${symbols}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${NM} failed on ${DLL}")
endif()

get_filename_component(dll_name ${DLL} NAME)
set(def "LIBRARY \"${dll_name}\"\nEXPORTS\n")
set(seen)
foreach(name ordinal impl IN ZIP_LISTS names ordinals impls)
  if(NOT symbols MATCHES "\n[0-9a-fA-F]+ T _${impl}@([0-9]+)\n")
    message(FATAL_ERROR "${dll_name}: export ${name} is implemented by ${impl}, which is not __stdcall")
  endif()
  set(symbol "${impl}@${CMAKE_MATCH_1}")
  if(symbol IN_LIST seen)
    continue()  # a second export name of the same function: the caller's symbol is bound already
  endif()
  list(APPEND seen ${symbol})
  if(ordinal STREQUAL "-")
    string(APPEND def "  ${symbol} ==${name}\n")
  else()
    string(APPEND def "  ${symbol} @${ordinal} NONAME\n")
  endif()
endforeach()

set(import_def ${IMPLIB}.def)
file(WRITE ${import_def} "${def}")
execute_process(COMMAND ${DLLTOOL} --input-def ${import_def} --dllname ${dll_name} --output-lib ${IMPLIB}.host
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${DLLTOOL} could not write the import library of ${dll_name}")
endif()
if(DELAY_LOADED)
  execute_process(COMMAND ${DLLTOOL} --input-def ${import_def} --dllname ${dll_name} --output-delaylib ${IMPLIB}
    RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${DLLTOOL} could not write the delay-load import library of ${dll_name}")
  endif()
else()
  file(COPY_FILE ${IMPLIB}.host ${IMPLIB})
endif()
