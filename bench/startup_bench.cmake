game_bench(startup_bench startup_bench.cpp DEPS game_app engine_render engine_storage engine_net)
