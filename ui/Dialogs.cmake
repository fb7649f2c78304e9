# The About box, the help window and the pictures of the window.
target_sources(lof_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/UnitAbout.h ${CMAKE_CURRENT_LIST_DIR}/UnitAbout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HelpWindow.h ${CMAKE_CURRENT_LIST_DIR}/HelpWindow.cpp)

# Glyphs of the tool bar and actions (20 × 20), the application icon and the help page.
qt_add_resources(lof_ui lof_ui_pictures
  PREFIX "/"
  BASE ${CMAKE_CURRENT_LIST_DIR}/resources
  FILES
    ${CMAKE_CURRENT_LIST_DIR}/resources/icons/new.svg
    ${CMAKE_CURRENT_LIST_DIR}/resources/icons/open.svg
    ${CMAKE_CURRENT_LIST_DIR}/resources/icons/saveas.svg
    ${CMAKE_CURRENT_LIST_DIR}/resources/icons/play.svg
    ${CMAKE_CURRENT_LIST_DIR}/resources/icons/pause.svg
    ${CMAKE_CURRENT_LIST_DIR}/resources/icons/step.svg
    ${CMAKE_CURRENT_LIST_DIR}/resources/icons/break.svg
    ${CMAKE_CURRENT_LIST_DIR}/resources/icons/lof-machine.svg
    ${CMAKE_CURRENT_LIST_DIR}/resources/help/help.html)
