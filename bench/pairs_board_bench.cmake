game_bench(pairs_board_bench pairs_board_bench.cpp DEPS mode_pairs)
