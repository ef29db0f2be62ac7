/*
 * Keeps preferences as typed values in memory and writes changes to an SQLite file. Opening reads
 * the whole table into m_values, and from then on reads are answered from that map. Setters and
 * deletes change the map and note what is pending in m_dirty and m_clearAll; Save and the
 * destructor write it in one transaction. A damaged file is renamed and replaced by an empty one,
 * while other failures leave the store working in memory only. One mutex guards all of this: the
 * public calls take it, and Open, Flush and their helpers expect it to be held.
 */
#include "engine/storage/PrefStore.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>

#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"
#include "engine/resources/Paths.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

// Stored in the type column; the value sits in the matching column, the others are NULL.
enum StoredType : int { kInt = 0, kFloat = 1, kString = 2 };

constexpr const char* kFileName = "prefs.db";
// The column names and their order must match kColumns, which Open compares exactly. Changing both
// makes files already on disk count as damaged, so they would be moved aside.
constexpr const char* kCreateTable =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
    "ivalue INTEGER, fvalue REAL, svalue TEXT) WITHOUT ROWID";
const std::vector<std::string> kColumns{"key", "type", "ivalue", "fvalue", "svalue"};
// Files SQLite may keep next to the store; they move aside with it so that a stale
// journal is never applied to a fresh file.
const std::vector<std::string> kSidecars{"-journal", "-wal", "-shm"};

// Extended codes carry the primary code in their low byte: SQLITE_CORRUPT_INDEX is 779, and 779 &
// 0xff gives 11, SQLITE_CORRUPT.
bool IsDamage(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

std::string UtcStamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d%H%M%S", &tm);
    return buf;
}

// Looks at the entry itself without following a link, so a symlink with a missing target still
// counts as a file in the way.
bool AnyFileAt(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// Whether this process may create and remove files in the folder (for the store's journal).
bool FolderWritable(const std::string& folder) {
    // AT_EACCESS tests the effective user, the one that file operations run as. An empty folder
    // means the current directory.
    return ::faccessat(AT_FDCWD, folder.empty() ? "." : folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

// Damaged allows Open to move the file away and start afresh; Failed leaves it in place, since its
// contents may be good.
enum class OpenResult { Ok, Damaged, Failed };

}  // namespace

// The open connection and the statements a flush reuses.
struct PrefStore::Db {
    sqlite3* handle = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;

    // The statements go before their connection. Finalizing or closing null does nothing, so a Db
    // abandoned at any stage of opening can be destroyed.
    ~Db() {
        sqlite3_finalize(upsert);
        sqlite3_finalize(remove);
        sqlite3_close_v2(handle);
    }
    // SQLite leaves the handle null only when it could not allocate one.
    std::string Error() const { return handle ? sqlite3_errmsg(handle) : "out of memory"; }
    int Exec(const char* sql) { return sqlite3_exec(handle, sql, nullptr, nullptr, nullptr); }
};

namespace {

// Runs a statement that answers text rows (pragmas) and collects them.
int QueryTexts(sqlite3* db, const char* sql, std::vector<std::string>& rows, int column = 0) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const unsigned char* t = sqlite3_column_text(st, column);
        rows.emplace_back(t ? reinterpret_cast<const char*>(t) : "");
    }
    sqlite3_finalize(st);
    // A finished query ends with SQLITE_DONE; it becomes SQLITE_OK so that callers test for a
    // single success code.
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

}  // namespace

PrefStore::PrefStore() : PrefStore(Paths::DataDir()) {}

PrefStore::PrefStore(const std::string& folder)
    : m_folder(folder), m_filePath((fs::path(folder) / kFileName).string()) {
    std::lock_guard lock(m_mutex);
    Open();
}

PrefStore::~PrefStore() {
    std::lock_guard lock(m_mutex);
    // Must come before CloseDb, which destroys the statements Flush uses.
    Flush();
    CloseDb();
}

void PrefStore::CloseDb() {
    m_db.reset();
}

// Makes at most two attempts, the second only after a damaged file was moved away. It ends either
// with a live connection and prepared statements or in KeepInMemory.
void PrefStore::Open() {
    std::error_code ec;
    if (!m_folder.empty()) fs::create_directories(m_folder, ec);
    if (ec) Log::Error("could not create the preferences folder '" + m_folder + "': " + ec.message());

    // With no file and no right to create one there is nothing to open. A file that does exist in
    // a read-only folder goes on, so that its entries can still be read.
    if (!ec && !AnyFileAt(m_filePath) && !FolderWritable(m_folder)) {
        KeepInMemory("the preferences folder '" + m_folder + "' is read-only");
        return;
    }

    std::string why;
    std::string readOnly;  // why nothing can be written, when the file itself reads fine
    bool folderReadOnly = false;
    auto tryOpen = [&]() -> OpenResult {
        // Drops what an earlier attempt left behind, including rows loaded before it ran into
        // damage.
        CloseDb();
        m_values.clear();
        readOnly.clear();
        folderReadOnly = false;
        m_db = std::make_unique<Db>();
        int rc = sqlite3_open_v2(m_filePath.c_str(), &m_db->handle,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc != SQLITE_OK) {
            // A file we may not read (or another I/O failure) proves nothing about its
            // contents: it is never taken for damage.
            int err = m_db->handle ? sqlite3_system_errno(m_db->handle) : 0;
            why = "cannot open: " + m_db->Error() + (err ? std::string(": ") + std::strerror(err) : "");
            return OpenResult::Failed;
        }
        sqlite3_extended_result_codes(m_db->handle, 1);
        folderReadOnly = !FolderWritable(m_folder);
        // The folder counts even if the file is writable, since the rollback journal is created
        // beside it. SQLite itself falls back to read-only access for a write-protected file,
        // hence the second test.
        if (folderReadOnly)
            readOnly = "the preferences folder '" + m_folder + "' is read-only";
        else if (sqlite3_db_readonly(m_db->handle, "main") == 1)
            readOnly = "the preference file is read-only";
        // Another copy of the game may hold the file for a moment; wait rather than fail.
        sqlite3_busy_timeout(m_db->handle, 2000);

        // Reads the connection's last error, so call it before anything else uses the handle.
        auto fail = [&](int code, const std::string& what) {
            why = what + ": " + m_db->Error();
            return IsDamage(code) ? OpenResult::Damaged : OpenResult::Failed;
        };
        std::vector<std::string> rows;
        // A rollback journal synced on every commit: a cut-off flush is rolled back on open.
        if (int c = QueryTexts(m_db->handle, "PRAGMA journal_mode=DELETE", rows); c != SQLITE_OK)
            return fail(c, "journal mode");
        if (int c = m_db->Exec("PRAGMA synchronous=FULL"); c != SQLITE_OK) return fail(c, "synchronous");

        rows.clear();
        if (int c = QueryTexts(m_db->handle, "PRAGMA quick_check", rows); c != SQLITE_OK)
            return fail(c, "integrity check");
        if (rows.size() != 1 || rows[0] != "ok") {
            why = "integrity check failed: " + (rows.empty() ? std::string("no answer") : rows[0]);
            return OpenResult::Damaged;
        }

        std::vector<std::string> tables;
        if (int c = QueryTexts(m_db->handle, "SELECT name FROM sqlite_schema WHERE type='table'", tables);
            c != SQLITE_OK)
            return fail(c, "reading the schema");
        // No tables means a new or empty file. A read-only one returns Ok without prepared
        // statements, and KeepInMemory then closes it.
        if (tables.empty()) {
            if (!readOnly.empty()) return OpenResult::Ok;  // nothing to read, nothing may be written
            if (int c = m_db->Exec(kCreateTable); c != SQLITE_OK) return fail(c, "creating the table");
            m_db->Exec("PRAGMA user_version=1");
        } else {
            std::vector<std::string> columns;
            if (int c = QueryTexts(m_db->handle, "PRAGMA table_info(prefs)", columns, 1); c != SQLITE_OK)
                return fail(c, "reading the schema");
            // A missing prefs table gives an empty column list, so a database that belongs to
            // something else is caught here too.
            if (columns != kColumns) {
                why = "not a preferences file (unexpected tables or columns)";
                return OpenResult::Damaged;
            }
        }

        if (!TryLoad()) {
            why = "reading the entries: " + m_db->Error();
            return IsDamage(sqlite3_extended_errcode(m_db->handle)) ? OpenResult::Damaged
                                                                    : OpenResult::Failed;
        }

        const char* upsert =
            "INSERT OR REPLACE INTO prefs(key, type, ivalue, fvalue, svalue) VALUES(?1, ?2, ?3, ?4, ?5)";
        if (int c = sqlite3_prepare_v2(m_db->handle, upsert, -1, &m_db->upsert, nullptr); c != SQLITE_OK)
            return fail(c, "preparing");
        if (int c = sqlite3_prepare_v2(m_db->handle, "DELETE FROM prefs WHERE key = ?1", -1, &m_db->remove,
                                       nullptr);
            c != SQLITE_OK)
            return fail(c, "preparing");
        return OpenResult::Ok;
    };

    OpenResult result = tryOpen();
    if (result == OpenResult::Damaged && folderReadOnly) {
        // Damaged, but it cannot be moved aside: leave it for a later run that may.
        KeepInMemory(readOnly + " and the file in it is damaged (" + why + ")");
        return;
    }
    if (result == OpenResult::Damaged) {
        CloseDb();
        MoveAside(why);
        // A file still in place means the rename failed, and opening it again would meet the same
        // damage. If the second attempt reports damage too, the store stays in memory rather than
        // trying again.
        result = AnyFileAt(m_filePath) ? OpenResult::Failed : tryOpen();
    }
    if (result != OpenResult::Ok) {
        // A load that broke off may have left some entries; drop them so the session does not run
        // on a partial set.
        m_values.clear();
        KeepInMemory("it could not be opened (" + why + ")");
        return;
    }
    if (!readOnly.empty()) KeepInMemory(readOnly);  // what it holds was read; keep it
}

// Closing the connection is what switches saving off: Flush finds m_db null and returns false.
// m_values is left alone, so entries already read stay available.
void PrefStore::KeepInMemory(const std::string& reason) {
    CloseDb();
    Log::Error("preference store '" + m_filePath + "': " + reason +
               (AnyFileAt(m_filePath) ? "; the file is left as it is" : "") +
               "; preferences will not be saved this session");
}

// An entry with an unexpected type or value is skipped and counted; only an SQLite error makes the
// load fail. Skipped rows stay in the file until their key is set again or DeleteAll is saved.
bool PrefStore::TryLoad() {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(m_db->handle, "SELECT key, type, ivalue, fvalue, svalue FROM prefs", -1, &st,
                           nullptr) != SQLITE_OK)
        return false;
    size_t skipped = 0;
    std::string firstSkipped;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const unsigned char* k = sqlite3_column_text(st, 0);
        if (!k) {
            ++skipped;
            continue;
        }
        // The byte count is asked for after the text, so it is the length of that text, and zero
        // bytes inside a key are kept.
        std::string key(reinterpret_cast<const char*>(k), static_cast<size_t>(sqlite3_column_bytes(st, 0)));
        // -1 matches none of the stored types, so such a row is skipped.
        int type = sqlite3_column_type(st, 1) == SQLITE_INTEGER ? sqlite3_column_int(st, 1) : -1;
        bool ok = false;
        if (type == kInt && sqlite3_column_type(st, 2) == SQLITE_INTEGER) {
            sqlite3_int64 v = sqlite3_column_int64(st, 2);
            // SQLite integers have 64 bits: 2147483648, one above the largest int, is skipped
            // instead of wrapping to a negative number.
            if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) {
                m_values[key] = static_cast<int>(v);
                ok = true;
            }
        } else if (type == kFloat) {
            int t = sqlite3_column_type(st, 3);
            if (t == SQLITE_FLOAT || t == SQLITE_INTEGER) {
                m_values[key] = static_cast<float>(sqlite3_column_double(st, 3));
                ok = true;
            } else if (t == SQLITE_NULL) {
                // SQLite stores a NaN as NULL.
                m_values[key] = std::numeric_limits<float>::quiet_NaN();
                ok = true;
            }
        } else if (type == kString && sqlite3_column_type(st, 4) != SQLITE_NULL) {
            if (const unsigned char* t = sqlite3_column_text(st, 4)) {
                m_values[key] = std::string(reinterpret_cast<const char*>(t),
                                            static_cast<size_t>(sqlite3_column_bytes(st, 4)));
                ok = true;
            }
        }
        // Only failed rows raise the counter, and only the first one counted gives its key. If
        // that was a row without a key, the name stays empty.
        if (!ok && skipped++ == 0) firstSkipped = key;
    }
    sqlite3_finalize(st);
    if (skipped > 0)
        Log::Warning("preference store '" + m_filePath + "': skipped " + std::to_string(skipped) +
                     " unreadable entries (first: '" + firstSkipped + "')");
    // Any other code means the read broke off; the rows loaded so far remain in m_values for Open
    // to clear.
    return rc == SQLITE_DONE;
}

// The connection must be closed first, as Open does. Failure is not returned: Open notices it
// because the file is still there.
void PrefStore::MoveAside(const std::string& reason) {
    std::string base = m_filePath + ".corrupt-" + UtcStamp();
    std::string aside = base;
    // The stamp counts whole seconds and a rename would replace an existing file. A second damaged
    // file within the same second therefore gets "-1" after the stamp, a third "-2".
    for (int n = 1; AnyFileAt(aside); ++n) aside = base + "-" + std::to_string(n);

    std::error_code ec;
    fs::rename(m_filePath, aside, ec);
    if (ec) {
        Log::Error("preference store '" + m_filePath + "' is damaged (" + reason +
                   ") and could not be moved aside: " + ec.message());
        return;
    }
    for (const auto& suffix : kSidecars) {
        if (!AnyFileAt(m_filePath + suffix)) continue;
        fs::rename(m_filePath + suffix, aside + suffix, ec);
        // A sidecar that cannot follow its file is deleted, since left here it would sit beside
        // the fresh store.
        if (ec) fs::remove(m_filePath + suffix, ec);
    }
    Log::Warning("preference store '" + m_filePath + "' is damaged (" + reason + "); moved it to '" + aside +
                 "' and starting empty");
}

// m_dirty holds keys only; the map decides what is written. A key still in m_values is upserted
// with its latest value, a missing one is deleted. Setting A to 1, then to 2, and deleting a
// stored B writes two rows: A as 2 and the removal of B.
bool PrefStore::Flush() {
    // Tested before the connection, so a memory-only store with nothing pending also reports
    // success.
    if (!m_clearAll && m_dirty.empty()) return true;
    if (!m_db) return false;  // kept in memory only; said once when it opened
    sqlite3* db = m_db->handle;
    std::string failure;
    auto check = [&](int rc, int want, const char* what) {
        if (rc == want) return true;
        // Copied at once, because the later reset or ROLLBACK can replace the connection's
        // message.
        failure = std::string(what) + ": " + sqlite3_errmsg(db);
        return false;
    };

    // IMMEDIATE takes the write lock now, so a file held by another process fails here, after the
    // busy timeout, and not partway through the rows.
    bool ok = check(m_db->Exec("BEGIN IMMEDIATE"), SQLITE_OK, "begin");
    // Runs before the rows, because what m_dirty holds by now was changed after DeleteAll and must
    // survive it.
    if (ok && m_clearAll) ok = check(m_db->Exec("DELETE FROM prefs"), SQLITE_OK, "delete all");
    size_t rows = 0;
    for (auto it = m_dirty.begin(); ok && it != m_dirty.end(); ++it) {
        const std::string& key = *it;
        auto found = m_values.find(key);
        sqlite3_stmt* st;
        if (found != m_values.end()) {
            st = m_db->upsert;
            // SQLITE_STATIC makes SQLite keep the pointer without copying. The key lives in
            // m_dirty and the value in m_values, and neither changes before the bindings are
            // cleared below.
            sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            const Value& v = found->second;
            // Each case binds the type and one value column; the other two stay NULL. Bind
            // positions count from 1, while the column reads in TryLoad count from 0.
            if (auto* i = std::get_if<int>(&v)) {
                sqlite3_bind_int(st, 2, kInt);
                sqlite3_bind_int(st, 3, *i);
            } else if (auto* f = std::get_if<float>(&v)) {
                sqlite3_bind_int(st, 2, kFloat);
                sqlite3_bind_double(st, 4, *f);
            } else if (auto* s = std::get_if<std::string>(&v)) {
                sqlite3_bind_int(st, 2, kString);
                sqlite3_bind_text(st, 5, s->data(), static_cast<int>(s->size()), SQLITE_STATIC);
            }
        } else if (!m_clearAll) {
            st = m_db->remove;
            sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        } else {
            continue;  // already gone with the DELETE above
        }
        ok = check(sqlite3_step(st), SQLITE_DONE, "write");
        sqlite3_reset(st);
        // A reset keeps the bindings, so without this an int row written after a string row would
        // carry the old string in svalue.
        sqlite3_clear_bindings(st);
        if (ok && m_rowHook) {
            try {
                // Gets 1 for the first row, 2 for the second, with the mutex held and the
                // transaction still open. If it throws, m_dirty and m_clearAll are untouched and
                // the next flush writes everything again.
                m_rowHook(++rows);
            } catch (...) {
                m_db->Exec("ROLLBACK");  // leave no transaction open behind a throwing hook
                throw;
            }
        }
    }
    if (ok) ok = check(m_db->Exec("COMMIT"), SQLITE_OK, "commit");
    if (!ok) {
        // Autocommit is on when BEGIN failed or SQLite already rolled back by itself, as it can on
        // a full disk; there is then nothing to roll back.
        if (!sqlite3_get_autocommit(db)) m_db->Exec("ROLLBACK");
        Log::Error("preferences not saved to '" + m_filePath + "' (" + failure +
                   "); will retry on the next save");
        return false;
    }
    // Forgotten only after the commit, so a failed flush is repeated in full.
    m_dirty.clear();
    m_clearAll = false;
    return true;
}

// Setting an equal value of the same type marks nothing for writing. A change of type counts as a
// change, as from int 1 to float 1. By the bit comparison 0.0f and -0.0f differ, although == calls
// them equal.
void PrefStore::Put(const std::string& key, Value value) {
    std::lock_guard lock(m_mutex);
    auto it = m_values.find(key);
    if (it != m_values.end() && it->second.index() == value.index()) {
        // Bitwise for floats, so setting NaN again is not a change.
        bool same = std::holds_alternative<float>(value)
                        ? std::bit_cast<uint32_t>(std::get<float>(value)) ==
                              std::bit_cast<uint32_t>(std::get<float>(it->second))
                        : value == it->second;
        if (same) return;
    }
    m_values[key] = std::move(value);
    m_dirty.insert(key);
}

// Types are not converted: a key holding int 5 gives GetFloat its default, just as a missing key
// does.
template <typename T>
T PrefStore::Get(const std::string& key, const T& defaultValue) const {
    std::lock_guard lock(m_mutex);
    auto it = m_values.find(key);
    if (it == m_values.end()) return defaultValue;
    const T* v = std::get_if<T>(&it->second);
    return v ? *v : defaultValue;
}

void PrefStore::SetInt(const std::string& key, int value) {
    Put(key, value);
}
int PrefStore::GetInt(const std::string& key, int defaultValue) const {
    return Get<int>(key, defaultValue);
}
void PrefStore::SetFloat(const std::string& key, float value) {
    Put(key, value);
}
float PrefStore::GetFloat(const std::string& key, float defaultValue) const {
    return Get<float>(key, defaultValue);
}
void PrefStore::SetString(const std::string& key, const std::string& value) {
    Put(key, value);
}
std::string PrefStore::GetString(const std::string& key, const std::string& defaultValue) const {
    return Get<std::string>(key, defaultValue);
}

// True for a value of any type, so a getter of another type may still answer its default.
bool PrefStore::HasKey(const std::string& key) const {
    std::lock_guard lock(m_mutex);
    return m_values.contains(key);
}

void PrefStore::DeleteKey(const std::string& key) {
    std::lock_guard lock(m_mutex);
    // A key the map does not hold marks nothing. One that was set and deleted between saves stays
    // in m_dirty, and its DELETE may match no row.
    if (m_values.erase(key) > 0) m_dirty.insert(key);
}

void PrefStore::DeleteAll() {
    std::lock_guard lock(m_mutex);
    m_values.clear();
    // Earlier pending changes are covered by the full delete; later ones collect here anew and are
    // written after it.
    m_dirty.clear();
    // Always a real delete: it also clears rows the store could not read on open.
    m_clearAll = true;
}

// False means that changes are still pending, either because the write failed or because the store
// is in memory only.
bool PrefStore::Save() {
    std::lock_guard lock(m_mutex);
    return Flush();
}

// The hook is called after each row written and before the commit; an empty function turns it off.
void PrefStore::SetFlushRowHook(std::function<void(size_t)> hook) {
    std::lock_guard lock(m_mutex);
    m_rowHook = std::move(hook);
}

}  // namespace engine
