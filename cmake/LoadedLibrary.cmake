# fabrino_loaded_library(<target>): a shared library that the editor loads
# from its own folder by its plain file name (ProgramLibrary), built beside the
# editor. It exports only what it marks for export; the static libraries it is
# made of keep their symbols inside, so they never meet the editor's own
# copies of the same code.
function(fabrino_loaded_library target)
  set_target_properties(${target} PROPERTIES
    LIBRARY_OUTPUT_DIRECTORY ${FABRINO_RUNTIME_DIR}
    RUNTIME_OUTPUT_DIRECTORY ${FABRINO_RUNTIME_DIR}
    CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  if(NOT WIN32 AND NOT APPLE)
    target_link_options(${target} PRIVATE LINKER:--exclude-libs,ALL LINKER:--no-undefined)
  endif()
endfunction()
