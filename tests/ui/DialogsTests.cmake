# The About box, the help window and the pictures.
lof_add_qtest(dialogs_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/DialogsTests.cpp
  LIBS lof_ui)
