#include "settings.h"

#include "log.h"

#include <sqlite3.h>

#include <algorithm>
#include <ctime>
#include <string>
#include <system_error>

namespace qx5 {
namespace {

constexpr const char* FileName = "settings.sqlite";
// A second process (an authoring tool next to the game) may hold the write lock briefly.
constexpr int BusyTimeoutMs = 1000;

// How a connection came up: in use, unreadable as a database, or failed for another reason.
enum class OpenOutcome { Ready, Corrupt, Failed };

struct OpenResult {
    OpenOutcome outcome { OpenOutcome::Ready };
    std::string error;
};

// One connection and its prepared statements. `file` is empty for the in-memory store.
struct Store {
    sqlite3* db { nullptr };
    std::filesystem::path file;
    sqlite3_stmt* select { nullptr };
    sqlite3_stmt* upsert { nullptr };
    sqlite3_stmt* remove { nullptr };
    sqlite3_stmt* removeAll { nullptr };

    ~Store() { Shut(); }

    void Shut()
    {
        for (sqlite3_stmt* statement : { select, upsert, remove, removeAll })
            sqlite3_finalize(statement);
        select = upsert = remove = removeAll = nullptr;
        sqlite3_close(db);
        db = nullptr;
        file.clear();
    }
};

Store& State()
{
    static Store store;
    return store;
}

// Resets a statement when the call that used it returns, whatever path it takes.
struct StatementUse {
    sqlite3_stmt* statement;
    ~StatementUse()
    {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
};

bool IsCorruption(int code)
{
    int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

std::string Quoted(const std::filesystem::path& path) { return "\"" + path.string() + "\""; }
std::string KeyText(std::string_view key) { return "\"" + std::string(key) + "\""; }

// SQLite reads a null pointer as SQL NULL, so an empty view must still point at text.
void BindText(sqlite3_stmt* statement, int index, std::string_view text)
{
    sqlite3_bind_text(statement, index, text.empty() ? "" : text.data(), int(text.size()), SQLITE_TRANSIENT);
}

OpenResult Failure(sqlite3* db, int code)
{
    std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    return { IsCorruption(code) ? OpenOutcome::Corrupt : OpenOutcome::Failed, message };
}

// The report of a damaged file lists every bad page; the first lines say enough for a log.
std::string FirstLines(const std::string& text, int count)
{
    std::string result;
    size_t start = 0;
    for (int line = 0; line < count && start < text.size(); ++line) {
        size_t end = std::min(text.find('\n', start), text.size());
        result += (line ? "; " : "") + text.substr(start, end - start);
        start = end + 1;
    }
    return result;
}

// Confirms the whole file is readable; the settings file is small, so this costs little at start.
OpenResult QuickCheck(sqlite3* db)
{
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &statement, nullptr);
    if (code != SQLITE_OK)
        return Failure(db, code);
    code = sqlite3_step(statement);
    std::string verdict;
    if (code == SQLITE_ROW)
        verdict = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    sqlite3_finalize(statement);
    if (code != SQLITE_ROW)
        return Failure(db, code);
    if (verdict != "ok")
        return { OpenOutcome::Corrupt, "quick check: " + FirstLines(verdict, 2) };
    return {};
}

OpenResult Prepare(Store& store)
{
    struct { sqlite3_stmt** target; const char* sql; } statements[] = {
        { &store.select, "SELECT value FROM settings WHERE key = ?1" },
        { &store.upsert, "INSERT INTO settings (key, value) VALUES (?1, ?2) "
                         "ON CONFLICT (key) DO UPDATE SET value = excluded.value" },
        { &store.remove, "DELETE FROM settings WHERE key = ?1" },
        { &store.removeAll, "DELETE FROM settings" },
    };
    for (auto& [target, sql] : statements) {
        int code = sqlite3_prepare_v3(store.db, sql, -1, SQLITE_PREPARE_PERSISTENT, target, nullptr);
        if (code != SQLITE_OK)
            return Failure(store.db, code);
    }
    return {};
}

// WAL with synchronous=FULL: each autocommit write is synced before sqlite3_step returns.
// `value` has no declared type, so an integer stays an integer and a string stays text.
OpenResult Connect(Store& store, const std::string& location)
{
    int code = sqlite3_open_v2(location.c_str(), &store.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code != SQLITE_OK)
        return Failure(store.db, code);
    sqlite3_busy_timeout(store.db, BusyTimeoutMs);
    const char* setup = "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL; "
                        "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;";
    code = sqlite3_exec(store.db, setup, nullptr, nullptr, nullptr);
    if (code != SQLITE_OK)
        return Failure(store.db, code);
    if (auto check = QuickCheck(store.db); check.outcome != OpenOutcome::Ready)
        return check;
    return Prepare(store);
}

void OpenInMemory(Store& store)
{
    store.Shut();
    if (auto result = Connect(store, ":memory:"); result.outcome != OpenOutcome::Ready)
        Log::Error("Settings: could not create the in-memory store: " + result.error);
}

// The live store, opening the in-memory one for use before Open.
Store& Current()
{
    Store& store = State();
    if (!store.db)
        OpenInMemory(store);
    return store;
}

std::string UtcStamp()
{
    std::time_t now = std::time(nullptr);
    std::tm parts {};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &parts);
    return text;
}

// A name next to `file` that does not exist yet, so an earlier corrupt copy is never overwritten.
std::filesystem::path AsideName(const std::filesystem::path& file, const std::string& stamp)
{
    std::filesystem::path target = file.string() + ".corrupt-" + stamp;
    for (int n = 2; std::filesystem::exists(target); ++n)
        target = file.string() + ".corrupt-" + stamp + "-" + std::to_string(n);
    return target;
}

// Moves the file and its journals aside together: a journal left behind would be replayed
// into the fresh database.
bool MoveAside(const std::filesystem::path& file, const std::string& sqliteMessage)
{
    std::string stamp = UtcStamp();
    std::filesystem::path mainTarget = AsideName(file, stamp);
    std::error_code error;
    std::filesystem::rename(file, mainTarget, error);
    if (error) {
        Log::Error("Settings: the file " + Quoted(file) + " is corrupt (" + sqliteMessage
            + ") and could not be moved aside: " + error.message() + "; settings stay in memory");
        return false;
    }
    for (const char* suffix : { "-wal", "-shm", "-journal" }) {
        std::filesystem::path sidecar = file.string() + suffix;
        if (std::filesystem::exists(sidecar, error))
            std::filesystem::rename(sidecar, AsideName(sidecar, stamp), error);
    }
    Log::Error("Settings: the file " + Quoted(file) + " is corrupt (" + sqliteMessage + "); moved it to "
        + Quoted(mainTarget) + " and starting with empty settings");
    return true;
}

bool OpenFile(Store& store, const std::filesystem::path& file)
{
    OpenResult result = Connect(store, file.string());
    if (result.outcome == OpenOutcome::Corrupt) {
        store.Shut();
        if (!MoveAside(file, result.error)) {
            OpenInMemory(store);
            return false;
        }
        result = Connect(store, file.string());
    }
    if (result.outcome != OpenOutcome::Ready) {
        Log::Error("Settings: could not open " + Quoted(file) + ": " + result.error + "; settings stay in memory");
        OpenInMemory(store);
        return false;
    }
    store.file = file;
    return true;
}

// Logs a failed statement; `message` is SQLite's, taken before the statement was reset. Corruption found after start is handled as at Open: the file is
// moved aside and the app goes on with empty settings.
void Report(Store& store, const std::string& what, int code, const std::string& message)
{
    if (IsCorruption(code) && !store.file.empty()) {
        std::filesystem::path file = store.file;
        store.Shut();
        if (MoveAside(file, message) && OpenFile(store, file))
            return;
        if (!store.db)
            OpenInMemory(store);
        return;
    }
    Log::Error("Settings: could not " + what + ": " + message);
}

// Runs a statement that returns no rows; `bind` fills its parameters.
template<typename Bind>
void Execute(sqlite3_stmt* Store::*which, const std::string& what, Bind bind)
{
    Store& store = Current();
    sqlite3_stmt* statement = store.*which;
    if (!statement)
        return;
    int code;
    std::string message;
    {
        StatementUse use { statement };
        bind(statement);
        code = sqlite3_step(statement);
        if (code != SQLITE_DONE)
            message = sqlite3_errmsg(store.db);
    }
    if (code != SQLITE_DONE)
        Report(store, what, code, message);
}

// Reads the value of `key` if it has `columnType`, handing the statement to `read`.
template<typename Read>
bool Lookup(std::string_view key, int columnType, Read read)
{
    Store& store = Current();
    if (!store.select)
        return false;
    int code;
    bool found = false;
    std::string message;
    {
        StatementUse use { store.select };
        BindText(store.select, 1, key);
        code = sqlite3_step(store.select);
        if (code == SQLITE_ROW && (columnType == 0 || sqlite3_column_type(store.select, 0) == columnType)) {
            read(store.select);
            found = true;
        }
        if (code != SQLITE_ROW && code != SQLITE_DONE)
            message = sqlite3_errmsg(store.db);
    }
    if (code != SQLITE_ROW && code != SQLITE_DONE)
        Report(store, "read " + KeyText(key), code, message);
    return found;
}

} // namespace

bool Settings::Open(const std::filesystem::path& folder)
{
    Store& store = State();
    store.Shut();
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        Log::Error("Settings: could not create the folder " + Quoted(folder) + ": " + error.message()
            + "; settings stay in memory");
        OpenInMemory(store);
        return false;
    }
    return OpenFile(store, folder / FileName);
}

void Settings::Close() { OpenInMemory(State()); }

std::filesystem::path Settings::FilePath() { return State().file; }

int Settings::GetInt(std::string_view key, int defaultValue)
{
    int value = defaultValue;
    Lookup(key, SQLITE_INTEGER, [&](sqlite3_stmt* statement) { value = sqlite3_column_int(statement, 0); });
    return value;
}

void Settings::SetInt(std::string_view key, int value)
{
    Execute(&Store::upsert, "write " + KeyText(key), [&](sqlite3_stmt* statement) {
        BindText(statement, 1, key);
        sqlite3_bind_int(statement, 2, value);
    });
}

std::string Settings::GetString(std::string_view key, std::string_view defaultValue)
{
    std::string value(defaultValue);
    Lookup(key, SQLITE_TEXT, [&](sqlite3_stmt* statement) {
        auto text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        value = text ? std::string(text, size_t(sqlite3_column_bytes(statement, 0))) : std::string();
    });
    return value;
}

void Settings::SetString(std::string_view key, std::string_view value)
{
    Execute(&Store::upsert, "write " + KeyText(key), [&](sqlite3_stmt* statement) {
        BindText(statement, 1, key);
        BindText(statement, 2, value);
    });
}

bool Settings::HasKey(std::string_view key)
{
    return Lookup(key, 0, [](sqlite3_stmt*) {});
}

void Settings::DeleteKey(std::string_view key)
{
    Execute(&Store::remove, "delete " + KeyText(key), [&](sqlite3_stmt* statement) { BindText(statement, 1, key); });
}

void Settings::DeleteAll()
{
    Execute(&Store::removeAll, "delete every key", [](sqlite3_stmt*) {});
}

} // namespace qx5
