// The home window from its shipped layout.
#include <gtest/gtest.h>

#include "levels/LevelsComponents.h"
#include "levels/home/StartWindow.h"
#include "tests/framework/ui/WindowTestSupport.h"

namespace {

TEST(StartWindow, ShippedLayoutBuildsIntoTheHomeWindow) {
    RegisterLevelsComponents();
    uitest::WindowEnv env;
    env.LoadAndWait();
    env.log.Clear();
    auto* home = env.manager->ShowWindow<StartWindow>(UIWindowType::Home_Page);
    ASSERT_NE(home, nullptr);
    EXPECT_TRUE(env.manager->GetWindowIsOpen(UIWindowType::Home_Page));
    EXPECT_NE(home->_scrollRect.Get(), nullptr);
    EXPECT_EQ(env.log.Count(engine::LogLevel::Error), 0u);
    EXPECT_EQ(env.log.Count(engine::LogLevel::Warning), 0u);
}

}  // namespace
