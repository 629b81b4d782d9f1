/*
 * Fills an empty data folder with a made-up hospital's year of books, and later answers two
 * questions about such a folder: its log-in password and the day of a given log line. The
 * generator works in a fixed order: folder check, migrations, user and rights, vendors, accounts,
 * log lines, commit, and last the password file. The rows draw on one seeded generator in turn, so
 * a draw added or removed shifts the random values that follow it. The password alone comes from
 * the system's generator.
 */
#include "HospitalYear.h"

#include "platform/base/AppError.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"
#include "platform/login/clsCurrentUser.h"
#include "platform/server/Schema.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <random>

namespace orl::bench {

namespace {
const char *const kWords[] = {
    "Allied", "Apex", "Bayside", "Capital", "Central", "Coastal", "Crescent", "Delta", "Eastern", "Evergreen",
    "First", "Frontier", "Golden", "Harbor", "Highland", "Horizon", "Island", "Lakeside", "Liberty", "Metro",
    "Meridian", "Mountain", "National", "Northern", "Oak", "Pacific", "Pioneer", "Premier", "Prime", "Royal",
    "Summit", "Sun", "Trinity", "United", "Valley", "Vista", "Western", "Zenith", "Mercado", "Santos"};
const char *const kTrades[] = {
    "Medical Supply", "Pharmaceuticals", "Laboratory Systems", "Surgical", "Diagnostics", "Linen Services",
    "Food Services", "Oxygen and Gases", "Office Supplies", "Engineering", "Security Agency", "Printing",
    "Trading", "Biomedical", "Hardware", "Water Systems", "Courier", "IT Solutions", "Janitorial", "Dental"};
const char *const kForms[] = {"Inc.", "Corp.", "Co.", "Enterprises", "Trading", "Ltd."};
const char *const kCities[] = {"Port Aldren", "San Miguel", "Riverside", "Northgate", "Bellhaven", "Marisol",
                               "Easton", "Cabrera", "Lindenfield", "Santa Lucia"};
const char *const kAccountHeads[] = {
    "Medical Supplies", "Drugs and Medicines", "Laboratory Reagents", "Salaries", "Professional Fees",
    "Utilities", "Repairs and Maintenance", "Rent", "Insurance", "Depreciation", "Accounts Payable",
    "Accrued Expenses", "Revenue", "Discounts", "Taxes and Licenses", "Communication", "Transportation",
    "Training", "Representation", "Dietary Supplies"};
const char *const kCenters[] = {"Nursing", "Pharmacy", "Laboratory", "Radiology", "Dietary", "Administration",
                                "Emergency Room", "Operating Room", "Out-Patient", "Rehabilitation",
                                "Engineering", "Housekeeping"};
const char *const kApplications[] = {"Accounts Payable", "Cash Disbursement", "General Ledger", "Journal Voucher",
                                     "Chart of Accounts", "Vendors", "Periods", "Bank Reconciliation",
                                     "Check Printing", "Reports"};
const char *const kActions[] = {"Added voucher", "Edited voucher", "Posted voucher", "Printed check",
                                "Opened report", "Cancelled voucher", "Verified voucher", "Approved voucher",
                                "Edited vendor", "Viewed ledger"};

template <std::size_t N>
const char *pick(std::mt19937 &rng, const char *const (&list)[N])
{
    // N is deduced from the array, so a list can grow with no count to update. With the six
    // entries of kForms a draw of 20 gives 20 % 6 = 2, "Co.".
    return list[rng() % N];
}

// One statement prepared once and run for every row.
class Insert {
public:
    // A failed prepare throws out of the constructor, so an Insert that exists has a usable
    // statement.
    Insert(db::Connection &cn, const QString &sql) : q_(cn.database())
    {
        if (!q_.prepare(sql))
            fail();
    }
    // Values are bound by position, so the list must follow the order of the question marks;
    // columns given as literals in the SQL take no value.
    void run(const QVariantList &values)
    {
        for (int i = 0; i < values.size(); ++i)
            q_.bindValue(i, orl::db::toBindable(values[i]));
        if (!q_.exec())
            fail();
    }

private:
    // Reads the query's last error, so it has to be called straight after the failing call, before
    // q_ is used again.
    [[noreturn]] void fail()
    {
        throw AppError(kOwnFirstNumber, QStringLiteral("Orlanbrooke.bench"), q_.lastError().text());
    }
    QSqlQuery q_;
};

// Uses the system's generator because the seeded one would give every folder the same password. It
// also leaves the sequence of draws for the rows untouched.
QString makePassword()
{
    // Leaves out l, o, I, O, 0 and 1, which are easily misread when copied by hand.
    static const char alphabet[] = "abcdefghijkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    QString p;
    // sizeof counts the closing null, hence the minus one: 56 characters, and bounded(56) gives an
    // index from 0 to 55.
    for (int i = 0; i < 20; ++i)
        p += QLatin1Char(alphabet[QRandomGenerator::system()->bounded(int(sizeof alphabet - 1))]);
    return p;
}
} // namespace

void generateHospitalYear(const QString &folder, const HospitalYearSize &size)
{
    // Comes before the open and the migrations, so a folder with books is refused before anything
    // is written to it.
    if (!server::isEmptyDataFolder(folder))
        throw AppError(kOwnFirstNumber, QStringLiteral("Orlanbrooke.bench"),
                       QStringLiteral("%1 already holds books.").arg(folder));
    db::Connection cn(QStringLiteral("orl-bench-generate"));
    cn.open(folder);
    server::migrate(cn, false);

    const QString password = makePassword();
    std::mt19937 rng(20240101u);
    db::Transaction tx(cn);
    // An UPDATE, so it relies on the SYS row being there once the migrations have run; on an empty
    // table it would change nothing and raise no error.
    cn.Execute(QStringLiteral("UPDATE SYS SET Company = 'Bench General Hospital', Address1 = 'Port Aldren'"));
    login::clsCurrentUser::createUser(cn, QString::fromLatin1(kBenchUser), QStringLiteral("Clerk"),
                                      QStringLiteral("Bench"), QStringLiteral("55"), password);
    // Grants the user every access type listed, one ACCESS row for each.
    cn.Execute(QStringLiteral("INSERT INTO ACCESS (UserID, AccessID, CanAccess) SELECT ?, AccessID, 1 FROM ACCESSTYPES"),
               {QString::fromLatin1(kBenchUser)});

    {
        Insert vend(cn, QStringLiteral("INSERT INTO VEND (VendorID, Company, Addr1, City, TIN, Phone, Class, ACCT, "
                                       "APTerm, Active) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 1)"));
        for (int i = 1; i <= size.vendors; ++i) {
            // The running number at the end keeps names distinct even when the three picked words
            // are the same.
            const QString name = QStringLiteral("%1 %2 %3 %4")
                                     .arg(QString::fromLatin1(pick(rng, kWords)), QString::fromLatin1(pick(rng, kTrades)),
                                          QString::fromLatin1(pick(rng, kForms)))
                                     .arg(i);
            // Vendor 42 becomes V000042; the zero padding makes text order the same as number
            // order. The street number and the TIN groups lie between 100 and 999, the last part
            // of the phone between 1000 and 9999, and the term is 0, 15, 30 or 45. Every fiftieth
            // vendor gets class C.
            vend.run({QStringLiteral("V%1").arg(i, 6, 10, QLatin1Char('0')), name,
                      QStringLiteral("%1 %2 Street").arg(rng() % 900 + 100).arg(QString::fromLatin1(pick(rng, kWords))),
                      QString::fromLatin1(pick(rng, kCities)),
                      QStringLiteral("%1-%2-%3-000").arg(rng() % 900 + 100).arg(rng() % 900 + 100).arg(rng() % 900 + 100),
                      QStringLiteral("(02) %1-%2").arg(rng() % 900 + 100).arg(rng() % 9000 + 1000),
                      // The payable account is not in these books' chart: the
                      // year's books name it once they put it on file.
                      i % 50 == 0 ? QStringLiteral("C") : QStringLiteral("S"), QString(),
                      int(rng() % 4) * 15});
        }
    }
    {
        Insert group(cn, QStringLiteral("INSERT INTO GLGROUP (GLGroup, Description, Type, Class, MainGroup) "
                                        "VALUES (?, ?, ?, ?, '')"));
        const char *const types[] = {"AS", "LI", "EQ", "IN", "EX"};
        // The index g is what ties groups and accounts together: group G3 has types[3], "IN", and
        // an account that draws 3 below gets both, so its type agrees with its group's.
        for (int g = 0; g < 5; ++g)
            group.run({QStringLiteral("G%1").arg(g), QStringLiteral("Group %1").arg(g), QString::fromLatin1(types[g]),
                       QStringLiteral("C")});
        Insert acct(cn, QStringLiteral("INSERT INTO ACCTCODE (Code, Description, Type, Class, GLGroup, Mast_Dept, "
                                       "Subsidiary, DefaultDept, Classification, IsAPAccount, BdgtCat, IsBankAcct) "
                                       "VALUES (?, ?, ?, 'C', ?, ?, 0, '', '', 0, '', 0)"));
        for (int i = 0; i < size.accounts; ++i) {
            const int g = int(rng() % 5);
            // Codes count up from 100000, to 104999 with the default 5000 accounts. Every
            // twenty-fifth, starting with the first, gets MAS as its Mast_Dept.
            acct.run({QStringLiteral("%1").arg(100000 + i),
                      QStringLiteral("%1 - %2 %3").arg(QString::fromLatin1(pick(rng, kAccountHeads)),
                                                       QString::fromLatin1(pick(rng, kCenters))).arg(i),
                      QString::fromLatin1(types[g]), QStringLiteral("G%1").arg(g),
                      i % 25 == 0 ? QStringLiteral("MAS") : QString()});
        }
    }
    {
        // The year's lines in time order, during working hours.
        Insert log(cn, QStringLiteral("INSERT INTO tbUserLogs (EmployeeCode, Application, Activity, LogDate) "
                                      "VALUES (?, ?, ?, ?)"));
        const QDateTime start(QDate(2024, 1, 1), QTime(7, 0));
        // The LL makes the product below 64 bits wide: 31536000 seconds times 200000 lines is far
        // beyond a 32-bit int.
        const qint64 yearSeconds = 365LL * 24 * 3600;
        const QString user = QString::fromLatin1(kBenchUser);
        for (int i = 0; i < size.logLines; ++i) {
            const qint64 at = size.logLines > 1 ? yearSeconds * i / size.logLines : 0;
            QDateTime when = start.addSecs(at);
            // The date comes from the evenly spread moment, the time of day from the remainder of
            // eleven hours, so it falls from 07:00 up to just before 18:00. Line i = 1 of 200000
            // is at 157 seconds, which gives 07:02:37 and a random millisecond part.
            when = QDateTime(when.date(), QTime(7, 0).addSecs(int(at % (11 * 3600))).addMSecs(int(rng() % 1000)));
            log.run({user, QString::fromLatin1(pick(rng, kApplications)),
                     QStringLiteral("%1 %2-%3").arg(QString::fromLatin1(pick(rng, kActions))).arg(2024).arg(i + 1, 6, 10, QLatin1Char('0')),
                     when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"))});
        }
    }
    // The blocks above have ended by now, so no Insert still holds a prepared statement when the
    // connection is closed.
    tx.commit();
    cn.Close();

    QFile f(QDir(folder).filePath(QString::fromLatin1(kPasswordFile)));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw AppError(kOwnFirstNumber, QStringLiteral("Orlanbrooke.bench"), f.errorString());
    // Set while the file is still empty, before the password goes in.
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    f.write(password.toUtf8());
}

QString benchPassword(const QString &folder)
{
    QFile f(QDir(folder).filePath(QString::fromLatin1(kPasswordFile)));
    if (!f.open(QIODevice::ReadOnly))
        throw AppError(kOwnFirstNumber, QStringLiteral("Orlanbrooke.bench"), f.errorString());
    // Trimming drops a line end an editor may have added; the alphabet has no blanks, so it can't
    // shorten the password.
    return QString::fromUtf8(f.readAll()).trimmed();
}

QString logDayOfLine(const QString &folder, int n)
{
    db::Connection cn(QStringLiteral("orl-bench-days"));
    cn.open(folder);
    // Line n sits at offset n - 1, and qMax turns 0 or a negative n into the first line. LogID
    // settles the order of equal times. Past the last line there is no row and the result is an
    // empty string.
    db::Recordset rs = cn.Open(QStringLiteral("SELECT substr(LogDate, 1, 10) AS Day FROM tbUserLogs "
                                              "ORDER BY LogDate, LogID LIMIT 1 OFFSET ?"),
                               {qMax(0, n - 1)});
    return rs.eof() ? QString() : rs.text(QStringLiteral("Day"));
}

} // namespace orl::bench
