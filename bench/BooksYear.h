#pragma once
// A year of books over the hospital-year's master files, for the benchmark:
// AP vouchers, the check vouchers that pay them, cash-receipt, receivable and
// journal batches, written through the writers the entry windows call, one
// transaction per day; January to November closed into GL by the closings of
// the Period Selection dialog, December left open.
#include <QString>

namespace orl::bench {

// The year the books hold.
inline constexpr int kBooksYear = 2025;

struct BooksYearSize {
    int apVouchers = 24000;
    int suppliers = 2000;
    int checkVouchers = 18000;
    int batches = 1100;
    int batchLines = 300;
    // The supplier with the most open vouchers, and how many it has.
    int busiestOpen = 2000;

    // The sizes of `--year-scale` (1: a busy hospital's year).
    static BooksYearSize scaled(double scale);
};

// The bank accounts of the books: three banks whose check numbers overlap.
inline constexpr int kBooksBanks = 3;

// The supplier with the most open vouchers.
inline const char *const kBusiestSupplier = "V000001";

// Writes the year into books made by generateHospitalYear, which must have at
// least `suppliers` vendors and 40 accounts. Throws AppError on a failure.
void generateBooksYear(const QString &folder, const BooksYearSize &size);

} // namespace orl::bench
