# cmake -DFABRINO_SOURCE_DIR=<root> -DFABRINO_STAMP=<file> -P CheckLayers.cmake:
# the build's layering check (cmake/Layers.cmake); touches the stamp when it passes.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/Layers.cmake)
fabrino_check_layer_includes(${FABRINO_SOURCE_DIR})
file(TOUCH ${FABRINO_STAMP})
