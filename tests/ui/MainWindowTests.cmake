# The main window: start-up, layout, commands, views of the tables and the command chooser.
set(LOF_UI_TEST_SUPPORT
  ${CMAKE_CURRENT_LIST_DIR}/RecordingBoxes.h
  ${CMAKE_CURRENT_LIST_DIR}/ScriptedDialogs.h
  ${CMAKE_CURRENT_LIST_DIR}/WindowFixture.h)
lof_add_qtest(ui_main_window_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/MainWindowTest.cpp ${LOF_UI_TEST_SUPPORT}
  LIBS lof_ui)
lof_add_qtest(ui_grid_view_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/GridViewTest.cpp
  LIBS lof_ui)
lof_add_qtest(ui_command_chooser_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/CommandChooserTest.cpp ${LOF_UI_TEST_SUPPORT}
  LIBS lof_ui)
lof_add_qtest(ui_file_dialogs_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/FileDialogsTest.cpp
  LIBS lof_ui)
