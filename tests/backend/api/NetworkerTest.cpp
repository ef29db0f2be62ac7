// The key/value batcher over real HTTP: batches, merging rules, the reply
// envelope, and exactly one callback per send.
#include <gtest/gtest.h>

#include "backend/api/Networker.h"
#include "backend/sync/ServerGameData.h"
#include "tests/backend/BackendTest.h"

namespace {

using betest::Outcome;
using tarvolen::Networker;
using tarvolen::Network::CheckInOutput;
using tarvolen::Network::ErrorState;
using tarvolen::Network::NetworkError;
using testsupport::ScriptedReply;
using json = nlohmann::ordered_json;

// These members open the body of each route, in the order they go out. The outer braces are left
// off so that a case can wrap them and append its own members. Bodies are compared as whole text,
// so a changed member order or a clock that gives another timestamp fails the test.
const std::string kBase =
    R"("GameName":"test_client","client_version":"2.3.4","timestamp":1767225600000,"activityVersion":"",)"
    R"("activitySpVersion":"","UserID":"p-1")";

// The tests share the process-wide batcher, so whatever one pushes has to leave with a send before
// the next relies on an empty batch.
class NetworkerTest : public betest::BackendFixture {
protected:
    // The base set-up comes first and the user is put in after it, so that "p-1" is the UserID
    // that each body carries.
    void SetUp() override {
        BackendFixture::SetUp();
        tarvolen::User_Data u;
        u.UserID = "p-1";
        tarvolen::ServerGameData::Instance()->SetUser(u);
    }

    // The member is bound when the fixture object is built, which is before SetUp runs, so
    // Instance() has to work without the user or the server being ready.
    Networker& net = Networker::Instance();

    // It derives from Outcome so that Fail and Calls serve it unchanged, while the routes that
    // hand over parsed data have a place to put it.
    struct DataOutcome : Outcome {
        json data;
    };
    // The callback holds the outcome by reference, so the outcome has to outlive the request; the
    // tests tick until a call has arrived. It counts up and does not set a flag, which lets a
    // second callback show as 2.
    tarvolen::Network::RequestSuccess<CheckInOutput> Out(Outcome& o) {
        return [&o](const CheckInOutput& out) {
            ++o.successes;
            o.text = out.output;
        };
    }
    // Counterpart of Out for the routes whose success callback receives the parsed "data" member
    // and not the reply text.
    tarvolen::Network::RequestSuccess<json> Data(DataOutcome& o) {
        return [&o](const json& d) {
            ++o.successes;
            o.data = d;
        };
    }
};

// Each case pushes, sends, and then compares method, path and the exact body, which pins the order
// of members as well as their values.
TEST_F(NetworkerTest, BodiesOfTheFourRoutes) {
    struct Case {
        const char* name;
        // A case takes a DataOutcome even where the route answers with text, because Out accepts
        // it through its base; one signature then fits both kinds of callback.
        std::function<void(DataOutcome&)> send;
        std::string path, body;
    };
    std::vector<Case> cases = {
        {"quest, nothing pushed", [&](DataOutcome& o) { net.Quest(Out(o), Fail(o)); }, "/v3/userpost",
         "{" + kBase + R"(,"quest":[]})"},
        {"quest",
         [&](DataOutcome& o) {
             // The handler may be null: the name still goes into the request, there is just nobody
             // to receive that part of the reply.
             net.PushQuest("Mails", nullptr);
             // An object is queued under its class name without the namespace, which is why
             // "UserPublicData" stands between the two "Mails" in the body.
             net.PushQuest(tarvolen::UserPublicData{}, nullptr);
             net.PushQuest("Mails", nullptr);  // names are not checked for repeats
             net.Quest(Out(o), Fail(o));
         },
         "/v3/userpost", "{" + kBase + R"(,"quest":["Mails","UserPublicData","Mails"]})"},
        {"send",
         [&](DataOutcome& o) {
             net.PushSend("level", "12");
             // Values are text even when they hold JSON, so this one arrives as an escaped string
             // inside "send" and not as a nested object.
             net.PushSend("profile", R"({"name":"A"})");
             net.Send(Out(o), Fail(o));
         },
         "/v3/usersend", "{" + kBase + R"(,"send":{"level":"12","profile":"{\"name\":\"A\"}"}})"},
        {"notify",
         [&](DataOutcome& o) {
             net.PushNotify("ServerTime", "");
             net.PushNotify("NextDay", "");
             net.Notify(Data(o), Fail(o));
         },
         "/v3/usernotify", "{" + kBase + R"(,"notify":{"ServerTime":"","NextDay":""}})"},
        {"free route, base keys kept",
         [&](DataOutcome& o) {
             // Entries of the free route land at the top level, beside the base members.
             // "timestamp" and "UserID" are taken there already and keep the base values, so of
             // the three pushes just "rank" shows in the body. The route name given to Internet
             // becomes the path, "rankList" giving /v3/rankList.
             net.PushInternet("timestamp", "999");
             net.PushInternet("rank", "3");
             net.PushInternet("UserID", "someone-else");
             net.Internet("rankList", Data(o), Fail(o));
         },
         "/v3/rankList", "{" + kBase + R"(,"rank":"3"})"},
    };
    for (auto& c : cases) {
        server.Reset();
        // The empty "data" object matters: notify counts a reply without that member as a failure.
        server.SetDefaultReply(ScriptedReply::Json(R"({"code":1,"data":{}})"));
        DataOutcome o;
        c.send(o);
        ASSERT_TRUE(TickUntil([&] { return o.Calls() > 0; })) << c.name;
        EXPECT_EQ(o.successes, 1) << c.name;
        ASSERT_EQ(server.RequestCount(), 1u) << c.name;
        EXPECT_EQ(server.Last().method, "POST") << c.name;
        EXPECT_EQ(server.Last().path, c.path) << c.name;
        EXPECT_EQ(server.Last().body, c.body) << c.name;
    }
}

// A send that raises before it leaves still empties its batch, so the next push is not a repeat.
TEST_F(NetworkerTest, ABatchIsEmptiedAlsoWhenItsSendRaises) {
    struct Case {
        const char* name;
        std::function<void()> push, send;
    };
    // The sends pass null callbacks, so what tells about them is the exception, the log and the
    // server's request count.
    std::vector<Case> cases = {
        {"send", [&] { net.PushSend("a", "1"); }, [&] { net.Send(nullptr, nullptr); }},
        {"notify", [&] { net.PushNotify("a", "1"); }, [&] { net.Notify(nullptr, nullptr); }},
        {"internet", [&] { net.PushInternet("a", "1"); }, [&] { net.Internet("x", nullptr, nullptr); }},
    };
    for (auto& c : cases) {
        // Without a client name the request layer raises before anything is sent.
        auto config = betest::LoopbackConfig(server.BaseUrl());
        config.AndroidClientName.reset();
        tarvolen::Network::NetworkManager::Install(config);
        // The capture spans both pushes of a case, since a repeat would be reported by the second
        // one.
        testsupport::LogCapture log;
        c.push();
        EXPECT_ANY_THROW(c.send()) << c.name;
        // A complete configuration goes back in before the second push, so that the closing send
        // can get through.
        tarvolen::Network::NetworkManager::Install(betest::LoopbackConfig(server.BaseUrl()));
        // A newly built manager starts without a header set, so the common headers have to be
        // installed again after each Install.
        tarvolen::Network::request_detail::InstallCommonHeaders();
        // This is the same key as before the failed send. Had that send kept its batch, this push
        // would log the repeat error.
        c.push();
        EXPECT_FALSE(log.Contains(engine::LogLevel::Error, Networker::kRepeatKeyError)) << c.name;
        EXPECT_EQ(server.RequestCount(), 0u) << c.name;
        // Leave the batch empty for the next case.
        EXPECT_NO_THROW(c.send()) << c.name;
        // With null callbacks there is no outcome to wait for, so the arrival at the server is the
        // sign that the batch has left.
        ASSERT_TRUE(TickUntil([&] { return server.RequestCount() > 0; })) << c.name;
        server.Reset();
    }
}

// The second push of a key is dropped and logged, and the send still goes out with the first
// value.
TEST_F(NetworkerTest, RepeatedKeysKeepTheFirstValueWithOneErrorLine) {
    struct Case {
        const char* name;
        // Generic lambdas wrap the three push methods, so that one loop can drive them with the
        // same keys.
        std::function<void(const std::string&, const std::string&)> push;
        std::function<void(DataOutcome&)> send;
        std::string member;  // where the entries land in the body ("" = top level)
    };
    std::vector<Case> cases = {
        {"send", [&](auto& k, auto& v) { net.PushSend(k, v); },
         [&](DataOutcome& o) { net.Send(Out(o), Fail(o)); }, "send"},
        {"notify", [&](auto& k, auto& v) { net.PushNotify(k, v); },
         [&](DataOutcome& o) { net.Notify(Data(o), Fail(o)); }, "notify"},
        {"internet", [&](auto& k, auto& v) { net.PushInternet(k, v); },
         [&](DataOutcome& o) { net.Internet("x", Data(o), Fail(o)); }, ""},
    };
    for (auto& c : cases) {
        server.Reset();
        server.SetDefaultReply(ScriptedReply::Json(R"({"code":1,"data":{}})"));
        // The capture stays open until after the send, so the count of one also shows that sending
        // does not report the repeat a second time.
        testsupport::LogCapture log;
        c.push("a", "1");
        c.push("a", "2");
        DataOutcome o;
        c.send(o);
        ASSERT_TRUE(TickUntil([&] { return o.Calls() > 0; })) << c.name;
        auto body = json::parse(server.Last().body);
        // Both arms are lvalues, so the reference points into the parsed body and nothing is
        // copied. For "internet" the entries are looked up beside the base members.
        const json& entries = c.member.empty() ? body : body[c.member];
        EXPECT_EQ(entries["a"], "1") << c.name;
        EXPECT_EQ(log.Count(engine::LogLevel::Error, Networker::kRepeatKeyError), 1u) << c.name;
    }
}

// A send with nothing pushed is not swallowed: it goes out with an empty "send" object and gets
// its own callback. The empty object also proves that the first send took "k" with it.
TEST_F(NetworkerTest, EachSendIsOneRequestAndEmptiesItsBatch) {
    server.SetDefaultReply(ScriptedReply::Json(R"({"code":1,"data":{}})"));
    Outcome a, b;
    net.PushSend("k", "1");
    net.Send(Out(a), Fail(a));
    net.Send(Out(b), Fail(b));  // nothing pushed since
    ASSERT_TRUE(TickUntil([&] { return a.Calls() && b.Calls(); }));
    auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    // Two requests under way may reach the server in either order, so the bodies are compared as a
    // multiset.
    std::multiset<std::string> sends;
    for (auto& r : requests) sends.insert(json::parse(r.body)["send"].dump());
    EXPECT_EQ(sends, (std::multiset<std::string>{R"({"k":"1"})", "{}"}));
}

// Twelve replies are run through the four routes. A code of 1, as number or as text, means
// success; what a missing "data" means then depends on the route: quest and send don't need it,
// notify fails, and the free route succeeds with null.
TEST_F(NetworkerTest, EnvelopeDecidesTheOneCallback) {
    enum Expect { Success, SuccessNull, Failure };
    struct Case {
        const char* name;
        ScriptedReply reply;
        Expect quest, notify, internet;  // "/v3/usersend" answers as quest
        // State, code and message are compared for a Failure only. In the "no data" row they
        // therefore describe the notify route alone.
        ErrorState state;
        int code;
        std::string message;
    };
    const std::string noData = "reply has no \"data\"";
    // A readable code is passed on in the error, such as 7 with its message "x". Where the code is
    // absent or unreadable the error carries 0, and a "msg" that is not text gives an empty
    // message. An HTTP error skips the envelope and reports its status as the code, here 500.
    std::vector<Case> cases = {
        {"ok", ScriptedReply::Json(R"({"code":1,"data":{"x":2}})"), Success, Success, Success, {}, 0, ""},
        {"code as text",
         ScriptedReply::Json(R"({"code":"1","data":{"x":2}})"),
         Success,
         Success,
         Success,
         {},
         0,
         ""},
        {"no data", ScriptedReply::Json(R"({"code":1})"), Success, Failure, SuccessNull, ErrorState::Error, 1,
         noData},
        {"server error", ScriptedReply::Json(R"({"code":7,"msg":"x"})"), Failure, Failure, Failure,
         ErrorState::Error, 7, "x"},
        {"no code", ScriptedReply::Json(R"({"msg":"m","data":{}})"), Failure, Failure, Failure,
         ErrorState::Error, 0, "m"},
        {"msg not text", ScriptedReply::Json(R"({"code":3,"msg":5})"), Failure, Failure, Failure,
         ErrorState::Error, 3, ""},
        {"code not integer", ScriptedReply::Json(R"({"code":"one","data":{}})"), Failure, Failure, Failure,
         ErrorState::Error, 0, "reply \"code\" is not an integer"},
        {"code fraction", ScriptedReply::Json(R"({"code":1.5,"data":{}})"), Failure, Failure, Failure,
         ErrorState::Error, 0, "reply \"code\" is not an integer"},
        {"not json", ScriptedReply::Text("<html>busy</html>"), Failure, Failure, Failure, ErrorState::Error,
         0, "reply is not a JSON object"},
        {"json array", ScriptedReply::Json("[1,2]"), Failure, Failure, Failure, ErrorState::Error, 0,
         "reply is not a JSON object"},
        {"empty 304", ScriptedReply::NotModified(), Failure, Failure, Failure, ErrorState::Error, 0,
         "reply is not a JSON object"},
        {"http 500", ScriptedReply::Status(500), Failure, Failure, Failure, ErrorState::Unknown, 500,
         "Unknown Error (HTTP status 500)"},
    };
    for (auto& c : cases) {
        for (int route = 0; route < 4; ++route) {
            server.Reset();
            server.SetDefaultReply(c.reply);
            DataOutcome o;
            // The quest column is the starting value because routes 0 and 1 share it; the other
            // two routes replace it below.
            Expect want = c.quest;
            switch (route) {
                case 0:
                    net.Quest(Out(o), Fail(o));
                    break;
                case 1:
                    net.Send(Out(o), Fail(o));
                    break;
                case 2:
                    net.Notify(Data(o), Fail(o));
                    want = c.notify;
                    break;
                case 3:
                    net.Internet("r", Data(o), Fail(o));
                    want = c.internet;
                    break;
            }
            std::string where = std::string(c.name) + " on route " + std::to_string(route);
            ASSERT_TRUE(TickUntil([&] { return o.Calls() > 0; })) << where;
            // The wait ends at the first callback. Running everything still pending afterwards
            // gives a wrong second callback the chance to be counted before the check for exactly
            // one.
            DeliverEverything();
            ASSERT_EQ(o.Calls(), 1) << where;
            if (want == Failure) {
                ASSERT_EQ(o.failures, 1) << where;
                EXPECT_EQ(o.error.state, c.state) << where;
                EXPECT_EQ(o.error.code, c.code) << where;
                EXPECT_EQ(o.error.message, c.message) << where;
            } else {
                ASSERT_EQ(o.successes, 1) << where;
                // The doubled braces build the object {"x":2}, since a pair that starts with a
                // string is read as a member. The null is what the free route hands over when
                // "data" is missing.
                const json expected = want == SuccessNull ? json(nullptr) : json{{"x", 2}};
                // Notify and the free route deliver the parsed "data"; quest and send deliver the
                // reply text unchanged, envelope included.
                if (route >= 2) {
                    EXPECT_EQ(o.data, expected) << where;
                } else {
                    EXPECT_EQ(o.text, c.reply.body) << where;
                }
            }
        }
    }
}

// On success each handler whose name is found in "data" gets that part as compact JSON text, and
// the sender's callback comes last, so it can rely on the parts having been handled.
TEST_F(NetworkerTest, PartHandlersGetTheirPartBeforeTheSender) {
    server.SetDefaultReply(ScriptedReply::Json(
        R"({"code":1,"data":{"UserPublicData":{"todayFisrtLogin":1,"todayCanSign":1},"Mails":[1,2]}})"));
    std::vector<std::string> calls;
    net.PushQuest(tarvolen::UserPublicData{}, [&](const std::string& j) { calls.push_back("upd " + j); });
    // "data" has no such member, so this handler is passed over without an error and leaves no
    // entry in the list.
    net.PushQuest("Missing", [&](const std::string& j) { calls.push_back("missing " + j); });
    net.PushQuest("Mails", [&](const std::string& j) { calls.push_back("mails " + j); });
    Outcome o;
    // Written out instead of using Out, because the sender has to record itself in the same list
    // as the handlers for the order to be seen.
    net.Quest(
        [&](const CheckInOutput&) {
            calls.push_back("sender");
            ++o.successes;
        },
        Fail(o));
    ASSERT_TRUE(TickUntil([&] { return o.Calls() > 0; }));
    EXPECT_EQ(calls, (std::vector<std::string>{R"(upd {"todayFisrtLogin":1,"todayCanSign":1})", "mails [1,2]",
                                               "sender"}));
}

// An exception from a part handler is caught and logged with its text. It neither stops the
// sender's callback nor turns the success into a failure.
TEST_F(NetworkerTest, AThrowingPartHandlerDoesNotCostTheSenderItsCallback) {
    testsupport::LogCapture log;
    server.SetDefaultReply(ScriptedReply::Json(R"({"code":1,"data":{"A":1}})"));
    net.PushQuest("A", [](const std::string&) { throw std::runtime_error("bad part"); });
    Outcome o;
    net.Quest(Out(o), Fail(o));
    ASSERT_TRUE(TickUntil([&] { return o.Calls() > 0; }));
    EXPECT_EQ(o.successes, 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "bad part"));
}

TEST_F(NetworkerTest, FailuresSkipThePartHandlers) {
    // The first reply does contain "A", so a handler call would show that the parts were handed
    // out before the code was checked. The second fails at the HTTP status already.
    for (auto reply : {ScriptedReply::Json(R"({"code":2,"data":{"A":1}})"), ScriptedReply::Status(502)}) {
        server.Reset();
        server.SetDefaultReply(reply);
        int parts = 0;
        // The handler is pushed anew for each reply, since a quest takes its queued names and
        // handlers along.
        net.PushQuest("A", [&](const std::string&) { ++parts; });
        Outcome o;
        net.Quest(Out(o), Fail(o));
        ASSERT_TRUE(TickUntil([&] { return o.Calls() > 0; }));
        EXPECT_EQ(o.failures, 1);
        EXPECT_EQ(parts, 0);
    }
}

// The queues are separate per route: a send empties its own and leaves the others as they are.
TEST_F(NetworkerTest, OtherRoutesNeitherTakeNorDropWhatWasQueuedForQuest) {
    server.SetDefaultReply(ScriptedReply::Json(R"({"code":1,"data":{"A":{"v":1}}})"));
    std::vector<std::string> parts;
    net.PushQuest("A", [&](const std::string& j) { parts.push_back(j); });
    net.PushSend("s", "1");
    DataOutcome n;
    // Nothing was pushed for notify, yet its reply has an "A" in "data". The handler waiting under
    // that name belongs to the quest and has to stay silent.
    net.Notify(Data(n), Fail(n));
    ASSERT_TRUE(TickUntil([&] { return n.Calls() > 0; }));
    EXPECT_TRUE(parts.empty()) << "a notify reply is not the quest's";

    Outcome q, s;
    net.Quest(Out(q), Fail(q));
    net.Send(Out(s), Fail(s));
    ASSERT_TRUE(TickUntil([&] { return q.Calls() && s.Calls(); }));
    EXPECT_EQ(parts, std::vector<std::string>{R"({"v":1})"});
    // Quest and send may arrive in either order, so the bodies are looked up by path. Each path is
    // requested once here, so no entry overwrites another.
    std::map<std::string, json> bodies;
    for (auto& r : server.Requests()) bodies[r.path] = json::parse(r.body);
    EXPECT_EQ(bodies["/v3/userpost"]["quest"], json::array({"A"}));
    EXPECT_EQ(bodies["/v3/usersend"]["send"], json({{"s", "1"}}));
    // The notify went out while the other two queues were filled, and its own part is still an
    // empty object.
    EXPECT_EQ(bodies["/v3/usernotify"]["notify"], json::object());
}

// Each quest carries its own handlers with it, so replies that come back in reverse order still
// reach the right ones.
TEST_F(NetworkerTest, OverlappingBatchesKeepTheirOwnHandlers) {
    // The first batch's reply is held until the second's has been handled.
    auto gate = std::make_shared<testsupport::ReplyGate>();
    // Replies scripted for one path are used in order, so the first quest gets the held one. Both
    // replies contain "A" and "B": a mixed-up handler would show as "x" or "y" in the list.
    server.Script("/v3/userpost", ScriptedReply::Held(gate, R"({"code":1,"data":{"A":"first","B":"x"}})"));
    server.Script("/v3/userpost", ScriptedReply::Json(R"({"code":1,"data":{"A":"y","B":"second"}})"));
    std::vector<std::string> order;
    Outcome first, second;
    net.PushQuest("A", [&](const std::string& j) { order.push_back("A=" + j); });
    net.Quest(
        [&](const CheckInOutput&) {
            ++first.successes;
            order.push_back("done 1");
        },
        Fail(first));
    // The first quest has to be at the server before the second is sent; otherwise the second
    // could be given the held reply.
    ASSERT_TRUE(server.WaitForRequests(1, std::chrono::seconds(5)));
    net.PushQuest("B", [&](const std::string& j) { order.push_back("B=" + j); });
    net.Quest(
        [&](const CheckInOutput&) {
            ++second.successes;
            order.push_back("done 2");
        },
        Fail(second));
    ASSERT_TRUE(TickUntil([&] { return second.Calls() > 0; }));
    EXPECT_EQ(first.Calls(), 0);
    gate->Open();
    ASSERT_TRUE(TickUntil([&] { return first.Calls() > 0; }));
    // The inner quotes belong to the values, because handlers receive JSON text and a string keeps
    // its quotes there.
    EXPECT_EQ(order, (std::vector<std::string>{"B=\"second\"", "done 2", "A=\"first\"", "done 1"}));
}

// Encoding is checked ahead of JSON, so a badly encoded reply gets a message that names the place
// and not the general one.
TEST_F(NetworkerTest, AReplyThatIsNotUtf8SaysSo) {
    struct Case {
        const char* name;
        std::string body;
        std::string message;
    };
    // Offsets count bytes from 0 and name the first byte of the bad sequence. In the first body
    // the opening quote of the message is byte 16, "ok" is 17 and 18, and the stray byte is 19.
    // The cut-off sequence is reported at its lead byte, 23, and not where the missing byte should
    // follow.
    const Case cases[] = {
        {"a stray byte in a string", "{\"code\":1,\"msg\":\"ok\xFF\"}",
         "reply is not valid UTF-8 (a bad byte at offset 19)"},
        {"a cut-off sequence", "{\"code\":1,\"data\":{\"a\":\"\xE6\x97\"}}",
         "reply is not valid UTF-8 (a bad byte at offset 23)"},
        {"an overlong slash", "{\"code\":1,\"msg\":\"\xC0\xAF\"}",
         "reply is not valid UTF-8 (a bad byte at offset 17)"},
        {"an encoded surrogate", "{\"code\":1,\"msg\":\"\xED\xA0\x80\"}",
         "reply is not valid UTF-8 (a bad byte at offset 17)"},
        {"well-formed but not JSON", "\xE7\xBD\x91 busy", "reply is not a JSON object"},
    };
    for (const Case& c : cases) {
        server.Script("/v3/usersend", ScriptedReply::Json(c.body));
        testsupport::LogCapture log;
        Outcome o;
        net.Send(Out(o), Fail(o));
        ASSERT_TRUE(TickUntil([&] { return o.Calls() > 0; })) << c.name;
        EXPECT_EQ(o.failures, 1) << c.name;
        EXPECT_EQ(o.error.state, ErrorState::Error) << c.name;
        EXPECT_EQ(o.error.message, c.message) << c.name;
        // The warning repeats the error's message after a fixed prefix, so log and callback can be
        // matched.
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Networker: the " + c.message)) << c.name;
    }
}

// The class name is what follows the last dot: the whole text when there is no dot, and empty when
// the dot comes last. The player id is the UserID that SetUp stored.
TEST_F(NetworkerTest, ModelNamesAndThePlayerId) {
    EXPECT_EQ(Networker::GetObjectClassName("tarvolen.UserPublicData"), "UserPublicData");
    EXPECT_EQ(Networker::GetObjectClassName("Plain"), "Plain");
    EXPECT_EQ(Networker::GetObjectClassName("a.b."), "");
    EXPECT_EQ(net.PlayerID(), "p-1");
}

}  // namespace
