#pragma once
// A hospital-year in the books, made for the benchmark: a data folder created
// through the program's own migrations, then vendors, accounts and user-log
// lines written in one transaction. The same sizes give the same books.
#include <QString>

namespace orl::bench {

struct HospitalYearSize {
    int vendors = 20000;
    int accounts = 5000;
    int logLines = 200000;
};

// The user the books are kept by; the password is made for each folder and
// kept in the folder's `kPasswordFile`, readable by its owner only.
inline const char *const kBenchUser = "ACCT01";
inline const char *const kPasswordFile = "bench-login";

// Creates the books in `folder`, which must not hold books yet. Throws
// AppError on a failure.
void generateHospitalYear(const QString &folder, const HospitalYearSize &size);

// The password of the bench user of a folder made by generateHospitalYear.
QString benchPassword(const QString &folder);

// The day of the n-th user-log line (1-based) in date order: a report from the
// first day to that one covers at least n lines.
QString logDayOfLine(const QString &folder, int n);

} // namespace orl::bench
