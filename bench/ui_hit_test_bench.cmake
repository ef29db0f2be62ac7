game_bench(ui_hit_test_bench ui_hit_test_bench.cpp DEPS engine_ui)
