#pragma once
// Counts the bytes a benchmark program holds through operator new, and their peak. Link
// bench/support/AllocationCounter.cpp into the program: it replaces the global operators.
namespace benchsupport {

class AllocationCounter {
public:
    static long long Live();
    // Restarts the peak at what is held now, and answers that.
    static long long StartPeak();
    static long long Peak();
    // What this thread allocates from now on is not counted (a loopback server's threads).
    static void IgnoreThisThread();
};

}  // namespace benchsupport
