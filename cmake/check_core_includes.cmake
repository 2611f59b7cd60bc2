# Fails the build when a file of the core layer includes a widget header or a file of a UI
# folder: the core (client, data, platform, shared services) sits below the UI and must build
# and run without Qt Widgets. Run as a script: cmake -DLIST=<file of paths> -DSTAMP=<file> -P.
file(STRINGS "${LIST}" files)
set(ui_folders "ui|world|hud|features|main_game|auth|server_selection|character_creation|bootstrap|diagnostics|app")
set(widget_headers "QtWidgets|QWidget|QApplication|QGraphics[A-Za-z]*|QLabel|QPushButton|QDialog|QLayout|QBoxLayout|QScrollArea|QLineEdit")
set(found "")
foreach(path IN LISTS files)
  file(STRINGS "${path}" lines REGEX "^[ \t]*#[ \t]*include")
  foreach(line IN LISTS lines)
    if(line MATCHES "#[ \t]*include[ \t]*[<\"](${ui_folders})/" OR line MATCHES "#[ \t]*include[ \t]*<(${widget_headers})[>/]")
      string(APPEND found "\n  ${path}: ${line}")
    endif()
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "The core layer must not include UI folders or widget headers:${found}")
endif()
file(TOUCH "${STAMP}")
