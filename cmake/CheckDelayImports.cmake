# Checks how an installed (stripped) pricer DLL binds notes_util.dll: it names notes_util.dll and
# none of notes_util's export names, so every call is bound by ordinal (a name would appear in
# the DLL's import name table).
# Usage: cmake -DDLL=<installed x.dll> -DUTIL_EXPORTS=<notes_util export list> -P CheckDelayImports.cmake
cmake_minimum_required(VERSION 3.22)
include(${CMAKE_CURRENT_LIST_DIR}/NotesLibrary.cmake)
notes_read_exports(${UTIL_EXPORTS} names ordinals impls)
get_filename_component(dll_name ${DLL} NAME)
# Only the strings that can matter are read (a binary's other strings may hold list brackets).
file(STRINGS ${DLL} strings REGEX "notes_util|Util[A-Z]")
set(named_util FALSE)
foreach(s IN LISTS strings)
  if(s MATCHES "(^|[^A-Za-z0-9_])notes_util\\.dll$")
    set(named_util TRUE)
  endif()
endforeach()
if(NOT named_util)
  message(FATAL_ERROR "${dll_name} does not import notes_util.dll")
endif()
foreach(name IN LISTS names)
  foreach(s IN LISTS strings)
    if(s MATCHES "(^|[^A-Za-z0-9_])${name}(@[0-9]+)?$")
      message(FATAL_ERROR "${dll_name} names ${name}: notes_util is imported by name, not by ordinal")
    endif()
  endforeach()
endforeach()
message(STATUS "${dll_name}: imports notes_util.dll by ordinal only")
