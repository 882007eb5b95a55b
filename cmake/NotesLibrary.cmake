# One call declares a deliverable:
#
#   notes_add_library(<Name>
#     SOURCES  <files...>
#     EXPORTS  <export list file>
#     LINK     <libraries...>)
#
# The export list is the single source of truth for what the library shows to a host. One export a
# line, '#' starts a comment:
#
#   <export name>  [<ordinal>]  [= <implementing C function>]
#
# A decorated name `_Name@N` is implemented by the C function `Name` unless `= impl` says otherwise;
# an undecorated name by the C function of the same name. On Linux the build turns the list into a
# gold linker script (decorated names as aliases of their implementations) and a version script
# (exactly the listed names global, everything else local). On Windows it becomes the `.def` file.

include_guard(GLOBAL)

set(NOTES_CMAKE_DIR ${CMAKE_CURRENT_LIST_DIR})
include(${CMAKE_CURRENT_LIST_DIR}/NotesInstall.cmake)

# Parses an export list into three parallel lists: names, ordinals ("-" when none) and the
# implementing C functions.
function(notes_read_exports file out_names out_ordinals out_impls)
  file(STRINGS ${file} lines)
  set(names)
  set(ordinals)
  set(impls)
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "#.*$" "" line "${line}")
    string(STRIP "${line}" line)
    if(line STREQUAL "")
      continue()
    endif()
    if(NOT line MATCHES "^([A-Za-z_][A-Za-z0-9_]*(@[0-9]+)?)[ \t]*([0-9]+)?[ \t]*(=[ \t]*([A-Za-z_][A-Za-z0-9_]*))?$")
      message(FATAL_ERROR "${file}: cannot read export line '${line}'")
    endif()
    set(name "${CMAKE_MATCH_1}")
    set(ordinal "${CMAKE_MATCH_3}")
    set(impl "${CMAKE_MATCH_5}")
    if("${ordinal}" STREQUAL "")
      set(ordinal "-")
    endif()
    if("${impl}" STREQUAL "")
      if(name MATCHES "^_(.+)@[0-9]+$")
        set(impl ${CMAKE_MATCH_1})
      else()
        set(impl ${name})
      endif()
    endif()
    list(APPEND names ${name})
    list(APPEND ordinals ${ordinal})
    list(APPEND impls ${impl})
  endforeach()
  set(${out_names} ${names} PARENT_SCOPE)
  set(${out_ordinals} ${ordinals} PARENT_SCOPE)
  set(${out_impls} ${impls} PARENT_SCOPE)
endfunction()

# Linux: linker script with the decorated aliases and a version script with the exact export set.
function(notes_linux_exports target names impls)
  set(aliases "/* Decorated export names as aliases of their implementations. */\n")
  set(version "{\n  global:\n")
  foreach(name impl IN ZIP_LISTS names impls)
    if(NOT name STREQUAL impl)
      string(APPEND aliases "\"${name}\" = ${impl};\n")
    endif()
    string(APPEND version "    \"${name}\";\n")
  endforeach()
  string(APPEND version "  local:\n    *;\n};\n")
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/exports)
  file(CONFIGURE OUTPUT ${dir}/${target}.aliases.ld CONTENT "${aliases}")
  file(CONFIGURE OUTPUT ${dir}/${target}.version CONTENT "${version}")
  target_link_options(${target} PRIVATE
    -fuse-ld=gold
    -Wl,--version-script=${dir}/${target}.version
    ${dir}/${target}.aliases.ld)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
    ${dir}/${target}.version ${dir}/${target}.aliases.ld)
endfunction()

# Windows: the module-definition file. A decorated name maps onto the compiler's own stdcall
# decoration of its implementation (`_F@24 = F@24`), so a wrong argument byte count fails the link;
# an undecorated name is bound by the linker's stdcall fixup to the one decorated `F@N` of its
# implementation. Only the names of the file are exported, at the listed ordinals.
#
# After the link the import library that CMake made is replaced by one that binds every listed
# ordinal by ordinal (NONAME), so a deliverable linking another imports it by ordinal only.
function(notes_windows_exports target exports names ordinals impls)
  set(def "LIBRARY \"${target}.dll\"\nEXPORTS\n")
  foreach(name ordinal impl IN ZIP_LISTS names ordinals impls)
    set(bytes "")
    if(name MATCHES "@([0-9]+)$")
      set(bytes "@${CMAKE_MATCH_1}")
    endif()
    set(line "  ${name}")
    if(NOT name STREQUAL impl OR NOT bytes STREQUAL "")
      string(APPEND line " = ${impl}${bytes}")
    endif()
    if(NOT ordinal STREQUAL "-")
      string(APPEND line " @${ordinal}")
    endif()
    string(APPEND def "${line}\n")
  endforeach()
  set(file ${CMAKE_CURRENT_BINARY_DIR}/exports/${target}.def)
  file(CONFIGURE OUTPUT ${file} CONTENT "${def}")
  target_sources(${target} PRIVATE ${file})
  set_target_properties(${target} PROPERTIES PREFIX "" IMPORT_PREFIX "lib" IMPORT_SUFFIX ".dll.a")
  target_link_options(${target} PRIVATE -Wl,--enable-stdcall-fixup)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${file})
  # The link map beside the DLL shows which archive members the link pulled in (read by
  # CheckMathRuntime.cmake).
  target_link_options(${target} PRIVATE -Wl,-Map=$<TARGET_FILE:${target}>.map)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DDLL=$<TARGET_FILE:${target}> -DEXPORTS=${exports}
            -DIMPLIB=$<TARGET_LINKER_FILE:${target}> -DNM=${CMAKE_NM} -DDLLTOOL=${CMAKE_DLLTOOL}
            -DDELAY_LOADED=$<STREQUAL:${target},notes_util>
            -P ${NOTES_CMAKE_DIR}/WindowsImportLibrary.cmake
    VERBATIM)
endfunction()

# The cross-build check (tests/windows) covers every deliverable, so it is read after the top
# directory has declared them all: in the Linux build the test that writes the reference results, in
# the Windows build the export table checks and the host run under Wine.
set(NOTES_CROSSBUILD_CHECK ${NOTES_CMAKE_DIR}/../tests/windows/crossbuild.cmake)
function(notes_add_crossbuild_check)
  if(WIN32 OR NOTES_BUILD_TESTS)
    include(${NOTES_CROSSBUILD_CHECK})
  endif()
endfunction()
if(NOT CMAKE_SCRIPT_MODE_FILE AND EXISTS ${NOTES_CROSSBUILD_CHECK})
  if(WIN32)
    enable_testing()
  endif()
  cmake_language(DEFER CALL notes_add_crossbuild_check)
endif()

function(notes_add_library name)
  cmake_parse_arguments(ARG "" "EXPORTS" "SOURCES;LINK" ${ARGN})
  if(NOT ARG_EXPORTS)
    message(FATAL_ERROR "notes_add_library(${name}): EXPORTS is required")
  endif()
  get_filename_component(exports ${ARG_EXPORTS} ABSOLUTE)
  add_library(${name} SHARED ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE notes_platform ${ARG_LINK})
  set_target_properties(${name} PROPERTIES NOTES_EXPORT_LIST ${exports})
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${exports})
  notes_read_exports(${exports} names ordinals impls)
  if(WIN32)
    notes_windows_exports(${name} ${exports} "${names}" "${ordinals}" "${impls}")
  else()
    notes_linux_exports(${name} "${names}" "${impls}")
  endif()
  set_property(GLOBAL APPEND PROPERTY NOTES_DELIVERABLES ${name})
  notes_install_library(${name} ${exports})
  if(NOTES_BUILD_TESTS AND NOT WIN32)
    add_test(NAME exports.${name}
      COMMAND ${CMAKE_COMMAND} -DLIBRARY=$<TARGET_FILE:${name}> -DEXPORTS=${exports}
              -P ${NOTES_CMAKE_DIR}/CheckExports.cmake)
  endif()
endfunction()

# A static library of shared pricing code, compiled into every deliverable that links it.
function(notes_add_layer name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINK;INCLUDE" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_link_libraries(${name} PUBLIC notes_platform ${ARG_LINK})
  if(ARG_INCLUDE)
    target_include_directories(${name} PUBLIC ${ARG_INCLUDE})
  endif()
endfunction()

# A GoogleTest program registered with CTest, one CTest test per test case.
#
#   notes_add_test(<name> SOURCES <files...> [LINK <libraries...>] [LOADS <deliverables...>])
#
# LOADS names the deliverables the test opens with dlopen, so that they are built first.
function(notes_add_test name)
  if(NOT NOTES_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;LINK;LOADS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE notes_test_support ${ARG_LINK})
  if(ARG_LOADS)
    add_dependencies(${name} ${ARG_LOADS})
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
endfunction()
