// The doctors' professional fees: the hospital's collected fees as the
// doctors' reports read them, the fee transactions fetched into
// PFVoucherDetails, the PF voucher headers, and the procedures that fetch,
// process, list and assign the transactions.
//
// Every procedure runs inside the caller's transaction when it has one.
#include "server/core/standin_util.h"

#include "platform/base/Rate.h"
#include "platform/server/Schema.h"

#include <QRegularExpression>

void orl_hospital_prepare_readers_fees(orl::db::Connection &cn);

namespace {
using namespace orl::db;
using orl::Rate;
using orl::Rounding;
using orl::server::MigrationDef;
using namespace orl::server::core;

const MigrationDef tables("2600_hospital_pfvouchers", R"SQL(
-- The fees the hospital's cashiers and billing collected for the doctors, as
-- far as the doctors' reports read them. PHIC rows are the fees that the
-- national health insurance pays, with their own row ID.
CREATE TABLE BILLING.tbPFTransactions (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    RefNum TEXT COLLATE CI, ORDate TEXT NOT NULL,
    Company TEXT, IDNum TEXT, Patient TEXT,
    Amount INTEGER, Withheld INTEGER,
    DoctorID TEXT COLLATE CI, TransType TEXT COLLATE CI,
    TaxRate REAL, VatRate REAL, SC TEXT, Handling INTEGER,
    IsPHIC INTEGER NOT NULL DEFAULT 0, PHICID TEXT,
    IsHemoProcedure INTEGER NOT NULL DEFAULT 0, IsHouseCase INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX BILLING.tbPFTransactions_Date ON tbPFTransactions (ORDate);

-- What the fetch copies beside the insert's values: the hospital's flags.
-- Manual lines of a keyed voucher are marked as such.
ALTER TABLE PFVoucherDetails ADD COLUMN IsManual INTEGER NOT NULL DEFAULT 0;
CREATE INDEX PFVoucherDetails_Voucher ON PFVoucherDetails (PFVoucher);
CREATE INDEX PFVoucherDetails_Date ON PFVoucherDetails (ReceiptDate);

-- The PF voucher headers: one per number.
CREATE TABLE PFVoucher (
    PFVoucher TEXT NOT NULL COLLATE CI PRIMARY KEY,
    ReportDate TEXT,
    Encoder TEXT COLLATE CI,
    LastEdit TEXT
);
)SQL");

// A few days of fees before today, for the demo books: two linked doctors,
// cash, company and PHIC payments.
const MigrationDef demo(
    "2601_demo_pfvouchers",
    [](Connection &cn) {
        cn.Execute(QStringLiteral("INSERT INTO RevenueCode (RevenueID, CashAcct) SELECT 'MD', '2030' "
                                  "WHERE NOT EXISTS (SELECT 1 FROM RevenueCode WHERE RevenueID = 'MD')"));
        cn.Execute(QStringLiteral("INSERT INTO PARAMETERS (Code, ParamValue, Description, Client) VALUES "
                                  "('ENABLEPFVOUCHER', 'Y', 'Professional fee vouchers', NULL), "
                                  "('DRPAYABLECODE', '2010', 'Doctors payable account', NULL)"));
        cn.Execute(QStringLiteral(
            "INSERT INTO VEND (VendorID, Company, Class, LastName, FirstName, MiddleName, APType, WTXRate, ATC, Active) "
            "SELECT 'V00007', 'ALVARADO, CORAZON R.', 'D', 'ALVARADO', 'CORAZON', 'REYES', 6, 5, 'WI 150', 1 "
            "WHERE NOT EXISTS (SELECT 1 FROM VEND WHERE VendorID = 'V00007')"));
        cn.Execute(QStringLiteral("INSERT INTO VENDDOCTOR (DoctorID, VendorID) SELECT '1002', 'V00007' "
                                  "WHERE NOT EXISTS (SELECT 1 FROM VENDDOCTOR WHERE DoctorID = '1002')"));
        const QDate today = QDate::currentDate();
        auto day = [&today](int back) { return today.addDays(-back).toString(QStringLiteral("yyyy-MM-dd")); };
        struct Fee {
            int back;
            const char *ref, *company, *idNum, *patient;
            qint64 amount;
            const char *doctor, *type;
            double taxRate;
            int phic;
        };
        const Fee fees[] = {
            {2, "OR-10021", "", "P-0001", "Dela Cruz, Juan", 5000, "1001", "", 0.10, 0},
            {2, "OR-10022", "", "P-0002", "Santos, Ana", 2500, "1001", "", 0.10, 0},
            {2, "OR-10023", "", "P-0003", "Reyes, Mario", 3000, "1002", "", 0.05, 0},
            {2, "CH-20011", "HARBOR HMO", "P-0004", "Garcia, Liza", 4000, "1001", "AR", 0.10, 0},
            {1, "OR-10031", "", "P-0005", "Lim, Peter", 1500, "1001", "", 0.10, 0},
            {1, "OR-10032", "", "P-0006", "Tan, Grace", 2000, "1002", "", 0.05, 0},
            {3, "PH-30001", "PHILHEALTH", "P-0007", "Mendoza, Rosa", 3500, "1001", "PH", 0.10, 1},
            {3, "PH-30002", "PHILHEALTH", "P-0008", "Aquino, Jose", 1800, "1002", "PH", 0.05, 1},
        };
        qint64 phicID = 9000;
        for (const Fee &f : fees) {
            const Money amount = Money::fromInt(f.amount);
            cn.Execute(QStringLiteral("INSERT INTO BILLING.tbPFTransactions (RefNum, ORDate, Company, IDNum, Patient, "
                                      "Amount, Withheld, DoctorID, TransType, TaxRate, VatRate, SC, Handling, IsPHIC, "
                                      "PHICID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, '', 0, ?, ?)"),
                       {QString::fromLatin1(f.ref), day(f.back), QString::fromLatin1(f.company),
                        QString::fromLatin1(f.idNum), QString::fromLatin1(f.patient), QVariant::fromValue(amount),
                        QVariant::fromValue(amount.times(f.taxRate, Rounding::HalfAway).roundHalfAway(2)),
                        QString::fromLatin1(f.doctor), QString::fromLatin1(f.type), f.taxRate,
                        QVariant::fromValue<qint64>(f.phic),
                        f.phic ? QVariant(QString::number(++phicID)) : QVariant()});
        }
    },
    true);

// A date as the windows send it: "yyyy-MM-dd" or "MM/dd/yyyy"; an empty text
// is no bound.
QDate argDate(const Args &a, int i)
{
    const QString t = a.trimmed(i);
    if (t.isEmpty())
        return {};
    QDate d = QDate::fromString(t, QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid())
        d = QDate::fromString(t, QStringLiteral("MM/dd/yyyy"));
    if (!d.isValid())
        d = a.date(i);
    if (!d.isValid())
        refuse(QStringLiteral("The date '%1' is not valid.").arg(t));
    return d;
}

// The doctor of a code as the doctor dialogs hand it: the doctor's code
// followed by "D" after the date-and-doctor dialog's lookup, "D" and the code
// from older callers, the plain code after "...". A "D" is dropped only when
// the code with it is no doctor's and the rest is one.
QString doctorOf(Connection &cn, const QString &code)
{
    const QString c = code.trimmed();
    auto isDoctor = [&cn](const QString &id) {
        return !cn.Open(QStringLiteral("SELECT 1 FROM BUILD_FILE.tbCoDoctor WHERE DoctorID = ?"), {id}).eof();
    };
    if (c.size() < 2 || isDoctor(c))
        return c;
    if ((c.back() == u'D' || c.back() == u'd') && isDoctor(c.chopped(1)))
        return c.chopped(1);
    if ((c[0] == u'D' || c[0] == u'd') && isDoctor(c.mid(1)))
        return c.mid(1);
    return c;
}

// Narrows `where` to the fees received from value i to value i + 1 (an
// empty one is no bound) of the doctor of value i + 2 (empty: any doctor),
// the columns read under the prefix `of` ("" or "d.").
void narrowByDaysAndDoctor(Connection &cn, const Args &a, int i, const QString &of, QString &where,
                           QVariantList &params)
{
    const QDate from = argDate(a, i), to = argDate(a, i + 1);
    if (from.isValid()) {
        where += QStringLiteral(" AND %1ReceiptDate >= ?").arg(of);
        params << dayText(from);
    }
    if (to.isValid()) {
        where += QStringLiteral(" AND %1ReceiptDate <= ?").arg(of);
        params << dayText(to);
    }
    if (!a.trimmed(i + 2).isEmpty()) {
        where += QStringLiteral(" AND %1DoctorID = ?").arg(of);
        params << doctorOf(cn, a.text(i + 2));
    }
}

// Removes the unassigned rows the day (or range) holds from an earlier
// fetch; rows on a voucher stay, and the insert skips their transactions.
const ProcedureDef initDay("sp_Init_PFVoucherDetails", [](Connection &cn, const Args &a) {
    requireArity(a, {2}, "sp_Init_PFVoucherDetails");
    const QDate d = argDate(a, 0);
    cn.Execute(QStringLiteral("DELETE FROM PFVoucherDetails WHERE ReceiptDate = ? AND PHICID IS NULL AND IsManual = 0 "
                              "AND COALESCE(PFVoucher, '') = ''"),
               {dayText(d)});
    return Recordset();
});

const ProcedureDef initPhic("sp_Init_PFVoucherDetails_PHIC", [](Connection &cn, const Args &a) {
    requireArity(a, {2}, "sp_Init_PFVoucherDetails_PHIC");
    cn.Execute(QStringLiteral("DELETE FROM PFVoucherDetails WHERE ReceiptDate BETWEEN ? AND ? AND PHICID IS NOT NULL "
                              "AND IsManual = 0 AND COALESCE(PFVoucher, '') = ''"),
               {dayText(argDate(a, 0)), dayText(argDate(a, 1))});
    return Recordset();
});

const char *const kReportColumns =
    "RefNum, Company, IDNum, Patient, Amount, Withheld, DoctorID, TransType, TaxRate, VatRate, SC, Handling";

const ProcedureDef doctorsReport("sp_LoadDoctorsReport", [](Connection &cn, const Args &a) {
    requireArity(a, {4}, "sp_LoadDoctorsReport");
    return cn.Open(QStringLiteral("SELECT %1 FROM BILLING.tbPFTransactions WHERE IsPHIC = 0 AND ORDate BETWEEN ? AND ? "
                                  "ORDER BY ORDate, ID")
                       .arg(QString::fromLatin1(kReportColumns)),
                   {dayText(argDate(a, 0)), dayText(argDate(a, 1))});
});

const ProcedureDef doctorsReportPhic("sp_LoadDoctorsReportPhic", [](Connection &cn, const Args &a) {
    requireArity(a, {2}, "sp_LoadDoctorsReportPhic");
    return cn.Open(QStringLiteral("SELECT %1, ORDate, PHICID AS ID FROM BILLING.tbPFTransactions WHERE IsPHIC = 1 AND "
                                  "ORDate BETWEEN ? AND ? ORDER BY ORDate, ID")
                       .arg(QString::fromLatin1(kReportColumns)),
                   {dayText(argDate(a, 0)), dayText(argDate(a, 1))});
});

// The same fee (receipt, doctor and day) already on a voucher.
const char *const kVoucheredElsewhere =
    "EXISTS (SELECT 1 FROM PFVoucherDetails o WHERE COALESCE(o.PFVoucher, '') <> '' AND o.SEQNO <> %1.SEQNO AND "
    "o.RefNum = %1.RefNum AND o.DoctorID = %1.DoctorID AND o.ReceiptDate = %1.ReceiptDate)";

// Works out what each pending transaction needs for its voucher: the
// doctor's vendor and name, the account debited, and the amounts.
const ProcedureDef process("sp_Process_PFVoucherDetails", [](Connection &cn, const Args &a) {
    requireArity(a, {0, 3}, "sp_Process_PFVoucherDetails");
    QString where = QStringLiteral("COALESCE(PFVoucher, '') = '' AND IsManual = 0");
    QVariantList params;
    if (a.size() == 3)
        narrowByDaysAndDoctor(cn, a, 0, QString(), where, params);
    // A fee fetched again after it was put on a voucher is that voucher's:
    // the copy is dropped, so that no fee is paid twice.
    cn.Execute(QStringLiteral("DELETE FROM PFVoucherDetails WHERE COALESCE(PFVoucher, '') = '' AND IsManual = 0 AND ") +
               QString::fromLatin1(kVoucheredElsewhere).arg(QStringLiteral("PFVoucherDetails")));
    Recordset md = cn.Open(QStringLiteral("SELECT CashAcct FROM RevenueCode WHERE RevenueID = 'MD'"));
    const QString drCode = md.eof() ? QString() : md.text(QStringLiteral("CashAcct")).trimmed();
    Recordset rows = cn.Open(QStringLiteral("SELECT SEQNO, DoctorID, Company, Amount, Withheld, TaxRate, VatRate, "
                                            "Handling, TransType FROM PFVoucherDetails WHERE ") +
                                 where,
                             params);
    for (; !rows.eof(); rows.MoveNext()) {
        const QString doctor = rows.text(QStringLiteral("DoctorID"));
        Recordset vend = cn.Open(QStringLiteral("SELECT VendorID FROM VENDDOCTOR WHERE DoctorID = ? AND VendorID <> ''"),
                                 {doctor});
        Recordset name = cn.Open(QStringLiteral("SELECT LastName || ', ' || FirstName || ' ' || COALESCE(MiddleName, '') "
                                                "AS Doctor FROM BUILD_FILE.tbCoDoctor WHERE DoctorID = ?"),
                                 {doctor});
        const Money amount = rows.money(QStringLiteral("Amount"));
        const Money withheld = rows.money(QStringLiteral("Withheld"));
        const Money handling = rows.money(QStringLiteral("Handling"));
        const double taxRate = rows.Fields(QStringLiteral("TaxRate")).toDouble();
        const double vatRate = rows.Fields(QStringLiteral("VatRate")).toDouble();
        // The hospital's own withholding holds when it has one; else the rate's, to the cent.
        const Money tax = !withheld.isZero() ? withheld : amount.times(taxRate, Rounding::HalfAway).roundHalfAway(2);
        const Money vat = amount.times(vatRate, Rounding::HalfAway).roundHalfAway(2);
        const Money net = amount - tax - handling;
        const QString type = rows.text(QStringLiteral("TransType")).trimmed().toUpper();
        cn.Execute(QStringLiteral("UPDATE PFVoucherDetails SET VendorID = ?, Doctor = ?, DrCode = ?, AccountNum = ?, "
                                  "Taxable = ?, Gross = ?, VAT = ?, Tax = ?, BankChargeRate = 0, BankCharge = 0, "
                                  "HandlingRate = 0, HouseCase = 0, Net = ?, DrShare = ? WHERE SEQNO = ?"),
                   {vend.eof() ? QString() : vend.text(QStringLiteral("VendorID")),
                    name.eof() ? QString() : name.text(QStringLiteral("Doctor")).trimmed(), drCode,
                    type == u"AR" ? rows.text(QStringLiteral("Company")).trimmed() : QString(),
                    QVariant::fromValue(amount), QVariant::fromValue(amount), QVariant::fromValue(vat),
                    QVariant::fromValue(tax), QVariant::fromValue(net), QVariant::fromValue(net),
                    rows.Fields(QStringLiteral("SEQNO")).toInt()});
    }
    orl_hospital_prepare_readers_fees(cn);
    return Recordset();
});

// The listing of transactions: "U" the pending ones of a payment type
// ("" cash, "AR" company, "PH" PHIC), narrowed by dates and a doctor; "A"
// those of one voucher (six values, or two from the manual entry).
const ProcedureDef load("sp_Load_PFVoucherDetails", [](Connection &cn, const Args &a) {
    requireArity(a, {2, 6}, "sp_Load_PFVoucherDetails");
    const QString mode = a.trimmed(0).toUpper();
    QString where;
    QVariantList params;
    if (mode == u"A") {
        where = QStringLiteral("d.PFVoucher = ?");
        params << a.trimmed(1);
    } else if (mode == u"U") {
        if (a.size() != 6)
            refuse(QStringLiteral("The unassigned listing needs its type, dates and doctor."));
        where = QStringLiteral("COALESCE(d.PFVoucher, '') = '' AND d.IsManual = 0 AND NOT ") +
                QString::fromLatin1(kVoucheredElsewhere).arg(QStringLiteral("d"));
        const QString type = a.trimmed(2).toUpper();
        if (type.isEmpty())
            where += QStringLiteral(" AND UPPER(COALESCE(d.TransType, '')) NOT IN ('AR', 'PH')");
        else {
            where += QStringLiteral(" AND UPPER(COALESCE(d.TransType, '')) = ?");
            params << type;
        }
    } else {
        refuse(QStringLiteral("The listing mode '%1' is not known.").arg(a.text(0)));
    }
    if (a.size() == 6)
        narrowByDaysAndDoctor(cn, a, 3, QStringLiteral("d."), where, params);
    return cn.Open(
        QStringLiteral(
            "SELECT d.Patient, d.SEQNO AS SeqNo, d.ReceiptDate, d.DoctorID, COALESCE(d.VendorID, '') AS VendorID, "
            "d.Doctor, d.ReceiptNum, d.Amount, COALESCE(d.BankCharge, 0) AS BankCharge, d.PFVoucher, "
            "d.SC AS SC_PWD, d.VatRate, COALESCE(d.VAT, 0) AS VAT, d.TaxRate, COALESCE(d.Tax, d.Withheld, 0) AS Tax, "
            "COALESCE(d.Handling, 0) AS Handling, "
            "COALESCE(d.Net, d.Amount - COALESCE(d.Tax, d.Withheld, 0) - COALESCE(d.Handling, 0)) AS Net, "
            "d.DrCode, c.Description, d.AccountNum, d.IsHemoProcedure, d.IsHouseCase, d.HouseCase, d.Company, "
            "d.IDNum, d.DrShare, d.TransType, d.Taxable, d.Gross, d.BankChargeRate, d.HandlingRate, d.Withheld "
            "FROM PFVoucherDetails d LEFT JOIN ACCTCODE c ON c.Code = d.DrCode WHERE ") +
            where + QStringLiteral(" ORDER BY d.ReceiptDate, d.SEQNO"),
        params);
});

// Release: (receipt date, sequence number, NULL). Assign: (receipt date,
// sequence number, voucher, Dr Code, account number, VAT %, tax %, tax,
// handling, bank charge, VAT, house case). A transaction another voucher
// holds is never taken over.
const ProcedureDef update("sp_Update_PFVoucherDetails_Ver2", [](Connection &cn, const Args &a) {
    requireArity(a, {3, 12}, "sp_Update_PFVoucherDetails_Ver2");
    const qint64 seq = a.integer(1);
    Recordset row = cn.Open(QStringLiteral("SELECT COALESCE(PFVoucher, '') AS PFVoucher FROM PFVoucherDetails "
                                           "WHERE SEQNO = ?"),
                            {seq});
    if (row.eof())
        refuse(QStringLiteral("Transaction %1 is no longer on file.").arg(seq));
    if (a.size() == 3) {
        cn.Execute(QStringLiteral("UPDATE PFVoucherDetails SET PFVoucher = NULL WHERE SEQNO = ?"), {seq});
        return Recordset();
    }
    const QString voucher = a.trimmed(2);
    const QString held = row.text(QStringLiteral("PFVoucher")).trimmed();
    if (voucher.isEmpty())
        refuse(QStringLiteral("Transaction %1 needs a voucher number.").arg(seq));
    if (!held.isEmpty() && held.compare(voucher, Qt::CaseInsensitive) != 0)
        refuse(QStringLiteral("Transaction %1 is already on voucher %2.").arg(seq).arg(held));
    auto fraction = [&a](int i) { return a.money(i).toPlain().toDouble() / 100.0; };
    cn.Execute(QStringLiteral("UPDATE PFVoucherDetails SET PFVoucher = ?, DrCode = ?, AccountNum = ?, VatRate = ?, "
                              "TaxRate = ?, Tax = ?, Handling = ?, BankCharge = ?, VAT = ?, HouseCase = ? "
                              "WHERE SEQNO = ?"),
               {voucher, a.trimmed(3), a.trimmed(4), fraction(5), fraction(6), QVariant::fromValue(a.money(7)),
                QVariant::fromValue(a.money(8)), QVariant::fromValue(a.money(9)), QVariant::fromValue(a.money(10)),
                QVariant::fromValue(a.money(11)), seq});
    return Recordset();
});

// The header of a PF voucher: created, or its report date replaced.
const ProcedureDef insertVoucher("sp_Insert_PFVoucher", [](Connection &cn, const Args &a) {
    requireArity(a, {3}, "sp_Insert_PFVoucher");
    const QString voucher = a.trimmed(0);
    if (voucher.isEmpty())
        refuse(QStringLiteral("A PF voucher needs its number."));
    const QVariant date = isoDate(a, 1);
    if (cn.Open(QStringLiteral("SELECT 1 FROM PFVoucher WHERE PFVoucher = ?"), {voucher}).eof())
        cn.Execute(QStringLiteral("INSERT INTO PFVoucher (PFVoucher, ReportDate, Encoder, LastEdit) VALUES (?, ?, ?, ?)"),
                   {voucher, date, a.trimmed(2), stamp()});
    else
        cn.Execute(QStringLiteral("UPDATE PFVoucher SET ReportDate = ?, Encoder = ?, LastEdit = ? WHERE PFVoucher = ?"),
                   {date, a.trimmed(2), stamp(), voucher});
    return Recordset();
});

// A keyed voucher's lines give way before they are written again; a voucher
// that is already an AP voucher is changed in PF Vouchers only.
const ProcedureDef initManual("sp_Init_PFV_Details", [](Connection &cn, const Args &a) {
    requireArity(a, {1}, "sp_Init_PFV_Details");
    const QString voucher = a.trimmed(0);
    if (!cn.Open(QStringLiteral("SELECT 1 FROM AP WHERE Voucher = ?"), {voucher}).eof())
        refuse(QStringLiteral("PF Voucher %1 is already an AP voucher.").arg(voucher));
    cn.Execute(QStringLiteral("DELETE FROM PFVoucherDetails WHERE PFVoucher = ? AND IsManual = 1"), {voucher});
    return Recordset();
});

// One official-receipt line of a keyed voucher: (voucher, OR number, OR
// date, vendor, doctor, company, ID number, patient, amount, withholding
// tax, share, row, sequence number). The share is the hospital's part of the
// fee: the voucher's handling deduction. A line sent back with the sequence
// number of a fetched transaction changes that transaction.
const ProcedureDef insertManual("sp_Insert_PFV_Details", [](Connection &cn, const Args &a) {
    requireArity(a, {13}, "sp_Insert_PFV_Details");
    const QString voucher = a.trimmed(0);
    if (voucher.isEmpty())
        refuse(QStringLiteral("A PF voucher line needs its voucher number."));
    const qint64 seq = a.integer(12);
    const Money amount = a.money(8), tax = a.money(9), share = a.money(10);
    const QDate orDate = a.date(2);
    Recordset name = cn.Open(QStringLiteral("SELECT LastName || ', ' || FirstName || ' ' || COALESCE(MiddleName, '') "
                                            "AS Doctor FROM BUILD_FILE.tbCoDoctor WHERE DoctorID = ?"),
                             {a.trimmed(4)});
    Recordset md = cn.Open(QStringLiteral("SELECT CashAcct FROM RevenueCode WHERE RevenueID = 'MD'"));
    const QVariantList values{a.text(1), a.text(1), orDate.isValid() ? QVariant(dayText(orDate)) : QVariant(),
                              a.trimmed(3), a.trimmed(4), name.eof() ? QString() : name.text(QStringLiteral("Doctor")).trimmed(),
                              a.text(5), a.text(6), a.text(7), QVariant::fromValue(amount), QVariant::fromValue(tax),
                              QVariant::fromValue(tax), QVariant::fromValue(share),
                              QVariant::fromValue(amount - share - tax), a.integer(11), voucher,
                              md.eof() ? QString() : md.text(QStringLiteral("CashAcct")).trimmed()};
    Recordset held = seq == 0 ? Recordset()
                              : cn.Open(QStringLiteral("SELECT COALESCE(PFVoucher, '') AS PFVoucher FROM "
                                                       "PFVoucherDetails WHERE SEQNO = ?"),
                                        {seq});
    if (seq != 0 && !held.eof()) {
        const QString other = held.text(QStringLiteral("PFVoucher")).trimmed();
        if (!other.isEmpty() && other.compare(voucher, Qt::CaseInsensitive) != 0)
            refuse(QStringLiteral("Transaction %1 is already on voucher %2.").arg(seq).arg(other));
        cn.Execute(QStringLiteral("UPDATE PFVoucherDetails SET RefNum = ?, ReceiptNum = ?, ReceiptDate = ?, VendorID = ?, "
                                  "DoctorID = ?, Doctor = ?, Company = ?, IDNum = ?, Patient = ?, Amount = ?, "
                                  "Withheld = ?, Tax = ?, DrShare = ?, Net = ?, LineNo = ?, PFVoucher = ?, DrCode = ? "
                                  "WHERE SEQNO = ?"),
                   QVariantList(values) << seq);
        return Recordset();
    }
    // A new line leaves SEQNO out: the key draws its own number (a Null given
    // for it is not a request for one everywhere).
    QVariantList row = QVariantList(values) << QVariant::fromValue(share);
    if (seq != 0)
        row << seq;
    cn.Execute(QStringLiteral("INSERT INTO PFVoucherDetails (RefNum, ReceiptNum, ReceiptDate, VendorID, DoctorID, Doctor, "
                              "Company, IDNum, Patient, Amount, Withheld, Tax, DrShare, Net, LineNo, PFVoucher, DrCode, "
                              "Handling, TransType, VAT, BankCharge, HouseCase, IsManual%1) VALUES (?, ?, ?, ?, ?, ?, "
                              "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '', 0, 0, 0, 1%2)")
                   .arg(seq != 0 ? QStringLiteral(", SEQNO") : QString(), seq != 0 ? QStringLiteral(", ?") : QString()),
               row);
    return Recordset();
});
} // namespace

void orl_register_hospital_pfvouchers()
{
    orl::server::addMigration(tables);
    orl::server::addMigration(demo);
    orl::db::Registry::add(initDay);
    orl::db::Registry::add(initPhic);
    orl::db::Registry::add(doctorsReport);
    orl::db::Registry::add(doctorsReportPhic);
    orl::db::Registry::add(process);
    orl::db::Registry::add(load);
    orl::db::Registry::add(update);
    orl::db::Registry::add(insertVoucher);
    orl::db::Registry::add(initManual);
    orl::db::Registry::add(insertManual);
}
