# The layers of libschemeui, each its own object library, bottom up:
# schemeui_model, schemeui_module, schemeui_cadtools, schemeui_drawing,
# schemeui_editor. scheme/entry makes the shared library from all of them.

# schemeui_add_layer(<name> SOURCES ... LINKS ...)
# LINKS names the layers below and the libraries the layer stands on, never a
# layer above it. Symbols are hidden; SCHEMEUI_EXPORT marks the exports.
function(schemeui_add_layer name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  add_library(${name} OBJECT ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    POSITION_INDEPENDENT_CODE ON)
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LINKS})
  # An object library hands its objects only to what links it directly, so
  # each layer keeps the list of itself and every layer below it.
  set(stack ${name})
  foreach(lib IN LISTS ARG_LINKS)
    if(TARGET ${lib})
      get_target_property(below ${lib} SCHEMEUI_STACK)
      if(below)
        list(APPEND stack ${below})
      endif()
    endif()
  endforeach()
  list(REMOVE_DUPLICATES stack)
  set_target_properties(${name} PROPERTIES SCHEMEUI_STACK "${stack}")
  set_property(GLOBAL APPEND PROPERTY SCHEMEUI_LAYERS ${name})
endfunction()

# schemeui_layer_stack(<layer> <variable>)
# The layer and the layers below it: what a program needs to link to run the
# layer's code (its tests, a benchmark, a fuzz target).
function(schemeui_layer_stack layer variable)
  get_target_property(stack ${layer} SCHEMEUI_STACK)
  set(${variable} ${stack} PARENT_SCOPE)
endfunction()
