# Peak memory of one large reply on its way from the transport to the batcher's caller.
if(TARGET backend AND TARGET test_support_http)
  game_bench(net_reply_memory_bench net_reply_memory_bench.cpp DEPS backend test_support_http)
  target_sources(net_reply_memory_bench PRIVATE support/AllocationCounter.cpp)
endif()
