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
