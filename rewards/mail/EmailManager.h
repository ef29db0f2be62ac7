#pragma once
// The player's mails: fetched from the game server each time the server confirms the player's
// record (GameDataGet, 38), the unread ones kept in the order received, the ids of read ones
// remembered on the device under "EmailReaded" and reported to the server. A mail is never
// added twice, and a read one never again, so its attachment can be paid only once.
//
// "EmailReaded" holds the ids joined by "#"; an id's own "#" and "%" are written %23 and %25,
// so every id survives a reload.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/singleton/MonoSingleton.h"
#include "rewards/mail/EmailData.h"

class EmailManager : public tarvolen::MonoSingleton<EmailManager> {
public:
    static constexpr const char* EMAIL_READED = "EmailReaded";

    // The first unread mail, or nullopt.
    std::optional<EmailData> GetOneUnreadEmail() const;
    int UnreadCount() const { return static_cast<int>(m_listEmailData.size()); }
    // Marks a mail read, stores the read ids and reports them all to the server; nothing for a
    // mail already read or not among the unread ones.
    void AddReadedEmailIDToLocalList(const EmailData& ed);
    // Sends the fetch ("UserEmail").
    void NetToAskForEmail();
    // The fetch's reply: its mails, less those known, join the unread list.
    void NetFromEmailData(const nlohmann::ordered_json& data);
    // The home window's mail button shows the unread count.
    void RefreshUnReadEmailInMain();

    const std::vector<EmailData>& UnreadMails() const { return m_listEmailData; }
    const std::vector<std::string>& ReadIds() const { return m_listReadedEmail; }

    static std::string JoinIds(const std::vector<std::string>& ids);
    static std::vector<std::string> SplitIds(const std::string& text);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool Known(const std::string& id) const;
    void OnGameDataGet() { NetToAskForEmail(); }

    std::vector<EmailData> m_listEmailData;
    std::vector<std::string> m_listReadedEmail;
};
