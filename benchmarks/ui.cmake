# The main window: a step with its views, start-up, opening a large program.
add_executable(ui_bench ui_bench.cpp)
target_link_libraries(ui_bench PRIVATE lof_ui benchmark::benchmark)
