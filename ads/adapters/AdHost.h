#pragma once
// What the adapters need of the facade's scene object: posting SDK callbacks to the main thread
// through the dispatcher the facade sets up on its first frame, and running reload tasks.
#include <functional>
#include <string>

class AdHost {
public:
    using Poster = std::function<void(std::function<void()>)>;

    // Thread safe. The poster of the facade's dispatcher; empty before its first frame.
    static Poster GetPoster();
    // Posts `action` to the main thread; false (nothing posted) while there is no dispatcher.
    static bool Post(std::function<void()> action);
    // Waits `seconds` of game time on the facade's object, then runs `action`. Dropped when the
    // facade is gone.
    static void After(double seconds, std::function<void()> action);
    // The name of the facade's scene object.
    static std::string ObjectName();

    // The facade's side.
    static void SetPoster(Poster poster);
    static void SetTaskRunner(std::function<void(double, std::function<void()>)> runner);
};
