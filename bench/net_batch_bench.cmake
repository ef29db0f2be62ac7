# 1,000 batched key/value requests through the batcher to a loopback server.
if(TARGET backend AND TARGET test_support_http)
  game_bench(net_batch_bench net_batch_bench.cpp DEPS backend test_support_http)
endif()
