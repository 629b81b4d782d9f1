// orl_bench: the hospital-year generator and the benchmark behind scripts/bench.
//
//   orl_bench generate FOLDER [--vendors N] [--accounts N] [--logs N] [--year-scale S]
//   orl_bench table FOLDER [--runs N] [--only TEXT] [--sqlite3 PATH] [--scale S --results FILE] [--against FILE]
//
// `table` runs every measurement in processes of its own (the modes below),
// several times, and prints the table. A mode that times a part of its run
// prints "ms=<milliseconds>" on its standard output; the others are timed as
// whole processes. Peak memory is the child process's maximum resident size.
// The rows of the year's books held to a goal from one size to another keep
// their figures in --results (the books' size named by --scale) and are set
// against those another size's run kept in --against.
#include "BooksYear.h"
#include "ChildRun.h"
#include "HospitalYear.h"
#include "ServerBare.h"
#include "ServerBench.h"
#include "Stress.h"

#include "../app/QuitAfterStart.h"
#include "controls/frmSearchAcct.h"
#include "controls/frmSearchVend.h"
#include "books/payables/frmAPVEntry.h"
#include "books/payables/frmAP.h"
#include "books/disbursements/frmCDB.h"
#include "books/disbursements/frmChkVoucherEntry.h"
#include "books/checkinquiry/frmChkVoucherVerify1.h"
#include "core/modGeneral.h"
#include "core/frmMain.h"
#include "core/clsParameters.h"
#include <QTreeWidget>
#include "platform/server/Schema.h"
#include "controls/ctlGrid.h"
#include "core/clsUserAccess.h"
#include <QDateTimeEdit>
#include <QTest>
#include "core/Register.h"
#include "core/module1.h"
#include "masters/Register.h"
#include "books/Register.h"
#include "platform/base/AppError.h"
#include "platform/db/Connection.h"
#include "platform/forms/Input.h"
#include "platform/forms/Seam.h"
#include "platform/login/PasswordHash.h"
#include "platform/login/clsCurrentUser.h"
#include "platform/login/frmLogin.h"
#include "platform/report/Export.h"
#include "platform/report/Render.h"
#include "platform/report/Report.h"
#include "reports/Register.h"
#include "server/Register.h"
#include "settings/Register.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <QTemporaryDir>

#include <QFile>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <tuple>
#include <cstdio>
#include <fcntl.h>
#include <map>
#include <string>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// A new check voucher, shown as the clerk sees it.
std::unique_ptr<frmChkVoucherEntry> newCheckVoucherWindow()
{
    // Shared by the two modes that drive the check voucher window. The entry is set before
    // Form_Load, and the size before the window is shown, so the window is laid out once at the
    // size it keeps.
    auto w = std::make_unique<frmChkVoucherEntry>();
    w->setEntry(QStringLiteral("NEW"), QString(), 1, false);
    w->Form_Load();
    w->resize(1200, 760);
    w->show();
    // Lets the show and its first paint be handled here. Left in the queue, they would be handled
    // inside a caller's timed part.
    QApplication::processEvents();
    return w;
}

// Tells when a widget first paints: the rows are shown, not only read.
struct PaintWatch : QObject {
    // Borrowed: the flag belongs to the caller and has to outlive the filter. The users here keep
    // both on the stack of one function and take the filter off before that function ends.
    bool *flag;
    explicit PaintWatch(bool *f) : flag(f) {}
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            *flag = true;
        // False passes the event on, so the widget still paints. The filter sees the event before
        // the widget does, but the waiting loops test the flag only after processEvents returns,
        // and by then the paint itself has been handled and is part of the time.
        return false;
    }
};

using orl::bench::HospitalYearSize;
using orl::bench::median;
using orl::bench::runChild;
using orl::bench::Sample;

// Used by all the shapes of recordsetMode, so that they read the same rows in the same order and
// differ only in the way of reading.
const char *const kLogsQuery = "SELECT LogID, EmployeeCode, Application, Activity, LogDate FROM tbUserLogs ORDER BY LogID";
// This text and the next each have exactly one placeholder, because bareListingMode binds one
// value, "%", which matches every name that is not null. A second placeholder in either would need
// a second bind there.
const char *const kVendorListing =
    "select Company as [Vendor Name], VendorID as Code, Class, Addr1 as Address, TIN from VEND "
    "where Company like ? order by Company";
const char *const kAccountListing =
    "select Description as [Account Title], Code, Type from ACCTCODE where Description like ? order by Description";

// Prints the one line a timed mode owes its parent: 12,345,678 ns come out as "ms=12.346". It is
// flushed at once, so the figure is out even if the process later ends through endProgram(), whose
// _Exit does not flush buffered output.
void printMs(const QElapsedTimer &t)
{
    std::printf("ms=%.3f\n", double(t.nsecsElapsed()) / 1e6);
    std::fflush(stdout);
}

// ---- the modes that are measured ---------------------------------------------------

void registerAll()
{
    // For the modes that go through the program's windows or its start. Modes that only run
    // queries, postings or reports register the server part alone, which keeps their start
    // shorter.
    orl::registerServer();
    orl::registerCore();
    orl::registerSettings();
    orl::registerReports();
    orl::registerMasters();
    orl::registerBooks();
}

// Recordsets over the year's user-log lines: every value of every row read.
int recordsetMode(const QString &folder, const QString &shape)
{
    // Three shapes: "bare" is a plain QSqlQuery, "forward" a forward-only Recordset, and anything
    // else, such as the table's "client", the Recordset of cn.Open. The books are open before the
    // clock starts, so connecting is not part of the figure.
    orl::registerServer();
    orl::db::Connection cn;
    orl::bench::openBooks(cn, folder);
    // Adding up the lengths makes each shape turn every value into text. The total goes to the
    // run's log, where equal totals show that two shapes read the same data.
    qint64 sum = 0;
    QElapsedTimer t;
    t.start();
    if (shape == QLatin1String("bare")) {
        QSqlQuery q(cn.database());
        // Has to come before exec(). Without it Qt's SQLite driver keeps the rows it has passed,
        // and the baseline would pay for a cache that it doesn't need.
        q.setForwardOnly(true);
        q.exec(QString::fromLatin1(kLogsQuery));
        const int n = q.record().count();
        while (q.next())
            for (int i = 0; i < n; ++i)
                sum += q.value(i).toString().size();
    } else {
        orl::db::Recordset rs = shape == QLatin1String("forward") ? cn.OpenForwardOnly(QString::fromLatin1(kLogsQuery))
                                                                   : cn.Open(QString::fromLatin1(kLogsQuery));
        const int n = rs.FieldCount();
        for (; !rs.eof(); rs.MoveNext())
            for (int i = 0; i < n; ++i)
                sum += rs.Fields(i).Value().toString().size();
    }
    printMs(t);
    // Written to standard error, so that standard output carries nothing but the ms line.
    std::fprintf(stderr, "characters read: %lld\n", static_cast<long long>(sum));
    return 0;
}

// The bare query behind a listing: every value of every row read.
int bareListingMode(const QString &folder, const char *sql)
{
    // The baseline of listingMode: it reads the whole result with no window and no grid. Preparing
    // and binding fall inside the clock, since a listing also has to start from its query text.
    orl::registerServer();
    orl::db::Connection cn;
    orl::bench::openBooks(cn, folder);
    qint64 sum = 0;
    QElapsedTimer t;
    t.start();
    QSqlQuery q(cn.database());
    q.setForwardOnly(true);
    q.prepare(QString::fromLatin1(sql));
    q.addBindValue(QStringLiteral("%"));
    q.exec();
    const int n = q.record().count();
    while (q.next())
        for (int i = 0; i < n; ++i)
            sum += q.value(i).toString().size();
    printMs(t);
    std::fprintf(stderr, "characters read: %lld\n", static_cast<long long>(sum));
    return 0;
}

// Answers what the program asks while it is measured: the log-in with the
// bench user, the first user's dialog on an empty folder; a listing is shown
// until its grid has painted its first rows.
class BenchBackend : public orl::forms::Backend {
public:
    // Typed into the log-in and the first user's dialog. Only startMode sets it; the other modes
    // open neither dialog and leave it empty.
    QString password;
    // Borrowed from listingMode, which starts it just before it asks for the listing. Null means
    // that nobody wants the time, and listingMs then stays as it is.
    QElapsedTimer *listingClock = nullptr;
    // Filled by showModal() when a listing has painted. While it is still -1, no listing came
    // through this backend.
    double listingMs = -1;

    int messageBox(const QString &text, int, orl::forms::Icon, const QString &) override
    {
        // Every message is answered with OK at once, so no run waits for a person. An error
        // message is answered in the same way, which is why the save modes count the rows
        // afterwards instead of relying on the click.
        std::fprintf(stderr, "message box: %s\n", qPrintable(text));
        return orl::forms::OK;
    }
    QString inputBox(const QString &, const QString &, const QString &, bool &ok) override
    {
        // Answers as if the box had been cancelled.
        ok = false;
        return QString();
    }
    int showModal(QDialog *dialog) override
    {
        // The dialog runs no event loop of its own here: the fields are filled, OK is clicked, and
        // the caller gets whatever result() the click handler left. A refused log-in thus returns
        // at once and shows up in startMode as a missing connection.
        if (auto *login = qobject_cast<orl::login::frmLogin *>(dialog)) {
            login->txtUserID->setText(QString::fromLatin1(orl::bench::kBenchUser));
            login->txtPassword->setText(password);
            login->cmdOK->click();
            return login->result();
        }
        if (auto *first = qobject_cast<orl::login::frmFirstUser *>(dialog)) {
            first->txtUserID->setText(QString::fromLatin1(orl::bench::kBenchUser));
            first->txtLastName->setText(QStringLiteral("Clerk"));
            first->txtFirstName->setText(QStringLiteral("Bench"));
            // The user's and the administrator's password and both confirmations get the same
            // text, so each pair agrees.
            for (QLineEdit *e : {first->txtPassword, first->txtConfirm, first->txtAdminPassword, first->txtAdminConfirm})
                e->setText(password);
            first->cmdOK->click();
            return first->result();
        }
        // A listing is known by its grid's object name, not by its class, so the vendor and the
        // account listing share this branch. If the grid were renamed, the dialog would fall
        // through to "unexpected window" and no time would be taken.
        if (auto *listing = dialog->findChild<QTableView *>(QStringLiteral("grdDispWindow"))) {
            bool painted = false;
            PaintWatch watch(&painted);
            // Installed before show(), so the first paint cannot slip by unseen. It sits on the
            // viewport because that is the widget a table view draws its rows on.
            listing->viewport()->installEventFilter(&watch);
            dialog->show();
            // Ends only with a paint; there is no time limit. The 50 ms bound a single round of
            // event handling, not the wait as a whole.
            while (!painted)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            // Read straight after the loop, before the filter is removed and the rows are counted,
            // so neither is in the figure.
            if (listingClock)
                listingMs = double(listingClock->nsecsElapsed()) / 1e6;
            listing->viewport()->removeEventFilter(&watch);
            std::fprintf(stderr, "rows listed: %d\n", listing->model()->rowCount());
            dialog->hide();
            // Tells the caller that the listing was closed without a choice, so no vendor or
            // account is carried anywhere.
            return QDialog::Rejected;
        }
        std::fprintf(stderr, "unexpected window: %s\n", qPrintable(dialog->objectName()));
        return QDialog::Rejected;
    }
    // _Exit leaves without running destructors or exit handlers, so whatever has not been flushed
    // from the standard streams by then is lost.
    [[noreturn]] void endProgram(int code) override { std::_Exit(code); }
};

// A listing of every vendor or account, from the call to its first rows painted.
int listingMode(const QString &folder, bool vendors)
{
    registerAll();
    orl::db::Connection cn;
    orl::bench::openBooks(cn, folder);
    // A pointer to a local object. It is set back to null before the function returns, as is the
    // backend, so that nothing global points into this stack frame afterwards.
    module1::Connection = &cn;
    module1::Company = QStringLiteral("Bench General Hospital");
    BenchBackend backend;
    orl::forms::setBackend(&backend);
    // The program's start gives every window its icon (app/main.cpp), and
    // reading that image loads the image formats; a listing is only ever
    // asked for after the start.
    QApplication::setWindowIcon(frmMain::ProgramIcon());
    // The listing is one object for the run, made before it is first asked for.
    if (vendors)
        frmSearchVend::Default();
    else
        frmSearchAcct::Default();
    // The backend gets the clock's address before the clock is started. Nothing is read from it
    // until the listing has painted, inside Show().
    QElapsedTimer t;
    backend.listingClock = &t;
    t.start();
    if (vendors) {
        frmSearchVend &listing = frmSearchVend::Default();
        listing.SearchCaption = QStringLiteral("Vendors");
        listing.Criteria = QString();
        listing.Query = QStringLiteral("sp_Search_Vend '0','##',''");
        listing.Show();
    } else {
        frmSearchAcct &listing = frmSearchAcct::Default();
        listing.SearchCaption = QStringLiteral("Account Codes");
        listing.Criteria = QString();
        listing.Query = QStringLiteral("sp_Search_Acct '0','##',''");
        listing.Show();
    }
    // The time comes from the backend and not from t, because by now the listing has also been
    // hidden and its rows counted. If no listing was painted, this prints -1.000.
    std::printf("ms=%.3f\n", backend.listingMs);
    orl::forms::setBackend(nullptr);
    module1::Connection = nullptr;
    return 0;
}

// The User Logs report of the bench user from `from` to `to`, exported.
// The one place that knows the report engine's entry points.
void exportUserLogs(orl::db::Connection &cn, const QString &from, const QString &to, const QString &format,
                    const QString &out)
{
    // ORL_SOURCE_DIR is put in at compile time, so the templates are read from the source tree the
    // bench was built from. That tree has to be there when the bench runs, and a changed template
    // counts without a rebuild.
    auto report = orl::report::Report::open(QStringLiteral(ORL_SOURCE_DIR "/reports/UserLogs.rpt"));
    report->parameter(QStringLiteral("HospitalName"))->AddCurrentValue(QStringLiteral("Bench General Hospital"));
    report->parameter(QStringLiteral("HospAddress"))->AddCurrentValue(QStringLiteral("Port Aldren"));
    report->parameter(QStringLiteral("@DateFrom"))->AddCurrentValue(from);
    report->parameter(QStringLiteral("@DateTo"))->AddCurrentValue(to);
    report->parameter(QStringLiteral("@UserID"))->AddCurrentValue(QString::fromLatin1(orl::bench::kBenchUser));
    // Straight from the report, as its rows are read: no document is kept.
    if (format == QLatin1String("csv"))
        orl::report::exportCsv(*report, cn, out);
    else if (format == QLatin1String("xlsx"))
        orl::report::exportXlsx(*report, cn, out);
    else
        orl::report::exportPdf(*report, cn, out);
}

// The clock covers opening the template, reading the rows and writing the file. The table runs
// this mode as a whole process, so the figure shown there also includes starting up and opening
// the books.
int reportMode(const QString &folder, const QString &format, const QString &from, const QString &to,
               const QString &out)
{
    orl::registerServer();
    orl::db::Connection cn;
    orl::bench::openBooks(cn, folder);
    QElapsedTimer t;
    t.start();
    exportUserLogs(cn, from, to, format, out);
    printMs(t);
    return 0;
}

// The program's start: main's registrations and start routine, the log-in
// answered, until the main window has painted.
int startMode(const QString &folder, QApplication &app)
{
    // A QSettings object made without arguments finds its store by these two names, so they are
    // set before anything below can read or write a setting.
    QApplication::setOrganizationName(QStringLiteral("Orlanbrooke"));
    QApplication::setApplicationName(QStringLiteral("Orlanbrooke"));
    orl::forms::installInputHooks();
    // Asked for before any window exists; this is what later ends app.exec() once the main window
    // has painted.
    orl::app::quitAfterFirstPaint();
    BenchBackend backend;
    // Generated books bring the bench user's password in a file. A folder without that file is a
    // first start, where this fixed text becomes the password of the user that showModal()
    // creates.
    backend.password = QFile::exists(QDir(folder).filePath(QString::fromLatin1(orl::bench::kPasswordFile)))
                           ? orl::bench::benchPassword(folder)
                           : QStringLiteral("Bench-first-start-1");
    orl::forms::setBackend(&backend);
    orl::bench::pointLogInAt(folder, backend.password);
    registerAll();
    module1::Main();
    // Without a connection there is no main window, so no first paint would come to end
    // app.exec(). Leaving with status 1 keeps the run from hanging.
    if (!module1::Connection) {
        std::fprintf(stderr, "the log-in did not connect\n");
        return 1;
    }
    return app.exec();
}

// The books a first start makes before it asks for the first user, and
// nothing else: what the bare server's first start is dumped from.
int newBooksMode(const QString &where)
{
    registerAll();
    orl::db::Connection cn;
    orl::bench::openBooks(cn, where);
    // The flag is worked out before migrate() changes anything, so it tells how the place stood on
    // arrival: true when it held no books yet.
    orl::server::migrate(cn, orl::server::hasNoBooks(cn));
    return 0;
}

// The baseline of both start rows: a Qt process that shows one plain window and quits on its first
// paint, with none of the program's own start. The table adds the time of one password hash to it,
// because the program's start has to compute one as well.
int emptyWindowMode(QApplication &app)
{
    orl::app::quitAfterFirstPaint();
    QMainWindow w;
    w.resize(1024, 768);
    w.show();
    return app.exec();
}

// Timed inside the process, so the table can add just the hash to the empty window's time without
// counting a second process start. An empty result gives exit status 1.
int hashMode()
{
    QElapsedTimer t;
    t.start();
    const QString h = orl::login::hashPassword(QStringLiteral("bench"));
    printMs(t);
    return h.isEmpty() ? 1 : 0;
}


// ---- the year's books ------------------------------------------------------------

// Every value of every row of a result, as a window that lists it reads them.
qint64 readAll(QSqlQuery &q)
{
    // Expects a query that has been run and still stands before its first row, and leaves it past
    // the last. The result is a number of characters, not of rows; an empty result gives 0.
    qint64 sum = 0;
    const int n = q.record().count();
    while (q.next())
        for (int i = 0; i < n; ++i)
            sum += q.value(i).toString().size();
    return sum;
}
// Prepares and runs one statement with its values bound by position, the first value to the first
// placeholder. A failure is thrown as runtime_error, which main() prints before it exits with
// status 1. When that happens between BEGIN and COMMIT, nothing of the transaction is kept.
void bareExec(QSqlQuery &q, const QString &sql, const QVariantList &values = {})
{
    if (!q.prepare(sql))
        throw std::runtime_error(q.lastError().text().toStdString());
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, orl::db::toBindable(values[i]));
    if (!q.exec())
        throw std::runtime_error(q.lastError().text().toStdString());
}

const QString kDecember = QStringLiteral("%1").arg(orl::bench::kBooksYear) + QStringLiteral("12");

// December of every book closed into GL: the closings the Period Selection
// dialog runs, against the bare INSERT ... SELECT of the same rows.
int closingMode(const QString &folder, const QString &shape)
{
    orl::registerServer();
    orl::db::Connection cn;
    orl::bench::openBooks(cn, folder);
    QElapsedTimer t;
    t.start();
    if (shape == QLatin1String("bare")) {
        QSqlQuery q(cn.database());
        // One transaction for all the books. Without it SQLite would commit after each statement,
        // and the baseline would mostly measure the disk.
        bareExec(q, QStringLiteral("BEGIN"));
        // Twelve columns, filled by position: every SELECT appended to this has to give its values
        // in the same order. The first value is the period written to GL, bound separately from
        // the one that picks the rows, so kDecember is bound twice.
        const QString insert = QStringLiteral("INSERT INTO GL (Period, BatchType, Batch, Voucher, TransDate, Code, Dept, "
                                              "Description, Debit, Credit, PostedDate, PostedBy) ");
        bareExec(q, insert + QStringLiteral("SELECT ?, 'AP', h.Batch, h.Voucher, h.VoucherDate, d.Code, d.Dept, "
                                            "d.Description, d.Debit, d.Credit, datetime('now'), 'ACCT01' FROM AP h "
                                            "JOIN APDT d ON d.Voucher = h.Voucher WHERE h.Period = ? AND h.Cancelled = 0"),
                 {kDecember, kDecember});
        bareExec(q, insert + QStringLiteral("SELECT ?, 'CD', NULL, h.CVNo, h.CVDate, d.Code, d.Dept, d.Description, "
                                            "d.Debit, d.Credit, datetime('now'), 'ACCT01' FROM CDB h JOIN CDBDT d "
                                            "ON d.CVNo = h.CVNo WHERE h.Period = ? AND h.Cancelled = 0"),
                 {kDecember, kDecember});
        // These three books share one shape, a header table and a detail table joined on Batch.
        // The detail's name is the header's plus "DT": JV gives JV and JVDT. For CR the header is
        // CRB and the detail CRBDT, while the batch type written to GL stays "CR".
        for (const char *book : {"JV", "CR", "AR"}) {
            const QString header = QString::fromLatin1(book) == u"CR" ? QStringLiteral("CRB") : QString::fromLatin1(book);
            bareExec(q, insert + QStringLiteral("SELECT ?, ?, h.Batch, d.Voucher, h.BatchDate, d.Code, d.Dept, "
                                                "d.Description, d.Debit, d.Credit, datetime('now'), 'ACCT01' FROM %1 h "
                                                "JOIN %1DT d ON d.Batch = h.Batch WHERE h.Period = ? AND h.Cancelled = 0")
                                     .arg(header),
                     {kDecember, QString::fromLatin1(book), kDecember});
        }
        bareExec(q, QStringLiteral("COMMIT"));
    } else {
        const QString user = QString::fromLatin1(orl::bench::kBenchUser);
        // The same five books by the program's own procedures. AP and the check vouchers have one
        // each; the other three go through one procedure that is told the book.
        cn.Call(QStringLiteral("sp_PostAPtoGL"), {kDecember, user});
        cn.Call(QStringLiteral("sp_PostCDBtoGL"), {kDecember, user});
        for (const char *book : {"JV", "CR", "AR"})
            cn.Call(QStringLiteral("sp_PostGLtoGL"), {kDecember, QString::fromLatin1(book), user});
    }
    printMs(t);
    // Counted after the clock has been read. Equal counts from both shapes show that they closed
    // the same rows.
    std::fprintf(stderr, "ledger rows of December: %s\n",
                 qPrintable(cn.Open(QStringLiteral("SELECT COUNT(*) FROM GL WHERE Period = ?"), {kDecember}).Fields(0).Value().toString()));
    return 0;
}

// The financial-report preparation of December, against the bare GROUP BY
// of GL to the same figures.
int prepareMode(const QString &folder, const QString &shape)
{
    orl::registerServer();
    orl::db::Connection cn;
    orl::bench::openBooks(cn, folder);
    QElapsedTimer t;
    t.start();
    qint64 sum = 0;
    if (shape == QLatin1String("bare")) {
        QSqlQuery q(cn.database());
        q.setForwardOnly(true);
        // The first month of the same year, as in "202501" for "202512".
        const QString yearStart = kDecember.left(4) + QStringLiteral("01");
        // One pass over GL gives three spans: the month, the year so far, and everything up to
        // December. With December 2025, a row of 202503 counts in the year's sums and in the
        // balance but not in the month's; a row of 202411 counts only in the balance. The five
        // values are bound in the order month, month, year start, year start, upper limit.
        bareExec(q, QStringLiteral("SELECT Code, COALESCE(Dept, ''), "
                                   "SUM(CASE WHEN Period = ? THEN Debit ELSE 0 END), "
                                   "SUM(CASE WHEN Period = ? THEN Credit ELSE 0 END), "
                                   "SUM(CASE WHEN Period >= ? THEN Debit ELSE 0 END), "
                                   "SUM(CASE WHEN Period >= ? THEN Credit ELSE 0 END), SUM(Debit - Credit) "
                                   "FROM GL WHERE Period <= ? AND COALESCE(Code, '') <> '' GROUP BY Code, COALESCE(Dept, '')"),
                 {kDecember, kDecember, yearStart, yearStart, kDecember});
        sum = readAll(q);
    } else {
        cn.Call(QStringLiteral("sp_PrepareFinance"), {kDecember});
        // Here the figure is the number of rows prepared, while the bare shape reports characters
        // read, so the two log lines are not to be set against each other. This count runs inside
        // the clock.
        sum = cn.Open(QStringLiteral("SELECT COUNT(*) FROM FinanceBalance WHERE Period = ?"), {kDecember}).Fields(0).toInt();
    }
    printMs(t);
    std::fprintf(stderr, "figures: %lld\n", static_cast<long long>(sum));
    return 0;
}

// The books as the program's start leaves them for the bench user: the
// settings of SYS and of the parameters, the user's rights.
void startBooks(orl::db::Connection &cn, clsUserAccess &access)
{
    // Set first, because the calls below are handed no connection. Both this pointer and
    // UserAccess refer to objects of the caller, which have to outlive every window opened on
    // them; the modes set both back to null when they are done.
    module1::Connection = &cn;
    // Comes before the company and the user are filled in; run after them, it could wipe what they
    // set.
    module1::ResetGlobalVariables();
    module1::Company = QStringLiteral("Bench General Hospital");
    module1::EmployeeCode = QString::fromLatin1(orl::bench::kBenchUser);
    module1::Parameters().LoadParameters(module1::Client);
    modGeneral::MainHospitalSettings();
    module1::UserAccess = &access;
}

// The timed part of the vouchers-to-pay row, in a function of its own so
// that a profiler can be pointed at it (callgrind --toggle-collect): the
// vendor's code accepted, then the list painted with its rows.
[[gnu::noinline]] void showVouchersToPay(frmChkVoucherEntry &w, PaintWatch &watch, bool &cancel)
{
    w.txtVendorID_Validate(cancel);
    // Put on after the vendor has been accepted, so a paint during that step does not count as the
    // finished list. The update() asks for a new paint in any case; without it the loop could wait
    // for one that had already happened.
    w.lvwVoucher->viewport()->installEventFilter(&watch);
    w.lvwVoucher->viewport()->update();
    while (!*watch.flag)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    w.lvwVoucher->viewport()->removeEventFilter(&watch);
}

// The vouchers-to-pay list of the supplier with the most open vouchers, as
// the check voucher window shows it: from the vendor's code accepted to the
// list painted with its rows; against the bare query of the same rows.
int toPayMode(const QString &folder, const QString &shape)
{
    registerAll();
    orl::db::Connection cn;
    orl::bench::openBooks(cn, folder);
    const QString vendor = QString::fromLatin1(orl::bench::kBusiestSupplier);
    // The bare shape starts its clock before the query is prepared. The program's shape starts it
    // with the window open and the vendor typed, so building the window is not held against the
    // list.
    if (shape == QLatin1String("bare")) {
        QElapsedTimer t;
        t.start();
        QSqlQuery q(cn.database());
        q.setForwardOnly(true);
        // The balance leaves out what cancelled check vouchers paid, as the list does.
        bareExec(q, QStringLiteral("SELECT * FROM (SELECT ap.Voucher, ap.Amount, ap.Amount - COALESCE((SELECT SUM(l.Amt_Paid) "
                                   "FROM APCDB l LEFT JOIN CDB c ON c.CVNo = l.CVNo WHERE l.ApVoucher = ap.Voucher AND "
                                   "COALESCE(c.Cancelled, 0) = 0), 0) AS Balance, ap.VoucherDate, ap.DueDate, "
                                   "ap.Acct, ap.Payee, p.PrintVoucher, (SELECT group_concat(i.Invoice, ', ') FROM INVOICE i "
                                   "WHERE i.APVoucher = ap.Voucher) AS Invoices FROM AP ap LEFT JOIN AP2 p ON p.Voucher = ap.Voucher "
                                   "WHERE ap.VendorID = ? AND ap.Cancelled = 0) WHERE Balance <> 0 ORDER BY VoucherDate, Voucher"),
                 {vendor});
        const qint64 sum = readAll(q);
        printMs(t);
        std::fprintf(stderr, "characters read: %lld\n", static_cast<long long>(sum));
        return 0;
    }
    clsUserAccess access;
    startBooks(cn, access);
    BenchBackend backend;
    orl::forms::setBackend(&backend);
    auto w = newCheckVoucherWindow();
    w->txtVendorID->setText(vendor);
    bool painted = false;
    PaintWatch watch(&painted);
    QElapsedTimer t;
    t.start();
    bool cancel = false;
    showVouchersToPay(*w, watch, cancel);
    printMs(t);
    std::fprintf(stderr, "vouchers listed: %d\n", w->lvwVoucher->topLevelItemCount());
    // A refused vendor or an empty list would give a very good time for no work. The status tells
    // the parent that the figure is not a result.
    if (cancel || w->lvwVoucher->topLevelItemCount() == 0)
        return 1;
    // The window goes first, while the backend, the access rights and the connection it may still
    // use are in place; the globals are cleared after it.
    w.reset();
    orl::forms::setBackend(nullptr);
    module1::UserAccess = nullptr;
    module1::Connection = nullptr;
    return 0;
}

// Checks looked up by number and bank among the year's in the check
// inquiry, its panels filled and painted: the check, its voucher, the AP
// vouchers of the vendor, the withholding and the account entries. The bank
// is chosen before each lookup (not timed); the number typed and left is.
// Against the bare indexed queries of what the panels show.
int checkMode(const QString &folder, const QString &shape)
{
    registerAll();
    orl::db::Connection cn;
    orl::bench::openBooks(cn, folder);
    // The number also stands in the table's label for this row, "200 checks by number and bank",
    // so the two are changed together.
    const int lookups = 200;
    // BANK.CheckNo is taken as each bank's next number. One below the lowest of them is a number
    // that every bank has already passed, whichever bank a lookup is paired with.
    const qint64 last = cn.Open(QStringLiteral("SELECT MIN(CheckNo) FROM BANK")).Fields(0).Value().toLongLong() - 1;
    // Spreads the lookups evenly over the numbers in use. With last = 102001, lookup 0 asks for
    // 100001, lookup 1 for 100011 and lookup 199 for 101991. Multiplying before dividing matters
    // on small books: over a span of 150, dividing first would give 0 for every lookup.
    auto numberOf = [&](int i) { return QStringLiteral("%1").arg(100001 + (last - 100001) * i / lookups, 6, 10, QLatin1Char('0')); };
    qint64 sum = 0;
    double ms = 0;
    if (shape == QLatin1String("bare")) {
        // Each query prepared once and run again with new values, as the
        // program keeps its statements.
        std::vector<std::unique_ptr<QSqlQuery>> qs;
        // The statements are used by place below: 0 the check with its voucher, 1 the vendor's AP
        // vouchers, 2 the withholding, 3 the account entries, 4 the vouchers paid. A new one
        // belongs at the end, or the calls have to be renumbered.
        for (const QString &sql : {QStringLiteral("SELECT c.*, o.ORNo, o.ORDate, o.Receivedby, h.CVAmt, h.Particular, h.VendorID "
                                       "FROM CHECKS c LEFT JOIN CheckOR o ON o.CVNo = c.CVNo AND o.CheckNo = c.CheckNo "
                                       "AND o.BankId = c.BankId LEFT JOIN CDB h ON h.CVNo = c.CVNo "
                                       "WHERE c.CheckNo = ? AND c.BankId = ? ORDER BY c.Cancelled, c.CheckId DESC"),
                                 QStringLiteral("SELECT ap.Voucher, ap.VoucherDate, ap.Amount, ap.Amount - COALESCE((SELECT SUM(l.Amt_Paid) "
                                       "FROM APCDB l LEFT JOIN CDB c ON c.CVNo = l.CVNo WHERE l.ApVoucher = ap.Voucher AND "
                                       "l.CVNo <> ? AND COALESCE(c.Cancelled, 0) = 0), 0) AS Balance, "
                                       "COALESCE((SELECT SUM(l.Amt_Paid) FROM APCDB l WHERE l.ApVoucher = ap.Voucher AND "
                                       "l.CVNo = ?), 0) AS Paid FROM AP ap WHERE ap.VendorID = ? AND ap.Cancelled = 0 "
                                       "ORDER BY ap.VoucherDate, ap.Voucher"),
                                 QStringLiteral("SELECT * FROM WTax WHERE CVNO = ? ORDER BY RowNo"),
                                 QStringLiteral("SELECT d.Code, d.Dept, d.Description, d.Debit, d.Credit, a.Subsidiary FROM CDBDT d "
                                       "LEFT JOIN ACCTCODE a ON a.Code = d.Code WHERE d.CVNo = ? ORDER BY d.SeqNo"),
                                 QStringLiteral("SELECT ApVoucher FROM APCDB WHERE CVNo = ? ORDER BY SeqNo")}) {
            qs.push_back(std::make_unique<QSqlQuery>(cn.database()));
            qs.back()->setForwardOnly(true);
            if (!qs.back()->prepare(sql))
                throw std::runtime_error(qs.back()->lastError().text().toStdString());
        }
        auto run = [](QSqlQuery &q, const QVariantList &values) {
            for (int i = 0; i < values.size(); ++i)
                q.bindValue(i, orl::db::toBindable(values[i]));
            if (!q.exec())
                throw std::runtime_error(q.lastError().text().toStdString());
        };
        // Started after all five statements are prepared, so only binding, running and reading are
        // timed.
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < lookups; ++i) {
            QSqlQuery &q = *qs[0];
            run(q, {numberOf(i), 1 + i % orl::bench::kBooksBanks});
            QString cv, vendor;
            // Only the first row is used. The order puts a live check before a cancelled one and,
            // among equals, the one with the highest CheckId first. If none is found, both texts
            // stay empty and the other queries run with them.
            if (q.next()) {
                cv = q.value(QStringLiteral("CVNo")).toString();
                vendor = q.value(QStringLiteral("VendorID")).toString();
            }
            // Only part of the result was read. This lets go of the open cursor before the same
            // statement is bound again.
            q.finish();
            sum += cv.size() + vendor.size();
            // What other live check vouchers paid, and what this one pays.
            run(*qs[1], {cv, cv, vendor});
            sum += readAll(*qs[1]);
            run(*qs[2], {cv});
            sum += readAll(*qs[2]);
            run(*qs[3], {cv});
            sum += readAll(*qs[3]);
            run(*qs[4], {cv});
            sum += readAll(*qs[4]);
        }
        ms = double(t.nsecsElapsed()) / 1e6;
    } else {
        clsUserAccess access;
        startBooks(cn, access);
        BenchBackend backend;
        orl::forms::setBackend(&backend);
        auto w = std::make_unique<frmChkVoucherVerify1>();
        w->Form_Load();
        w->resize(1200, 760);
        w->show();
        QApplication::processEvents();
        for (int i = 0; i < lookups; ++i) {
            const int bank = 1 + i % orl::bench::kBooksBanks;
            // The bank is set by hand, as if it had been picked, and its name is fetched through
            // the same connection. Both happen before the clock of this lookup starts.
            w->SelectedBankId = qint16(bank);
            w->txtBank->setText(cn.Open(QStringLiteral("SELECT Description FROM BANK WHERE BankId = ?"), {bank})
                                    .text(QStringLiteral("Description")));
            w->txtCheckNum->setText(numberOf(i));
            // A new clock for each lookup. Only the validation of the number is added to ms, which
            // is why the total is printed below and not through printMs().
            QElapsedTimer t;
            t.start();
            bool cancel = false;
            w->txtCheckNum_Validate(cancel);
            ms += double(t.nsecsElapsed()) / 1e6;
            // The window leaves this empty when it finds no check. The run then ends before any ms
            // line is printed, so a miss cannot pass as a fast lookup.
            if (w->CurrentCVNo.isEmpty()) {
                std::fprintf(stderr, "check %s of bank %d not found\n", qPrintable(numberOf(i)), bank);
                return 1;
            }
            sum += w->CurrentCVNo.size();
        }
        w.reset();
        orl::forms::setBackend(nullptr);
        module1::UserAccess = nullptr;
        module1::Connection = nullptr;
    }
    std::printf("ms=%.3f\n", ms);
    std::fflush(stdout);
    std::fprintf(stderr, "characters read: %lld\n", static_cast<long long>(sum));
    return 0;
}


// The median and 99th percentile of a set of times, printed for the table;
// the slowest ones with their places in the run, for its log.
void printTimes(std::vector<double> ms)
{
    // Sorts the places instead of the times, so a slow save can be named by its position in the
    // run. A run of slow first saves looks different from slow ones scattered through it. The
    // places are printed counting from 1.
    std::vector<size_t> order(ms.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return ms[a] > ms[b]; });
    std::fprintf(stderr, "slowest of %zu:", ms.size());
    for (size_t k = 0; k < std::min<size_t>(5, order.size()); ++k)
        std::fprintf(stderr, " #%zu %.1f ms", order[k] + 1, ms[order[k]]);
    std::fprintf(stderr, "\n");
    std::sort(ms.begin(), ms.end());
    // For 200 times this is the mean of the 100th and the 101st; an odd count takes the middle
    // one. At least one time is needed, which both callers see to.
    const double median = ms.size() % 2 ? ms[ms.size() / 2] : (ms[ms.size() / 2 - 1] + ms[ms.size() / 2]) / 2;
    // The time at rank ceil(0.99 * n). For 200 times that is the 198th, so the two slowest lie
    // above it; for 10 times it is the slowest itself.
    const double p99 = ms[std::min(ms.size() - 1, size_t(std::ceil(double(ms.size()) * 0.99)) - 1)];
    std::printf("ms=%.3f\np99=%.3f\n", median, p99);
    std::fflush(stdout);
}

// Used by both save modes and by the labels of their rows in the table, so a change here reaches
// all of them.
const int kSaves = 200;

// One entry typed into a grid cell and accepted with Enter, as a clerk does.
void enterCell(ctlGrid *g, qint16 row, qint16 col, const QString &text)
{
    // The grid is focused only when neither it nor its entry box has the focus, so moving from one
    // cell to the next does not leave and enter the grid again. The focus events are handled
    // before the cell is chosen.
    if (!g->grdGrid()->hasFocus() && !g->txtEntry()->hasFocus()) {
        g->grdGrid()->setFocus();
        QApplication::processEvents();
    }
    // Row and column come first because ShowEntry() is not told a cell: it opens the entry box on
    // the current one.
    g->setRow(row);
    g->setCol(col);
    g->ShowEntry(QString());
    g->txtEntry()->setText(text);
    // A real key press, so that the entry is accepted by the grid's own key handling with whatever
    // checks hang on it. Setting the text alone would not leave the cell.
    QTest::keyClick(g->txtEntry(), Qt::Key_Return);
    QApplication::processEvents();
}

// AP vouchers saved into December as the voucher window saves them: the form
// filled as a clerk fills it (not timed), then Save (timed, to its message).
int apSaveMode(const QString &folder, const QString &shape)
{
    registerAll();
    orl::db::Connection cn;
    orl::bench::openBooks(cn, folder);
    std::vector<double> times;
    // A day in December, so that the date of a voucher and the period kDecember agree.
    const QDate day(orl::bench::kBooksYear, 12, 10);
    if (shape == QLatin1String("bare")) {
        // The same rows a save writes, as bare INSERTs in one transaction.
        QSqlQuery q(cn.database());
        for (int i = 0; i < kSaves; ++i) {
            // The B sets these numbers apart from plain numeric ones: save 7 writes B000000007.
            // The vendors move on by one with each save, from V000002 in the first to V000201 in
            // the last of 200.
            const QString voucher = QStringLiteral("B%1").arg(i, 9, 10, QLatin1Char('0'));
            const QString vendor = QStringLiteral("V%1").arg(2 + i % 500, 6, 10, QLatin1Char('0'));
            const QString date = day.toString(QStringLiteral("yyyy-MM-dd")), period = kDecember;
            QElapsedTimer t;
            t.start();
            bareExec(q, QStringLiteral("BEGIN"));
            // Amounts are whole numbers a hundred times the typed figure: the 112000 entered in
            // the grid further down is 11200000 in the INVOICE row here.
            bareExec(q, QStringLiteral("INSERT INTO AP (Voucher, VendorID, VoucherDate, Particular, Amount, Period, Encoder, "
                                       "Trade, APType, Others, Acct, TransDate, ID) VALUES (?, ?, ?, 'Supplies', 11000000, ?, "
                                       "'ACCT01', 1, 0, 0, '2010', datetime('now'), ?)"),
                     {voucher, vendor, date, period, 1000000 + i});
            bareExec(q, QStringLiteral("INSERT INTO AP2 (Voucher, PrintVoucher, APYear, APMonth, APSeries) VALUES (?, ?, ?, ?, ?)"),
                     {voucher, voucher, period.left(4), period.mid(4), QString::number(i)});
            for (int l = 1; l <= 4; ++l)
                bareExec(q, QStringLiteral("INSERT INTO APDT (Voucher, Acct, Code, Description, Debit, Credit, Period, SeqNo, Dept) "
                                           "VALUES (?, '5101', '5101', 'Supplies', ?, ?, ?, ?, '')"),
                         {voucher, l < 3 ? 5000000 : 0, l < 3 ? 0 : 5000000, period, l});
            bareExec(q, QStringLiteral("INSERT INTO INVOICE (APVoucher, VendorID, Invoice, InvDate, Amount, Period, SeqNo, Source) "
                                       "VALUES (?, ?, ?, ?, 11200000, ?, 1, 'AP')"),
                     {voucher, vendor, QStringLiteral("BSI-%1").arg(i), date, period});
            bareExec(q, QStringLiteral("INSERT INTO APWTAX (Voucher, TaxCode, Gross, TaxRate, Amount, SeqNo) "
                                       "VALUES (?, 'WC158', 10000000, 0.01, 100000, 1)"),
                     {voucher});
            bareExec(q, QStringLiteral("INSERT INTO tbAuditLog (EmployeeCode, Module, Account, Document, Action, LogDate) "
                                       "VALUES ('ACCT01', 'AP', '2010', ?, 'Added', datetime('now'))"),
                     {voucher});
            for (int l = 0; l < 2; ++l)
                bareExec(q, QStringLiteral("INSERT INTO tbUserLogs (EmployeeCode, Application, Activity, LogDate) "
                                           "VALUES ('ACCT01', 'ACCOUNTING', ?, datetime('now'))"),
                         {QStringLiteral("Saved AP Voucher: ") + voucher});
            bareExec(q, QStringLiteral("UPDATE SYS SET Voucher = ?"), {voucher});
            // The commit belongs to the timed part: it is where the rows reach the disk, and the
            // program's save pays for it too.
            bareExec(q, QStringLiteral("COMMIT"));
            times.push_back(double(t.nsecsElapsed()) / 1e6);
        }
        printTimes(times);
        return 0;
    }
    // This mode fills the globals itself and not through startBooks(). A value that the voucher
    // window comes to need has to be added here as well.
    module1::Connection = &cn;
    module1::Company = QStringLiteral("Bench General Hospital");
    module1::EmployeeCode = QString::fromLatin1(orl::bench::kBenchUser);
    module1::APAcct = QStringLiteral("2010");
    module1::WTax = QStringLiteral("2105");
    module1::sw_APVNo = QStringLiteral("0");
    clsUserAccess access;
    module1::UserAccess = &access;
    BenchBackend backend;
    orl::forms::setBackend(&backend);
    auto w = std::make_unique<frmAPVEntry>();
    w->Form_Load();
    w->resize(1200, 760);
    w->show();
    QApplication::processEvents();
    bool cancel = false;
    // Run once before the first voucher and again after each save, outside the clock, so every
    // pass starts from a voucher number that has been accepted.
    w->txtVoucher_Validate(cancel);
    for (int i = 0; i < kSaves; ++i) {
        w->dtpInvDate->setDate(day);
        w->dtpDueDate->setDate(day);
        // Setting the text does not run what the window does when a clerk leaves the field, so the
        // handlers are called by hand, in the order in which the fields are passed: vendor, terms,
        // type.
        w->txtVendorID->setText(QStringLiteral("V%1").arg(2 + i % 500, 6, 10, QLatin1Char('0')));
        w->txtVendorID_Validate(cancel);
        w->cboTerms_Validate();
        w->cboType_Validate();
        enterCell(w->grdInvoice, 1, 1, QStringLiteral("BSI-%1").arg(i));
        enterCell(w->grdInvoice, 1, 5, QStringLiteral("WC158"));
        enterCell(w->grdInvoice, 1, 7, QStringLiteral("112000"));
        enterCell(w->grdInvoice, 1, 8, QStringLiteral("12"));
        // The accounts grid has to be on the visible page before enterCell() can give it the
        // focus.
        w->selectTab(frmAPVEntry::TabAccounts);
        enterCell(w->grdAccounts, 1, 1, QStringLiteral("5101"));
        enterCell(w->grdAccounts, 1, 4, QStringLiteral("112000"));
        // Counted before the clock starts, for the check after the save.
        const int before = cn.Open(QStringLiteral("SELECT COUNT(*) FROM AP")).Fields(0).toInt();
        QElapsedTimer t;
        t.start();
        // Returns only when the save is over, its message included, because the backend answers
        // every message at once.
        w->cmdOption0_Click();
        times.push_back(double(t.nsecsElapsed()) / 1e6);
        // A save that was refused would also have ended with an answered message and a short time.
        // Only exactly one more voucher in the books counts as a save; otherwise the run stops and
        // prints no figures.
        if (cn.Open(QStringLiteral("SELECT COUNT(*) FROM AP")).Fields(0).toInt() != before + 1) {
            std::fprintf(stderr, "save %d wrote no voucher\n", i + 1);
            return 1;
        }
        w->txtVoucher_Validate(cancel);
    }
    w.reset();
    orl::forms::setBackend(nullptr);
    module1::UserAccess = nullptr;
    module1::Connection = nullptr;
    printTimes(times);
    return 0;
}


// Ordinary suppliers (not the busiest) with at least three open vouchers in
// the books, each named once for every three it has, in the order of their
// codes: each check voucher of the bench pays three of them.
std::vector<QString> suppliersToPay(orl::db::Connection &cn, int saves)
{
    orl::db::Recordset rs = cn.Open(
        QStringLiteral("SELECT VendorID, COUNT(*) AS Open FROM AP a WHERE COALESCE(a.Cancelled, 0) = 0 AND VendorID <> ? "
                       "AND a.Amount > COALESCE((SELECT SUM(l.Amt_Paid) FROM APCDB l WHERE l.ApVoucher = a.Voucher), 0) "
                       "GROUP BY VendorID HAVING COUNT(*) >= 3 ORDER BY VendorID"),
        {QString::fromLatin1(orl::bench::kBusiestSupplier)});
    std::vector<QString> out;
    // A supplier with 7 open vouchers is named 7 / 3 = 2 times and the seventh voucher is left
    // over. The repeats follow one another: once the first check voucher has paid its three, the
    // next finds the following three at the top of the list. Both loops stop at the number of
    // saves wanted.
    for (; !rs.eof() && int(out.size()) < saves; rs.MoveNext())
        for (int k = 0; k < rs.Fields(QStringLiteral("Open")).toInt() / 3 && int(out.size()) < saves; ++k)
            out.push_back(rs.text(QStringLiteral("VendorID")));
    return out;
}

// Check vouchers paying three AP vouchers each, saved into December as the
// check voucher window saves them: a new window for each, the vendor typed,
// its three oldest open vouchers ticked, the bank and its next check number,
// the check's date and payee (not timed); then Save (timed, to its message).
int cvSaveMode(const QString &folder, const QString &shape)
{
    registerAll();
    orl::db::Connection cn;
    orl::bench::openBooks(cn, folder);
    const QDate day(orl::bench::kBooksYear, 12, 10);
    std::vector<double> times;
    if (shape == QLatin1String("bare")) {
        // The rows such a save writes, as bare statements in one transaction.
        QSqlQuery q(cn.database());
        const QString date = day.toString(QStringLiteral("yyyy-MM-dd"));
        for (int i = 0; i < kSaves; ++i) {
            // Save 12 writes check voucher B0000012 with check 900012.
            const QString cv = QStringLiteral("B%1").arg(i, 7, 10, QLatin1Char('0'));
            const QString vendor = QStringLiteral("V%1").arg(2 + i % 500, 6, 10, QLatin1Char('0'));
            const int bank = 1 + i % orl::bench::kBooksBanks;
            const QString checkNo = QStringLiteral("9%1").arg(i, 5, 10, QLatin1Char('0'));
            QElapsedTimer t;
            t.start();
            bareExec(q, QStringLiteral("BEGIN"));
            bareExec(q, QStringLiteral("INSERT INTO CDB (VendorID, CVDate, Particular, CVAmt, Payee, Period, BankID, APType, "
                                       "VariousDr, CVNo, Encoder, TransDate, Posted, Cancelled) VALUES (?, ?, 'Payment', "
                                       "30000000, 'Supplier', ?, ?, 0, 0, ?, 'ACCT01', datetime('now'), 0, 0)"),
                     {vendor, date, kDecember, bank, cv});
            bareExec(q, QStringLiteral("INSERT INTO CDB2 (CVNo, PrintCVNo, Division, CVYear, CVMonth, CVSeries) "
                                       "VALUES (?, ?, '', ?, ?, ?)"),
                     {cv, cv, kDecember.left(4), kDecember.mid(4), cv});
            // The three vouchers paid are made-up names, such as X12-0 to X12-2, because the
            // baseline only needs the rows. Their 10000000 each add up to the 30000000 of the
            // voucher, of its debit and credit lines and of its check.
            for (int l = 0; l < 3; ++l)
                bareExec(q, QStringLiteral("INSERT INTO APCDB (ApVoucher, CVNo, Amt_Paid, Acct, CvSeries, SeqNo) "
                                           "VALUES (?, ?, 10000000, '2010', 'CV', 0)"),
                         {QStringLiteral("X%1-%2").arg(i).arg(l), cv});
            bareExec(q, QStringLiteral("INSERT INTO CDBDT (CVNo, Spare1, Description, Debit, Credit, Period, SeqNo, Code, "
                                       "Dept, Spare2) VALUES (?, '', 'Accounts Payable - Trade', 30000000, 0, ?, 1, '2010', '', NULL)"),
                     {cv, kDecember});
            bareExec(q, QStringLiteral("INSERT INTO CDBDT (CVNo, Spare1, Description, Debit, Credit, Period, SeqNo, Code, "
                                       "Dept, Spare2) VALUES (?, '', 'Cash in Bank', 0, 30000000, ?, 2, '1101', '', NULL)"),
                     {cv, kDecember});
            for (int l = 0; l < 3; ++l)
                bareExec(q, QStringLiteral("INSERT INTO tbAuditLog (EmployeeCode, Module, Account, Document, Action, LogDate) "
                                           "VALUES ('ACCT01', 'CDB', '1101', ?, 'Added on CV No', datetime('now'))"),
                         {cv});
            bareExec(q, QStringLiteral("INSERT INTO CHECKS (GlBank, CheckNo, ChkDate, Payee, Amount, Period, Date_Prepared, "
                                       "BankId, CVNo, Encoder, TransDate, Posted, Cancelled, Released) VALUES ('1101', ?, ?, "
                                       "'Supplier', 30000000, ?, ?, ?, ?, 'ACCT01', datetime('now'), 0, 0, 0)"),
                     {checkNo, date, kDecember, date, bank, cv});
            // The counters are moved on inside the same transaction, so a number and the rows that
            // use it are kept or dropped together.
            bareExec(q, QStringLiteral("UPDATE SYS SET CVNo = ?"), {i + 1});
            bareExec(q, QStringLiteral("UPDATE tbBatchNumbers SET LastSeries = ? WHERE Period = ? AND SeriesType = 'CV'"),
                     {i + 1, kDecember});
            bareExec(q, QStringLiteral("UPDATE SYS SET CheckNo = ?"), {i + 1});
            bareExec(q, QStringLiteral("UPDATE BANK SET CheckNo = ? WHERE BankId = ?"), {i + 1, bank});
            bareExec(q, QStringLiteral("COMMIT"));
            times.push_back(double(t.nsecsElapsed()) / 1e6);
        }
        printTimes(times);
        return 0;
    }
    clsUserAccess access;
    startBooks(cn, access);
    BenchBackend backend;
    orl::forms::setBackend(&backend);
    // Small books (below --year-scale 1) may have fewer suppliers with three
    // open vouchers: the saves are then as many as they allow.
    const std::vector<QString> suppliers = suppliersToPay(cn, kSaves);
    if (int(suppliers.size()) < kSaves)
        std::fprintf(stderr, "only %d check vouchers of three open vouchers in the books\n", int(suppliers.size()));
    // With fewer than ten saves the median and the 99th percentile would say little, so the run
    // gives up with status 1.
    if (suppliers.size() < 10)
        return 1;
    for (int i = 0; i < int(suppliers.size()); ++i) {
        // The window of the pass before is destroyed at the end of its pass, so neither closing it
        // nor opening this one falls into a timed save.
        auto w = newCheckVoucherWindow();
        w->dtpCVDate->setDate(day);
        bool cancel = false;
        w->txtVendorID->setText(suppliers[size_t(i)]);
        w->txtVendorID_Validate(cancel);
        // Checked before anything is ticked: topLevelItem(k) gives null past the end of the list.
        if (cancel || w->lvwVoucher->topLevelItemCount() < 3) {
            std::fprintf(stderr, "save %d: the vendor %s has no three vouchers to pay\n", i + 1,
                         qPrintable(suppliers[size_t(i)]));
            return 1;
        }
        // The list starts with the oldest vouchers, so the first three are the ones to pay.
        for (int k = 0; k < 3; ++k)
            w->lvwVoucher->topLevelItem(k)->setCheckState(0, Qt::Checked);
        const int bank = 1 + i % orl::bench::kBooksBanks;
        orl::db::Recordset b = cn.Open(QStringLiteral("SELECT Description, Acct FROM BANK WHERE BankId = ?"), {bank});
        // The bank's id and account are set before the name is validated, as a pick from the bank
        // listing would leave them. The handlers that run on entering the date and the payee are
        // then called by hand, since no focus moves here, and the check's amount is worked out
        // last, from the vouchers ticked above.
        w->CheckBankID = qint16(bank);
        w->BankAcct = b.text(QStringLiteral("Acct"));
        w->txtBank->setText(b.text(QStringLiteral("Description")));
        w->txtBank_Validate(cancel);
        w->txtCheckDate_GotFocus();
        w->txtCheckPayee_GotFocus();
        w->RefreshCheckAmount();
        QApplication::processEvents();
        const int before = cn.Open(QStringLiteral("SELECT COUNT(*) FROM CDB")).Fields(0).toInt();
        QElapsedTimer t;
        t.start();
        w->cmdOption0_Click();
        times.push_back(double(t.nsecsElapsed()) / 1e6);
        // Two tests: one more check voucher in the books, and exactly three payments under the
        // number the window gave it. The second catches a voucher that was saved without all of
        // its ticked lines.
        if (cn.Open(QStringLiteral("SELECT COUNT(*) FROM CDB")).Fields(0).toInt() != before + 1 ||
            cn.Open(QStringLiteral("SELECT COUNT(*) FROM APCDB WHERE CVNo = ?"), {w->EditCVNo}).Fields(0).toInt() != 3) {
            std::fprintf(stderr, "save %d wrote no check voucher paying three vouchers\n", i + 1);
            return 1;
        }
    }
    orl::forms::setBackend(nullptr);
    module1::UserAccess = nullptr;
    module1::Connection = nullptr;
    printTimes(times);
    return 0;
}


// A book window opened on the books as the clerk opens it, shown until it
// has painted; the table reads the process's peak memory.
int windowMode(const QString &folder, const QString &which)
{
    registerAll();
    orl::db::Connection cn;
    orl::bench::openBooks(cn, folder);
    module1::Connection = &cn;
    module1::Company = QStringLiteral("Bench General Hospital");
    module1::EmployeeCode = QString::fromLatin1(orl::bench::kBenchUser);
    clsUserAccess access;
    module1::UserAccess = &access;
    BenchBackend backend;
    orl::forms::setBackend(&backend);
    QElapsedTimer t;
    // Started before the window is built, so the time covers loading as well as showing. The table
    // judges this mode by its peak memory; the time is shown beside it.
    t.start();
    std::unique_ptr<QWidget> w;
    // Only "cdb" opens the Cash Disbursement Book; any other word opens the AP book.
    if (which == QLatin1String("cdb"))
        w = std::make_unique<frmCDB>();
    else
        w = std::make_unique<frmAP>();
    w->resize(1200, 760);
    w->show();
    QApplication::processEvents();
    printMs(t);
    w.reset();
    orl::forms::setBackend(nullptr);
    module1::UserAccess = nullptr;
    module1::Connection = nullptr;
    return 0;
}

// Demo books beside the year's, for the windows' memory on small books.
int demoBooksMode(const QString &folder)
{
    orl::registerServer();
    orl::db::Connection cn;
    orl::bench::openBooks(cn, folder);
    // tableMode calls migrate() with false on the year's books, which only brings their schema up
    // to date. Here the flag is true and new books are made in an empty place.
    orl::server::migrate(cn, true);
    return 0;
}


// A register of the books for December printed to PDF through its template,
// as the report dialogs print it.
int registerMode(const QString &folder, const QString &templateName, const QString &out)
{
    orl::registerServer();
    orl::db::Connection cn;
    orl::bench::openBooks(cn, folder);
    QElapsedTimer t;
    t.start();
    // The template is given by its file name alone and looked up in the source tree's reports
    // folder, as in exportUserLogs().
    auto report = orl::report::Report::open(QStringLiteral(ORL_SOURCE_DIR "/reports/") + templateName);
    const QDate first(orl::bench::kBooksYear, 12, 1);
    report->parameter(QStringLiteral("HospitalName"))->AddCurrentValue(QStringLiteral("Bench General Hospital"));
    report->parameter(QStringLiteral("HospAddress"))->AddCurrentValue(QStringLiteral("Port Aldren"));
    report->parameter(QStringLiteral("DateRange"))->AddCurrentValue(QStringLiteral("December %1").arg(first.year()));
    report->parameter(QStringLiteral("@DateFrom"))->AddCurrentValue(first.toString(QStringLiteral("yyyy-MM-dd")));
    // The last day is found from the first: 1 December plus a month is 1 January, less a day is 31
    // December. The same works for a month of any length.
    report->parameter(QStringLiteral("@DateTo"))->AddCurrentValue(first.addMonths(1).addDays(-1).toString(QStringLiteral("yyyy-MM-dd")));
    orl::report::exportPdf(*report, cn, out);
    printMs(t);
    return 0;
}

// ---- the table --------------------------------------------------------------------------

struct Command {
    // The first entry is the program to run. An entry that is exactly "{fresh}" or "{copy}" is
    // replaced in runOnce(); as part of a longer text it is left alone.
    std::vector<std::string> argv;
    bool section = false;        // the child prints its own time
    std::string stdoutFile;      // for whole processes that write to standard output
    bool freshFolder = false;    // argv's "{fresh}" becomes a new empty folder
};

std::string g_books;   // the generated books; "{copy}" in argv becomes a copy of them

// The path of this program, which the rows start again in its other modes. main() sets it before
// tableMode() builds the rows that copy it.
std::string g_self;
// The folder for output files, temporary books and the demo books. tableMode() sets it first,
// since runOnce() makes its folders under it.
std::string g_work;

Sample runOnce(const Command &c)
{
    // Worked on as a copy, so the placeholders are still there for the next run of the same
    // command.
    std::vector<std::string> argv = c.argv;
    // A new folder for each run, deleted when this function returns, so every run of a mode that
    // writes starts from the same books and leaves nothing behind.
    QTemporaryDir fresh(QString::fromStdString(g_work + "/fresh-XXXXXX"));
    for (std::string &a : argv) {
        if (a == "{fresh}") {
            a = fresh.path().toStdString();
        } else if (a == "{copy}") {
            // A run that writes to its books (the log-in is logged) works on a copy.
            const QDir books(QString::fromStdString(g_books));
            // Takes the plain files of the books' folder and no subfolders. The copy is finished
            // before the child starts and is not in its time.
            for (const QString &name : books.entryList(QDir::Files))
                QFile::copy(books.filePath(name), QDir(fresh.path()).filePath(name));
            a = fresh.path().toStdString();
        }
    }
    return runChild(argv, c.section, g_work, c.stdoutFile);
}

struct Row {
    std::string what;
    Command program;
    Command baseline;
    std::string baselineName;
    // Only the text printed in the last column. What is judged is goalRatio, so the two are
    // changed together.
    std::string goal;
    double goalRatio = 0;          // 0: none
    bool addHash = false;          // the baseline is one password hash longer
    bool memory = false;           // the goal is on the peak memory, not the time
    // Rows held to a goal across the sizes of the year's books: the
    // program's time, or its ratio to the baseline, at the larger size
    // against the smaller (from the results of the other size's run).
    std::string key = {};
    bool scaleOnRatio = false;
    double scaleGoal = 0;
};

// A row of the year's books with its goal from one size to the other.
Row acrossSizes(Row r, const char *key, bool onRatio, double goal)
{
    // The key names the row in the results file. It has to be unique among the rows, free of tabs,
    // and the same in the runs of both sizes, or the figures do not find each other.
    r.key = key;
    r.scaleOnRatio = onRatio;
    r.scaleGoal = goal;
    return r;
}

// What one size's run measured of the rows held across sizes.
struct SizeResult {
    double program = 0, baseline = 0, ratio = 0;
};
std::map<std::string, SizeResult> readResults(const QString &file, QString &scale)
{
    // A file that cannot be opened gives an empty map and leaves scale untouched, so a first run,
    // with nothing kept yet, needs no special case.
    std::map<std::string, SizeResult> out;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return out;
    while (!f.atEnd()) {
        // Told apart by the number of cells: "scale", tab, "0.25" is the size line, and a key with
        // program, baseline and ratio is a row. Lines of another shape are passed over.
        const QStringList cells = QString::fromUtf8(f.readLine()).trimmed().split(u'\t');
        if (cells.size() == 2 && cells[0] == u"scale")
            scale = cells[1];
        else if (cells.size() == 4)
            out[cells[0].toStdString()] = {cells[1].toDouble(), cells[2].toDouble(), cells[3].toDouble()};
    }
    return out;
}

std::string fmtMs(const std::vector<double> &v)
{
    char b[96];
    // The median with the fastest and the slowest run: 10, 12 and 30 ms give "12 ms (10-30)". At
    // least one value is needed.
    std::snprintf(b, sizeof b, "%.0f ms (%.0f-%.0f)", median(v), *std::min_element(v.begin(), v.end()),
                  *std::max_element(v.begin(), v.end()));
    return b;
}

// The size of the run's books and where the figures held across sizes are
// kept and read.
struct SizeFiles {
    // An empty results name means that nothing is kept, an empty against name that nothing is
    // compared.
    QString scale, results, against;
};

int tableMode(const QString &folder, int runs, const QString &only, const std::string &sqlite3, const SizeFiles &sizes)
{
    g_work = QDir(folder).absoluteFilePath(QStringLiteral("../bench-work")).toStdString();
    QDir().mkpath(QString::fromStdString(g_work + "/config"));
    QDir().mkpath(QString::fromStdString(g_work + "/runtime"));
    QFile::setPermissions(QString::fromStdString(g_work + "/runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const std::string f = QDir(folder).absolutePath().toStdString();
    const std::string db = f + "/ACCOUNTING.sqlite";
    {
        // Books generated by an earlier build get the schema steps added
        // since, as the program's start gives them.
        orl::registerServer();
        // The block closes this connection before any child process opens the same books.
        orl::db::Connection cn(QStringLiteral("orl-bench-migrate"));
        cn.open(folder);
        orl::server::migrate(cn, false);
    }
    const std::string user = orl::bench::kBenchUser;
    const QString from = QStringLiteral("2024-01-01");
    // The day on which the 20000th log line falls. The report works in whole days, so the lines
    // are counted again below and the row's label shows the true number.
    const std::string to20 = orl::bench::logDayOfLine(folder, 20000).toStdString();
    const std::string toAll = QStringLiteral("2025-12-31").toStdString();
    auto count = [&](const std::string &to) {
        orl::db::Connection cn(QStringLiteral("orl-bench-count"));
        cn.open(folder);
        // Takes whole days: up to 2025-12-31 means everything before 2026-01-01, whatever the time
        // of day. Only the bench user's lines count, as in the report.
        return cn.Open(QStringLiteral("SELECT COUNT(*) AS N FROM tbUserLogs WHERE LogDate >= ? AND LogDate < date(?, '+1 day') "
                                      "AND EmployeeCode = ?"),
                       {from, QString::fromStdString(to), QString::fromStdString(user)})
            .Fields(0)
            .toInt();
    };
    const qint64 n20 = count(to20), nAll = count(toAll);
    auto tableRows = [&](const char *table) {
        orl::db::Connection cn(QStringLiteral("orl-bench-count"));
        cn.open(folder);
        return std::to_string(cn.Open(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(table)).Fields(0).toInt());
    };
    const std::string logRows = tableRows("tbUserLogs"), vendorRows = tableRows("VEND"),
                      accountRows = tableRows("ACCTCODE");
    auto sqlCsv = [&](const std::string &to) {
        // COLLATE BINARY names SQLite's built-in comparison, which the plain sqlite3 shell has
        // whatever collation the column was declared with. The register queries below carry it for
        // the same reason.
        return "SELECT substr(LogDate, 1, 10) AS LogDay, LogDate, EmployeeCode, Application, Activity FROM tbUserLogs "
               "WHERE LogDate >= '" + from.toStdString() + "' AND LogDate < date('" + to + "', '+1 day') AND "
               "EmployeeCode = '" + user + "' COLLATE BINARY ORDER BY LogDate, LogID";
    };

    std::vector<Row> rows;
    for (const auto &[label, to, lines] : {std::tuple{"", to20, n20}, std::tuple{"", toAll, nAll}}) {
        (void)label;
        for (const char *format : {"csv", "xlsx", "pdf"}) {
            Row r;
            char what[96];
            std::snprintf(what, sizeof what, "User Logs %lld lines, %s", static_cast<long long>(lines),
                          format == std::string("csv") ? "CSV" : format == std::string("xlsx") ? ".xlsx" : "PDF");
            r.what = what;
            // Both sides are timed as whole processes, because the sqlite3 shell cannot print a
            // time of the kind the modes do.
            r.program = {{g_self, "report", f, format, from.toStdString(), to, g_work + "/out." + format}, false, {}, false};
            r.baseline = {{sqlite3, "-csv", db, sqlCsv(to)}, false, g_work + "/sqlite3.csv", false};
            r.baselineName = "sqlite3 -csv";
            const double goal = format == std::string("csv") ? 2 : 3;
            // Only a range of 100000 lines or more is held to a goal: 2x for CSV, 3x for the other
            // two. The text of the goal is made from the same number; a shorter range shows "(no
            // goal)".
            r.goalRatio = lines >= 100000 ? goal : 0;
            r.goal = lines >= 100000 ? "<= " + std::to_string(int(goal)) + "x" : "";
            rows.push_back(r);
        }
    }
    rows.push_back({"Recordset " + logRows + " rows, forward-only", {{g_self, "recordset", f, "forward"}, true, {}, false},
                    {{g_self, "recordset", f, "bare"}, true, {}, false}, "QSqlQuery loop", "<= 1.5x", 1.5});
    // The time alone is set against goalRatio. The memory half of this goal is read from the
    // memory column.
    rows.push_back({"Recordset " + logRows + " rows, client-side", {{g_self, "recordset", f, "client"}, true, {}, false},
                    {{g_self, "recordset", f, "bare"}, true, {}, false}, "QSqlQuery loop", "<= 2x, memory <= 2x", 2});
    rows.push_back({vendorRows + "-vendor listing, first rows", {{g_self, "listing", f, "vendors"}, true, {}, false},
                    {{g_self, "bare-listing", f, "vendors"}, true, {}, false}, "bare query", "<= 2x", 2});
    rows.push_back({accountRows + "-account listing, first rows", {{g_self, "listing", f, "accounts"}, true, {}, false},
                    {{g_self, "bare-listing", f, "accounts"}, true, {}, false}, "bare query", "<= 2x", 2});
    // Needed before the first run of a row with "{copy}".
    g_books = f;
    // The year's books, when the folder holds them.
    if (tableRows("AP") != "0") {
        const std::string ap = tableRows("AP"), cv = tableRows("CDB"), gl = tableRows("GL");
        // Saves change the books, so both sides work on copies and every run finds the same number
        // of vouchers. Across sizes the program's own time may grow to 1.2 times at most: a save
        // should cost about the same however full the books are.
        rows.push_back(acrossSizes({"One AP voucher saved, median of " + std::to_string(kSaves) + " (" + ap + " in the books)",
                                    {{g_self, "apsave", "{copy}", "program"}, true, {}, false},
                                    {{g_self, "apsave", "{copy}", "bare"}, true, {}, false}, "bare INSERTs, 1 transaction",
                                    "<= 3x", 3},
                                   "apsave", false, 1.2));
        rows.push_back(acrossSizes({"One check voucher paying 3 AP vouchers saved, median of " + std::to_string(kSaves) +
                                        " (" + cv + " in the books)",
                                    {{g_self, "cvsave", "{copy}", "program"}, true, {}, false},
                                    {{g_self, "cvsave", "{copy}", "bare"}, true, {}, false}, "bare INSERTs, 1 transaction",
                                    "<= 3x", 3},
                                   "cvsave", false, 1.2));
        // Closing handles each of December's rows, so its time grows with the books; that is why
        // its limit across sizes is 4.5 and not the 1.2 of a single save.
        rows.push_back(acrossSizes({"Closing December of every book (" + gl + " GL rows)",
                                    {{g_self, "closing", "{copy}", "program"}, true, {}, false},
                                    {{g_self, "closing", "{copy}", "bare"}, true, {}, false}, "INSERT ... SELECT", "<= 2x", 2},
                                   "closing", false, 4.5));
        rows.push_back({"Financial-report preparation of December", {{g_self, "prepare", "{copy}", "program"}, true, {}, false},
                        {{g_self, "prepare", "{copy}", "bare"}, true, {}, false}, "bare GROUP BY", "<= 1.5x", 1.5});
        {
            const std::string from = std::to_string(orl::bench::kBooksYear) + "-12-01",
                              to = std::to_string(orl::bench::kBooksYear) + "-12-31";
            Row apBook{"December's AP register, PDF", {{g_self, "register", f, "ReportAPVRegister.rpt", g_work + "/ap.pdf"}, false, {}, false},
                       {{sqlite3, "-csv", db,
                         "SELECT a.Voucher, coalesce(nullif(p.PrintVoucher COLLATE BINARY, ''), a.Voucher), a.VoucherDate, a.VendorID, a.Payee, "
                         "a.Particular, a.Amount, a.Cancelled FROM AP a LEFT JOIN AP2 p ON p.Voucher = a.Voucher COLLATE BINARY "
                         "WHERE a.VoucherDate BETWEEN '" + from + "' AND '" + to + "' COLLATE BINARY ORDER BY a.Voucher COLLATE BINARY"},
                        false, g_work + "/sqlite3.csv", false},
                       "sqlite3 -csv", "<= 5x", 5};
            rows.push_back(apBook);
            Row checks{"December's check register, PDF", {{g_self, "register", f, "ChkRegisterDate.rpt", g_work + "/checks.pdf"}, false, {}, false},
                       {{sqlite3, "-csv", db,
                         "SELECT substr(c.ChkDate, 1, 10) AS ChkDay, c.CheckNo, c.BankId, b.Description, c.GlBank, "
                         "coalesce(nullif(p.PrintCVNo COLLATE BINARY, ''), c.CVNo), coalesce(nullif(c.Payee COLLATE BINARY, ''), v.Payee), v.Particular, c.Amount, "
                         "c.Cancelled, c.Released FROM CHECKS c LEFT JOIN CDB v ON v.CVNo = c.CVNo COLLATE BINARY LEFT JOIN CDB2 p "
                         "ON p.CVNo = c.CVNo COLLATE BINARY LEFT JOIN BANK b ON b.BankId = c.BankId WHERE c.ChkDate BETWEEN '" + from +
                         "' AND '" + to + "' ORDER BY ChkDay, c.BankId, c.CheckNo COLLATE BINARY"},
                        false, g_work + "/sqlite3.csv", false},
                       "sqlite3 -csv", "<= 5x", 5};
            rows.push_back(checks);
        }
        const std::string demo = g_work + "/demo-books";
        // Made once and kept in the work folder for later tables. Removing the folder has them
        // made again.
        if (!QFile::exists(QString::fromStdString(demo + "/ACCOUNTING.sqlite")))
            runOnce({{g_self, "demo-books", demo}, false, {}, false});
        for (const auto &[label, which] : {std::pair{"AP book window opened", "ap"}, std::pair{"Cash Disbursement Book window opened", "cdb"}}) {
            Row r{std::string(label) + ", peak memory", {{g_self, "window", "{copy}", which}, true, {}, false},
                  {{g_self, "window", demo, which}, true, {}, false}, "the same on the demo books", "memory <= 1.5x", 1.5};
            // Switches the judgement to peak memory. The baseline is the same window on the small
            // demo books, so the ratio tells what the size of the year's books adds.
            r.memory = true;
            rows.push_back(r);
        }
        // Held across sizes by its ratio and not its time: a larger year also gives the bare query
        // more to do, and growth that both sides share cancels out.
        rows.push_back(acrossSizes({"Vouchers to pay, supplier with most open, first rows shown",
                                    {{g_self, "topay", f, "program"}, true, {}, false},
                                    {{g_self, "topay", f, "bare"}, true, {}, false}, "bare query", "<= 1.5x", 1.5},
                                   "topay", true, 1.2));
        rows.push_back(acrossSizes({"200 checks by number and bank among " + cv + ", inquiry panels filled",
                                    {{g_self, "checks", f, "program"}, true, {}, false},
                                    {{g_self, "checks", f, "bare"}, true, {}, false}, "bare indexed queries", "<= 2x", 2},
                                   "checks", true, 1.2));
    }
    // The start writes a log-in to the books, hence the copy. The last value adds a password hash
    // to the baseline.
    Row start{"Start to main window", {{g_self, "start", "{copy}"}, false, {}, false},
              {{g_self, "empty-window"}, false, {}, false}, "empty QMainWindow + 1 hash", "<= 1.5x", 1.5, true};
    rows.push_back(start);
    Row first{"First start on an empty folder", {{g_self, "start", "{fresh}"}, false, {}, true},
              {{g_self, "empty-window"}, false, {}, false}, "empty QMainWindow + 1 hash", "<= 2x", 2, true};
    rows.push_back(first);

    std::printf("Benchmark on %s, %d runs each. Times: medians (min-max); \"section\" rows time the measured part\n"
                "inside the process, the others the whole process. Peak memory: maximum resident size of the process.\n\n",
                f.c_str(), runs);
    std::printf("%-46s | %-22s | %-44s | %-20s | %-26s | %s\n", "what", "program", "bare baseline on the same data",
                "ratio (min-max)", "peak memory prog/base", "goal");
    std::printf("%s\n", std::string(185, '-').c_str());
    std::map<std::string, long> reportRss;
    // Holds pointers into rows, so no row may be added from here on: a vector that grows moves its
    // elements.
    std::vector<std::pair<const Row *, SizeResult>> measured;
    for (const Row &r : rows) {
        // Any part of the label will do, in upper or lower case; an empty text runs every row.
        if (!only.isEmpty() && !QString::fromStdString(r.what).contains(only, Qt::CaseInsensitive))
            continue;
        std::vector<double> p, b, ratios;
        std::vector<double> pr, br, p99p, p99b;
        // Program and baseline take turns, so a machine that slows down during the table slows
        // both, and each pair gives a ratio of runs made close together.
        for (int i = 0; i < runs; ++i) {
            const Sample sp = runOnce(r.program);
            Sample sb = runOnce(r.baseline);
            if (r.addHash)
                sb.ms += runOnce({{g_self, "hash"}, true, {}, false}).ms;
            p.push_back(sp.ms);
            b.push_back(sb.ms);
            pr.push_back(double(sp.rssKiB));
            br.push_back(double(sb.rssKiB));
            // A negative value means that the child printed no p99 line. Only the two save modes
            // do, so only their rows get the second line below.
            if (sp.p99 >= 0 && sb.p99 >= 0) {
                p99p.push_back(sp.p99);
                p99b.push_back(sb.p99);
            }
            ratios.push_back(sp.ms / std::max(sb.ms, 0.001));
        }
        // The ratio of the medians, while the brackets show the extremes of the single pairs.
        // Program times of 10, 20 and 30 ms against 10, 10 and 20 give "2.00x (1.00-2.00)". The
        // floor of 0.001 keeps a baseline of zero from dividing by zero.
        const double ratio = median(p) / std::max(median(b), 0.001);
        char ratioText[64], mem[64];
        std::snprintf(ratioText, sizeof ratioText, "%.2fx (%.2f-%.2f)", ratio,
                      *std::min_element(ratios.begin(), ratios.end()), *std::max_element(ratios.begin(), ratios.end()));
        std::snprintf(mem, sizeof mem, "%.0f / %.0f MiB (%.2fx)", median(pr) / 1024, median(br) / 1024,
                      median(pr) / std::max(median(br), 1.0));
        const std::string kind = r.program.section ? " section" : "";
        const double judged = r.memory ? median(pr) / std::max(median(br), 1.0) : ratio;
        const std::string met = r.goalRatio > 0 ? (judged <= r.goalRatio ? "  met" : "  missed") : "";
        std::printf("%-46s | %-22s | %-44s | %-20s | %-26s | %s%s\n", (r.what + kind).c_str(), fmtMs(p).c_str(),
                    (r.baselineName + " " + fmtMs(b)).c_str(), ratioText, mem,
                    r.goal.empty() ? "(no goal)" : r.goal.c_str(), met.c_str());
        if (!r.key.empty())
            measured.push_back({&r, {median(p), median(b), ratio}});
        if (!p99p.empty()) {
            const double ratio99 = median(p99p) / std::max(median(p99b), 0.001);
            std::printf("%-46s | %-22s | %-44s | %-20.2fx | %-26s | <= 5x%s\n", "  99th percentile of the same", fmtMs(p99p).c_str(),
                        (r.baselineName + " " + fmtMs(p99b)).c_str(), ratio99, "", ratio99 <= 5 ? "  met" : "  missed");
        }
        std::fflush(stdout);
        // True when the label begins with "User Logs". The peak memory of these rows is kept by
        // label for the comparison of long and short reports below.
        if (r.what.rfind("User Logs", 0) == 0)
            reportRss[r.what] = long(median(pr));
    }
    // The memory of the long report against the short one, per format.
    for (const char *fmt : {"CSV", ".xlsx", "PDF"}) {
        long small = 0, large = 0;
        // The format is recognised by the end of the label and the length by its line count: the
        // label with n20 lines is the short report, the other one the long.
        for (const auto &[what, rss] : reportRss) {
            if (what.size() < std::strlen(fmt) || what.compare(what.size() - std::strlen(fmt), std::string::npos, fmt) != 0)
                continue;
            (what.find(std::to_string(n20) + " lines") != std::string::npos ? small : large) = rss;
        }
        // Either is 0 when --only left its row out, and the comparison is then skipped.
        if (small && large)
            std::printf("User Logs %s peak memory, %lld against %lld lines: %.2fx (goal <= 2x)%s\n", fmt,
                        static_cast<long long>(nAll), static_cast<long long>(n20), double(large) / double(small),
                        double(large) / double(small) <= 2 ? "  met" : "  missed");
    }
    // The rows held across sizes: kept for the other size's run, and set
    // against what that run kept.
    if (!sizes.results.isEmpty()) {
        QString keptScale;
        // The old figures are read first and only the rows measured now are replaced, so a run
        // narrowed with --only keeps the others. The file is then written anew under this run's
        // scale.
        std::map<std::string, SizeResult> kept = readResults(sizes.results, keptScale);
        for (const auto &[row, result] : measured)
            kept[row->key] = result;
        QFile out(sizes.results);
        if (out.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
            out.write(QStringLiteral("scale\t%1\n").arg(sizes.scale).toUtf8());
            for (const auto &[key, v] : kept)
                out.write(QStringLiteral("%1\t%2\t%3\t%4\n").arg(QString::fromStdString(key)).arg(v.program).arg(v.baseline).arg(v.ratio).toUtf8());
        }
    }
    QString otherScale;
    const std::map<std::string, SizeResult> other =
        sizes.against.isEmpty() ? std::map<std::string, SizeResult>() : readResults(sizes.against, otherScale);
    // Nothing is compared when both runs were made on books of the same scale.
    if (!other.empty() && otherScale != sizes.scale) {
        // Either run may be the one on the larger books. The figures are sorted by size first, so
        // the factor is always the larger size against the smaller, whichever was run last.
        const bool larger = sizes.scale.toDouble() > otherScale.toDouble();
        const QString hi = larger ? sizes.scale : otherScale, lo = larger ? otherScale : sizes.scale;
        std::printf("\nFrom --year-scale %s to %s (the other size's figures from %s):\n", qPrintable(lo), qPrintable(hi),
                    qPrintable(sizes.against));
        for (const auto &[row, result] : measured) {
            const auto it = other.find(row->key);
            if (it == other.end())
                continue;
            const SizeResult &big = larger ? result : it->second, &small = larger ? it->second : result;
            // For a row held by its ratio, 1.5x on the large books against 1.3x on the small gives
            // a factor of 1.15, within a limit of 1.2. For the others the program's median times
            // are divided in the same way.
            const double a = row->scaleOnRatio ? big.ratio : big.program, b = row->scaleOnRatio ? small.ratio : small.program;
            const double factor = a / std::max(b, 0.001);
            char what[96];
            std::snprintf(what, sizeof what, row->scaleOnRatio ? "ratio %.2fx against %.2fx" : "%.0f ms against %.0f ms", a, b);
            // The label is cut to 46 characters to keep the columns in line.
            std::printf("%-46s | %-34s | %.2fx | goal <= %gx  %s\n", row->what.substr(0, 46).c_str(), what, factor,
                        row->scaleGoal, factor <= row->scaleGoal ? "met" : "missed");
        }
    }
    return 0;
}

int usage()
{
    // Names only the modes meant to be started by hand; the others are run by the table or by
    // scripts. The status is 2, apart from the 1 of a run that failed.
    std::fprintf(stderr,
                 "usage: orl_bench generate FOLDER [--vendors N] [--accounts N] [--logs N] [--year-scale S]\n"
                 "       orl_bench table FOLDER [--runs N] [--only TEXT] [--sqlite3 PATH] [--scale S --results FILE]\n"
                 "                             [--against FILE]\n");
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2)
        return usage();
    const std::string mode = argv[1];
    // The bare server's starts show a window as the program's start does.
    const bool bareStart = mode == "pg-bare" && argc > 2 && std::string(argv[2]).find("start") != std::string::npos;
    // The modes that need a QApplication: those that open windows, and the reports, which are
    // drawn. A new mode that makes a widget has to be added here, since Qt ends a process that
    // builds one without a QApplication.
    const bool windows = mode == "register" || mode == "window" || mode == "apsave" || mode == "cvsave" || mode == "topay" || mode == "checks" || mode == "listing" || mode == "start" || mode == "empty-window" || mode == "report" || bareStart;
    // Has to be set before the application object is made, which is when Qt picks its platform. A
    // platform chosen by the caller is left as it is, so the windows can still be watched on a
    // screen.
    if (windows && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Exactly one of the two is filled. They are declared outside the try block, so the
    // application outlives the windows and connections the modes make.
    std::unique_ptr<QCoreApplication> core;
    std::unique_ptr<QApplication> gui;
    if (windows)
        gui = std::make_unique<QApplication>(argc, argv);
    else
        core = std::make_unique<QCoreApplication>(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    auto option = [&](const QString &name, const QString &fallback) {
        // The value is the argument after the name, wherever the pair stands. A name that comes
        // last, with no value behind it, counts as not given.
        const int i = args.indexOf(name);
        return i >= 0 && i + 1 < args.size() ? args[i + 1] : fallback;
    };
    try {
        if (mode == "generate" && args.size() >= 3) {
            HospitalYearSize size;
            // The defaults come from HospitalYearSize itself, so they are kept in one place. Text
            // that is not a number reads as 0.
            size.vendors = option(QStringLiteral("--vendors"), QString::number(size.vendors)).toInt();
            size.accounts = option(QStringLiteral("--accounts"), QString::number(size.accounts)).toInt();
            size.logLines = option(QStringLiteral("--logs"), QString::number(size.logLines)).toInt();
            orl::registerServer();
            QElapsedTimer t;
            t.start();
            orl::bench::generateHospitalYear(args[2], size);
            std::fprintf(stderr, "generated %d vendors, %d accounts, %d log lines in %s (%.1f s)\n", size.vendors,
                         size.accounts, size.logLines, qPrintable(args[2]), double(t.elapsed()) / 1000);
            const double scale = option(QStringLiteral("--year-scale"), QStringLiteral("1")).toDouble();
            // A scale of 0 leaves the year's books out, and the table then drops the rows that
            // need them.
            if (scale > 0) {
                const orl::bench::BooksYearSize books = orl::bench::BooksYearSize::scaled(scale);
                t.restart();
                orl::bench::generateBooksYear(args[2], books);
                std::fprintf(stderr,
                             "generated the year's books (scale %g): %d AP vouchers, %d check vouchers, %d batches of "
                             "%d lines, January to November closed (%.1f s)\n",
                             scale, books.apVouchers, books.checkVouchers, books.batches, books.batchLines,
                             double(t.elapsed()) / 1000);
            }
            return 0;
        }
        if (mode == "table" && args.size() >= 3) {
            g_self = QCoreApplication::applicationFilePath().toStdString();
            // At least one run is needed, because medians and extremes are taken over the runs.
            return tableMode(args[2], option(QStringLiteral("--runs"), QStringLiteral("5")).toInt(),
                             option(QStringLiteral("--only"), QString()),
                             option(QStringLiteral("--sqlite3"), QStringLiteral("sqlite3")).toStdString(),
                             {option(QStringLiteral("--scale"), QStringLiteral("1")), option(QStringLiteral("--results"), QString()),
                              option(QStringLiteral("--against"), QString())});
        }
        // A mode given too few arguments matches none of these lines, falls through to the end and
        // prints the usage.
        if (mode == "register" && args.size() >= 5)
            return registerMode(args[2], args[3], args[4]);
        if (mode == "window" && args.size() >= 4)
            return windowMode(args[2], args[3]);
        if (mode == "demo-books" && args.size() >= 3)
            return demoBooksMode(args[2]);
        if (mode == "apsave" && args.size() >= 4)
            return apSaveMode(args[2], args[3]);
        if (mode == "cvsave" && args.size() >= 4)
            return cvSaveMode(args[2], args[3]);
        if (mode == "closing" && args.size() >= 4)
            return closingMode(args[2], args[3]);
        if (mode == "prepare" && args.size() >= 4)
            return prepareMode(args[2], args[3]);
        if (mode == "topay" && args.size() >= 4)
            return toPayMode(args[2], args[3]);
        if (mode == "checks" && args.size() >= 4)
            return checkMode(args[2], args[3]);
        if (mode == "recordset" && args.size() >= 4)
            return recordsetMode(args[2], args[3]);
        if (mode == "bare-listing" && args.size() >= 4)
            return bareListingMode(args[2], args[3] == QLatin1String("vendors") ? kVendorListing : kAccountListing);
        if (mode == "listing" && args.size() >= 4)
            return listingMode(args[2], args[3] == QLatin1String("vendors"));
        if (mode == "report" && args.size() >= 7)
            return reportMode(args[2], args[3], args[4], args[5], args[6]);
        // gui is set here because "start" is among the window modes above; the same holds for
        // "empty-window".
        if (mode == "start" && args.size() >= 3)
            return startMode(args[2], *gui);
        if (mode == "empty-window")
            return emptyWindowMode(*gui);
        if (mode == "new-books" && args.size() >= 3)
            return newBooksMode(args[2]);
        if (mode == "hash")
            return hashMode();
        // Each of the three groups says by its return value whether the mode was its own and
        // leaves the exit status in status, so a status of 0 is still a handled mode. Only when
        // all three decline is the usage printed.
        if (int status = 0; orl::bench::runStressMode(QString::fromStdString(mode), args, status))
            return status;
        if (int status = 0; orl::bench::runServerBenchMode(QString::fromStdString(mode), args, status))
            return status;
        if (int status = 0; orl::bench::runServerBareMode(QString::fromStdString(mode), args, status))
            return status;
    } catch (const orl::AppError &e) {
        // Caught before the general exceptions, so that the program's own errors are reported with
        // their description. Either way the status is 1 and the message goes to standard error,
        // away from the ms line.
        std::fprintf(stderr, "orl_bench %s: %s\n", mode.c_str(), qPrintable(e.description()));
        return 1;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "orl_bench %s: %s\n", mode.c_str(), e.what());
        return 1;
    }
    return usage();
}
