#pragma once
// The books hold the password hashes: their folder is made for its owner
// alone (0700) and every file the database creates in it (the databases,
// their journals and super-journals) is readable and writable only by its
// owner (0600), whatever the process's umask.
#include <QString>

namespace orl::db {

// Creates the data folder (and any missing parents) when it does not exist;
// the folder itself is made 0700. An existing folder this account owns is
// narrowed to 0700 and its files to 0600 (said once in the log when anything
// was wider); books owned by another account are left as they are.
void makePrivateFolder(const QString &folder);

// Makes the database library create its files 0600, created so rather than
// narrowed after. Once per process; the
// connection calls it before it opens anything.
void usePrivateFiles();

} // namespace orl::db
