# Fails the build when a file of the UI side includes a file of a higher layer. The layers,
# lowest first; a file may include its own layer and those below it (the core below them all):
#   ui (the kit, the menu page base, the play screen's part interfaces) < world (the world view)
#   < hud (the pieces drawing world state) < features (the feature pages) < main_game (the play
#   screen) < auth, server_selection, character_creation (the entry screens) < bootstrap
#   (start-up) < diagnostics < app (the program).
# Run as a script: cmake -DROOT=<src folder> -DLIST=<file of paths> [-DSTAMP=<file>] -P.
set(layers "core|platform|data|client|modules" "ui" "world" "hud" "features" "main_game"
           "auth|server_selection|character_creation" "bootstrap" "diagnostics" "app")

function(vt_layer_of folder out)
  set(rank 0)
  foreach(layer IN LISTS layers)
    if(folder MATCHES "^(${layer})$")
      set(${out} ${rank} PARENT_SCOPE)
      return()
    endif()
    math(EXPR rank "${rank} + 1")
  endforeach()
  set(${out} -1 PARENT_SCOPE)
endfunction()

file(STRINGS "${LIST}" files)
set(found "")
foreach(path IN LISTS files)
  file(RELATIVE_PATH relative "${ROOT}" "${path}")
  string(REGEX REPLACE "/.*" "" folder "${relative}")
  vt_layer_of("${folder}" own)
  if(own LESS 0)
    continue()
  endif()
  file(STRINGS "${path}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"[a-z_]+/")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([a-z_]+)/.*" "\\1" target "${line}")
    vt_layer_of("${target}" theirs)
    if(theirs GREATER own)
      string(APPEND found "\n  ${relative}: ${line}")
    endif()
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "An include points to a higher layer of the UI side:${found}")
endif()
if(STAMP)
  file(TOUCH "${STAMP}")
endif()
