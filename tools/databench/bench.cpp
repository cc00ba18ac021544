// The data layer's benchmark: each write, read and open of the record layer (DatabaseAccess with its
// change journal) beside the raw SQLCipher C API doing the same work in the same run, and the frames of
// a journal upload.
//
// The raw side is what a hand-written program would do with the C interface: the same file layout (the
// tables DatabaseAccess::Open creates), the same key and connection settings, statements prepared once
// and reset between uses, and for every write the same journal row in the same transaction: one Change
// row whose content holds one line per written record, "UserFollower\t{record_id}\t{values text}",
// with the time of the write. The first run of each write checks that both sides wrote the same rows and
// the same journal text.
//
// Each iteration runs both sides, in turns, on files of their own in one temporary folder. The time
// reported is the record layer's; the counters give the raw side's mean ("raw_ms") and the ratio of
// the two totals ("ratio"). The upload benchmark reports its worst frame and that frame's share of the
// frame budget at 30 frames per second ("budget_pct").
#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/Change.h"
#include "data/DatabaseAccess.h"
#include "data/DatabaseFile.h"
#include "data/DefinitionTypeInfo.h"
#include "data/UserTables.h"
#include "engine/Configuration.h"
#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "framework/RealTime.h"
#include "net/ChangeUpload.h"

namespace {

namespace fs = std::filesystem;
using game::Change;
using game::DatabaseAccess;
using game::UserFollower;
using Clock = std::chrono::steady_clock;

constexpr int kRows = 10000;
constexpr double kFrameBudgetSeconds = 1.0 / 30;

double Seconds(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// ---- the folder and the key

const std::string& Folder() {
    static const std::string folder = [] {
        std::string pattern = (fs::temp_directory_path() / "databench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        fs::create_directories(fs::path(pattern) / "raw");
        return pattern;
    }();
    return folder;
}
std::string RawPath() { return Folder() + "/raw/A"; }
std::string LayerPath() { return Folder() + "/A"; }

const std::string& Key() {
    static const std::string key = engine::Configuration::Global().Require(engine::Configuration::DatabaseKey);
    return key;
}

void RemoveDatabase(const std::string& path) {
    std::error_code ignored;
    fs::remove(path, ignored);
    fs::remove(path + "-journal", ignored);
}

// ---- the rows

UserFollower Follower(int i) {
    UserFollower row;
    row.follower_id = i % 50 + 1;
    row.display_follower_id = row.follower_id;
    row.follower_tribe_group_id = i % 10 + 1;
    row.level = 1 + i % 30;
    row.plus = i % 5;
    row.is_new = i % 2 == 0;
    return row;
}

// ---- the raw side

void AppendInt(std::string& out, long long value) {
    char buffer[24];
    int length = std::snprintf(buffer, sizeof buffer, "%lld", value);
    out.append(buffer, static_cast<std::size_t>(length));
}

// The journal line of a follower, as the journal writes it.
void AppendLine(std::string& content, const UserFollower& row) {
    if (!content.empty()) content += '\n';
    content += "UserFollower\t";
    AppendInt(content, row.record_id);
    content += "\trecord_id=";
    AppendInt(content, row.record_id);
    content += ";follower_id=";
    AppendInt(content, row.follower_id);
    content += ";display_follower_id=";
    AppendInt(content, row.display_follower_id);
    content += ";follower_tribe_group_id=";
    AppendInt(content, row.follower_tribe_group_id);
    content += ";level=";
    AppendInt(content, row.level);
    content += ";plus=";
    AppendInt(content, row.plus);
    content += ";is_new=";
    content += row.is_new ? '1' : '0';
}

// Now in the database's zone (UTC+9), as the database stores date-times.
std::string NowText() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::time_t seconds = now.tv_sec + 9 * 60 * 60;
    std::tm tm{};
    gmtime_r(&seconds, &tm);
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d.%03d+09:00", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(now.tv_nsec / 1000000));
    return buffer;
}

// The tables DatabaseAccess::Open creates, in its order.
std::vector<std::shared_ptr<const game::Table>> Tables() {
    std::vector<std::shared_ptr<const game::Table>> tables{game::Table::Of<Change>(),
                                                           game::Table::Of<game::AssetBundle>()};
    for (const game::RecordType& type : game::DefinitionTypeInfo::AllTableType()) tables.push_back(type.Describe());
    return tables;
}

class Raw {
public:
    Raw() = default;
    Raw(const Raw&) = delete;
    Raw& operator=(const Raw&) = delete;
    ~Raw() { Close(); }

    // Opens the file with the key and the connection's settings, as SQLite3Connection::Open does.
    void Open(const std::string& path) {
        Close();
        game::DatabaseFile::MakePrivate(path);
        if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) Fail("open");
        if (sqlite3_key(db, Key().data(), static_cast<int>(Key().size())) != SQLITE_OK) Fail("key");
        for (const std::string& pragma : game::DatabaseFile::CipherStatements())
            if (sqlite3_exec(db, pragma.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) Fail("cipher settings");
        sqlite3_busy_timeout(db, 100);
    }
    sqlite3* Handle() const { return db; }
    void Close() {
        for (const auto& entry : statements) sqlite3_finalize(entry.second);
        statements.clear();
        if (db) sqlite3_close(db);
        db = nullptr;
    }

    // What DatabaseAccess::Open does to the file: every table created when absent and its columns
    // read, in one transaction.
    void CreateTables(const std::vector<std::string>& creates, const std::vector<std::string>& infos) {
        Run(Statement("BEGIN TRANSACTION"));
        for (std::size_t i = 0; i < creates.size(); ++i) {
            Once(creates[i]);
            sqlite3_stmt* info = Prepare(infos[i]);
            int names = 0;
            while (sqlite3_step(info) == SQLITE_ROW)
                if (sqlite3_column_text(info, 1)) ++names;
            sqlite3_finalize(info);
            if (names == 0) Fail("table info");
        }
        Run(Statement("COMMIT"));
    }

    // A statement prepared once for the life of the connection, by its text (the texts are literals).
    sqlite3_stmt* Statement(const char* text) {
        for (const auto& [known, statement] : statements)
            if (known == text) return statement;
        sqlite3_stmt* statement = Prepare(text);
        statements.emplace_back(text, statement);
        return statement;
    }
    sqlite3_stmt* Prepare(const std::string& text) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, text.c_str(), static_cast<int>(text.size()), &statement, nullptr) != SQLITE_OK)
            Fail("prepare " + text);
        return statement;
    }
    void Run(sqlite3_stmt* statement) {
        if (sqlite3_step(statement) != SQLITE_DONE) Fail("step");
        sqlite3_reset(statement);
    }
    void Once(const std::string& text) {
        sqlite3_stmt* statement = Prepare(text);
        int result = sqlite3_step(statement);
        sqlite3_finalize(statement);
        if (result != SQLITE_DONE) Fail("step " + text);
    }

    void InsertJournal(const std::string& content) {
        sqlite3_stmt* insert = Statement("INSERT INTO \"Change\" ( \"content\",\"change_at\" ) VALUES ( ?,? );");
        std::string at = NowText();
        sqlite3_bind_text(insert, 1, content.data(), static_cast<int>(content.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 2, at.data(), static_cast<int>(at.size()), SQLITE_TRANSIENT);
        Run(insert);
    }
    void Insert(UserFollower& row, std::string& content) {
        sqlite3_stmt* insert = Statement(
            "INSERT INTO \"UserFollower\" ( \"follower_id\",\"display_follower_id\",\"follower_tribe_group_id\","
            "\"level\",\"plus\",\"is_new\" ) VALUES ( ?,?,?,?,?,? );");
        sqlite3_bind_int(insert, 1, row.follower_id);
        sqlite3_bind_int(insert, 2, row.display_follower_id);
        sqlite3_bind_int(insert, 3, row.follower_tribe_group_id);
        sqlite3_bind_int(insert, 4, row.level);
        sqlite3_bind_int(insert, 5, row.plus);
        sqlite3_bind_int(insert, 6, row.is_new ? 1 : 0);
        Run(insert);
        row.record_id = static_cast<int>(sqlite3_last_insert_rowid(db));
        AppendLine(content, row);
    }
    void Update(const UserFollower& row, std::string& content) {
        sqlite3_stmt* update = Statement(
            "UPDATE \"UserFollower\" SET follower_id = ?,display_follower_id = ?,follower_tribe_group_id = ?,"
            "level = ?,plus = ?,is_new = ? WHERE record_id = ?");
        sqlite3_bind_int(update, 1, row.follower_id);
        sqlite3_bind_int(update, 2, row.display_follower_id);
        sqlite3_bind_int(update, 3, row.follower_tribe_group_id);
        sqlite3_bind_int(update, 4, row.level);
        sqlite3_bind_int(update, 5, row.plus);
        sqlite3_bind_int(update, 6, row.is_new ? 1 : 0);
        sqlite3_bind_int(update, 7, row.record_id);
        Run(update);
        AppendLine(content, row);
    }
    std::vector<UserFollower> SelectAll() {
        sqlite3_stmt* select = Statement("SELECT * FROM \"UserFollower\" ");
        std::vector<UserFollower> rows;
        while (sqlite3_step(select) == SQLITE_ROW) {
            UserFollower& row = rows.emplace_back();
            row.record_id = sqlite3_column_int(select, 0);
            row.follower_id = sqlite3_column_int(select, 1);
            row.display_follower_id = sqlite3_column_int(select, 2);
            row.follower_tribe_group_id = sqlite3_column_int(select, 3);
            row.level = sqlite3_column_int(select, 4);
            row.plus = sqlite3_column_int(select, 5);
            row.is_new = sqlite3_column_int(select, 6) == 1;
        }
        sqlite3_reset(select);
        return rows;
    }
    void DeleteJournalRow(int recordId) {
        sqlite3_stmt* remove = Statement("DELETE FROM \"Change\" WHERE record_id = ?");
        sqlite3_bind_int(remove, 1, recordId);
        Run(remove);
    }
    void Begin() { Run(Statement("BEGIN TRANSACTION")); }
    void Commit() { Run(Statement("COMMIT")); }

    // The content of the journal rows, in row order.
    std::vector<std::string> JournalContents() {
        std::vector<std::string> contents;
        sqlite3_stmt* select = Prepare("SELECT content FROM \"Change\" ORDER BY record_id");
        while (sqlite3_step(select) == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(select, 0);
            contents.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
        }
        sqlite3_finalize(select);
        return contents;
    }

private:
    [[noreturn]] void Fail(const std::string& what) {
        throw std::runtime_error("raw " + what + ": " + (db ? sqlite3_errmsg(db) : "no connection"));
    }

    sqlite3* db = nullptr;
    // Looked up by the literal's address: a handful of statements, found in a step or two.
    std::vector<std::pair<const char*, sqlite3_stmt*>> statements;
};

// ---- both sides

// The raw connection and the record layer, each on its file with the tables of the application.
struct Sides {
    Raw raw;
    std::vector<std::string> creates;
    std::vector<std::string> infos;

    Sides() {
        for (const auto& table : Tables()) {
            creates.push_back(table->CreateStatement());
            infos.push_back("PRAGMA TABLE_INFO ( \"" + table->TableName() + "\" )");
        }
    }
    void OpenBoth() {
        raw.Open(RawPath());
        raw.CreateTables(creates, infos);
        DatabaseAccess::Open();
    }
    void CloseBoth() {
        raw.Close();
        DatabaseAccess::Close();
    }
    // Both files without followers and without journal rows.
    void Empty() {
        raw.Once("DELETE FROM \"UserFollower\"");
        raw.Once("DELETE FROM \"Change\"");
        DatabaseAccess::GetDatabase()->Connection().ExecuteNonQuery("DELETE FROM \"UserFollower\"");
        DatabaseAccess::GetDatabase()->Connection().ExecuteNonQuery("DELETE FROM \"Change\"");
    }
};

// Runs both sides once per iteration, in turns; reports the record layer's time, the raw mean and
// the ratio of the totals.
void Paired(benchmark::State& state, const std::function<double()>& raw, const std::function<double()>& layer,
            const std::function<void()>& between = {}) {
    double rawTotal = 0;
    double layerTotal = 0;
    bool rawFirst = true;
    for (auto _ : state) {
        double rawSeconds = 0;
        double layerSeconds = 0;
        if (rawFirst) {
            rawSeconds = raw();
            layerSeconds = layer();
        } else {
            layerSeconds = layer();
            rawSeconds = raw();
        }
        rawFirst = !rawFirst;
        state.SetIterationTime(layerSeconds);
        rawTotal += rawSeconds;
        layerTotal += layerSeconds;
        if (between) between();
    }
    state.counters["raw_ms"] = benchmark::Counter(rawTotal * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = rawTotal > 0 ? layerTotal / rawTotal : 0;
}

void Check(benchmark::State& state, bool ok, const char* what) {
    if (!ok) state.SkipWithError(what);
}

// The journal text of the record layer's file, in row order.
std::vector<std::string> LayerJournalContents() {
    std::vector<Change> rows = DatabaseAccess::SelectFrom<Change>().ToList();
    std::vector<std::string> contents;
    for (const Change& row : rows) contents.push_back(row.content);
    return contents;
}

// ---- writes and reads of 10,000 rows

void BM_InsertWithJournal(benchmark::State& state) {
    Sides sides;
    sides.OpenBoth();
    sides.Empty();
    bool checked = false;
    Paired(
        state,
        [&] {
            auto start = Clock::now();
            std::string content;
            sides.raw.Begin();
            for (int i = 0; i < kRows; ++i) {
                UserFollower row = Follower(i);
                sides.raw.Insert(row, content);
            }
            sides.raw.InsertJournal(content);
            sides.raw.Commit();
            return Seconds(start);
        },
        [&] {
            auto start = Clock::now();
            DatabaseAccess::RunInTransaction([] {
                for (int i = 0; i < kRows; ++i) {
                    UserFollower row = Follower(i);
                    DatabaseAccess::Insert(row);
                }
            });
            return Seconds(start);
        },
        [&] {
            if (!checked) {
                checked = true;
                auto layer = LayerJournalContents();
                Check(state, layer.size() == 1 && layer == sides.raw.JournalContents(), "the journals differ");
                Check(state, DatabaseAccess::SelectFrom<UserFollower>().Count() == kRows, "rows missing");
            }
            sides.Empty();
        });
    sides.CloseBoth();
}
BENCHMARK(BM_InsertWithJournal)->UseManualTime()->Unit(benchmark::kMillisecond);

// Both files holding the same 10,000 followers, as read back from the record layer.
std::vector<UserFollower> FillFollowers(Sides& sides) {
    sides.Empty();
    std::string content;
    sides.raw.Begin();
    for (int i = 0; i < kRows; ++i) {
        UserFollower row = Follower(i);
        sides.raw.Insert(row, content);
    }
    sides.raw.Commit();
    DatabaseAccess::RunInTransaction([] {
        for (int i = 0; i < kRows; ++i) {
            UserFollower row = Follower(i);
            DatabaseAccess::Insert(row);
        }
    });
    DatabaseAccess::GetDatabase()->Connection().ExecuteNonQuery("DELETE FROM \"Change\"");
    sides.raw.Once("DELETE FROM \"Change\"");
    return DatabaseAccess::SelectFrom<UserFollower>().ToList();
}

void BM_UpdateWithJournal(benchmark::State& state) {
    Sides sides;
    sides.OpenBoth();
    std::vector<UserFollower> layerRows = FillFollowers(sides);
    std::vector<UserFollower> rawRows = sides.raw.SelectAll();
    bool checked = false;
    Paired(
        state,
        [&] {
            auto start = Clock::now();
            std::string content;
            sides.raw.Begin();
            for (UserFollower& row : rawRows) {
                row.level += 1;
                sides.raw.Update(row, content);
            }
            sides.raw.InsertJournal(content);
            sides.raw.Commit();
            return Seconds(start);
        },
        [&] {
            auto start = Clock::now();
            DatabaseAccess::RunInTransaction([&] {
                for (UserFollower& row : layerRows) {
                    row.level += 1;
                    DatabaseAccess::Update(row);
                }
            });
            return Seconds(start);
        },
        [&] {
            if (!checked) {
                checked = true;
                auto layer = LayerJournalContents();
                Check(state, layer.size() == 1 && layer == sides.raw.JournalContents(), "the journals differ");
            }
            sides.raw.Once("DELETE FROM \"Change\"");
            DatabaseAccess::GetDatabase()->Connection().ExecuteNonQuery("DELETE FROM \"Change\"");
        });
    sides.CloseBoth();
}
BENCHMARK(BM_UpdateWithJournal)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_SelectAll(benchmark::State& state) {
    Sides sides;
    sides.OpenBoth();
    FillFollowers(sides);
    std::size_t rawCount = 0;
    std::size_t layerCount = 0;
    Paired(
        state,
        [&] {
            auto start = Clock::now();
            std::vector<UserFollower> rows = sides.raw.SelectAll();
            double seconds = Seconds(start);
            rawCount = rows.size();
            benchmark::DoNotOptimize(rows.data());
            return seconds;
        },
        [&] {
            auto start = Clock::now();
            std::vector<UserFollower> rows = DatabaseAccess::SelectFrom<UserFollower>().ToList();
            double seconds = Seconds(start);
            layerCount = rows.size();
            benchmark::DoNotOptimize(rows.data());
            return seconds;
        },
        [&] { Check(state, rawCount == kRows && layerCount == kRows, "rows missing"); });
    sides.CloseBoth();
}
BENCHMARK(BM_SelectAll)->UseManualTime()->Unit(benchmark::kMillisecond);

// ---- one write on its own

void BM_SingleWriteWithJournal(benchmark::State& state) {
    Sides sides;
    sides.OpenBoth();
    sides.Empty();
    std::string ignored;
    UserFollower rawRow = Follower(1);
    sides.raw.Insert(rawRow, ignored);
    UserFollower layerRow = Follower(1);
    DatabaseAccess::Insert(layerRow);
    sides.raw.Once("DELETE FROM \"Change\"");
    DatabaseAccess::GetDatabase()->Connection().ExecuteNonQuery("DELETE FROM \"Change\"");
    int iteration = 0;
    Paired(
        state,
        [&] {
            auto start = Clock::now();
            rawRow.level += 1;
            std::string content;
            sides.raw.Begin();
            sides.raw.Update(rawRow, content);
            sides.raw.InsertJournal(content);
            sides.raw.Commit();
            return Seconds(start);
        },
        [&] {
            auto start = Clock::now();
            layerRow.level += 1;
            DatabaseAccess::Update(layerRow);
            return Seconds(start);
        },
        [&] {
            if (++iteration == 1) {
                auto layer = LayerJournalContents();
                Check(state, layer.size() == 1 && layer == sides.raw.JournalContents(), "the journals differ");
            }
            // The journal is kept short, as the upload keeps it.
            if (iteration % 100 == 0) {
                sides.raw.Once("DELETE FROM \"Change\"");
                DatabaseAccess::GetDatabase()->Connection().ExecuteNonQuery("DELETE FROM \"Change\"");
            }
        });
    sides.CloseBoth();
}
BENCHMARK(BM_SingleWriteWithJournal)->UseManualTime()->Unit(benchmark::kMillisecond);

// ---- opening the file

// Opening the file with every table: an existing file (arg 0) or a new one, the first launch (arg 1).
void BM_OpenFile(benchmark::State& state) {
    const bool firstLaunch = state.range(0) == 1;
    Sides sides;
    sides.OpenBoth();
    sides.CloseBoth();
    Paired(
        state,
        [&] {
            if (firstLaunch) RemoveDatabase(RawPath());
            auto start = Clock::now();
            sides.raw.Open(RawPath());
            sides.raw.CreateTables(sides.creates, sides.infos);
            double seconds = Seconds(start);
            sides.raw.Close();
            return seconds;
        },
        [&] {
            if (firstLaunch) RemoveDatabase(LayerPath());
            auto start = Clock::now();
            DatabaseAccess::Open();
            double seconds = Seconds(start);
            DatabaseAccess::Close();
            return seconds;
        });
    state.SetLabel(firstLaunch ? "new file" : "existing file");
}
BENCHMARK(BM_OpenFile)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The key derivation alone: the raw open of an existing file and its first read, which derives the key.
void BM_KeyDerivation(benchmark::State& state) {
    {
        Sides sides;
        sides.OpenBoth();
        sides.CloseBoth();
    }
    Raw raw;
    for (auto _ : state) {
        auto start = Clock::now();
        raw.Open(RawPath());
        sqlite3_stmt* count = raw.Prepare("SELECT count(*) FROM sqlite_master");
        bool read = sqlite3_step(count) == SQLITE_ROW && sqlite3_column_int(count, 0) > 0;
        sqlite3_finalize(count);
        state.SetIterationTime(Seconds(start));
        raw.Close();
        Check(state, read, "nothing read");
    }
}
BENCHMARK(BM_KeyDerivation)->UseManualTime()->Unit(benchmark::kMillisecond);

// ---- the journal upload

// The frames of the upload of a journal of state.range(0) rows of one record each: the frame that
// builds the first request, then for every accepted batch the frame that deletes its rows, finds
// the journal not yet empty and builds the next request with its body. The time is the worst frame
// of an upload; "worst_ms" the worst of the run. For scale, "raw_delete_ms" is what the raw side
// takes to delete the same rows of its own file by key, a batch in one transaction.
void BM_JournalUploadFrames(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    constexpr int kBatchRows = 100;
    Sides sides;
    sides.OpenBoth();
    sides.Empty();
    double rawDeleting = 0;
    int rawBatches = 0;
    double worst = 0;
    int frames = 0;
    // The two parts of the frames that complete a batch: the deletion of its rows, and the building
    // of the next request.
    double deleting = 0;
    double building = 0;
    int completions = 0;
    for (auto _ : state) {
        sides.Empty();
        std::vector<int> rawKeys;
        sides.raw.Begin();
        DatabaseAccess::RunInTransaction([&] {
            for (int i = 0; i < rows; ++i) {
                UserFollower follower = Follower(i);
                follower.record_id = i + 1;
                Change change;
                change.AddChangedRecord(follower);
                change.change_at = game::RealTime::Now();
                DatabaseAccess::Insert(change);
                sides.raw.InsertJournal(change.content);
                rawKeys.push_back(static_cast<int>(sqlite3_last_insert_rowid(sides.raw.Handle())));
            }
        });
        sides.raw.Commit();
        for (std::size_t first = 0; first < rawKeys.size(); first += kBatchRows) {
            auto start = Clock::now();
            sides.raw.Begin();
            for (std::size_t i = first; i < std::min(rawKeys.size(), first + kBatchRows); ++i)
                sides.raw.DeleteJournalRow(rawKeys[i]);
            sides.raw.Commit();
            rawDeleting += Seconds(start);
            ++rawBatches;
        }

        double iterationWorst = 0;
        frames = 0;
        auto start = Clock::now();
        auto request = game::ChangeUpload::CreateUserDataUpdateAPIRequest();
        benchmark::DoNotOptimize(request->GetFormBytes());
        iterationWorst = std::max(iterationWorst, Seconds(start));
        ++frames;
        while (request) {
            start = Clock::now();
            request->OnComplete(*request);
            double deleted = Seconds(start);
            request = nullptr;
            if (DatabaseAccess::SelectFrom<Change>().Count() > 0) {
                request = game::ChangeUpload::CreateUserDataUpdateAPIRequest();
                benchmark::DoNotOptimize(request->GetFormBytes());
            }
            double frame = Seconds(start);
            deleting += deleted;
            building += frame - deleted;
            iterationWorst = std::max(iterationWorst, frame);
            ++frames;
            ++completions;
        }
        state.SetIterationTime(iterationWorst);
        worst = std::max(worst, iterationWorst);
        Check(state, DatabaseAccess::SelectFrom<Change>().Count() == 0, "the journal was not emptied");
    }
    sides.CloseBoth();
    state.counters["frames"] = frames;
    state.counters["raw_delete_ms"] = rawBatches ? rawDeleting / rawBatches * 1e3 : 0;
    state.counters["worst_ms"] = worst * 1e3;
    state.counters["budget_pct"] = worst / kFrameBudgetSeconds * 100;
    state.counters["delete_ms"] = completions ? deleting / completions * 1e3 : 0;
    state.counters["next_ms"] = completions ? building / completions * 1e3 : 0;
}
BENCHMARK(BM_JournalUploadFrames)->Arg(1000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    if (!engine::Configuration::Global().Load(argc, argv, &error)) {
        std::fprintf(stderr, "databench: %s\n", error.c_str());
        return 2;
    }
    // The configuration's flag is ours, not the benchmark library's.
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        if (std::string(argv[i]) == "--config" && i + 1 < argc) {
            ++i;
            continue;
        }
        rest.push_back(argv[i]);
    }
    argc = static_cast<int>(rest.size());
    argv = rest.data();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    int status = 0;
    {
        engine::Engine app;
        app.Get<engine::DataFolder>().SetPath(Folder());
        try {
            benchmark::RunSpecifiedBenchmarks();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "databench: %s\n", e.what());
            status = 1;
        }
        DatabaseAccess::Close();
    }
    benchmark::Shutdown();
    std::error_code ignored;
    fs::remove_all(Folder(), ignored);
    return status;
}
