# The main window, the views of the two tables, the command chooser and the window's seams.
target_sources(lof_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/UnitMain.h ${CMAKE_CURRENT_LIST_DIR}/UnitMain.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Simulator.h ${CMAKE_CURRENT_LIST_DIR}/Simulator.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShownProgram.h ${CMAKE_CURRENT_LIST_DIR}/ShownProgram.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WindowActions.h ${CMAKE_CURRENT_LIST_DIR}/WindowActions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ActionStates.h ${CMAKE_CURRENT_LIST_DIR}/ActionStates.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FlatToolBarStyle.h ${CMAKE_CURRENT_LIST_DIR}/FlatToolBarStyle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SansFont.h
  ${CMAKE_CURRENT_LIST_DIR}/StringGridModel.h ${CMAKE_CURRENT_LIST_DIR}/StringGridModel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GridView.h ${CMAKE_CURRENT_LIST_DIR}/GridView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GridHeaderView.h
  ${CMAKE_CURRENT_LIST_DIR}/UpDown.h ${CMAKE_CURRENT_LIST_DIR}/UpDown.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StatusHints.h ${CMAKE_CURRENT_LIST_DIR}/StatusHints.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OuterWindowSize.h ${CMAKE_CURRENT_LIST_DIR}/OuterWindowSize.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CommandChooser.h ${CMAKE_CURRENT_LIST_DIR}/CommandChooser.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProblemMemo.h ${CMAKE_CURRENT_LIST_DIR}/ProblemMemo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextHistories.h ${CMAKE_CURRENT_LIST_DIR}/TextHistories.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WidgetScaler.h ${CMAKE_CURRENT_LIST_DIR}/WidgetScaler.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WindowZoom.h ${CMAKE_CURRENT_LIST_DIR}/WindowZoom.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WindowPlacement.h ${CMAKE_CURRENT_LIST_DIR}/WindowPlacement.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QtRussianTranslation.h ${CMAKE_CURRENT_LIST_DIR}/QtRussianTranslation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MessageBoxes.h
  ${CMAKE_CURRENT_LIST_DIR}/QtMessageBoxes.h ${CMAKE_CURRENT_LIST_DIR}/QtMessageBoxes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProgramFileDialog.h ${CMAKE_CURRENT_LIST_DIR}/ProgramFileDialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QtFileDialogs.h ${CMAKE_CURRENT_LIST_DIR}/QtFileDialogs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QtRunTimer.h ${CMAKE_CURRENT_LIST_DIR}/QtRunTimer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProgramEditor.h ${CMAKE_CURRENT_LIST_DIR}/ProgramEditor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProgramTableCommand.h
  ${CMAKE_CURRENT_LIST_DIR}/RowNumberSelection.h ${CMAKE_CURRENT_LIST_DIR}/RowNumberSelection.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProgramFileDrop.h ${CMAKE_CURRENT_LIST_DIR}/ProgramFileDrop.cpp)
