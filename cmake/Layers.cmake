# The layers of the project and who may include whom, in one place.
#
# Every project folder's sources include the headers of other folders by path
# from the project root ("platform/SettingsStore.h"), and the project root is
# the only include folder, so the first path component names the folder an
# include reaches into. A folder may include its own headers and those of the
# folders in its row; an include of any other project folder fails the
# configure and the build with the file and the include named.
#
# Bottom to top (each library links only the layers below it):
#   document, resources        the standard library only, no Qt
#   platform, print, link      Qt, and nothing of the editor's windows
#   view, panes, dialogs       the editor's windows, side by side
#   app                        the main frame and the application
# and beside them the programs and libraries made of some of those layers.

# fabrino_layer(<folder> [<folder it may include>...])
function(fabrino_layer folder)
  set_property(GLOBAL APPEND PROPERTY FABRINO_LAYERS ${folder})
  set_property(GLOBAL PROPERTY FABRINO_LAYER_USES_${folder} ${ARGN})
endfunction()

fabrino_layer(document)
fabrino_layer(resources)                                   # the English string table, ids, resource files
fabrino_layer(platform document resources)
fabrino_layer(print    document resources)                 # the working sheet drawing: Qt Gui only
fabrino_layer(link     document resources)                 # the transfer message: Qt Core and Network
fabrino_layer(view     document resources platform print)
fabrino_layer(panes    document resources platform)
# Fabrino_Printing, loaded by the view at the first print command: it links the
# sheet (print) and Qt's printing support, and takes of view and platform
# their interfaces only (PrintSession.h, UserPrompter.h).
fabrino_layer(printing document resources platform print view)
fabrino_layer(dialogs  document resources platform)
# brevik/ for the data-manager library's C interface only: the editor loads
# that library at run time and never links it.
fabrino_layer(app      document resources platform print link view panes dialogs brevik)
fabrino_layer(cli          document resources print link)  # fabrino-stx
fabrino_layer(brevik       document)                       # the data-manager library: its own texts and widgets, never app
fabrino_layer(resources_ja resources)                      # Fabrino_Marsune: resources only
fabrino_layer(lexiswap     document resources platform)    # settings store and prompter
fabrino_layer(fuzz         document)
fabrino_layer(desktop)                                     # install layout, desktop files

# Fails with every include of a layer folder under root that points at a
# project folder the layer may not use.
function(fabrino_check_layer_includes root)
  get_property(layers GLOBAL PROPERTY FABRINO_LAYERS)
  set(faults "")
  foreach(layer IN LISTS layers)
    get_property(uses GLOBAL PROPERTY FABRINO_LAYER_USES_${layer})
    file(GLOB_RECURSE files ${root}/${layer}/*.h ${root}/${layer}/*.cpp)
    foreach(file IN LISTS files)
      file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"/]+/")
      foreach(include IN LISTS includes)
        string(REGEX REPLACE "^[^\"]*\"([^\"/]+)/.*$" "\\1" folder "${include}")
        if(folder STREQUAL layer OR folder IN_LIST uses OR NOT IS_DIRECTORY ${root}/${folder})
          continue()
        endif()
        file(RELATIVE_PATH name ${root} ${file})
        string(STRIP "${include}" include)
        if(uses)
          list(JOIN uses ", " allowed)
          set(allowed "may include only ${allowed}")
        else()
          set(allowed "may include no other folder")
        endif()
        string(APPEND faults "\n  ${name}: ${include}  (${layer}/ ${allowed})")
      endforeach()
    endforeach()
  endforeach()
  if(faults)
    message(FATAL_ERROR "An include points against the layering (cmake/Layers.cmake):${faults}")
  endif()
endfunction()

# Checks now, and again in every build whose layer sources changed.
function(fabrino_add_layer_check)
  fabrino_check_layer_includes(${PROJECT_SOURCE_DIR})
  get_property(layers GLOBAL PROPERTY FABRINO_LAYERS)
  set(patterns "")
  foreach(layer IN LISTS layers)
    list(APPEND patterns ${PROJECT_SOURCE_DIR}/${layer}/*.h ${PROJECT_SOURCE_DIR}/${layer}/*.cpp)
  endforeach()
  file(GLOB_RECURSE layer_sources CONFIGURE_DEPENDS ${patterns})
  set(stamp ${CMAKE_BINARY_DIR}/layer_check.stamp)
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DFABRINO_SOURCE_DIR=${PROJECT_SOURCE_DIR} -DFABRINO_STAMP=${stamp}
            -P ${PROJECT_SOURCE_DIR}/cmake/CheckLayers.cmake
    DEPENDS ${layer_sources} ${PROJECT_SOURCE_DIR}/cmake/Layers.cmake ${PROJECT_SOURCE_DIR}/cmake/CheckLayers.cmake
    COMMENT "Checking the includes against the layering"
    VERBATIM)
  add_custom_target(fabrino_layer_check ALL DEPENDS ${stamp})
endfunction()
