# The main window: start-up, layout, commands, views of the tables and the command chooser.
set(LOF_UI_TEST_SUPPORT
  ${CMAKE_CURRENT_LIST_DIR}/RecordingBoxes.h
  ${CMAKE_CURRENT_LIST_DIR}/ScriptedDialogs.h
  ${CMAKE_CURRENT_LIST_DIR}/WindowFixture.h)
function(lof_add_window_test name source)
  lof_add_qtest(${name}
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/${source} ${LOF_UI_TEST_SUPPORT}
    LIBS lof_ui)
endfunction()
lof_add_window_test(ui_main_window_test MainWindowTest.cpp)
lof_add_window_test(ui_grid_view_test GridViewTest.cpp)
lof_add_window_test(ui_command_chooser_test CommandChooserTest.cpp)
lof_add_window_test(ui_file_dialogs_test FileDialogsTest.cpp)
lof_add_window_test(ui_case_check_test CaseCheckTest.cpp)
target_compile_definitions(ui_case_check_test PRIVATE
  LOF_EXAMPLES_DIR="${PROJECT_SOURCE_DIR}/Examples")
lof_add_window_test(ui_unsaved_work_test UnsavedWorkTest.cpp)
lof_add_window_test(ui_window_use_test WindowUseTest.cpp)
lof_add_window_test(ui_program_editing_test ProgramEditingTest.cpp)
lof_add_window_test(ui_debugger_window_test DebuggerWindowTest.cpp)
lof_add_window_test(ui_program_events_test ProgramEventsTest.cpp)
lof_add_qtest(ui_problem_memo_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/ProblemMemoTest.cpp LIBS lof_ui)
lof_add_qtest(ui_simulator_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/SimulatorTest.cpp LIBS lof_ui)
