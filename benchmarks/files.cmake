# Reading and writing program files.
lof_add_benchmark(files_bench SOURCES files_bench.cpp LIBS lof_files)
