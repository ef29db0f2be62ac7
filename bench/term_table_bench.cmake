# Reading wide and long term tables: time and peak memory against the file's size.
game_bench(term_table_bench term_table_bench.cpp DEPS engine_l10n)
target_sources(term_table_bench PRIVATE support/AllocationCounter.cpp)
