game_bench(fill_solver_bench fill_solver_bench.cpp DEPS fill_rules)
