// Request objects: the common headers, the base values of every body, URL
// building and the configuration errors.
#include <gtest/gtest.h>

#include "backend/api/CheckInOperations.h"
#include "backend/http/NetworkExtensions.h"
#include "backend/http/QuonClientRequest.h"
#include "backend/sync/ServerGameData.h"
#include "tests/backend/BackendTest.h"

namespace {

using betest::Outcome;
using namespace tarvolen::Network;

using CheckInRequest = QuonClientRequest<CheckInOperation, CheckInInput, CheckInOutput>;

// Our six headers as sent, in wire order (the transport adds Host, Accept...).
std::vector<std::string> CommonHeaders(const testsupport::RecordedRequest& r) {
    // Acts as a filter: headers that the transport adds itself are dropped, so a comparison does
    // not depend on which transport is in use. The lookup is case-sensitive, so "Uid" would not
    // count as "uid".
    static const std::set<std::string> ours = {"Content-Type", "uid",         "fid",
                                               "version",      "Client-Name", "Platform"};
    std::vector<std::string> out;
    // Walks the recorded headers in their stored order and keeps repeats, so a header sent twice
    // or in another place makes the later vector comparison fail.
    for (auto& [k, v] : r.headers)
        if (ours.count(k)) out.push_back(k + "=" + v);
    return out;
}

// Adds nothing of its own. The loopback server, the settable clock, the platform bridge and
// TickUntil come from the base fixture.
class RequestObjectTest : public betest::BackendFixture {};

// Sends one POST and one GET at the same time and checks that both carry the same six headers in
// the same order.
TEST_F(RequestObjectTest, CommonHeadersGoInOrderWithPostAndGet) {
    Outcome post, get;
    CheckInRequest request;
    request.Request(Success<CheckInOutput>(post), Fail(post));
    // Method and route belong to the operation type, so a small local operation turns the check-in
    // input and output types into a GET on another path.
    struct GetOperation : APIOperation {
        GetOperation() : APIOperation("GET") {}
        std::string route() const override { return "/g"; }
    };
    QuonClientRequest<GetOperation, CheckInInput, CheckInOutput> getRequest;
    getRequest.Request(Success<CheckInOutput>(get), Fail(get));
    // Calls() rises on failure as well as on success, so the wait also ends when a request fails,
    // and the checks below then report it.
    ASSERT_TRUE(TickUntil([&] { return post.Calls() && get.Calls(); }));

    // No advertising id has been fetched in this test, so "fid" has an empty value. The header
    // must still be sent in its place instead of being left out.
    std::vector<std::string> expected = {
        "Content-Type=application/json", "uid=device-123",  "fid=", "version=2.3.4",
        "Client-Name=test_client",       "Platform=Android"};
    auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    std::map<std::string, testsupport::RecordedRequest> byMethod;
    for (auto& r : requests) byMethod[r.method] = r;  // the two may arrive in either order
    // Two distinct keys prove that one request was a POST and the other a GET. Without this check,
    // byMethod["GET"] below would quietly insert an empty record for a missing method.
    ASSERT_EQ(byMethod.size(), 2u);
    for (auto& [method, r] : byMethod) EXPECT_EQ(CommonHeaders(r), expected) << method;
    EXPECT_EQ(byMethod["GET"].path, "/g");
    // The GET has the same input type as the POST, yet its values must not be sent as a body.
    EXPECT_EQ(byMethod["GET"].body, "");
    EXPECT_EQ(byMethod["POST"].path, "/v2/appconfig");
}

// Shows that the common headers are shared state: constructing a request object replaces them, and
// an object made earlier then sends the new ones too.
TEST_F(RequestObjectTest, TheNewestRequestObjectsHeadersApplyToEverySend) {
    CheckInRequest early;  // made before the advertising id is known
    tarvolen::QuonDeviceCommonInfoFetcher::StartFetch(nullptr);
    // The id has to be answered before the next request object is constructed, because
    // construction is what picks it up.
    bridge->AnswerAdvertisingId("ad-42", true, "");
    // Never sent, but it must stay: its constructor alone puts "ad-42" into the shared headers
    // that the earlier object uses.
    CheckInRequest late;  // installs the fetched id for everyone

    Outcome o;
    early.Request(Success<CheckInOutput>(o), Fail(o));
    ASSERT_TRUE(TickUntil([&] { return o.Calls() > 0; }));
    EXPECT_EQ(server.Last().Header("fid"), "ad-42");
}

// Checks the serialised input directly, without sending it. The whole string is compared, so the
// order of the keys matters as much as their values.
TEST_F(RequestObjectTest, BodyCarriesTheBaseValuesFirst) {
    tarvolen::Network::ContestVersions::SetActivityVersionProvider([] { return "rl-7"; });
    tarvolen::Network::ContestVersions::SetActivitySpVersionProvider([] { return "sp-3"; });
    CheckInRequest request;
    // The timestamp is the test clock's start in milliseconds, and UserID is empty because this
    // test sets no server user. Both version values come from the two providers installed above.
    EXPECT_EQ(request.API->input.ToJson(),
              R"({"GameName":"test_client","client_version":"2.3.4","timestamp":1767225600000,)"
              R"("activityVersion":"rl-7","activitySpVersion":"sp-3","UserID":""})");
}

// The same request object is asked twice, which shows that the user id is looked up at each call
// and not stored at construction.
TEST_F(RequestObjectTest, UserIdIsEmptyUntilTheServerDataExists) {
    CheckInRequest request;
    EXPECT_EQ(request.API->input.UserID(), "");
    tarvolen::User_Data u;
    u.UserID = "srv-9";
    tarvolen::ServerGameData::Instance()->SetUser(u);
    EXPECT_EQ(request.API->input.UserID(), "srv-9");
}

// One request object is sent twice with the clock moved in between, and each body must carry the
// time of its own send.
TEST_F(RequestObjectTest, EachSendReadsTheTimestampAgain) {
    CheckInRequest request;
    Outcome a, b;
    request.Request(Success<CheckInOutput>(a), Fail(a));
    // No tick runs between the two sends, so the first body has to take its timestamp within
    // Request itself. The 1.5 seconds become 1500 milliseconds: 1767225600000 and then
    // 1767225601500.
    clock->Advance(1.5);
    request.Request(Success<CheckInOutput>(b), Fail(b));
    ASSERT_TRUE(TickUntil([&] { return a.Calls() && b.Calls(); }));
    auto r = server.Requests();
    ASSERT_EQ(r.size(), 2u);
    // A set makes the check independent of arrival order. It also merges equal values, so a reused
    // timestamp would leave one element and fail the comparison.
    std::set<int64_t> stamps;
    for (auto& req : r) stamps.insert(nlohmann::json::parse(req.body)["timestamp"].get<int64_t>());
    EXPECT_EQ(stamps, (std::set<int64_t>{1767225600000, 1767225601500}));
}

// The method name is compared with its exact case. "post" is not "POST", so the request goes out
// as a GET and loses its body.
TEST_F(RequestObjectTest, OnlyExactlyPostIsSentAsPost) {
    struct LowerPost : APIOperation {
        LowerPost() : APIOperation("post") {}
        std::string route() const override { return "/lower"; }
    };
    Outcome o;
    QuonClientRequest<LowerPost, CheckInInput, CheckInOutput> request;
    request.Request(Success<CheckInOutput>(o), Fail(o));
    ASSERT_TRUE(TickUntil([&] { return o.Calls() > 0; }));
    EXPECT_EQ(server.Last().method, "GET");
    EXPECT_EQ(server.Last().body, "");
}

// Sends the same object twice, once to a good reply and once to a 404, to show what reaches the
// callbacks and what stays untouched in the object.
TEST_F(RequestObjectTest, SuccessGivesAFreshOutputAndFailureTheErrorAsIs) {
    // Replies for one path are used up in the order they were scripted: the first request gets the
    // JSON, the second the 404.
    server.Script("/v2/appconfig", testsupport::ScriptedReply::Json("{\"code\":0}"));
    server.Script("/v2/appconfig", testsupport::ScriptedReply::Status(404));
    CheckInRequest request;
    Outcome ok, bad;
    request.Request(Success<CheckInOutput>(ok), Fail(ok));
    // The first request must finish before the second starts, otherwise the two could swap their
    // scripted replies.
    ASSERT_TRUE(TickUntil([&] { return ok.Calls() > 0; }));
    request.Request(Success<CheckInOutput>(bad), Fail(bad));
    ASSERT_TRUE(TickUntil([&] { return bad.Calls() > 0; }));
    EXPECT_EQ(ok.successes, 1);
    EXPECT_EQ(ok.text, "{\"code\":0}") << "the envelope is the caller's to judge";
    EXPECT_EQ(request.API->output.output, "") << "replies never go into the object's own output";
    EXPECT_EQ(bad.failures, 1);
    // The HTTP status arrives unchanged as the error code.
    EXPECT_EQ(bad.error.code, 404);
}

// Separates a client name that is not set, which makes Request throw, from one set to an empty
// string, which is sent as it is.
TEST_F(RequestObjectTest, ClientNameMustBeConfiguredButMayBeEmpty) {
    auto noName = betest::LoopbackConfig(server.BaseUrl());
    noName.AndroidClientName.reset();
    NetworkManager::Install(noName);
    CheckInRequest request;
    try {
        request.Request(nullptr, nullptr);
        // FAIL() records the failure and returns from the test. It throws nothing here, so the
        // catch below cannot hide it.
        FAIL() << "no error raised";
    } catch (const std::exception& e) {
        // The text is compared character for character, so any change to the message must be made
        // here too.
        EXPECT_STREQ(e.what(), "QuonNewwork: Client Name must be configured");
    }
    // The error must come before the request is registered, or a request that never started would
    // count as in flight.
    EXPECT_EQ(NetworkManager::Instance().InFlightCount(), 0u);

    auto emptyName = betest::LoopbackConfig(server.BaseUrl());
    emptyName.AndroidClientName = "";
    NetworkManager::Install(emptyName);
    Outcome o;
    CheckInRequest ok;
    EXPECT_NO_THROW(ok.Request(Success<CheckInOutput>(o), Fail(o)));
    ASSERT_TRUE(TickUntil([&] { return o.Calls() > 0; }));
    EXPECT_EQ(server.Last().Header("Client-Name"), "");
}

// Uses a transport that records requests, so the made-up domains are never contacted and the final
// URL can be read directly.
TEST_F(RequestObjectTest, DomainWithoutSchemeIsHttps) {
    struct Case {
        std::string domain, url;
    };
    // A scheme already present is kept, even plain http, and one that is absent becomes https. In
    // "api.game.invalid:8443" the colon belongs to the port and must not be taken for a scheme.
    std::vector<Case> cases = {
        {"api.game.invalid", "https://api.game.invalid/v2/appconfig"},
        {"api.game.invalid:8443", "https://api.game.invalid:8443/v2/appconfig"},
        {"http://127.0.0.1:9", "http://127.0.0.1:9/v2/appconfig"},
        {"https://api.game.invalid", "https://api.game.invalid/v2/appconfig"},
    };
    for (auto& c : cases) {
        // A new transport for each case keeps sent[0] the request of this case and not of an
        // earlier one.
        auto fake = std::make_shared<betest::FakeTransport>();
        auto config = betest::LoopbackConfig(c.domain);
        NetworkManager::Install(config, fake);
        CheckInRequest request;
        request.Request(nullptr, nullptr);
        // There is no tick before this check: the transport must have received the request by the
        // time Request returns.
        ASSERT_EQ(fake->sent.size(), 1u);
        EXPECT_EQ(fake->sent[0].request.url, c.url);
    }
}

// Pins the digest and the group for fixed inputs. A change in either would move existing inputs to
// other groups.
TEST_F(RequestObjectTest, LocalGroupMatchesKnownDigests) {
    struct Case {
        std::string input, md5, group;
    };
    // Digests are 32 lower-case hex digits, and the empty input still gets a group. The last input
    // is written as byte escapes, so what is hashed does not depend on the encoding of the source
    // file.
    std::vector<Case> cases = {
        {"", "d41d8cd98f00b204e9800998ecf8427e", "group_1"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72", "group_0"},
        {"a", "0cc175b9c0f1b6a831c399e269772661", "group_1"},
        {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6", "group_0"},
        {"\xC3\xA9\xE8\xAE\xBE\xE5\xA4\x87", "6d2a78e3594de16fd415078b6a18210d", "group_0"},
    };
    for (auto& c : cases) {
        EXPECT_EQ(NetworkExtensions::Md5Hex(c.input), c.md5) << c.input;
        EXPECT_EQ(NetworkExtensions::LocalGroup(c.input), c.group) << c.input;
    }
}

TEST_F(RequestObjectTest, ErrorTextNamesTheState) {
    // The extra parentheses are needed: braces do not protect commas from the preprocessor, which
    // would split the initialiser into several macro arguments.
    EXPECT_EQ((NetworkError{ErrorState::Aborted, 0, "Request Aborted!"}).ToString(),
              "Req State:Aborted, Code:0, msg:Request Aborted!");
    EXPECT_EQ((NetworkError{ErrorState::Unknown, 404, "Unknown Error"}).ToString(),
              "Req State:Unknown, Code:404, msg:Unknown Error");
    // A state without a name is printed as its number, so the value 9 gives "State:9" instead of
    // an empty or wrong name.
    EXPECT_EQ((NetworkError{static_cast<ErrorState>(9), 7, "x"}).ToString(), "Req State:9, Code:7, msg:x");
}

}  // namespace
