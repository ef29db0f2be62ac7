/*
 * Checks that the application identifiers are read from a JSON asset on first use and then kept
 * until Unload. The fixture points the resource root at a temporary directory, where each test
 * writes its own asset. The loaded model is shared by the whole process, so it is dropped before
 * and after each test; otherwise one test would read another's values. The last test reads the
 * shipped asset instead.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/resources/Resources.h"
#include "framework/resources/AppConfig.h"
#include "tests/framework/FrameworkTest.h"

namespace {

class AppConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        AppConfig::Unload();
        std::filesystem::create_directories(root.Path() + "/Config");
        engine::Resources::SetRoot(root.Path());
    }
    void TearDown() override {
        engine::Resources::SetRoot("");
        AppConfig::Unload();
    }
    // The stream is a temporary, so the file is flushed and closed by the end of the statement and
    // can be read straight away.
    void Write(const std::string& text) { std::ofstream(root.Path() + "/Config/An_AppConfig.json") << text; }
    testsupport::TempDir root;
};

TEST_F(AppConfigTest, LoadsOnFirstReadAndNeverAgain) {
    Write(R"({"FaceBookId": "fb-1", "AppsFlyer": "af-1", "AppId": "app-1", "Umengid": "um-1",
              "PlatForm": "Android", "ClientName": "client", "Name": "boss", "packageName": "pkg",
              "BuglyId": "bug"})");
    EXPECT_FALSE(AppConfig::appConfigModel());
    EXPECT_EQ(AppConfig::FaceBookId(), "fb-1");
    ASSERT_TRUE(AppConfig::appConfigModel());

    // Replaces the asset after the first read; the old values below show that the file is not
    // opened again.
    Write(R"({"FaceBookId": "fb-2", "AppsFlyer": "af-2"})");
    EXPECT_EQ(AppConfig::FaceBookId(), "fb-1");
    EXPECT_EQ(AppConfig::AppsFlyer(), "af-1");
    EXPECT_EQ(AppConfig::AppId(), "app-1");
    EXPECT_EQ(AppConfig::UmengId(), "um-1");
    EXPECT_EQ(AppConfig::Platform(), "Android");
    EXPECT_EQ(AppConfig::ClientName(), "client");
    EXPECT_EQ(AppConfig::BossName(), "boss");
    EXPECT_EQ(AppConfig::PackageName(), "pkg");
    EXPECT_EQ(AppConfig::BuglyId(), "bug");
}

TEST_F(AppConfigTest, BadAssetsLeaveIdentifiersEmpty) {
    struct Case {
        const char* text;  // null: no file
        const char* facebook;
        const char* appsFlyer;
        const char* logged;  // a fragment of the log line it must leave
    };
    // A fault in one field costs only that field: the numeric FaceBookId reads as empty while
    // AppsFlyer still gives "af". An absent field is empty too, and the null means no log line is
    // required for it.
    const Case cases[] = {
        {nullptr, "", "", "Config/An_AppConfig"},
        {"{ broken", "", "", "Config/An_AppConfig"},
        {"[\"fb\"]", "", "", "not a JSON object"},
        {R"({"FaceBookId": 12, "AppsFlyer": "af"})", "", "af", "'FaceBookId' is not a string"},
        {R"({"AppsFlyer": "af"})", "", "af", nullptr},
    };
    testsupport::LogCapture log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "(no file)");
        // Without this, the model from the previous case would still answer and the new text would
        // never be read.
        AppConfig::Unload();
        std::filesystem::remove(root.Path() + "/Config/An_AppConfig.json");
        if (c.text) Write(c.text);
        EXPECT_EQ(AppConfig::FaceBookId(), c.facebook);
        EXPECT_EQ(AppConfig::AppsFlyer(), c.appsFlyer);
        // Even a failed load leaves a model behind.
        EXPECT_TRUE(AppConfig::appConfigModel());
        if (c.logged) {
            EXPECT_TRUE(log.Contains(c.logged));
        }
        // The first two cases look for the same fragment, so an old line left in the log could
        // satisfy the next case.
        log.Clear();
    }
}

TEST(AppConfigShippedTest, TheShippedAssetNamesEveryIdentifier) {
    AppConfig::Unload();
    EXPECT_FALSE(AppConfig::FaceBookId().empty());
    EXPECT_FALSE(AppConfig::AppsFlyer().empty());
    EXPECT_FALSE(AppConfig::AppId().empty());
    EXPECT_FALSE(AppConfig::UmengId().empty());
    AppConfig::Unload();
}

}  // namespace
