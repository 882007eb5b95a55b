# Cross-build check of the 32-bit Windows DLLs against the Linux libraries. Read by
# cmake/NotesLibrary.cmake once every deliverable is declared.
#
# Both builds: per deliverable, a check that it uses none of the C runtime's elementary functions.
# Linux build: the test windows_reference runs the reference cases and writes their results to
# windows-reference.txt in the build directory.
# Windows build: per deliverable, a check of its export and import tables; then the host program,
# run under Wine, loads every DLL, writes the results of the reference cases to
# windows-results.txt in the build directory and compares them with the Linux results bit for bit.
set(here ${CMAKE_CURRENT_LIST_DIR})
# One file of cases per library.
file(GLOB reference_case_files CONFIGURE_DEPENDS ${here}/cases/*.cpp)
get_property(deliverables GLOBAL PROPERTY NOTES_DELIVERABLES)

# Every deliverable computes its elementary functions with notes::math, never with the C runtime's
# maths library: no undefined symbol for one in the Linux library; in the DLL no import of one and
# no archive member linked in for one (read from the link map).
foreach(target IN LISTS deliverables)
  if(WIN32)
    add_test(NAME math_runtime.${target}
      COMMAND ${CMAKE_COMMAND} -DDLL=$<TARGET_FILE:${target}> -DMAP=$<TARGET_FILE:${target}>.map
              -DOBJDUMP=${CMAKE_OBJDUMP} -P ${NOTES_CMAKE_DIR}/CheckMathRuntime.cmake)
  else()
    add_test(NAME math_runtime.${target}
      COMMAND ${CMAKE_COMMAND} -DLIBRARY=$<TARGET_FILE:${target}> -DNM=${CMAKE_NM}
              -P ${NOTES_CMAKE_DIR}/CheckMathRuntime.cmake)
  endif()
endforeach()

if(NOT WIN32)
  notes_add_test(windows_reference
    SOURCES ${here}/reference_writer_test.cpp ${here}/reference_cases.cpp ${reference_case_files}
    LOADS ${deliverables})
  target_compile_definitions(windows_reference PRIVATE
    NOTES_REFERENCE_OUTPUT="${PROJECT_BINARY_DIR}/windows-reference.txt")
  return()
endif()

option(NOTES_WINE_RUN "Run the host program under Wine" ON)
set(NOTES_REFERENCE_FILE "" CACHE FILEPATH "Results of the reference cases written by the Linux build")
set(NOTES_WINE_TIMEOUT 600 CACHE STRING "Seconds each step of the Wine run may take")

# Export manifest read by the host: `<library> <export name> <ordinal or ->` per line.
set(manifest "")
foreach(target IN LISTS deliverables)
  get_target_property(exports ${target} NOTES_EXPORT_LIST)
  notes_read_exports(${exports} names ordinals impls)
  foreach(name ordinal IN ZIP_LISTS names ordinals)
    string(APPEND manifest "${target} ${name} ${ordinal}\n")
  endforeach()
  add_test(NAME exports.${target}
    COMMAND ${CMAKE_COMMAND} -DDLL=$<TARGET_FILE:${target}> -DEXPORTS=${exports}
            -DOBJDUMP=${CMAKE_OBJDUMP} "-DDELIVERABLES=${deliverables}"
            -P ${NOTES_CMAKE_DIR}/CheckWindowsExports.cmake)
endforeach()
set(manifest_file ${PROJECT_BINARY_DIR}/windows-exports.txt)
file(CONFIGURE OUTPUT ${manifest_file} CONTENT "${manifest}")

add_executable(notes_windows_host ${here}/host.cpp ${here}/reference_cases.cpp ${reference_case_files})
target_link_libraries(notes_windows_host PRIVATE notes_platform version)
target_compile_definitions(notes_windows_host PRIVATE NOTES_VERSION="${PROJECT_VERSION}")
# The host lives in a folder of its own, away from the DLLs, as a spreadsheet does.
set_target_properties(notes_windows_host PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/host)
add_dependencies(notes_windows_host ${deliverables})

# The installable folder: stripped DLLs with their version resource, ordinal import libraries,
# .def files and headers. The host loads the DLLs from there.
set(NOTES_WINDOWS_INSTALL_DIR ${PROJECT_BINARY_DIR}/install)
add_test(NAME windows.install
  COMMAND ${CMAKE_COMMAND} --install ${PROJECT_BINARY_DIR} --prefix ${NOTES_WINDOWS_INSTALL_DIR} --strip)
set_tests_properties(windows.install PROPERTIES FIXTURES_SETUP windows_install)
get_target_property(util_exports notes_util NOTES_EXPORT_LIST)
foreach(target IN LISTS deliverables)
  get_target_property(uses_util ${target} NOTES_USES_UTIL)
  if(uses_util)
    add_test(NAME imports.${target}
      COMMAND ${CMAKE_COMMAND} -DDLL=${NOTES_WINDOWS_INSTALL_DIR}/bin/${target}.dll -DUTIL_EXPORTS=${util_exports}
              -P ${NOTES_CMAKE_DIR}/CheckDelayImports.cmake)
    set_tests_properties(imports.${target} PROPERTIES FIXTURES_REQUIRED windows_install)
  endif()
endforeach()

if(NOT NOTES_WINE_RUN)
  return()
endif()

# Wine sees the Linux file system as drive Z:. The host runs in its own folder and loads each DLL
# by its full path from the installed folder; each pricer finds notes_util.dll beside itself.
add_test(NAME wine.host
  COMMAND ${here}/wine-run.sh ${PROJECT_BINARY_DIR}/wine-prefix ${NOTES_WINE_TIMEOUT}
          $<TARGET_FILE:notes_windows_host> Z:${manifest_file} Z:${NOTES_REFERENCE_FILE}
          Z:${NOTES_WINDOWS_INSTALL_DIR}/bin
          Z:${PROJECT_BINARY_DIR}/windows-results.txt
  WORKING_DIRECTORY $<TARGET_FILE_DIR:notes_windows_host>)
set_tests_properties(wine.host PROPERTIES FIXTURES_REQUIRED windows_install)
# Setting up the prefix (twice the limit at most) and the run itself.
math(EXPR wine_test_timeout "3 * ${NOTES_WINE_TIMEOUT} + 120")
set_tests_properties(wine.host PROPERTIES TIMEOUT ${wine_test_timeout})
