game_bench(escape_board_bench escape_board_bench.cpp DEPS mode_escape framework levels)
