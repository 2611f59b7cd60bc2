# Sources are gathered per layer by folder, so a new file pair needs no CMake edit.
function(vt_collect_sources out)
  set(found "")
  foreach(folder IN LISTS ARGN)
    file(GLOB_RECURSE part CONFIGURE_DEPENDS
      "${PROJECT_SOURCE_DIR}/${folder}/*.cpp" "${PROJECT_SOURCE_DIR}/${folder}/*.h")
    list(APPEND found ${part})
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

function(vt_feature_definitions target)
  foreach(tag windows_client interaction_benchmark performance_benchmark)
    if(${tag})
      target_compile_definitions(${target} PUBLIC VT_FEATURE_${tag}=1)
    endif()
  endforeach()
endfunction()

# The core layer knows no widget: a check that runs before the library builds whenever one of
# its files changes (cmake/check_core_includes.cmake).
function(vt_check_core_layer target)
  set(list_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_layer_files.txt")
  list(JOIN ARGN "\n" joined)
  file(WRITE "${list_file}" "${joined}\n")
  set(stamp "${CMAKE_CURRENT_BINARY_DIR}/${target}_layer_checked.stamp")
  add_custom_command(OUTPUT "${stamp}"
    COMMAND ${CMAKE_COMMAND} -DLIST=${list_file} -DSTAMP=${stamp}
            -P ${PROJECT_SOURCE_DIR}/cmake/check_core_includes.cmake
    DEPENDS ${ARGN} "${PROJECT_SOURCE_DIR}/cmake/check_core_includes.cmake"
    COMMENT "Checking that ${target} includes no widget code" VERBATIM)
  add_custom_target(${target}_layer_check DEPENDS "${stamp}")
  add_dependencies(${target} ${target}_layer_check)
endfunction()

# The UI side's layers point down: a check that runs before the library builds whenever one of
# its files changes (cmake/check_ui_layers.cmake holds the order).
function(vt_check_ui_layers target)
  set(list_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_ui_layer_files.txt")
  list(JOIN ARGN "\n" joined)
  file(WRITE "${list_file}" "${joined}\n")
  set(stamp "${CMAKE_CURRENT_BINARY_DIR}/${target}_ui_layers_checked.stamp")
  add_custom_command(OUTPUT "${stamp}"
    COMMAND ${CMAKE_COMMAND} -DROOT=${PROJECT_SOURCE_DIR}/src -DLIST=${list_file} -DSTAMP=${stamp}
            -P ${PROJECT_SOURCE_DIR}/cmake/check_ui_layers.cmake
    DEPENDS ${ARGN} "${PROJECT_SOURCE_DIR}/cmake/check_ui_layers.cmake"
    COMMENT "Checking that ${target}'s includes point down its layers" VERBATIM)
  add_custom_target(${target}_ui_layer_check DEPENDS "${stamp}")
  add_dependencies(${target} ${target}_ui_layer_check)
endfunction()
