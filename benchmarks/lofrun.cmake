# lof-run: its engine and a minimal pre-decoded interpreter side by side on a counting loop,
# and the whole command on a 40,000,000-step loop.
lof_add_benchmark(lofrun_bench SOURCES lofrun_bench.cpp LIBS lof_runner)
add_dependencies(lofrun_bench lof-run)
target_compile_definitions(lofrun_bench PRIVATE LOF_RUN_EXE="$<TARGET_FILE:lof-run>")
