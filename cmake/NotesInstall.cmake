# Installing the suite like a C library:
#
#   cmake --install build --prefix P
#
# puts every deliverable in P/lib (Linux: libX.so.<version> with its SONAME libX.so.<major> and the
# symbolic links; Windows: X.dll in P/bin, its ordinal import library and .def file in P/lib), the
# self-contained public headers in P/include/notes/, the tools in P/bin, a CMake package
# (find_package(notes CONFIG), targets notes::<Library>) in P/lib/cmake/notes and one pkg-config
# file per library (notes-<Library>.pc) in P/lib/pkgconfig. Nothing in it names P: libraries find
# notes_util beside themselves ($ORIGIN on Linux, the DLL's own folder on Windows), the CMake
# package and the pkg-config files locate the prefix from where they lie, so the folder can be
# moved or copied whole.
include_guard(GLOBAL)

set(NOTES_INSTALL_LIBDIR lib)
set(NOTES_INSTALL_BINDIR bin)
set(NOTES_INSTALL_INCLUDEDIR include)
set(NOTES_INSTALL_CMAKEDIR lib/cmake/notes)

# Whether `target` links `dependency`, directly or through the static layers it links.
function(notes_links_to target dependency out)
  set(found FALSE)
  set(pending ${target})
  set(visited)
  while(pending)
    list(POP_FRONT pending current)
    if(current IN_LIST visited OR NOT TARGET ${current})
      continue()
    endif()
    list(APPEND visited ${current})
    set(links)
    foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
      get_target_property(value ${current} ${property})
      if(value)
        list(APPEND links ${value})
      endif()
    endforeach()
    foreach(link IN LISTS links)
      if(link STREQUAL dependency)
        set(found TRUE)
      elseif(NOT current STREQUAL target OR NOT link STREQUAL dependency)
        get_target_property(type ${link} TYPE)
        # Only static layers and interface targets are walked: another shared library is a
        # boundary (its own links are its own).
        if(TARGET ${link} AND (type STREQUAL "STATIC_LIBRARY" OR type STREQUAL "INTERFACE_LIBRARY"))
          list(APPEND pending ${link})
        endif()
      endif()
    endforeach()
  endwhile()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# Install rules, version and search path of one deliverable; called by notes_add_library.
function(notes_install_library name exports)
  # A host that links the target gets the public headers with it.
  target_include_directories(${name} INTERFACE
    $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/include>
    $<INSTALL_INTERFACE:${NOTES_INSTALL_INCLUDEDIR}>)
  set(requires "")
  if(NOT name STREQUAL "notes_util")
    notes_links_to(${name} notes_util uses_util)
    if(uses_util)
      # The pricer calls notes_util: a host linking it links notes_util too.
      target_link_libraries(${name} INTERFACE notes_util)
      set_target_properties(${name} PROPERTIES NOTES_USES_UTIL ON)
      set(requires "Requires: notes-notes_util = ${PROJECT_VERSION}\n")
      if(WIN32)
        # Binds notes_util.dll from this DLL's own folder (see notes_util_delay_load.c).
        target_sources(${name} PRIVATE ${NOTES_CMAKE_DIR}/../platform/notes_util_delay_load.c)
      endif()
    endif()
  endif()

  if(WIN32)
    # The DLL in bin/; in lib/ the host's ordinal import library and the .def file.
    notes_windows_version_resource(${name})
    install(TARGETS ${name} RUNTIME DESTINATION ${NOTES_INSTALL_BINDIR})
    install(FILES $<TARGET_LINKER_FILE:${name}>.host DESTINATION ${NOTES_INSTALL_LIBDIR}
      RENAME lib${name}.dll.a)
    install(FILES ${CMAKE_CURRENT_BINARY_DIR}/exports/${name}.def DESTINATION ${NOTES_INSTALL_LIBDIR})
  else()
    # Versioned file, SONAME lib<name>.so.<major>, and notes_util looked up beside the library
    # itself, never in the folder it was built in.
    set_target_properties(${name} PROPERTIES
      VERSION ${PROJECT_VERSION}
      SOVERSION ${PROJECT_VERSION_MAJOR}
      BUILD_WITH_INSTALL_RPATH ON
      INSTALL_RPATH "$ORIGIN")
    install(TARGETS ${name} EXPORT notesTargets
      LIBRARY DESTINATION ${NOTES_INSTALL_LIBDIR})
  endif()

  if(WIN32)
    return()
  endif()
  set(pc "prefix=\${pcfiledir}/../..\n")
  string(APPEND pc "libdir=\${prefix}/${NOTES_INSTALL_LIBDIR}\n")
  string(APPEND pc "includedir=\${prefix}/${NOTES_INSTALL_INCLUDEDIR}\n\n")
  string(APPEND pc "Name: notes-${name}\n")
  string(APPEND pc "Description: notes pricing library ${name} (header notes/${name}.h)\n")
  string(APPEND pc "Version: ${PROJECT_VERSION}\n")
  string(APPEND pc "${requires}")
  string(APPEND pc "Libs: -L\${libdir} -l${name}\n")
  string(APPEND pc "Cflags: -I\${includedir}\n")
  file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/pkgconfig/notes-${name}.pc CONTENT "${pc}" @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/pkgconfig/notes-${name}.pc DESTINATION ${NOTES_INSTALL_LIBDIR}/pkgconfig)
endfunction()

# Windows: a version resource in each DLL (file and product version, description).
function(notes_windows_version_resource name)
  set(v ${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},${PROJECT_VERSION_PATCH},0)
  set(rc "#include <winver.h>\n")
  string(APPEND rc "VS_VERSION_INFO VERSIONINFO\n FILEVERSION ${v}\n PRODUCTVERSION ${v}\n")
  string(APPEND rc " FILEOS VOS_NT_WINDOWS32\n FILETYPE VFT_DLL\nBEGIN\n")
  string(APPEND rc "  BLOCK \"StringFileInfo\"\n  BEGIN\n    BLOCK \"040904B0\"\n    BEGIN\n")
  string(APPEND rc "      VALUE \"FileDescription\", \"notes pricing library ${name}\\0\"\n")
  string(APPEND rc "      VALUE \"FileVersion\", \"${PROJECT_VERSION}\\0\"\n")
  string(APPEND rc "      VALUE \"InternalName\", \"${name}\\0\"\n")
  string(APPEND rc "      VALUE \"OriginalFilename\", \"${name}.dll\\0\"\n")
  string(APPEND rc "      VALUE \"ProductName\", \"notes\\0\"\n")
  string(APPEND rc "      VALUE \"ProductVersion\", \"${PROJECT_VERSION}\\0\"\n")
  string(APPEND rc "    END\n  END\n  BLOCK \"VarFileInfo\"\n  BEGIN\n    VALUE \"Translation\", 0x409, 1200\n  END\nEND\n")
  set(file ${CMAKE_CURRENT_BINARY_DIR}/exports/${name}.rc)
  file(CONFIGURE OUTPUT ${file} CONTENT "${rc}")
  target_sources(${name} PRIVATE ${file})
endfunction()

# The headers, the CMake package and its version file; called once every deliverable is declared.
function(notes_install_package)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/notes DESTINATION ${NOTES_INSTALL_INCLUDEDIR}
    FILES_MATCHING PATTERN "*.h")
  if(WIN32)
    return()  # the Windows folder holds DLLs, import libraries, .def files and headers
  endif()
  install(EXPORT notesTargets NAMESPACE notes:: DESTINATION ${NOTES_INSTALL_CMAKEDIR})
  include(CMakePackageConfigHelpers)
  set(config "# CMake package of the notes pricing libraries: find_package(notes CONFIG) gives the\n")
  string(APPEND config "# imported targets notes::<Library> (for example notes::ZeroBond), each carrying the public\n")
  string(APPEND config "# headers' folder and its link to notes::notes_util where the library calls it.\n")
  string(APPEND config "include(\${CMAKE_CURRENT_LIST_DIR}/notesTargets.cmake)\n")
  file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/package/notesConfig.cmake CONTENT "${config}" @ONLY)
  write_basic_package_version_file(${PROJECT_BINARY_DIR}/package/notesConfigVersion.cmake
    VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
  install(FILES ${PROJECT_BINARY_DIR}/package/notesConfig.cmake ${PROJECT_BINARY_DIR}/package/notesConfigVersion.cmake
    DESTINATION ${NOTES_INSTALL_CMAKEDIR})
endfunction()
