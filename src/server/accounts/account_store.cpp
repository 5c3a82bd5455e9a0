/*
 * Keeps accounts and password reset tokens in an SQLite file. Three connections, each behind its
 * own mutex, share the work: one makes all changes, one looks up single accounts and tokens, and
 * one ranks, so a long ranking does not delay a lookup. With the write-ahead log, readers see the
 * last committed state without waiting for the writer. Changes of several statements run in a
 * transaction that rolls back unless its commit is reached.
 */
#include "server/accounts/account_store.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <SQLiteCpp/VariadicBind.h>
#include <fmt/format.h>

#include <mutex>

#include "server/files.h"

namespace server {
namespace {

// How long a statement waits for a lock held by another connection before it fails with an
// exception.
constexpr int kBusyMilliseconds = 5000;
// Stored in the file as `user_version`. SetUp builds the tables only at 0, so raising this number
// also needs a step there that converts older files.
constexpr int kSchemaVersion = 1;
// NOCASE makes "Ann" and "ann" the same name, both for UNIQUE and for lookups with `=`; it folds
// ASCII letters only. Each index also holds the row's id in rising order, so it can serve the
// tie-break of Leaders without a sort.
constexpr const char* kSchema = R"(
    CREATE TABLE accounts (
        id INTEGER PRIMARY KEY,
        name TEXT NOT NULL COLLATE NOCASE UNIQUE,
        email TEXT NOT NULL COLLATE NOCASE UNIQUE,
        password_hash TEXT NOT NULL,
        score INTEGER NOT NULL DEFAULT 0,
        gold INTEGER NOT NULL DEFAULT 0,
        diamonds INTEGER NOT NULL DEFAULT 0,
        trophies INTEGER NOT NULL DEFAULT 0);
    CREATE INDEX by_score ON accounts (score DESC);
    CREATE INDEX by_gold ON accounts (gold DESC);
    CREATE INDEX by_diamonds ON accounts (diamonds DESC);
    CREATE INDEX by_trophies ON accounts (trophies DESC);
    CREATE TABLE reset_tokens (
        account INTEGER NOT NULL REFERENCES accounts,
        hash TEXT NOT NULL,
        expiry INTEGER NOT NULL,
        PRIMARY KEY (account, hash));
)";
// ReadAccount takes the columns by position, so the two must change together.
constexpr const char* kSelectAccounts =
    "SELECT id, name, email, password_hash, score, gold, diamonds, trophies FROM accounts";

// A column name cannot be bound as a parameter, so it is pasted into the SQL; it comes only from
// this list. The order must be that of the Balance enum, and a value beyond it throws.
const char* ColumnOf(Balance balance) {
    constexpr std::array kColumns{"score", "gold", "diamonds", "trophies"};
    return kColumns.at(static_cast<std::size_t>(balance));
}

Account ReadAccount(SQLite::Statement& row) {
    int column = 0;
    const auto next = [&] { return row.getColumn(column++); };
    // The braces matter: they evaluate from left to right, so each call takes the next column. In
    // parentheses the order would be unspecified.
    Account account{next().getInt64(), next().getString(), next().getString(), next().getString()};
    for (int& balance : account.balances) balance = next().getInt();
    return account;
}

// Whole seconds, for stored expiries and for the times compared with them.
std::int64_t Seconds(Time time) { return std::chrono::system_clock::to_time_t(time); }

}  // namespace

// Does no locking itself. The caller holds `mutex` for as long as it uses a statement or
// transaction.
struct AccountStore::Connection {
    // Opens without the flag to create, so the file must already exist.
    explicit Connection(const std::filesystem::path& file)
        : database(file.string(), SQLite::OPEN_READWRITE, kBusyMilliseconds) {}

    SQLite::Statement Prepare(const std::string& sql, const auto&... values) {
        SQLite::Statement statement(database, sql);
        SQLite::bind(statement, values...);
        return statement;
    }

    /// Takes the write lock at once, since another copy of the game may have the file open.
    SQLite::Transaction Begin() {
        return SQLite::Transaction(database, SQLite::TransactionBehavior::IMMEDIATE);
    }

    void SetUp() {
        // Has to precede the transaction, since SQLite cannot switch to the write-ahead log inside
        // one. The log mode stays with the file, but `synchronous` holds for this connection only,
        // which is enough as no other one writes.
        database.exec("PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL");
        SQLite::Transaction transaction = Begin();
        // Read under the write lock: if two copies of the game start together, the second waits,
        // then finds version 1 and leaves the tables alone.
        const int version = database.execAndGet("PRAGMA user_version").getInt();
        if (version > kSchemaVersion) throw SQLite::Exception("it was written by a newer version");
        // A new file reports version 0. The tables and the number are committed together, so a
        // crash between them leaves neither.
        if (version == 0) database.exec(fmt::format("{} PRAGMA user_version = {}", kSchema, kSchemaVersion));
        transaction.commit();
    }

    std::mutex mutex;
    SQLite::Database database;
};

AccountStore::AccountStore(const std::filesystem::path& file) {
    CreatePrivateFile(file);  // SQLite gives its journals the same permissions.
    try {
        writer = std::make_unique<Connection>(file);
        // Before the other two connections open, so that they find the tables in place.
        writer->SetUp();
        reader = std::make_unique<Connection>(file);
        ranker = std::make_unique<Connection>(file);
    } catch (const SQLite::Exception& error) {
        throw std::runtime_error(fmt::format("cannot open {}: {}", file.string(), error.what()));
    }
}

// Defined here because unique_ptr needs the complete Connection to delete it.
AccountStore::~AccountStore() = default;

// The checks and the insert share one write transaction, so nobody can take the name or address in
// between. If both are taken, the name is reported. The balances start at the schema's 0.
Registration AccountStore::Create(const std::string& name, const std::string& email,
                                  const std::string& passwordHash) {
    const std::scoped_lock lock(writer->mutex);
    SQLite::Transaction transaction = writer->Begin();
    if (writer->Prepare("SELECT 1 FROM accounts WHERE name = ?", name).executeStep())
        return Registration::NameTaken;
    if (writer->Prepare("SELECT 1 FROM accounts WHERE email = ?", email).executeStep())
        return Registration::EmailTaken;
    writer
        ->Prepare("INSERT INTO accounts (name, email, password_hash) VALUES (?, ?, ?)", name, email,
                  passwordHash)
        .exec();
    transaction.commit();
    return Registration::Created;
}

std::optional<Account> AccountStore::Find(const std::string& email) const {
    const std::scoped_lock lock(reader->mutex);
    SQLite::Statement row = reader->Prepare(fmt::format("{} WHERE email = ?", kSelectAccounts), email);
    if (!row.executeStep()) return {};
    // Copies the row out while the statement and the lock still exist.
    return ReadAccount(row);
}

// A single statement commits by itself. An unknown id changes nothing and is not reported.
void AccountStore::SetBalance(AccountId id, Balance balance, int value) {
    const std::scoped_lock lock(writer->mutex);
    writer->Prepare(fmt::format("UPDATE accounts SET {} = ? WHERE id = ?", ColumnOf(balance)), value, id)
        .exec();
}

// Equal balances are ordered by id, so the list is the same each time and agrees with RankOf.
std::vector<Account> AccountStore::Leaders(Balance balance, int count) const {
    const std::scoped_lock lock(ranker->mutex);
    SQLite::Statement rows = ranker->Prepare(
        fmt::format("{} ORDER BY {} DESC, id LIMIT ?", kSelectAccounts, ColumnOf(balance)), count);
    std::vector<Account> leaders;
    while (rows.executeStep()) leaders.push_back(ReadAccount(rows));
    return leaders;
}

// One more than the number of accounts ahead: those with a higher balance, and those with an equal
// one and a lower id. With 900, 700 and 700, the later of the equal two gets 1 + 1 + 1 = 3. The
// balance is the one in `account`, not read again from the table.
int AccountStore::RankOf(const Account& account, Balance balance) const {
    // Two ranges of the index; joined by OR they would be a scan of the table.
    constexpr const char* kCountAhead =
        "SELECT (SELECT count(*) FROM accounts WHERE {0} > ?1) + "
        "(SELECT count(*) FROM accounts WHERE {0} = ?1 AND id < ?2)";
    const std::scoped_lock lock(ranker->mutex);
    // The format fills in the column for {0}; ?1 and ?2 are bound, and the numbering lets ?1 serve
    // twice.
    SQLite::Statement ahead =
        ranker->Prepare(fmt::format(kCountAhead, ColumnOf(balance)), account[balance], account.id);
    ahead.executeStep();
    return ahead.getColumn(0).getInt() + 1;
}

void AccountStore::AddResetToken(AccountId id, const std::string& tokenHash, Time now, Time expiry) {
    const std::scoped_lock lock(writer->mutex);
    SQLite::Transaction transaction = writer->Begin();
    // Expired tokens of all accounts are cleared here, so the table does not grow without end.
    // Tokens still valid stay, so an account can have several.
    writer->Prepare("DELETE FROM reset_tokens WHERE expiry <= ?", Seconds(now)).exec();
    writer->Prepare("INSERT INTO reset_tokens VALUES (?, ?, ?)", id, tokenHash, Seconds(expiry)).exec();
    transaction.commit();
}

// Looks without using the token up. At the very second of its expiry a token no longer counts,
// which matches the `<=` of the clean-up in AddResetToken.
bool AccountStore::HasResetToken(AccountId id, const std::string& tokenHash, Time now) const {
    constexpr const char* kFind = "SELECT 1 FROM reset_tokens WHERE account = ? AND hash = ? AND expiry > ?";
    const std::scoped_lock lock(reader->mutex);
    return reader->Prepare(kFind, id, tokenHash, Seconds(now)).executeStep();
}

bool AccountStore::RedeemResetToken(AccountId id, const std::string& tokenHash,
                                    const std::string& passwordHash) {
    const std::scoped_lock lock(writer->mutex);
    SQLite::Transaction transaction = writer->Begin();
    // The number of deleted rows tells whether the token was there. Of two calls with the same
    // token only the first deletes a row; the second returns false and changes nothing.
    if (writer->Prepare("DELETE FROM reset_tokens WHERE account = ? AND hash = ?", id, tokenHash).exec() == 0)
        return false;
    // The account's other tokens go too, so an earlier mail cannot change the new password. If the
    // update below throws, the rollback brings them all back.
    writer->Prepare("DELETE FROM reset_tokens WHERE account = ?", id).exec();
    writer->Prepare("UPDATE accounts SET password_hash = ? WHERE id = ?", passwordHash, id).exec();
    transaction.commit();
    return true;
}

}  // namespace server
