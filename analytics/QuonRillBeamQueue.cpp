/*
 * Keeps JSON records in the preferences as numbered entries, where the head index is the oldest
 * record and the tail is the next free index. Load must run before the first Append or PopFront,
 * because until then both indices are 0 in memory and writing them would replace the stored range.
 * Records join at the tail and leave at the head, and the bounds are written again after each such
 * change.
 */
#include "analytics/QuonRillBeamQueue.h"

#include <climits>

#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"

namespace QuonRillBeamNetwork {

using engine::PlayerPrefs;
using nlohmann::ordered_json;

std::vector<ordered_json> QuonRillBeamQueueStore::Load() {
    std::vector<ordered_json> out;
    m_head = PlayerPrefs::GetInt(m_key + ".head", 0);
    m_tail = PlayerPrefs::GetInt(m_key + ".tail", 0);
    if (m_head < 0 || m_tail < m_head) {
        engine::Log::Warning("QuonRillBeam: the bounds of queue \"" + m_key +
                             "\" are broken; it starts empty");
        m_head = m_tail = 0;
        WriteBounds();
        PlayerPrefs::Save();
    }
    // Only the newest kLimit entries are read; older ones beyond the bound are dropped.
    if (static_cast<size_t>(m_tail - m_head) > kLimit) {
        engine::Log::Warning("QuonRillBeam: queue \"" + m_key + "\" holds more than " +
                             std::to_string(kLimit) + " records; the oldest are dropped");
        // With head 0 and tail 620, entries 0 to 119 are deleted and the head becomes 120, which
        // leaves 500.
        for (int i = m_head; i < m_tail - static_cast<int>(kLimit); ++i) PlayerPrefs::DeleteKey(EntryKey(i));
        m_head = m_tail - static_cast<int>(kLimit);
        WriteBounds();
        PlayerPrefs::Save();
    }
    size_t skipped = 0;
    for (int i = m_head; i < m_tail; ++i) {
        // The last argument turns exceptions off, so text that does not parse comes back as a
        // discarded value instead of throwing.
        auto json = ordered_json::parse(PlayerPrefs::GetString(EntryKey(i), ""), nullptr, false);
        if (json.is_discarded() || !json.is_object()) {
            ++skipped;
            continue;
        }
        out.push_back(std::move(json));
    }
    if (skipped) {
        engine::Log::Warning("QuonRillBeam: " + std::to_string(skipped) +
                             " unreadable record(s) of queue \"" + m_key + "\" are skipped");
        // Written again without the holes, so the stored range counts exactly the records kept.
        for (int i = m_head; i < m_tail; ++i) PlayerPrefs::DeleteKey(EntryKey(i));
        // The old entries had to go first, since the new numbers can overlap them. With head 3,
        // tail 6 and entry 4 unreadable, entries 3 to 5 are deleted and the two good records
        // become 0 and 1, with tail 2.
        m_head = m_tail = 0;
        for (const auto& record : out) {
            PlayerPrefs::SetString(EntryKey(m_tail), record.dump());
            ++m_tail;
        }
        WriteBounds();
        PlayerPrefs::Save();
    }
    // A queue of an older build: one array text under the key itself.
    if (PlayerPrefs::HasKey(m_key)) {
        auto legacy = ordered_json::parse(PlayerPrefs::GetString(m_key, ""), nullptr, false);
        if (legacy.is_discarded() || !legacy.is_array()) {
            engine::Log::Warning("QuonRillBeam: the stored queue \"" + m_key +
                                 "\" is not a JSON array; it is dropped");
        } else {
            for (const auto& record : legacy)
                if (record.is_object()) {
                    Append(record);
                    out.push_back(record);
                }
        }
        PlayerPrefs::DeleteKey(m_key);
        PlayerPrefs::Save();
    }
    // Append has already dropped the oldest records from the store during the takeover, so the
    // list is cut to match. With 300 stored and 250 taken over, the first 50 of 550 are erased.
    if (out.size() > kLimit) out.erase(out.begin(), out.end() - static_cast<std::ptrdiff_t>(kLimit));
    return out;
}

void QuonRillBeamQueueStore::Append(const ordered_json& record) {
    if (Size() >= kLimit) {
        engine::Log::Warning("QuonRillBeam: queue \"" + m_key + "\" is full (" + std::to_string(kLimit) +
                             " records); its oldest record is dropped");
        PlayerPrefs::DeleteKey(EntryKey(m_head));
        ++m_head;
    }
    // Index space is reused once the queue empties; this only runs out after 2^31 records in a row.
    if (m_tail == INT_MAX) {
        engine::Log::Warning("QuonRillBeam: queue \"" + m_key +
                             "\" ran out of indices; its records are dropped");
        for (int i = m_head; i < m_tail; ++i) PlayerPrefs::DeleteKey(EntryKey(i));
        m_head = m_tail = 0;
    }
    // The entry is written before the bounds, so a stored tail does not count an entry that was
    // not set yet.
    PlayerPrefs::SetString(EntryKey(m_tail), record.dump());
    ++m_tail;
    WriteBounds();
    PlayerPrefs::Save();
}

void QuonRillBeamQueueStore::PopFront(size_t count) {
    // Clamping keeps the head from passing the tail, which Size would turn into a huge unsigned
    // number.
    count = std::min(count, Size());
    if (count == 0) return;
    for (size_t i = 0; i < count; ++i) PlayerPrefs::DeleteKey(EntryKey(m_head + static_cast<int>(i)));
    m_head += static_cast<int>(count);
    // An empty queue starts again at index 0, which keeps the indices far from their upper limit.
    if (m_head == m_tail) m_head = m_tail = 0;
    WriteBounds();
    PlayerPrefs::Save();
}

void QuonRillBeamQueueStore::WriteBounds() {
    PlayerPrefs::SetInt(m_key + ".head", m_head);
    PlayerPrefs::SetInt(m_key + ".tail", m_tail);
}

}  // namespace QuonRillBeamNetwork
