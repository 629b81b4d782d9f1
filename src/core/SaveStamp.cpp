/*
 * Detects that a record was saved elsewhere by comparing a counter read at load with the stored
 * one. Within a save, changedRefusal() runs first, then the writes, then advance(), which holds
 * the new counter as pending; committed() makes it the held one after the commit. If the
 * transaction is rolled back, committed() must not be called, so that the held stamp still matches
 * the stored one.
 */
#include "core/SaveStamp.h"

#include "core/module1.h"

namespace module1 {

SaveStamp::SaveStamp(QString table, QString label) : table_(std::move(table)), label_(std::move(label)) {}

qint64 SaveStamp::read(const QString &number) const
{
    orl::db::Recordset rs = Connection->Open(
        QStringLiteral("SELECT Stamp FROM orl_save_stamps WHERE RecordTable = ? AND RecordKey = ?"), {table_, number});
    // A record never stamped counts as 0; its first advance() stores 1, so even a first save
    // elsewhere shows as a change.
    return rs.eof() ? 0 : rs.Fields(0).toInt();
}

void SaveStamp::load(const QString &number, const QString &shown)
{
    number_ = number.trimmed();
    shown_ = shown.trimmed().isEmpty() ? number_ : shown.trimmed();
    // An empty number means a record not yet stored: with no stamp held, changedRefusal() has
    // nothing to compare and lets the save go on.
    loaded_ = number_.isEmpty() ? std::nullopt : std::optional<qint64>(read(number_));
    pending_.reset();
}

void SaveStamp::loadSeen(const QString &number, qint64 seen, const QString &shown)
{
    number_ = number.trimmed();
    shown_ = shown.trimmed().isEmpty() ? number_ : shown.trimmed();
    loaded_ = number_.isEmpty() ? std::nullopt : std::optional<qint64>(seen);
    pending_.reset();
}

QHash<QString, qint64> SaveStamp::readAll(const QString &table)
{
    // Records without a stamp row are absent here; QHash::value() gives 0 for them, which agrees
    // with read().
    QHash<QString, qint64> stamps;
    orl::db::Recordset rs = Connection->Open(
        QStringLiteral("SELECT RecordKey, Stamp FROM orl_save_stamps WHERE RecordTable = ?"), {table});
    for (; !rs.eof(); rs.MoveNext())
        stamps.insert(rs.Fields(0).toString(), rs.Fields(1).toInt());
    return stamps;
}

void SaveStamp::clear()
{
    number_.clear();
    shown_.clear();
    loaded_.reset();
    pending_.reset();
}

QString SaveStamp::changedRefusal() const
{
    // Loaded at 3 and since saved elsewhere, the stored stamp is 4 and the save is refused.
    if (!loaded_ || table_.isEmpty() || read(number_) == *loaded_)
        return QString();
    const QString what = label_.isEmpty() ? u'\'' + shown_ + u'\'' : label_ + u' ' + shown_;
    return what + QStringLiteral(" was saved at another workstation since you opened it. Nothing was saved; open it again.");
}

void SaveStamp::advance(const QString &number)
{
    const QString key = number.trimmed();
    if (key.isEmpty() || table_.isEmpty())
        return;
    // The stamp as moved comes back with the move itself: no second read in the save.
    orl::db::Recordset rs = Connection->Open(
        QStringLiteral("INSERT INTO orl_save_stamps (RecordTable, RecordKey, Stamp) VALUES (?, ?, 1) "
                       "ON CONFLICT (RecordTable, RecordKey) DO UPDATE SET Stamp = orl_save_stamps.Stamp + 1 RETURNING Stamp"),
        {table_, key});
    // A new record gets its number here, so later comparisons read the right row.
    number_ = key;
    pending_ = rs.eof() ? 0 : rs.Fields(0).toInt();
}

void SaveStamp::committed()
{
    if (pending_)
        loaded_ = pending_;
    pending_.reset();
}

} // namespace module1
