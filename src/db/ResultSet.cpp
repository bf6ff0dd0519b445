/*
 * Runs a select through a Database and lets controls walk, search and edit its rows. The text is
 * translated to SQLite. A select that reads plain columns of one table keeps only the row ids in
 * m_keys and reads each row by rowid when it is asked for, into a bounded cache. Any other select
 * is decoded at once into m_rows. Moves and new reads go through checkBrowseMode, which posts a
 * pending edit first. Signals are held back while disableControls has been called more often than
 * enableControls, and RowReader walks the rows in order with one statement.
 */
#include "db/ResultSet.h"

#include "db/SqlText.h"

#include <QRegularExpression>
#include <QSet>
#include <sqlite3.h>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

// Key of a row appended but not yet posted. It is also what m_keys.value gives for a row out of
// range, so fetchRow and cachedRow see both cases the same way and produce a row of invalid
// values.
constexpr qint64 kNewRow = std::numeric_limits<qint64>::min();
// Rows an editable set keeps read: a few screens of a grid, so memory stays flat in the rows.
constexpr int kCachedRows = 2000;
// Rows of a re-read kept as they are read with their ids: as many as a grid fits its columns to.
constexpr int kReadAhead = 1000;
// Statement shapes and column lists remembered across re-reads.
constexpr int kKnownShapes = 1024;

QString columnText(sqlite3_stmt* st, int i)
{
    // The text is asked for before its byte count, so the count is that of the UTF-8 form being
    // decoded.
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)), sqlite3_column_bytes(st, i));
}

QVariant dateValue(const QString& text)
{
    bool hasTime = false;
    const QDateTime dt = parseDateText(text, &hasTime);
    if (!dt.isValid())
        return text;
    return hasTime ? QVariant(dt) : QVariant(dt.date());
}

bool looksLikeStoredDate(const QString& text)
{
    // Matches exactly "yyyy-MM-dd" or "yyyy-MM-dd hh:mm:ss". It is used only for columns of no
    // declared kind, to choose whether their text is worth the full date parse.
    static const QRegularExpression re(QStringLiteral(R"(^\d{4}-\d\d-\d\d( \d\d:\d\d:\d\d)?$)"));
    return re.match(text).hasMatch();
}

int digits(const char* p, int n)
{
    // Reads n ASCII digits as a number. Any other character gives -1, which makes the QDate built
    // from it invalid, so the caller falls back to the full parse.
    int v = 0;
    for (int i = 0; i < n; ++i) {
        if (p[i] < '0' || p[i] > '9')
            return -1;
        v = v * 10 + (p[i] - '0');
    }
    return v;
}

// A date as the program stores it, "yyyy-MM-dd", is read straight into a date; anything
// else goes through the full parse. Keeps long walks clear of the local-time conversions.
QVariant storedDateValue(sqlite3_stmt* st, int i)
{
    // The pointer and length belong to the current step of st and are used only before the next
    // step.
    const char* p = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
    const int n = sqlite3_column_bytes(st, i);
    // Only a 10-byte text with dashes at bytes 4 and 7 takes this path. A month of 13 or a digit
    // slot holding a letter leaves d invalid and falls through to dateValue.
    if (n == 10 && p[4] == '-' && p[7] == '-') {
        const QDate d(digits(p, 4), digits(p + 5, 2), digits(p + 8, 2));
        if (d.isValid())
            return d;
    }
    return dateValue(QString::fromUtf8(p, n));
}

QVariant readValue(sqlite3_stmt* st, int i, ColumnKind kind)
{
    // SQL NULL is always an invalid QVariant, whatever the column's kind.
    const int type = sqlite3_column_type(st, i);
    if (type == SQLITE_NULL)
        return {};
    switch (kind) {
    case ColumnKind::Text:
        return columnText(st, i);
    case ColumnKind::Number:
        // A Number column holding text, for instance "abc", stays text rather than becoming 0.
        if (type == SQLITE_TEXT)
            return columnText(st, i);
        // Integers come back as double as well, so a Number value is always a Double or a QString.
        return sqlite3_column_double(st, i);
    case ColumnKind::Bool:
        // sqlite3_column_int converts text and reals too, so any nonzero number read from the
        // column is true.
        return sqlite3_column_int(st, i) != 0;
    case ColumnKind::Date:
        return storedDateValue(st, i);
    case ColumnKind::Other:
        break;
    }
    // A column of no declared kind keeps numbers as double and turns only texts of the stored date
    // shape into dates.
    if (type == SQLITE_INTEGER || type == SQLITE_FLOAT)
        return sqlite3_column_double(st, i);
    const QString text = columnText(st, i);
    return looksLikeStoredDate(text) ? dateValue(text) : QVariant(text);
}

// A summary lists an article's name, brand and unit again on each of its rows, next to each
// other: a text equal to the one read above it in its column is shared, not decoded again.
class RepeatedTexts {
public:
    // One slot per column, indexed by the column number passed to read, which must be below
    // `columns`.
    explicit RepeatedTexts(int columns) : m_last(columns) {}
    QVariant read(sqlite3_stmt* st, int i, ColumnKind kind)
    {
        // Only a TEXT value in a Text column is shared. Any other value is read afresh and leaves
        // the column's last text as it was, so a run broken by a NULL can still match the text
        // before it.
        if (kind != ColumnKind::Text || sqlite3_column_type(st, i) != SQLITE_TEXT)
            return readValue(st, i, kind);
        const char* p = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
        const int n = sqlite3_column_bytes(st, i);
        Last& last = m_last[i];
        // The bytes are compared with the previous row's bytes in this column. On a match the
        // stored QVariant is returned, and its QString is shared by Qt's implicit sharing, not
        // decoded again.
        if (last.read && last.bytes.size() == size_t(n) && std::memcmp(last.bytes.data(), p, n) == 0)
            return last.value;
        last.bytes.assign(p, size_t(n));
        last.value = QString::fromUtf8(p, n);
        last.read = true;
        return last.value;
    }

private:
    // The raw bytes last seen in one column and the value decoded from them. `read` tells an empty
    // text apart from no text yet.
    struct Last {
        bool read = false;
        std::string bytes;
        QVariant value;
    };
    std::vector<Last> m_last;
};

// Strips literals and reports whether a select reads plain rows of one table, the only
// shape whose rows can be written back.
bool singleTableShape(const QString& sqliteText)
{
    // The text outside literals and parentheses, in lower case, in one pass: every re-read
    // of a set asks.
    QString top(sqliteText.size(), Qt::Uninitialized);
    // A quote toggles inString, so a doubled quote inside a literal toggles twice and the literal
    // stays open. A parenthesis opens or closes a nesting level, so subqueries and function calls
    // drop out. For example "SELECT a FROM t WHERE x='A(b'" reduces to "select a from t where x=".
    QChar* out = top.data();
    bool inString = false;
    int depth = 0;
    for (const QChar c : sqliteText) {
        if (c == QLatin1Char('\'')) {
            inString = !inString;
        } else if (inString) {
        } else if (c == QLatin1Char('(')) {
            ++depth;
        } else if (c == QLatin1Char(')')) {
            --depth;
        } else if (depth == 0) {
            // ASCII letters are lowered by hand. Other characters go through QChar::toLower.
            const char16_t u = c.unicode();
            *out++ = u < 0x80 ? QChar(u >= 'A' && u <= 'Z' ? char16_t(u + 32) : u) : c.toLower();
        }
    }
    // At most one character is written per input character, so `top` was never outgrown. It is cut
    // to the length actually written.
    top.truncate(out - top.constData());
    // The screens re-read the same shapes with other literals: what the text outside them
    // says is worked out once.
    static QHash<QString, bool> known;
    // Two texts that differ only in their literals reduce to the same key and share one answer.
    if (const auto it = known.constFind(top); it != known.cend())
        return it.value();
    // Whole words only, so a column named "grouping" does not count as "group".
    static const QRegularExpression words(QStringLiteral(R"(\b(distinct|group|union|join|having|intersect|except|limit)\b)"));
    static const QRegularExpression fromClause(QStringLiteral(R"(\bfrom\b(.*?)(\bwhere\b|\border\b|$))"),
                                               QRegularExpression::DotMatchesEverythingOption);
    bool single = false;
    // The text must start with select and contain none of the listed words. The part between
    // "from" and the first "where", "order" or the end must hold no comma: "select a from t, u
    // where" yields " t, u ", which is refused.
    if (top.trimmed().startsWith(QLatin1String("select")) && !words.match(top).hasMatch()) {
        const auto m = fromClause.match(top);
        single = m.hasMatch() && !m.captured(1).contains(QLatin1Char(','));
    }
    // A full cache is emptied at once rather than trimmed, and the shapes met next are worked out
    // again.
    if (known.size() >= kKnownShapes)
        known.clear();
    known.insert(top, single);
    return single;
}

// The table of a select of one table alone, without condition or order, or empty: its rows
// are the table's, in the order the table stores them.
QString wholeTableOf(const QString& sqliteText)
{
    // The last "from" must be followed only by one word, optionally in brackets, double quotes or
    // backticks, and an optional semicolon. For example "select a from t;" captures "t".
    static const QRegularExpression re(QStringLiteral(R"(^\s*select\b.*\bfrom\s+[\["`]?(\w+)[\]"`]?\s*;?\s*$)"),
                                       QRegularExpression::CaseInsensitiveOption
                                           | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression words(QStringLiteral(R"(\b(where|order)\b)"), QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(sqliteText);
    // A "where" or "order" anywhere in the text, even inside a literal, gives an empty name.
    return m.hasMatch() && !words.match(sqliteText).hasMatch() ? m.captured(1) : QString();
}

// The table of a select that reads plain columns of one table named alone, or empty. Such a
// select is read with its row ids in one statement.
QString plainTableOf(const QString& sqliteText)
{
    // The column list may hold no parentheses or quotes, so "count(*)" or a literal column fails.
    // One bare table name must then be followed by where, order or the end.
    static const QRegularExpression re(QStringLiteral(R"(^\s*select\s+[^()']*?\s+from\s+(\w+)\s*(?:\bwhere\b|\border\b|;?\s*$))"),
                                       QRegularExpression::CaseInsensitiveOption
                                           | QRegularExpression::DotMatchesEverythingOption);
    // The shape test runs first, so a join, group or union is refused even when the pattern would
    // match.
    if (!singleTableShape(sqliteText))
        return {};
    const auto m = re.match(sqliteText);
    return m.hasMatch() ? m.captured(1) : QString();
}

QString keyedSelect(const QString& sqliteText, const QString& table)
{
    // Leading white space is skipped, and "select" must stand as a whole word: "selection" or a
    // text starting with "with" is returned unchanged.
    qsizetype i = 0;
    while (i < sqliteText.size() && sqliteText[i].isSpace())
        ++i;
    const qsizetype after = i + 6;
    if (QStringView(sqliteText).mid(i, 6).compare(QLatin1String("select"), Qt::CaseInsensitive) != 0
        || (after < sqliteText.size() && (sqliteText[after].isLetterOrNumber() || sqliteText[after] == QLatin1Char('_'))))
        return sqliteText;
    // The row id is put in as column 0. For example "select a from t" becomes "SELECT t.rowid AS
    // __jx_rowid,  a from t", and callers read their fields from column 1 on.
    QString keyed = QLatin1String("SELECT ") + table + QLatin1String(".rowid AS __jx_rowid, ");
    keyed += QStringView(sqliteText).mid(after);
    return keyed;
}


// How a select is read, worked out from its text once for all the literals it is sent with:
// a set is re-read with another voucher number again and again.
struct ReadPlan {
    // The table whose plain columns the select reads, from plainTableOf.
    QString plainTable; // plainTableOf()
    QString wholeTable; // the table a select of the whole table reads, or empty
    bool single = false; // singleTableShape()
};

ReadPlan readPlanOf(const QString& sqliteText)
{
    // Plans are keyed by the text withLiteralContents returns for an empty list, so selects that
    // differ only in what that call replaces share one plan.
    static QHash<QString, ReadPlan> plans;
    const QString key = withLiteralContents(sqliteText, {}); // what a select's plan hangs on
    auto it = plans.constFind(key);
    if (it == plans.cend()) {
        // A full cache is emptied whole, like the shape cache.
        if (plans.size() >= kKnownShapes)
            plans.clear();
        ReadPlan plan;
        // All three tests run on the same key text, so the shape cache inside singleTableShape is
        // hit with that text too.
        plan.plainTable = plainTableOf(key);
        plan.single = singleTableShape(key);
        plan.wholeTable = wholeTableOf(key);
        it = plans.insert(key, plan);
    }
    return it.value();
}

bool readsWholeTable(const ReadPlan& plan, const QString& table)
{
    // Names are compared without case, so "Stock" and "stock" match.
    return !plan.wholeTable.isEmpty() && plan.wholeTable.compare(table, Qt::CaseInsensitive) == 0;
}

int widthOf(const char* declType)
{
    // A column of no declared type, such as an expression, has width 0.
    if (!declType)
        return 0;
    // Only a type that starts with "char(n)" has a width. For example "CHAR(20)" gives 20, while
    // "varchar(20)" and "text" give 0.
    static const QRegularExpression re(QStringLiteral(R"(^\s*char\s*\(\s*(\d+)\s*\))"), QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(QString::fromUtf8(declType));
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

void appendPart(QByteArray& key, const char* part)
{
    // Marked, so that a missing part and an empty one differ.
    key.append(part ? '+' : '-');
    // The NUL after each part keeps "ab" followed by "c" apart from "a" followed by "bc".
    if (part)
        key.append(part);
    key.append('\0');
}

void bindValue(sqlite3_stmt* st, int index, const QVariant& v)
{
    // An invalid or null QVariant is stored as SQL NULL.
    if (v.isNull() || !v.isValid()) {
        sqlite3_bind_null(st, index);
        return;
    }
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        sqlite3_bind_double(st, index, v.toDouble());
        return;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        // All four integer types are bound through toLongLong as 64-bit integers.
        sqlite3_bind_int64(st, index, v.toLongLong());
        return;
    case QMetaType::Bool:
        // True is stored as 1, although number() reports a true value as -1.
        sqlite3_bind_int(st, index, v.toBool() ? 1 : 0);
        return;
    case QMetaType::QDate: {
        // Dates are stored as "yyyy-MM-dd", the shape storedDateValue reads back directly.
        // SQLITE_TRANSIENT makes SQLite copy the bytes, since `s` dies when the case returns.
        const QByteArray s = v.toDate().toString(QStringLiteral("yyyy-MM-dd")).toUtf8();
        sqlite3_bind_text(st, index, s.constData(), s.size(), SQLITE_TRANSIENT);
        return;
    }
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        // A date-time at midnight is stored as a date alone, so it reads back as a QDate, not a
        // QDateTime.
        const QString f = dt.time() == QTime(0, 0) ? QStringLiteral("yyyy-MM-dd") : QStringLiteral("yyyy-MM-dd HH:mm:ss");
        const QByteArray s = dt.toString(f).toUtf8();
        sqlite3_bind_text(st, index, s.constData(), s.size(), SQLITE_TRANSIENT);
        return;
    }
    default: {
        // Any other type is stored as the UTF-8 of its toString.
        const QByteArray s = v.toString().toUtf8();
        sqlite3_bind_text(st, index, s.constData(), s.size(), SQLITE_TRANSIENT);
    }
    }
}

} // namespace

// With no database given, the set reads from Database::shared().
ResultSet::ResultSet(QObject* parent) : ResultSet(Database::shared(), parent) {}

ResultSet::ResultSet(Database& db, QObject* parent) : QObject(parent), m_db(db) {}

ResultSet::~ResultSet()
{
    // Only the by-rowid statement outlives a call. The others are released or finalized where they
    // are used.
    if (m_fetch)
        sqlite3_finalize(m_fetch);
}

void ResultSet::setSql(const QString& jetSql)
{
    // Only stores the text; it takes effect at the next open or requery.
    m_sql = jetSql;
}

void ResultSet::open(const QString& jetSql)
{
    m_sql = jetSql;
    open();
}

void ResultSet::open()
{
    // Opening an open set tells the controls once, when the new rows are in: a grid that
    // heard of the closing too would lay itself out twice.
    const bool wasActive = discard();
    // If the read fails, the set stays inactive and empty. Controls hear reset only when the set
    // had been open, so they drop the old rows, and the error is passed on.
    try {
        load();
    } catch (...) {
        if (wasActive && !m_disabled)
            emit reset();
        throw;
    }
    m_state = Browse;
    // An opened set starts on row 0, or on -1 when it has no rows, with bof set.
    m_row = recordCount() > 0 ? 0 : -1;
    m_bof = true;
    m_eof = recordCount() == 0;
    if (!m_disabled)
        emit reset();
}

// The fields of a prepared select from its columns `first` on; false when they are not all
// plain columns of one table, whose name `table` then is empty.
bool ResultSet::describe(sqlite3_stmt* st, int first, QString* table)
{
    // Described once per distinct list of columns: a re-read meets the same columns again and
    // again, and turning their names and types into texts and kinds is most of what
    // describing costs. The engine's description is the key, so a changed table is new.
    struct Description {
        // Copied into m_fields and m_index on every hit, so later changes to a set's fields leave
        // the remembered description alone.
        QVector<Field> fields;
        QHash<QString, int> index;
        QString table;
        bool oneTable = false;
    };
    static QHash<QByteArray, Description> known;
    // `first` is 1 when column 0 is the row id added by keyedSelect, so n counts only the set's
    // own fields.
    const int n = sqlite3_column_count(st) - first;
    QByteArray key;
    key.reserve(64 * std::max(n, 1));
    // Name, declared type, table and origin of each column make up the key, so the same names over
    // a changed table form a new key.
    for (int i = first; i < first + n; ++i)
        for (const char* part : {sqlite3_column_name(st, i), sqlite3_column_decltype(st, i),
                                 sqlite3_column_table_name(st, i), sqlite3_column_origin_name(st, i)})
            appendPart(key, part);
    auto it = known.constFind(key);
    if (it == known.cend()) {
        Description d;
        d.fields.resize(std::max(n, 0));
        // The flag starts true only when there are columns, so a select of none is never one
        // table.
        d.oneTable = n > 0;
        for (int i = 0; i < n; ++i) {
            Field& f = d.fields[i];
            f.name = QString::fromUtf8(sqlite3_column_name(st, first + i));
            const char* decl = sqlite3_column_decltype(st, first + i);
            f.kind = Database::kindOfDeclType(decl);
            f.width = widthOf(decl);
            const char* t = sqlite3_column_table_name(st, first + i);
            const char* origin = sqlite3_column_origin_name(st, first + i);
            // An expression column, which has no table or origin, or a column from a second table
            // clears the flag. Columns already seen keep their origin.
            if (!t || !origin || (!d.table.isEmpty() && d.table != QString::fromUtf8(t)))
                d.oneTable = false;
            else {
                d.table = QString::fromUtf8(t);
                f.origin = QString::fromUtf8(origin);
            }
        }
        // Names are inserted from the last column to the first, so on a duplicate name the first
        // column wins: two "id" columns at 0 and 3 map "id" to 0. Keys are lowered to match
        // fieldIndex.
        for (int i = n - 1; i >= 0; --i)
            d.index.insert(d.fields[i].name.toLower(), i);
        if (!d.oneTable)
            d.table.clear();
        if (known.size() >= kKnownShapes)
            known.clear();
        it = known.insert(key, d);
    }
    m_fields = it->fields;
    m_index = it->index;
    *table = it->table;
    return it->oneTable;
}

void ResultSet::load()
{
    // Every earlier read is thrown away first. m_fetch is finalized because it was compiled for
    // the old table and columns.
    const QString text = m_db.translate(m_sql);
    m_keys.clear();
    m_rows.clear();
    clearCache();
    if (m_fetch) {
        sqlite3_finalize(m_fetch);
        m_fetch = nullptr;
    }
    m_table.clear();
    m_walkSql.clear();

    // A re-read of a few rows is mostly the compiling of its statements: a select of plain
    // columns of one table is compiled once, with the row ids, and its first rows kept.
    const ReadPlan plan = readPlanOf(text);
    // A plain select is read with its ids in one statement, unless it reads the whole table; that
    // case is left to the rowid-only scan below.
    const QString plain = plan.plainTable;
    if (!plain.isEmpty() && !readsWholeTable(plan, plain)) {
        const QString keyed = keyedSelect(text, plain);
        sqlite3_stmt* ks = nullptr;
        try {
            // If the keyed text fails to compile, or its columns are not all plain columns of one
            // table, the plain path below reads the select as written.
            ks = m_db.prepareRead(keyed);
        } catch (const DbError&) {
            ks = nullptr;
        }
        QString table;
        // describe starts at column 1, past the added row id.
        if (ks && describe(ks, 1, &table)) {
            const int n = m_fields.size();
            int rc;
            while ((rc = sqlite3_step(ks)) == SQLITE_ROW) {
                const qint64 key = sqlite3_column_int64(ks, 0);
                m_keys.append(key);
                // Only the first kReadAhead rows are decoded. From 5000 rows, 1000 land in the
                // cache and 4000 keep only their key until fetchRow reads them.
                if (m_keys.size() <= kReadAhead) {
                    QVector<QVariant> row(n);
                    for (int i = 0; i < n; ++i)
                        row[i] = readValue(ks, i + 1, m_fields[i].kind);
                    m_cache.insert(key, row);
                }
            }
            m_db.release(ks);
            // On a failed step the keys and rows read so far are dropped. m_table stays empty, so
            // the set counts no rows.
            if (rc != SQLITE_DONE) {
                m_keys.clear();
                clearCache();
                throw DbError(m_db.lastError());
            }
            // RowReader reuses this statement to walk the rows in the same order.
            m_walkSql = keyed;
            m_table = table;
            return;
        }
        if (ks)
            m_db.release(ks);
    }

    sqlite3_stmt* st = m_db.prepareRead(text);
    const int n = sqlite3_column_count(st);
    QString table;
    // The columns must be plain columns of one table, and the reduced text must show a
    // single-table shape.
    const bool oneTable = describe(st, 0, &table) && plan.single;

    if (oneTable) {
        // Reading the row ids alone keeps a long table quick to open; rows are read when shown.
        m_db.release(st);
        // The general statement is released before the key statement compiles. It is compiled
        // again if the key statement fails.
        const bool whole = readsWholeTable(plan, table);
        // For the key statement that is not a whole-table read, only column 0 is used, and the
        // other columns are stepped over.
        const QString keyed = whole
            ? QStringLiteral("SELECT rowid FROM %1 ORDER BY rowid").arg(table) // the order of a plain scan
            : keyedSelect(text, table);
        sqlite3_stmt* ks = nullptr;
        try {
            ks = m_db.prepareRead(keyed);
        } catch (const DbError&) {
            ks = nullptr;
        }
        if (ks) {
            int rc;
            while ((rc = sqlite3_step(ks)) == SQLITE_ROW)
                m_keys.append(sqlite3_column_int64(ks, 0));
            m_db.release(ks);
            if (rc != SQLITE_DONE)
                throw DbError(m_db.lastError());
            // The same rows again, each with its row id first, for one pass over them all.
            m_walkSql = whole
                ? QStringLiteral("SELECT rowid, %1 FROM %2 ORDER BY rowid").arg(originList(), table)
                : keyed;
            // From here on a non-empty m_table puts the set in keyed mode: recordCount counts
            // m_keys and rows are read by rowid.
            m_table = table;
            return;
        }
        st = m_db.prepareRead(text);
    }

    int rc;
    // Any other select is decoded in full into memory, sharing repeated texts down each column.
    RepeatedTexts texts(n);
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        QVector<QVariant> row(n);
        for (int i = 0; i < n; ++i)
            row[i] = texts.read(st, i, m_fields[i].kind);
        m_rows.append(std::move(row));
    }
    m_db.release(st);
    if (rc != SQLITE_DONE)
        throw DbError(m_db.lastError());
    // Expression columns take the kind of their values.
    for (int i = 0; i < n; ++i) {
        // The first non-null value of a column of no declared kind decides its kind. A double
        // gives Number, a date or date-time gives Date, anything else Text. A column that is all
        // NULL stays Other; "sum(x)" becomes Number.
        if (m_fields[i].kind != ColumnKind::Other)
            continue;
        for (const auto& row : m_rows) {
            const QVariant& v = row[i];
            if (v.isNull())
                continue;
            m_fields[i].kind = v.typeId() == QMetaType::Double ? ColumnKind::Number
                : (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime) ? ColumnKind::Date
                                                                                          : ColumnKind::Text;
            break;
        }
    }
}

void ResultSet::close()
{
    // Controls hear reset only when an open set was closed.
    if (discard() && !m_disabled)
        emit reset();
}

bool ResultSet::discard()
{
    // The query text, fields and table name stay, so open or requery can read the same select
    // again.
    if (m_fetch) {
        sqlite3_finalize(m_fetch);
        m_fetch = nullptr;
    }
    // Returns whether the set was open, so open and close can decide whether to signal.
    const bool wasActive = m_state != Inactive;
    m_state = Inactive;
    m_keys.clear();
    m_rows.clear();
    clearCache();
    m_buffer.clear();
    m_changed.clear();
    m_row = -1;
    m_bof = m_eof = true;
    return wasActive;
}

void ResultSet::requery()
{
    // The position is taken before the pending edit is posted, which may throw and leave the set
    // unread.
    const int row = m_row;
    checkBrowseMode();
    load();
    m_state = Browse;
    // The old position is kept, clamped to the new rows: row 7 of a set now holding 5 rows becomes
    // row 4.
    m_row = recordCount() == 0 ? -1 : std::clamp(row, 0, recordCount() - 1);
    m_bof = m_row <= 0;
    m_eof = recordCount() == 0;
    if (!m_disabled)
        emit reset();
}

int ResultSet::fieldIndex(const QString& name) const
{
    // Names are matched without case, and an unknown name gives -1.
    return m_index.value(name.toLower(), -1);
}

int ResultSet::recordCount() const
{
    // A non-empty m_table means keyed mode, where rows are counted by their ids.
    return m_table.isEmpty() ? m_rows.size() : m_keys.size();
}

void ResultSet::clearCache() const
{
    // const, so that the const reading methods can fill and empty the cache.
    m_cache.clear();
}

QString ResultSet::originList() const
{
    // The origin names in field order, so column i of a statement built from this list is field i.
    // Only keyed mode calls it, where every field has an origin.
    QStringList cols;
    for (const auto& f : m_fields)
        cols << f.origin;
    return cols.join(QLatin1Char(','));
}

QVector<QVariant> ResultSet::fetchRow(int row) const
{
    QVector<QVariant> values(m_fields.size());
    // A row out of range or not yet posted gets a row of invalid values, the size of the field
    // list.
    const qint64 key = m_keys.value(row, kNewRow);
    if (m_table.isEmpty() || key == kNewRow)
        return values;
    // Compiled when a row is first read one by one: a re-read of a few rows needs none.
    if (!m_fetch) {
        // If the statement fails to compile, the row reads as empty and the compile is tried again
        // on the next call, since m_fetch stays null.
        try {
            m_fetch = m_db.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE rowid=?").arg(originList(), m_table));
        } catch (const DbError&) {
            return values;
        }
    }
    // The statement is reset before binding, and again after its one row, so it is never left
    // mid-run between calls.
    sqlite3_reset(m_fetch);
    sqlite3_bind_int64(m_fetch, 1, key);
    // A row deleted since the set was read finds nothing and reads as all invalid values.
    if (sqlite3_step(m_fetch) == SQLITE_ROW) {
        for (int i = 0; i < values.size(); ++i)
            values[i] = readValue(m_fetch, i, m_fields[i].kind);
    }
    sqlite3_reset(m_fetch);
    return values;
}

QVector<QVariant>& ResultSet::cachedRow(int row) const
{
    // The cache is keyed by rowid, not by position, so it stays right when rows before it are
    // removed or appended.
    const qint64 key = m_keys.value(row, kNewRow);
    auto it = m_cache.find(key);
    if (it == m_cache.end()) {
        // At kCachedRows the whole cache is dropped, not one entry, and rows are read again as
        // they are shown.
        if (m_cache.size() >= kCachedRows)
            m_cache.clear();
        it = m_cache.insert(key, fetchRow(row));
    }
    // The reference points into the cache and holds only until the cache next changes, so callers
    // use or copy it at once.
    return it.value();
}

QVariant ResultSet::valueAt(int row, int column) const
{
    if (row < 0 || row >= recordCount() || column < 0 || column >= m_fields.size())
        return {};
    // The current row, while it is edited or inserted, shows the pending values in m_buffer.
    if (row == m_row && (m_state == Edit || m_state == Insert))
        return m_buffer.value(column);
    if (m_table.isEmpty())
        return m_rows[row][column];
    return cachedRow(row)[column];
}

QVector<QVariant> ResultSet::rowValues(int row) const
{
    // Out of range gives a row of invalid values, the size of the field list.
    if (row < 0 || row >= recordCount())
        return QVector<QVariant>(m_fields.size());
    if (row == m_row && (m_state == Edit || m_state == Insert))
        return m_buffer;
    if (m_table.isEmpty())
        return m_rows[row];
    // Unlike cachedRow, an uncached row is read without being stored, so a long walk does not push
    // the shown rows out of the cache.
    const auto it = m_cache.constFind(m_keys[row]);
    return it != m_cache.cend() ? it.value() : fetchRow(row);
}

QVariant ResultSet::value(int column) const
{
    return valueAt(m_row, column);
}

QVariant ResultSet::value(const QString& field) const
{
    const int i = fieldIndex(field);
    // An unknown field name throws rather than reading as null.
    if (i < 0)
        throw DbError(QStringLiteral("字段 '%1' 未找到").arg(field));
    return value(i);
}

QString ResultSet::text(const QString& field) const
{
    return displayText(value(field));
}

double ResultSet::number(const QString& field) const
{
    const QVariant v = value(field);
    // NULL counts as 0, and text is read through toNumber.
    if (v.isNull())
        return 0;
    if (v.typeId() == QMetaType::QString)
        return toNumber(v.toString());
    // True counts as -1 and false as 0.
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? -1 : 0;
    return v.toDouble();
}

void ResultSet::setCurrent(int row)
{
    // currentChanged is sent only when the row really changes.
    if (row == m_row)
        return;
    m_row = row;
    notifyCurrent();
}

void ResultSet::notifyCurrent()
{
    if (!m_disabled)
        emit currentChanged(m_row);
}

void ResultSet::first()
{
    // A pending edit is posted first. If the post fails, it throws before the position moves.
    checkBrowseMode();
    m_bof = true;
    // eof is set on the first row only when there are no rows.
    m_eof = recordCount() == 0;
    setCurrent(recordCount() > 0 ? 0 : -1);
}

void ResultSet::last()
{
    checkBrowseMode();
    m_eof = true;
    m_bof = recordCount() == 0;
    // On an empty set the row becomes -1.
    setCurrent(recordCount() - 1);
}

void ResultSet::next()
{
    checkBrowseMode();
    if (recordCount() == 0) {
        m_bof = m_eof = true;
        return;
    }
    // At the last row eof is set and the row stays put: of 3 rows, row 2 stays 2.
    if (m_row >= recordCount() - 1) {
        m_eof = true;
        return;
    }
    m_bof = m_eof = false;
    setCurrent(m_row + 1);
}

void ResultSet::prior()
{
    checkBrowseMode();
    if (recordCount() == 0) {
        m_bof = m_eof = true;
        return;
    }
    // At row 0 only bof is set.
    if (m_row <= 0) {
        m_bof = true;
        return;
    }
    m_bof = m_eof = false;
    setCurrent(m_row - 1);
}

void ResultSet::moveTo(int row)
{
    // An empty set ignores the move, and bof and eof stay as they are.
    if (recordCount() == 0)
        return;
    // The row is clamped: -5 becomes 0, and 99 becomes 9 in a set of 10 rows.
    row = std::clamp(row, 0, recordCount() - 1);
    // Moving to the current row returns before checkBrowseMode, so a pending edit stays pending.
    if (row == m_row)
        return;
    checkBrowseMode();
    m_bof = m_eof = false;
    setCurrent(row);
}

bool ResultSet::locate(const QString& field, const QVariant& value)
{
    const int col = fieldIndex(field);
    // The field is checked before a pending edit is posted, so an unknown name posts nothing.
    if (col < 0)
        throw DbError(QStringLiteral("字段 '%1' 未找到").arg(field));
    checkBrowseMode();
    int found = -1;
    if (!m_table.isEmpty()) {
        // In keyed mode the database compares the stored values, so matching follows SQLite's own
        // comparison of the bound value.
        sqlite3_stmt* st = m_db.prepare(QStringLiteral("SELECT rowid FROM %1 WHERE %2=?").arg(m_table, m_fields[col].origin));
        bindValue(st, 1, value);
        QSet<qint64> hits;
        while (sqlite3_step(st) == SQLITE_ROW)
            hits.insert(sqlite3_column_int64(st, 0));
        sqlite3_finalize(st);
        // The row ids found may include rows the select leaves out. The first row in set order
        // whose id is among them wins.
        for (int i = 0; i < m_keys.size() && !hits.isEmpty(); ++i)
            if (hits.contains(m_keys[i])) {
                found = i;
                break;
            }
    } else {
        // In memory both sides are compared as display texts, so a number and its printed form
        // match.
        const QString wanted = displayText(value);
        for (int i = 0; i < m_rows.size(); ++i)
            if (displayText(m_rows[i][col]) == wanted) {
                found = i;
                break;
            }
    }
    if (found < 0)
        return false;
    m_bof = m_eof = false;
    setCurrent(found);
    return true;
}

QVariant ResultSet::convertIn(int column, const QVariant& value) const
{
    // An invalid or null value becomes null. A value that is not a string is stored as it comes.
    if (value.isNull() || !value.isValid())
        return {};
    if (value.typeId() != QMetaType::QString)
        return value;
    const QString text = value.toString();
    switch (m_fields[column].kind) {
    case ColumnKind::Number:
        // A blank text in a Number or Date column is stored as null.
        if (text.trimmed().isEmpty())
            return {};
        return toNumber(text);
    case ColumnKind::Date: {
        if (text.trimmed().isEmpty())
            return {};
        bool hasTime = false;
        const QDateTime dt = parseDateText(text, &hasTime);
        // A text that is no date throws ConversionError, and the buffer keeps its earlier value.
        if (!dt.isValid())
            throw ConversionError(QStringLiteral("'%1' is not a valid date").arg(text));
        return hasTime ? QVariant(dt) : QVariant(dt.date());
    }
    case ColumnKind::Bool:
        // Only "true" in any case or "1" is true; "yes" is false.
        return text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || text == QLatin1String("1");
    default:
        return text;
    }
}

void ResultSet::setValue(const QString& field, const QVariant& value)
{
    const int i = fieldIndex(field);
    if (i < 0)
        throw DbError(QStringLiteral("字段 '%1' 未找到").arg(field));
    setValue(i, value);
}

void ResultSet::setValue(int column, const QVariant& value)
{
    // Setting a value needs edit or insert state.
    if (m_state != Edit && m_state != Insert)
        throw DbError(QStringLiteral("数据集不在编辑或插入状态"));
    if (column < 0 || column >= m_fields.size())
        throw DbError(QStringLiteral("字段 %1 未找到").arg(column));
    m_buffer[column] = convertIn(column, value);
    // Only marked columns are written by post.
    m_changed[column] = true;
    if (!m_disabled)
        emit rowChanged(m_row);
}

void ResultSet::edit()
{
    // Editing while already in edit or insert state keeps the pending values.
    if (m_state == Edit || m_state == Insert)
        return;
    if (m_state == Inactive || !canModify())
        throw DbError(QStringLiteral("不能修改只读数据集"));
    if (recordCount() == 0)
        throw DbError(QStringLiteral("数据集为空，不能编辑"));
    // The buffer starts as a copy of the current row, so unmarked columns hold what was read.
    m_buffer = m_table.isEmpty() ? m_rows[m_row] : cachedRow(m_row);
    m_changed = QVector<bool>(m_fields.size(), false);
    m_state = Edit;
    if (!m_disabled)
        emit stateChanged(m_state);
}

void ResultSet::append()
{
    // A pending edit is posted before the new row is begun.
    checkBrowseMode();
    if (m_state == Inactive || !canModify())
        throw DbError(QStringLiteral("不能修改只读数据集"));
    // The earlier position is kept so cancel can return to it.
    m_savedRow = m_row;
    // The placeholder key puts the new row at the end, so recordCount already counts it.
    m_keys.append(kNewRow);
    m_buffer = QVector<QVariant>(m_fields.size());
    m_changed = QVector<bool>(m_fields.size(), false);
    m_state = Insert;
    m_row = m_keys.size() - 1;
    m_bof = m_eof = false;
    if (!m_disabled) {
        emit rowInserted(m_row);
        emit stateChanged(m_state);
        emit currentChanged(m_row);
    }
}

void ResultSet::post()
{
    if (m_state != Edit && m_state != Insert)
        return;
    // updateRecord is sent before the changed columns are gathered, so values its handlers set are
    // written too.
    if (!m_disabled)
        emit updateRecord();
    QStringList cols;
    QVector<QVariant> values;
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_changed[i]) {
            cols << m_fields[i].origin;
            values << m_buffer[i];
        }
    const qint64 key = m_keys[m_row];
    QString sql;
    if (m_state == Edit) {
        // An edit that changed nothing goes back to browsing without any SQL.
        if (cols.isEmpty()) {
            m_state = Browse;
            if (!m_disabled)
                emit stateChanged(m_state);
            return;
        }
        QStringList sets;
        for (const auto& c : cols)
            sets << c + QStringLiteral("=?");
        sql = QStringLiteral("UPDATE %1 SET %2 WHERE rowid=?").arg(m_table, sets.join(QLatin1Char(',')));
    } else if (cols.isEmpty()) {
        // An insert with nothing set stores a row of column defaults.
        sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(m_table);
    } else {
        sql = QStringLiteral("INSERT INTO %1(%2) VALUES(%3)")
                  .arg(m_table, cols.join(QLatin1Char(',')), QStringList(cols.size(), QStringLiteral("?")).join(QLatin1Char(',')));
    }
    // Inside a transaction a row refused by a column rule would otherwise stay half-stored.
    const bool inner = m_db.inTransaction();
    // The savepoint is used only inside an open transaction. A failed statement is rolled back to
    // it and then released, so the transaction goes on without the failed row.
    if (inner)
        sqlite3_exec(m_db.handle(), "SAVEPOINT jx_post", nullptr, nullptr, nullptr);
    sqlite3_stmt* st = m_db.prepare(sql);
    for (int i = 0; i < values.size(); ++i)
        bindValue(st, i + 1, values[i]);
    if (m_state == Edit)
        sqlite3_bind_int64(st, values.size() + 1, key);
    const int rc = sqlite3_step(st);
    // The error text is taken before finalize and the rollback, which can replace it.
    const QString error = rc == SQLITE_DONE ? QString() : m_db.lastError();
    sqlite3_finalize(st);
    if (inner) {
        if (rc != SQLITE_DONE)
            sqlite3_exec(m_db.handle(), "ROLLBACK TO jx_post", nullptr, nullptr, nullptr);
        sqlite3_exec(m_db.handle(), "RELEASE jx_post", nullptr, nullptr, nullptr);
    }
    if (rc != SQLITE_DONE)
        throw DbError(error);
    if (m_state == Insert)
        m_keys[m_row] = sqlite3_last_insert_rowid(m_db.handle());
    // The cached copy is dropped, so the row is read again with what was stored, defaults
    // included.
    m_cache.remove(m_keys[m_row]);
    m_buffer.clear();
    m_state = Browse;
    if (!m_disabled) {
        emit rowChanged(m_row);
        emit stateChanged(m_state);
    }
}

void ResultSet::cancel()
{
    // A cancelled edit drops the buffer. The row shows its stored values again.
    if (m_state == Edit) {
        m_state = Browse;
        m_buffer.clear();
        if (!m_disabled) {
            emit rowChanged(m_row);
            emit stateChanged(m_state);
        }
    } else if (m_state == Insert) {
        const int removed = m_row;
        m_keys.removeAt(removed);
        m_buffer.clear();
        m_state = Browse;
        // A cancelled insert returns to the saved row, clamped. On a set that is now empty it
        // returns to -1 with bof and eof set.
        m_row = recordCount() == 0 ? -1 : std::clamp(m_savedRow, 0, recordCount() - 1);
        if (recordCount() == 0)
            m_bof = m_eof = true;
        if (!m_disabled) {
            emit rowRemoved(removed);
            emit stateChanged(m_state);
            emit currentChanged(m_row);
        }
    }
}

void ResultSet::remove()
{
    // A pending insert is simply cancelled, and nothing reaches the database.
    if (m_state == Insert) {
        cancel();
        return;
    }
    // A pending edit is dropped, not posted, before the row is deleted.
    if (m_state == Edit)
        cancel();
    if (m_state == Inactive || !canModify())
        throw DbError(QStringLiteral("不能修改只读数据集"));
    if (recordCount() == 0)
        throw DbError(QStringLiteral("数据集为空，不能删除"));
    sqlite3_stmt* st = m_db.prepare(QStringLiteral("DELETE FROM %1 WHERE rowid=?").arg(m_table));
    sqlite3_bind_int64(st, 1, m_keys[m_row]);
    const int rc = sqlite3_step(st);
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE)
        throw DbError(m_db.lastError());
    const int removed = m_row;
    m_cache.remove(m_keys[removed]);
    m_keys.removeAt(removed);
    // The position stays at the same index, or moves to the new last row: removing row 4 of 5
    // leaves row 3.
    m_row = recordCount() == 0 ? -1 : std::min(removed, recordCount() - 1);
    if (recordCount() == 0)
        m_bof = m_eof = true;
    if (!m_disabled) {
        emit rowRemoved(removed);
        emit currentChanged(m_row);
    }
}

void ResultSet::checkBrowseMode()
{
    // Any failure of post propagates, so the caller's move or read does not happen.
    if (m_state == Edit || m_state == Insert)
        post();
}

void ResultSet::disableControls()
{
    // Calls nest; signals stay held until every disable is matched.
    ++m_disabled;
}

void ResultSet::enableControls()
{
    // Only the last matching enable sends reset, and an enable with none pending is ignored.
    if (m_disabled > 0 && --m_disabled == 0)
        emit reset();
}

ResultSet::RowReader::RowReader(const ResultSet& set) : m_set(set)
{
    // Only a keyed set has a walk statement. Any other set is walked straight through rowValues.
    if (!set.m_walkSql.isEmpty())
        m_pass = set.m_db.prepare(set.m_walkSql);
}

ResultSet::RowReader::~RowReader()
{
    // The walk statement is finalized here if the walk did not end it earlier.
    if (m_pass)
        sqlite3_finalize(m_pass);
}

QVector<QVariant> ResultSet::RowReader::row(int row)
{
    const ResultSet& rs = m_set;
    const bool pending = row == rs.m_row && (rs.m_state == Edit || rs.m_state == Insert);
    // Only the row the pass expects next, in range and not being edited, is read from the pass.
    // Such a row that is skipped leaves the pass open.
    if (m_pass && row == m_next && !pending && row >= 0 && row < rs.m_keys.size()) {
        // The pass follows the set while its rows come in the set's order; any other row
        // (added, removed or changed since the set was read) ends it.
        if (sqlite3_step(m_pass) == SQLITE_ROW && sqlite3_column_int64(m_pass, 0) == rs.m_keys[row]) {
            // The step matched this row's id, so the pass moves on one row.
            ++m_next;
            QVector<QVariant> values(rs.m_fields.size());
            for (int i = 0; i < values.size(); ++i)
                values[i] = readValue(m_pass, i + 1, rs.m_fields[i].kind);
            return values;
        }
        // A pass that ran out or met another id is ended for good. The rows after it are read one
        // by one.
        sqlite3_finalize(m_pass);
        m_pass = nullptr;
    }
    // Asking for a row other than the next ends the pass: after rows 0, 1 and 2, asking for row 5
    // reads rows one by one from then on.
    if (m_pass && row != m_next) {
        sqlite3_finalize(m_pass);
        m_pass = nullptr;
    }
    return rs.rowValues(row);
}
