# Checking the window's program against a case file, and cases made from runs.
find_package(Qt6 REQUIRED COMPONENTS Concurrent)
target_link_libraries(lof_ui PUBLIC Qt6::Concurrent)
target_sources(lof_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CaseCheckJob.h ${CMAKE_CURRENT_LIST_DIR}/CaseCheckJob.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CaseChecker.h ${CMAKE_CURRENT_LIST_DIR}/CaseChecker.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CaseResultsWindow.h ${CMAKE_CURRENT_LIST_DIR}/CaseResultsWindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CaseFromRun.h ${CMAKE_CURRENT_LIST_DIR}/CaseFromRun.cpp)
