/*
 * Keeps accounts, sessions, verification codes, phone numbers and inviter bindings in SQL tables
 * of the store it is given. The constructor prepares the tables and seeds the accounts from a
 * fixture; the methods then query the store directly and keep no copy of their own. Passwords are
 * stored as salted PBKDF2 hashes and session tokens as SHA-256 hashes, so neither can be read
 * back. An account is found by its id, its session or a key made from its email address, and the
 * queries that return one select the same six columns for read to unpack. The times of sessions
 * and codes come from the store's clock.
 */
#include "stand_in_accounts.h"

#include "invite_state.h"

#include "backend_data.h"
#include "stand_in_store.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QJsonArray>
#include <QPasswordDigestor>
#include <QRandomGenerator>

namespace zt {

namespace {

// PBKDF2 rounds of a kept database. A store in memory (a test's) ends with its process, so its
// hashes use few rounds and a test that signs in stays quick.
constexpr int kPasswordRounds = 20000;
constexpr int kPasswordRoundsInMemory = 500;
// Drawn anew for each password set, so equal passwords get different hashes.
constexpr int kSaltBytes = 16;
// 24 bytes make exactly 32 characters of Base64.
constexpr int kTokenBytes = 24;

QByteArray randomBytes(int count)
{
    // Left unfilled because the system generator overwrites every byte next.
    QByteArray bytes(count, Qt::Uninitialized);
    QRandomGenerator::system()->generate(bytes.begin(), bytes.end());
    return bytes;
}

// The caller passes the rounds because a check has to repeat those stored with the hash, which may
// differ from those now used for new ones.
QByteArray passwordHash(const QString &password, const QByteArray &salt, int rounds)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt, rounds, 32);
}

// Without a salt, since sessions are looked up by this value and the same token has to give the
// same hash each time.
QByteArray tokenHash(const QString &token)
{
    return QCryptographicHash::hash(token.toUtf8(), QCryptographicHash::Sha256);
}

// Compares without stopping at the first difference, so the time taken tells nothing.
bool sameBytes(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    // Collects the differing bits of all positions: 0x41 against 0x43 leaves 0x02, which no later
    // byte can clear again.
    unsigned char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

// Qt binds a null text as SQL NULL; the columns hold empty texts instead.
QString notNull(const QString &text) { return text.isNull() ? QStringLiteral("") : text; }

// The way back for empty texts: the columns cannot hold NULL, but the JSON shows an unset value as
// null.
QJsonValue textOrNull(const QString &text) { return text.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(text); }

QJsonArray fixtureAccounts() { return BackendData::json(QStringLiteral("foundation/accounts.json")).toArray(); }

} // namespace

// The token is passed in because the database knows only its hash. The user id goes out as text,
// and the invite code is worked out from the id instead of being stored.
QJsonObject StandInAccount::record(const QString &sessionToken) const
{
    return {
        {QStringLiteral("sessionToken"), sessionToken},
        {QStringLiteral("userId"), QString::number(userId)},
        {QStringLiteral("email"), email},
        {QStringLiteral("avatar"), textOrNull(avatar)},
        {QStringLiteral("nickname"), nickname},
        {QStringLiteral("createdAt"), textOrNull(createdAt)},
        {QStringLiteral("gender"), gender},
        {QStringLiteral("inviteCode"), InviteState::inviteCodeOf(userId)},
    };
}

StandInAccounts::StandInAccounts(StandInStore &store) : m_store(store)
{
    // The profile fields added later and the inviter bindings, for databases made before them too.
    const auto profileTables = [this] {
        // A query is active once it has run without an error, so isActive is the test for success
        // here and below. It does not tell whether a row was changed.
        return m_store.run("CREATE TABLE account_profiles (user_id INTEGER PRIMARY KEY, phone TEXT)").isActive()
            && m_store.run("CREATE TABLE invite_bindings (user_id INTEGER PRIMARY KEY, inviter_id INTEGER NOT NULL, "
                           "bound_at INTEGER NOT NULL)")
                   .isActive();
    };
    m_store.prepare(QStringLiteral("accounts"), [this] {
        // The unique email_key keeps two accounts from sharing an address whatever the callers
        // check first. verification_codes has the key as its primary key, so an address has one
        // code at a time, and no link to accounts, so a code can go to an address that has none
        // yet.
        return m_store.run("CREATE TABLE accounts (user_id INTEGER PRIMARY KEY, email TEXT NOT NULL, "
                           "email_key TEXT NOT NULL UNIQUE, nickname TEXT NOT NULL, avatar TEXT NOT NULL, "
                           "gender INTEGER NOT NULL, created_at TEXT NOT NULL, password_salt BLOB NOT NULL, "
                           "password_hash BLOB NOT NULL, password_rounds INTEGER NOT NULL)")
                   .isActive()
            && m_store.run("CREATE TABLE sessions (token_hash BLOB PRIMARY KEY, "
                           "user_id INTEGER NOT NULL REFERENCES accounts (user_id) ON DELETE CASCADE, "
                           "created_at INTEGER NOT NULL)")
                   .isActive()
            && m_store.run("CREATE TABLE verification_codes (email_key TEXT PRIMARY KEY, code TEXT NOT NULL, "
                           "sent_at INTEGER NOT NULL, expires_at INTEGER NOT NULL, wrong_tries INTEGER NOT NULL)")
                   .isActive()
            && seed();
    });
    m_store.prepare(QStringLiteral("account_profiles"), profileTables);
}

// Runs as the last part of creating the tables; the first entry that cannot be stored makes the
// whole step report failure.
bool StandInAccounts::seed()
{
    for (const QJsonValue &entry : fixtureAccounts()) {
        const QJsonObject account = entry.toObject();
        const qint64 userId = account.value(QStringLiteral("userId")).toInteger();
        if (!insert(userId, account.value(QStringLiteral("email")).toString(),
                    account.value(QStringLiteral("password")).toString(),
                    account.value(QStringLiteral("nickname")).toString(),
                    account.value(QStringLiteral("avatar")).toString(), account.value(QStringLiteral("gender")).toInt(),
                    account.value(QStringLiteral("createdAt")).toString()))
            return false;
        // A fixture token is a valid session from the start, so a request can use it without
        // signing in first.
        const QString token = account.value(QStringLiteral("sessionToken")).toString();
        if (!token.isEmpty() && !addSession(token, userId))
            return false;
    }
    return true;
}

bool StandInAccounts::insert(qint64 userId, const QString &email, const QString &password, const QString &nickname,
                             const QString &avatar, int gender, const QString &createdAt)
{
    const QByteArray salt = randomBytes(kSaltBytes);
    // A user id of 0 is bound as NULL, for which SQLite picks a free id in an INTEGER PRIMARY KEY
    // column. The rounds are stored next to the hash they made, so that later checks can repeat
    // it.
    return m_store
        .run("INSERT INTO accounts (user_id, email, email_key, nickname, avatar, gender, created_at, password_salt, "
             "password_hash, password_rounds) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
             {userId ? QVariant(userId) : QVariant(), email.trimmed(), emailKey(email), notNull(nickname), notNull(avatar),
              gender, notNull(createdAt), salt, passwordHash(password, salt, rounds()), rounds()})
        .isActive();
}

// Applies to new hashes only; checks use the count stored in the account's row.
int StandInAccounts::rounds() const { return m_store.keepsState() ? kPasswordRounds : kPasswordRoundsInMemory; }

// Expects user_id, email, nickname, avatar, gender and created_at in this order. The values are
// taken by position, so a change to the columns has to be made in every query that ends here.
std::optional<StandInAccount> StandInAccounts::read(QSqlQuery query)
{
    if (!query.next())
        return std::nullopt;
    return StandInAccount{query.value(0).toLongLong(), query.value(1).toString(), query.value(2).toString(),
                          query.value(3).toString(),   query.value(4).toInt(),    query.value(5).toString()};
}

std::optional<StandInAccount> StandInAccounts::find(const QString &email) const
{
    return read(m_store.run("SELECT user_id, email, nickname, avatar, gender, created_at FROM accounts "
                            "WHERE email_key = ?",
                            {emailKey(email)}));
}

// An unknown address and a wrong password give the same empty result. No session is opened; that
// is left to openSession.
std::optional<StandInAccount> StandInAccounts::signIn(const QString &email, const QString &password) const
{
    QSqlQuery query = m_store.run("SELECT password_salt, password_hash, password_rounds FROM accounts WHERE email_key = ?",
                                  {emailKey(email)});
    if (!query.next())
        return std::nullopt;
    const QByteArray hash = passwordHash(password, query.value(0).toByteArray(), query.value(2).toInt());
    if (!sameBytes(hash, query.value(1).toByteArray()))
        return std::nullopt;
    // The query above fetched only what the check needs, so the account itself is read separately.
    return find(email);
}

std::optional<StandInAccount> StandInAccounts::forSession(const QString &token) const
{
    // An empty token stands for a request without a session and is turned away before the database
    // is asked.
    if (token.isEmpty())
        return std::nullopt;
    return read(m_store.run("SELECT a.user_id, a.email, a.nickname, a.avatar, a.gender, a.created_at "
                            "FROM sessions s JOIN accounts a ON a.user_id = s.user_id WHERE s.token_hash = ?",
                            {tokenHash(token)}));
}

std::optional<StandInAccount> StandInAccounts::create(const QString &email, const QString &password,
                                                      const QString &nickname, const QString &avatar, int gender)
{
    // Answers the usual case of a taken address early; the unique key still stops an insert that
    // gets past it.
    if (find(email))
        return std::nullopt;
    const QString createdAt = QDateTime::fromMSecsSinceEpoch(m_store.nowMs(), Qt::UTC).toString(Qt::ISODate);
    // With 0 the database chooses the id, which is why the new account is read back by its
    // address.
    if (!insert(0, email, password, nickname, avatar, gender, createdAt))
        return std::nullopt;
    return find(email);
}

// Ends all sessions of the user, the one making the change included, so the client needs a new
// session afterwards. Both steps share a transaction, and an unknown user changes no row and gives
// false.
bool StandInAccounts::setPassword(qint64 userId, const QString &password)
{
    const QByteArray salt = randomBytes(kSaltBytes);
    return m_store.transaction([&] {
        return m_store
                   .run("UPDATE accounts SET password_salt = ?, password_hash = ?, password_rounds = ? WHERE user_id = ?",
                        {salt, passwordHash(password, salt, rounds()), rounds(), userId})
                   .numRowsAffected()
                == 1
            && m_store.run("DELETE FROM sessions WHERE user_id = ?", {userId}).isActive();
    });
}

// Returns the token in plain text, the one time it is available, or an empty string when the
// session cannot be stored.
QString StandInAccounts::openSession(const StandInAccount &account)
{
    QString token;
    // Fixture accounts get their fixed token at each sign-in, so it stays predictable. They are
    // matched by their current address: one that has moved to an address outside the fixture gets
    // a random token like any other account.
    for (const QJsonValue &entry : fixtureAccounts()) {
        const QJsonObject fixture = entry.toObject();
        if (emailKey(fixture.value(QStringLiteral("email")).toString()) == emailKey(account.email))
            token = fixture.value(QStringLiteral("sessionToken")).toString();
    }
    if (token.isEmpty())
        token = QString::fromLatin1(randomBytes(kTokenBytes).toBase64(QByteArray::Base64UrlEncoding
                                                                      | QByteArray::OmitTrailingEquals));
    return addSession(token, account.userId) ? token : QString();
}

bool StandInAccounts::addSession(const QString &token, qint64 userId)
{
    // A fixture token is often in the table already. IGNORE leaves that row as it is and still
    // counts as success; a plain INSERT would fail at the second sign-in.
    return m_store
        .run("INSERT OR IGNORE INTO sessions (token_hash, user_id, created_at) VALUES (?, ?, ?)",
             {tokenHash(token), userId, m_store.nowMs()})
        .isActive();
}

StandInAccounts::SentCode StandInAccounts::sendCode(const QString &email)
{
    const qint64 now = m_store.nowMs();
    QSqlQuery last = m_store.run("SELECT code, sent_at, expires_at, wrong_tries FROM verification_codes WHERE email_key = ?",
                                 {emailKey(email)});
    // The last code is given out again while it is recent, unexpired and not used up by wrong
    // tries. Its sent_at stays, so repeated requests do not stretch the waiting time, and false
    // tells the caller that this code is not a new one.
    if (last.next() && now - last.value(1).toLongLong() < codeResendMs && now < last.value(2).toLongLong()
        && last.value(3).toInt() < codeTries)
        return {last.value(0).toString(), false};
    // Six digits without a leading zero: the code also travels as a JSON number.
    const QString code = QString::number(QRandomGenerator::system()->bounded(100000, 1000000));
    // Replaces the row of the address: an older code stops working at once and the count of wrong
    // tries starts again at 0.
    const bool stored = m_store
                            .run("INSERT OR REPLACE INTO verification_codes (email_key, code, sent_at, expires_at, "
                                 "wrong_tries) VALUES (?, ?, ?, ?, 0)",
                                 {emailKey(email), code, now, now + codeLifetimeMs})
                            .isActive();
    // A code that was not stored could never be accepted, so an empty one is returned instead.
    return {stored ? code : QString(), true};
}

StandInAccounts::CodeCheck StandInAccounts::takeCode(const QString &email, const QString &code)
{
    const QString key = emailKey(email);
    QSqlQuery query = m_store.run("SELECT code, expires_at, wrong_tries FROM verification_codes WHERE email_key = ?", {key});
    // Comes before the other checks, so after too many wrong tries even the right code is refused
    // as wrong until sendCode makes a new one.
    if (!query.next() || query.value(2).toInt() >= codeTries)
        return CodeCheck::wrong;
    // The moment of expiry itself already counts as expired, which matches the strict comparison
    // in sendCode: a code refused here is not handed out again there.
    if (m_store.nowMs() >= query.value(1).toLongLong())
        return CodeCheck::expired;
    // Spaces around a typed or pasted code do not count. A mismatch uses up one try and keeps the
    // code, so the user can try again.
    if (!sameBytes(code.trimmed().toUtf8(), query.value(0).toString().toUtf8())) {
        m_store.run("UPDATE verification_codes SET wrong_tries = wrong_tries + 1 WHERE email_key = ?", {key});
        return CodeCheck::wrong;
    }
    // An accepted code works once; with its row gone, a second use is answered as wrong.
    m_store.run("DELETE FROM verification_codes WHERE email_key = ?", {key});
    return CodeCheck::accepted;
}

} // namespace zt

namespace zt {

// The check of signIn for a user known by id, again with the salt and rounds stored for that
// account.
bool StandInAccounts::checkPassword(qint64 userId, const QString &password) const
{
    QSqlQuery query = m_store.run("SELECT password_salt, password_hash, password_rounds FROM accounts WHERE user_id = ?", {userId});
    if (!query.next())
        return false;
    return sameBytes(passwordHash(password, query.value(0).toByteArray(), query.value(2).toInt()), query.value(1).toByteArray());
}

std::optional<StandInAccount> StandInAccounts::byId(qint64 userId) const
{
    return read(m_store.run("SELECT user_id, email, nickname, avatar, gender, created_at FROM accounts WHERE user_id = ?", {userId}));
}

// An avatar or phone without a value stays as it is, while an empty text is a value and overwrites
// the old one.
bool StandInAccounts::updateProfile(qint64 userId, const QString &nickname, const std::optional<QString> &avatar,
                                    const std::optional<QString> &phone, int gender)
{
    return m_store.transaction([&] {
        // An update that matches no row runs without an error, so the count is what reveals an
        // unknown user. SQLite also counts a row whose values stay the same, so saving an
        // unchanged profile succeeds.
        if (m_store.run("UPDATE accounts SET nickname = ?, gender = ? WHERE user_id = ?", {nickname, gender, userId}).numRowsAffected() != 1)
            return false;
        if (avatar && !m_store.run("UPDATE accounts SET avatar = ? WHERE user_id = ?", {*avatar, userId}).isActive())
            return false;
        // REPLACE covers both the first phone number and a later one. It rewrites the whole row,
        // so a column added to this table has to be listed here or it loses its value.
        return !phone || m_store.run("INSERT OR REPLACE INTO account_profiles (user_id, phone) VALUES (?, ?)", {userId, *phone}).isActive();
    });
}

std::optional<QString> StandInAccounts::phoneOf(qint64 userId) const
{
    QSqlQuery query = m_store.run("SELECT phone FROM account_profiles WHERE user_id = ?", {userId});
    // A missing row and a NULL both mean that no phone was set; an empty text is returned as a
    // value.
    if (!query.next() || query.value(0).isNull())
        return std::nullopt;
    return query.value(0).toString();
}

bool StandInAccounts::changeEmail(qint64 userId, const QString &email, const std::optional<QString> &newPassword)
{
    // Any address in use is refused, the user's own current one included.
    if (find(email))
        return false;
    const bool changed = m_store.transaction([&] {
        return m_store.run("UPDATE accounts SET email = ?, email_key = ? WHERE user_id = ?", {email.trimmed(), emailKey(email), userId})
                   .numRowsAffected()
            == 1;
    });
    // Without a new password the outcome of the address change is the whole result.
    if (!changed || !newPassword)
        return changed;
    const QByteArray salt = randomBytes(kSaltBytes);
    return m_store
        .run("UPDATE accounts SET password_salt = ?, password_hash = ?, password_rounds = ? WHERE user_id = ?",
             {salt, passwordHash(*newPassword, salt, rounds()), rounds(), userId})
        .isActive();
}

std::optional<qint64> StandInAccounts::inviterOf(qint64 userId) const
{
    QSqlQuery query = m_store.run("SELECT inviter_id FROM invite_bindings WHERE user_id = ?", {userId});
    if (!query.next())
        return std::nullopt;
    return query.value(0).toLongLong();
}

// The user id is the primary key and this is a plain INSERT, so a second binding fails and the
// first inviter stays.
bool StandInAccounts::bindInviter(qint64 userId, qint64 inviterId)
{
    return m_store
        .run("INSERT INTO invite_bindings (user_id, inviter_id, bound_at) VALUES (?, ?, ?)", {userId, inviterId, m_store.nowMs()})
        .isActive();
}

} // namespace zt
