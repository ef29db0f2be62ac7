/*
 * Checks that the static PlayerPrefs calls act on whichever store was bound last, and that
 * rebinding leaves the earlier store's values alone.
 */
#include "engine/storage/PlayerPrefs.h"

#include <gtest/gtest.h>

#include "tests/support/LogCapture.h"

using engine::PlayerPrefs;
using engine::PrefStore;
using testsupport::TempDir;

TEST(PlayerPrefs, CallsGoToTheBoundStore) {
    TempDir dirA, dirB;
    PrefStore a(dirA.Path()), b(dirB.Path());

    PlayerPrefs::Bind(&a);
    PlayerPrefs::SetInt("coins", 10);
    PlayerPrefs::SetString("name", "Ada");
    EXPECT_EQ(&PlayerPrefs::Store(), &a);
    EXPECT_EQ(a.GetInt("coins"), 10);

    PlayerPrefs::Bind(&b);
    EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
    PlayerPrefs::SetFloat("volume", 0.5f);
    EXPECT_TRUE(PlayerPrefs::Save());
    // Unbound before the stores go out of scope, so no pointer to them stays behind.
    PlayerPrefs::Bind(nullptr);

    EXPECT_EQ(a.GetString("name"), "Ada");
    EXPECT_FALSE(a.HasKey("volume"));
    EXPECT_EQ(PrefStore(dirB.Path()).GetFloat("volume"), 0.5f);
}
