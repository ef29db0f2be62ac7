/*
 * Keeps two lists in step: the unread mails, which live in memory, and the ids of read mails,
 * which are also stored on the device. Awake loads the stored ids, and each GameDataGet then sends
 * a fetch whose reply adds the mails whose ids are in neither list. Marking a mail read moves its
 * id from the first list to the second, stores the ids and reports them to the server. Both paths
 * end by refreshing the count on the home window.
 */
#include "rewards/mail/EmailManager.h"

#include <algorithm>

#include "backend/api/Networker.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "framework/events/Messenger.h"
#include "framework/events/StopListening.h"
#include "framework/ui/UIManager.h"
#include "levels/home/StartWindow.h"

namespace {

using json = nlohmann::ordered_json;

// The "%" has to be escaped along with "#": an id that really contains "%23" is written "%2523"
// and comes back unchanged, where otherwise it would come back as "#".
std::string Escape(const std::string& id) {
    std::string out;
    for (char c : id) {
        if (c == '%')
            out += "%25";
        else if (c == '#')
            out += "%23";
        else
            out += c;
    }
    return out;
}

// One pass from left to right, so text already decoded is not decoded again: "%2523" gives "%" for
// its first three characters, then "23" as it stands. A "%" that starts neither code is kept.
std::string Unescape(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && text.compare(i, 3, "%23") == 0) {
            out += '#';
            i += 2;
        } else if (text[i] == '%' && text.compare(i, 3, "%25") == 0) {
            out += '%';
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// "UserEmail" as an object, or as JSON text holding one.
const json* MailBox(const json& data, json& parsed) {
    if (!data.is_object()) return nullptr;
    auto box = data.find("UserEmail");
    if (box == data.end()) return nullptr;
    if (box->is_object()) return &*box;
    if (box->is_string()) {
        // With exceptions off, text that is not JSON gives a discarded value, which is no object,
        // and so ends in nullptr. The returned pointer may point into `parsed`, so the caller must
        // keep that alive while using it.
        parsed = json::parse(box->get<std::string>(), nullptr, false);
        if (parsed.is_object()) return &parsed;
    }
    return nullptr;
}

}  // namespace

// {"a#1", "b"} becomes "a%231#b". An empty id would not survive the way back, as SplitIds drops
// empty pieces.
std::string EmailManager::JoinIds(const std::vector<std::string>& ids) {
    std::string text;
    for (size_t i = 0; i < ids.size(); ++i) {
        if (i) text += "#";
        text += Escape(ids[i]);
    }
    return text;
}

// Splits before unescaping, so a "#" inside an id cannot be taken for a separator. Empty pieces
// and repeats are dropped: "a##b#a" gives {"a", "b"}. After the last piece `from` is size + 1,
// which ends the loop.
std::vector<std::string> EmailManager::SplitIds(const std::string& text) {
    std::vector<std::string> ids;
    size_t from = 0;
    while (from <= text.size()) {
        const size_t at = std::min(text.find('#', from), text.size());
        std::string id = Unescape(text.substr(from, at - from));
        if (!id.empty() && std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(std::move(id));
        from = at + 1;
    }
    return ids;
}

void EmailManager::Awake() {
    Messenger<>::AddListener<MessageDefines::GameDataGet>(this, &EmailManager::OnGameDataGet);
    m_listEmailData.clear();
    m_listReadedEmail = SplitIds(engine::PlayerPrefs::GetString(EMAIL_READED, ""));
}

void EmailManager::OnDestroy() {
    StopListening<MessageDefines::GameDataGet>(this, &EmailManager::OnGameDataGet);
}

bool EmailManager::Known(const std::string& id) const {
    return std::find(m_listReadedEmail.begin(), m_listReadedEmail.end(), id) != m_listReadedEmail.end() ||
           std::any_of(m_listEmailData.begin(), m_listEmailData.end(),
                       [&](const EmailData& m) { return m._id == id; });
}

// Returns a copy, which stays valid when the mail is later erased from the list.
std::optional<EmailData> EmailManager::GetOneUnreadEmail() const {
    if (m_listEmailData.empty()) return std::nullopt;
    return m_listEmailData.front();
}

void EmailManager::NetToAskForEmail() {
    // The reply may arrive after the manager is gone, so the callback holds a Ref and does nothing
    // when it is empty.
    engine::Ref<EmailManager> self(this);
    try {
        auto& net = tarvolen::Networker::Instance();
        net.PushNotify("UserEmail", "1");
        net.Notify(
            [self](const json& data) {
                if (EmailManager* m = self.Get()) m->NetFromEmailData(data);
            },
            [](const tarvolen::Network::NetworkError&) {
                // The next GameDataGet fetches again.
                engine::Log::Warning(
                    "EmailManager: the mail fetch failed; the unread mails stay as they are");
            });
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("EmailManager: the mail fetch could not be sent: ") + e.what());
    }
}

void EmailManager::NetFromEmailData(const json& data) {
    json parsed;
    const json* box = MailBox(data, parsed);
    // Without a box this iterator belongs to no container and must not be compared; the test below
    // checks `!box` first for that reason.
    auto list = box ? box->find("eList") : json::const_iterator{};
    if (!box || list == box->end() || !list->is_array()) {
        engine::Log::Warning("EmailManager: the mail reply has no \"UserEmail\".\"eList\" list; ignored");
        return;
    }
    for (const json& element : *list) {
        std::string why;
        auto mail = EmailData::Read(element, why);
        if (!mail) {
            engine::Log::Warning("EmailManager: a mail of the reply " + why + "; it is left out");
            continue;
        }
        // Mails added earlier in this loop count as known too, so an id repeated within one reply
        // is added once.
        if (Known(mail->_id)) continue;
        m_listEmailData.push_back(std::move(*mail));
    }
    RefreshUnReadEmailInMain();
}

// `ed` may refer to an element of m_listEmailData, as UnreadMails hands those out, so its id is
// used before the erase and not after it.
void EmailManager::AddReadedEmailIDToLocalList(const EmailData& ed) {
    auto unread = std::find_if(m_listEmailData.begin(), m_listEmailData.end(),
                               [&](const EmailData& m) { return m._id == ed._id; });
    const bool read =
        std::find(m_listReadedEmail.begin(), m_listReadedEmail.end(), ed._id) != m_listReadedEmail.end();
    if (read || unread == m_listEmailData.end()) return;
    m_listReadedEmail.push_back(ed._id);
    // Stored before the report, so a failed send still leaves the mail read here. Each report
    // carries the whole list, and the next one makes up for a lost one.
    engine::PlayerPrefs::SetString(EMAIL_READED, JoinIds(m_listReadedEmail));
    m_listEmailData.erase(unread);
    try {
        auto& net = tarvolen::Networker::Instance();
        // By default dump throws on text that is not valid UTF-8, and one such id would stop the
        // whole report; `replace` substitutes the bad bytes instead.
        net.PushNotify("UserReadEmail",
                       json(m_listReadedEmail).dump(-1, ' ', false, json::error_handler_t::replace));
        net.Notify(nullptr, nullptr);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("EmailManager: the read mails could not be reported: ") + e.what());
    }
    RefreshUnReadEmailInMain();
}

void EmailManager::RefreshUnReadEmailInMain() {
    auto* ui = UIManager::Instance();
    if (auto* home = ui->FindWindow(UIWindowType::Home_Page))
        if (auto* start = dynamic_cast<StartWindow*>(home)) start->ShowEmailCount(UnreadCount());
}
