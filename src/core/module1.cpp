/*
 * Starts the program and holds the session state and text helpers that other code shares. Main()
 * signs the user in, takes over the connection, loads rights and settings into globals, and then
 * shows the main window. The helpers below depend on that state: log lines need Connection and
 * EmployeeCode, and check numbers need CheckFormat. Reading of typed amounts and dates goes
 * through Regional(), so one locale decides how text is understood.
 */
#include "core/module1.h"
#include "core/module1_text.h"
#include "core/module1_logs.h"
#include "core/module1_lookups.h"
#include "core/ErrTrail.h"
#include "core/clsUserAccess.h"
#include "core/WindowRights.h"
#include "core/frmMain.h"
#include "platform/login/clsCurrentUser.h"
#include "core/clsParameters.h"
#include "core/modGeneral.h"

namespace module1 {

// Created on first use and never deleted, so the reference stays valid even while other static
// objects are being destroyed at exit.
clsParameters &Parameters()
{
    static clsParameters *p = new clsParameters;
    return *p;
}

QString VersionText()
{
    return QStringLiteral("%1.0 rev%2.%3").arg(ORL_VERSION_MAJOR).arg(ORL_VERSION_MINOR).arg(ORL_VERSION_PATCH);
}

// The order of steps is binding. Connection must be set before anything is read, and
// ResetGlobalVariables() must fill Client before the parameters are loaded for it. Rights and
// settings are complete before frmMain is built. If the sign-in ends without a connection, the
// function returns early and no main window appears.
void Main()
{
    ORL_PROC("module1.Main");
    // The component lives until the program ends; it is never released
    // before the database library is gone.
    if (!CurrentUser)
        CurrentUser = new orl::login::clsCurrentUser;
    CurrentUser->PasswordDeptCode = QStringLiteral("55");
    CurrentUser->ShowMain();
    if (!CurrentUser->Connected())
        return;
    ServerName = GetServerName(CurrentUser->SQLConnection()->ConnectionString());
    Connection = CurrentUser->SQLConnection();
    Connection->ClientSideCursor = true;
    Connection->DefaultDatabase = QStringLiteral("ACCOUNTING");
    Connection->CommandTimeout = 120;
    Connection->applyTimeout();
    if (!UserAccess)
        UserAccess = new clsUserAccess;
    UserAccess->LoadSettings(CurrentUser->EmployeeCode());
    ResetGlobalVariables();
    EmployeeCode = CurrentUser->EmployeeCode();
    CVNumYearInc = 0;
    Parameters().LoadParameters(Client);
    modGeneral::MainHospitalSettings();
    auto *main = new frmMain;
    main->show();
    ORL_RAISES;
}

// Takes the text between "Server=" and the next semicolon, or the end. The 7 skips the six letters
// and the equals sign: "Server=HOST1;Database=D" gives "HOST1". Without the word the result is
// empty.
QString GetServerName(const QString &connectionString)
{
    ORL_PROC("module1.GetServerName");
    const int p = connectionString.indexOf(QStringLiteral("Server"), 0, Qt::CaseInsensitive);
    if (p < 0)
        return QString();
    const QString rest = connectionString.mid(p + 7);
    const int end = rest.indexOf(u';');
    return end < 0 ? rest : rest.left(end);
    ORL_RAISES;
}

// Copies the first row of Sys into the globals. With an empty table they keep the values they had.
// To load another setting, add its variable and column name as a pair to the table below.
void ResetGlobalVariables()
{
    ORL_PROC("module1.ResetGlobalVariables");
    orl::db::Recordset rs = Connection->Open(QStringLiteral("SELECT * FROM Sys"));
    if (!rs.eof()) {
        struct Copy { QString *var; const char *column; };
        static const Copy copies[] = {
            {&Company, "Company"}, {&Address1, "Address1"}, {&APAcct, "APAcct"}, {&VATCode, "VATCode"},
            {&Vatable, "Vatable"}, {&SW_CVNO, "SW_CVNO"}, {&sw_CheckNo, "sw_CheckNo"}, {&sw_ChkPrint, "sw_ChkPrint"},
            {&sw_APVPrint, "sw_APVPrint"}, {&sw_APVNo, "sw_APVNo"}, {&Client, "Client"}, {&YearType, "YearType"},
            {&ProfitLoss, "ProfitLoss"}, {&CashInBank, "CashInBank"}, {&CSHAcct, "CSHAcct"},
            {&sw_Compare, "sw_Compare"}, {&SW_BegPage, "SW_BegPage"}, {&sw_link, "sw_link"},
            {&sw_wDirect, "sw_wDirect"}, {&SW_CV, "SW_CV"},
            {&ApprovedBy, "ApprovedBy"}, {&CDBClerk, "CDBClerk"}, {&CDBClerkName, "CDBClerkName"},
            {&PostedBy, "PostedBy"}, {&VerifiedBy, "VerifiedBy"}, {&WTax, "WTax"}, {&EWTax, "EWTax"},
            {&MonthEnd, "MonthEnd"}, {&CRBAcct, "CRBAcct"}, {&ARAcct, "ARAcct"}, {&APPeriod, "APPERIOD"},
            {&GLPeriod, "glperiod"}, {&CDBPeriod, "CDBPERIOD"}, {&PreparedBy, "PreparedBy"},
            {&apnontrade, "apnontrade"}, {&rptpdStart, "rptpdstart"}, {&rptpdEnd, "rptpdEnd"},
            {&RetainedEarning, "RetainedEarning"}, {&AEAcct, "AEAcct"}, {&payAcct, "payAcct"},
            {&FixedAsset, "FixedAsset"},
        };
        for (const Copy &c : copies)
            *c.var = rs.Fields(QString::fromLatin1(c.column)).toString();
    }
    rs.Close();
    ORL_RAISES;
}

QLocale Regional()
{
    // The default locale is the workstation's unless the program (or a test)
    // sets another.
    QLocale l;
    // The C locale stands for no regional choice, so US English rules are used in its place.
    if (l.language() == QLocale::C)
        l = QLocale(QLocale::English, QLocale::UnitedStates);
    return l;
}

// Reads the database server's clock, so workstations with different clocks get the same date. The
// table in the query only supplies a row to carry getdate().
QDateTime ServerDate()
{
    ORL_PROC("module1.ServerDate");
    orl::db::Recordset rs =
        Connection->Open(QStringLiteral("select getdate() [ServerDate] from patient_data..tbhospitalinfo"));
    const QDateTime d = rs.Fields(QStringLiteral("ServerDate")).toDateTime();
    rs.Close();
    return d;
    ORL_RAISES;
}

// Strips blanks alone, unlike QString::trimmed(), which would also take tabs and line breaks. Text
// of nothing but blanks comes back empty.
QString ATrim(const QString &text)
{
    int b = 0, e = text.size();
    while (b < e && text[b] == u' ')
        ++b;
    while (e > b && text[e - 1] == u' ')
        --e;
    return text.mid(b, e - b);
}

namespace {
// Tries the formats in turn and takes the first that fits. The month-first masks stand before the
// regional one, so "03/04/2024" is March 4 even on a day-first workstation. An invalid date is
// returned when none fits.
QDate readDateText(const QString &text)
{
    const QString t = text.trimmed();
    for (const QString &fmt : {QStringLiteral("MM/dd/yyyy"), QStringLiteral("M/d/yyyy"), QStringLiteral("yyyy-MM-dd"),
                               Regional().dateFormat(QLocale::ShortFormat)}) {
        QDate d = QDate::fromString(t, fmt);
        if (d.isValid()) {
            if (d.year() < 100 && !fmt.contains(QStringLiteral("yyyy")))
                d = d.addYears(d.year() < 30 ? 2000 : 1900);
            return d;
        }
    }
    return {};
}
const QString kDateText = QStringLiteral("MM/dd/yyyy");
} // namespace

// Gives the first day of the month as MM/dd/yyyy. Text that is no date is patched by position,
// keeping the first three and last five characters: "02/30/2024" becomes "02/01/2024".
QString BOM(const QString &dateText)
{
    ORL_PROC("module1.BOM");
    const QDate d = readDateText(dateText);
    if (d.isValid())
        return QDate(d.year(), d.month(), 1).toString(kDateText);
    return dateText.left(3) + QStringLiteral("01") + dateText.right(5);
    ORL_RAISES;
}

// Goes to the first of the next month and one day back, so month lengths and leap years need no
// table: "02/10/2024" gives "02/29/2024". An impossible day such as "02/30/2024" is first repaired
// by BOM() and gives the same result. If that is still no date, a type mismatch is raised.
QString EOM(const QString &dateText)
{
    ORL_PROC("module1.EOM");
    QDate d = readDateText(dateText);
    if (d.isValid())
        return QDate(d.year(), d.month(), 1).addMonths(1).addDays(-1).toString(kDateText);
    d = readDateText(BOM(dateText));
    if (!d.isValid())
        orl::trail::raiseOwn(QStringLiteral("Type mismatch"), orl::kTypeMismatchNumber);
    return d.addMonths(1).addDays(-1).toString(kDateText);
    ORL_RAISES;
}

// Adds the document limit to the plain reading. An amount equal to the limit passes, on either
// side of zero; one beyond it comes back as TooLarge with an empty Money.
orl::NumberRead<Money> ReadAmount(const QString &text)
{
    orl::NumberRead<Money> read = orl::readAmount(text, Regional());
    const Money largest = orl::largestDocumentAmount();
    if (read.ok() && (read.value > largest || read.value < -largest))
        return {orl::NumberStatus::TooLarge, Money()};
    return read;
}

// Reads like ReadAmount() but without the document limit, for figures that may exceed a single
// document's amount.
orl::NumberRead<Money> ReadFigure(const QString &text)
{
    return orl::readAmount(text, Regional());
}

orl::NumberRead<orl::Rate> ReadRate(const QString &text)
{
    return orl::readRate(text, Regional());
}

orl::NumberRead<qint64> ReadWhole(const QString &text, qint64 min, qint64 max)
{
    return orl::readWhole(text, Regional(), min, max);
}

std::optional<Money> RegionalAmount(const QString &text)
{
    return ReadAmount(text).optional();
}

// Only TooLarge is refused here. For any other status the caller gets the reader's value without a
// sign that reading failed, so code that must tell the cases apart should call ReadAmount().
Money Value(const QString &text)
{
    ORL_PROC("module1.Value");
    const orl::NumberRead<Money> read = ReadAmount(text);
    // What was typed or pasted: a number past the range is refused, in the
    // box whose check reads it.
    if (read.status == orl::NumberStatus::TooLarge)
        orl::trail::refuse(orl::numberTooLargeMessage());
    return read.value;
    ORL_RAISES;
}

Money FigureValue(const QString &text)
{
    ORL_PROC("module1.FigureValue");
    const orl::NumberRead<Money> read = ReadFigure(text);
    if (read.status == orl::NumberStatus::TooLarge)
        orl::trail::refuse(orl::numberTooLargeMessage());
    return read.value;
    ORL_RAISES;
}

// Doubles single quotes after trimming, so "O'Brien" becomes "O''Brien". The surrounding quotes
// are not added.
QString SQLString(const QString &text)
{
    ORL_PROC("module1.SQLString");
    QString s = ATrim(text);
    s.replace(u'\'', QStringLiteral("''"));
    return s;
    ORL_RAISES;
}

qsizetype CountChars(const QString &text)
{
    ORL_PROC("module1.CountChars");
    QString s = text;
    // Line feeds and carriage returns go before the trim, so blanks next to a break at either end
    // are dropped too. Blanks between words still count.
    s.remove(QChar(10));
    s.remove(QChar(13));
    s = ATrim(s);
    return s.size();
    ORL_RAISES;
}

// Starts from four decimals and cuts zeros while more than two remain: 12.5 goes from "12.5000" to
// "12.50", and 12.3456 stays whole.
QString FormatCurrency(Money amount)
{
    ORL_PROC("module1.FormatCurrency");
    QString s = amount.toFixed(4);
    // "0.00########": two decimals at least, the rest only where significant.
    while (s.endsWith(u'0') && s.size() - s.indexOf(u'.') > 3)
        s.chop(1);
    return s;
    ORL_RAISES;
}

QString FormatAmount(Money amount)
{
    return orl::writeAmount(amount, Regional(), 2);
}

// An all-zero mask sets the least width: 42 under "000000" gives "000042", and -42 gives "-000042"
// because the sign stands outside the width. Longer numbers are not cut. Any other mask leaves the
// digits unpadded.
QString FormatCheckNo(qint64 number)
{
    const QString mask = CheckFormat.isEmpty() ? QStringLiteral("000000") : CheckFormat;
    static const QRegularExpression zeros(QStringLiteral("^0+$"));
    const QString digits = QString::number(number < 0 ? -number : number);
    const QString sign = number < 0 ? QStringLiteral("-") : QString();
    return sign + (zeros.match(mask).hasMatch() ? digits.rightJustified(int(mask.size()), u'0') : digits);
}

QString GUID()
{
    ORL_PROC("module1.GUID");
    return FirstText(QStringLiteral("select NEWID() as GUID"), {}, QStringLiteral("GUID"));
    ORL_RAISES;
}

// Old dashes are removed first, so a formatted number passes through unchanged: "123456789000" and
// "123-456-789-000" give the same text. Short input keeps the three dashes, as "1234" gives
// "123-4--", and characters past the fourteenth are dropped.
QString FormatTin(const QString &tin)
{
    ORL_PROC("module1.FormatTin");
    QString t = tin;
    t.remove(u'-');
    return t.mid(0, 3) + u'-' + t.mid(3, 3) + u'-' + t.mid(6, 3) + u'-' + t.mid(9, 5);
    ORL_RAISES;
}

// A letter is raised at the start and after a space, dash or point. Other signs and digits do not
// begin a word: "CRUZ-SANTOS" gives "Cruz-Santos", but "O'NEIL" gives "O'neil" and "3RD" gives
// "3rd".
QString ProperCase(const QString &text)
{
    QString out = text.toLower();
    bool start = true;
    for (QChar &c : out) {
        if (c.isLetter()) {
            if (start)
                c = c.toUpper();
            start = false;
        } else {
            start = c.isSpace() || c == u'-' || c == u'.';
        }
    }
    return out;
}

// Needs Connection and EmployeeCode to be set, so it can be used only after Main() has signed the
// user in.
void SaveUserLog(const QString &activity)
{
    // A log line inside a transaction is a save's own.
    if (Connection->transactionDepth() > 0)
        RequireWindowRights();
    Connection->Call(QStringLiteral("ACCOUNTING..sp_SaveUserLogs"), {EmployeeCode, QStringLiteral("ACCOUNTING"), activity});
}

} // namespace module1
