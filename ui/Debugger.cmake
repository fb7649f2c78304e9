# The debugger's parts of the window: the output line that keeps up with a run at full speed,
# the marks in the tables and the statistics window.
target_sources(lof_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/OutputLine.h ${CMAKE_CURRENT_LIST_DIR}/OutputLine.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DebugMarks.h ${CMAKE_CURRENT_LIST_DIR}/DebugMarks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StatisticsWindow.h ${CMAKE_CURRENT_LIST_DIR}/StatisticsWindow.cpp)
