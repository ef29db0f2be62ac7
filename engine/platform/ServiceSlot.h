#pragma once
// The one installed implementation of a platform interface, made as Default on first use when
// none was set; setting null goes back to a fresh Default.
#include <memory>

namespace engine::platform {

template <class Interface, class Default>
class ServiceSlot {
public:
    static Interface& Get() {
        auto& s = Slot();
        if (!s) s = std::make_shared<Default>();
        return *s;
    }
    static void Set(std::shared_ptr<Interface> service) { Slot() = std::move(service); }

private:
    static std::shared_ptr<Interface>& Slot() {
        static std::shared_ptr<Interface> service;
        return service;
    }
};

}  // namespace engine::platform
