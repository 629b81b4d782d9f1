#pragma once
// What the catalogue of the books holds beyond Connection's own questions,
// asked of each backend in its own words.
#include <QString>
#include <vector>

namespace orl::db {
class Connection;

// Drops every trigger of the books (ACCOUNTING and the databases beside it)
// whose name holds `part`, compared without regard to case.
void dropTriggersNamed(Connection &cn, const QString &part);

// New books on SQLite are made without SQLite's syncs and synced once made.
// A start killed halfway still rolls back by the journal, which the system
// holds as written, and starts over as a new folder; what the syncs at the
// commit add (the journal and each of the nine files, twice over) is for a
// machine that stops, and books that were never made lose nothing then.
// Whatever happens, the books sync as before once this object ends.
class UnsyncedNewBooks {
public:
    explicit UnsyncedNewBooks(Connection &cn);
    ~UnsyncedNewBooks();
    UnsyncedNewBooks(const UnsyncedNewBooks &) = delete;
    UnsyncedNewBooks &operator=(const UnsyncedNewBooks &) = delete;

    // Every file of the books on the disk, and the folder that names them.
    void sync();

private:
    Connection &cn_;
    std::vector<QString> levels_;
};
} // namespace orl::db
