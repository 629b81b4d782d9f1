#pragma once
// A record's save stamp as a window read it at load. The save compares it
// inside its transaction and moves it on, so that a copy older than a save
// made at another workstation since is refused, not written over that save.
#include <QHash>
#include <QString>

#include <optional>

namespace module1 {

class SaveStamp {
public:
    // `table` and the record's number name the stamp; `label` starts the
    // refusal ("Batch", "Voucher"); without one the refusal quotes the code.
    SaveStamp() = default;
    SaveStamp(QString table, QString label);

    // At load, before the record is read: its number and the number the
    // window shows for it (the printed one where the books print another).
    void load(const QString &number, const QString &shown = QString());
    // The same, with the stamp read earlier: a window that shows a record as
    // its list read it takes the stamps the list was read with.
    void loadSeen(const QString &number, qint64 seen, const QString &shown = QString());
    // Every stamp of `table` by record, as stored now.
    static QHash<QString, qint64> readAll(const QString &table);
    const QString &table() const { return table_; }
    void clear();

    // Inside the save's transaction, before its writes: the refusal when
    // the record was saved elsewhere since `load`; empty otherwise.
    QString changedRefusal() const;
    // Inside the save's transaction, after its writes.
    void advance(const QString &number);
    // Once committed: the stamp the window's copy now holds.
    void committed();
    // That stamp; none before a load.
    std::optional<qint64> held() const { return loaded_; }

private:
    qint64 read(const QString &number) const;
    QString table_, label_, number_, shown_;
    std::optional<qint64> loaded_, pending_;
};

} // namespace module1
