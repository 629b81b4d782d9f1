// The readers' fees: the fees owed to the doctors who read the patients'
// diagnostic results, marked for payment, listed, assigned to a voucher and
// written as an AP voucher by the server.
#include "server/core/standin_util.h"

#include "platform/server/Schema.h"

namespace {
using namespace orl::db;
using orl::Rounding;
using orl::server::MigrationDef;
using namespace orl::server::core;

// VatRate and TaxRate hold percents (12 means 12%), unlike the fractions in
// BILLING.tbPFTransactions, so the code below divides them by 100. ReadersFee includes its VAT.
// Tax stays NULL until prepareTaxes fills it, and a NULL or empty Voucher both mean that the fee
// is unassigned.
const MigrationDef rfTables("2610_hospital_readersfee", R"SQL(
-- One row per readers' fee. The three flags are the hospital's: a row is
-- pending while any of them is unset; marking sets them and makes the row
-- one to pay.
CREATE TABLE tbDailyReadersFee (
    SeqNo INTEGER PRIMARY KEY AUTOINCREMENT,
    IDNum TEXT COLLATE CI, Patient TEXT, ResultDate TEXT,
    ReaderID TEXT COLLATE CI, RefNum TEXT COLLATE CI,
    ReadersFee INTEGER, VatRate REAL, TaxRate REAL, Tax INTEGER, SC_PWD TEXT,
    IsCash INTEGER, IsPHIC INTEGER, IsHospital INTEGER,
    ForPayment INTEGER NOT NULL DEFAULT 0,
    Voucher TEXT COLLATE CI
);
CREATE INDEX tbDailyReadersFee_ID ON tbDailyReadersFee (IDNum);
CREATE INDEX tbDailyReadersFee_Voucher ON tbDailyReadersFee (Voucher);
)SQL");

// The demo rows are inserted unmarked, without tax or voucher, so the 'U' listing shows them only
// after their IDNum has been marked for payment.
const MigrationDef rfDemo(
    "2611_demo_readersfee",
    [](Connection &cn) {
        const QDate today = QDate::currentDate();
        struct Fee {
            int back;
            const char *id, *patient, *reader, *ref;
            qint64 fee;
            double vat, tax;
        };
        // Once marked and prepared, these give round taxes: 1120 with 12% VAT has a base of 1000
        // and a 10% tax of 100; 800 without VAT gives 80; 2240 has a base of 2000 and a 5% tax of
        // 100.
        const Fee fees[] = {
            {2, "P-0101", "Cruz, Elena", "1001", "XR-501", 1120, 12, 10},
            {2, "P-0102", "Bautista, Leo", "1001", "US-502", 800, 0, 10},
            {1, "P-0103", "Navarro, Ida", "1002", "CT-503", 2240, 12, 5},
        };
        for (const Fee &f : fees)
            cn.Execute(QStringLiteral("INSERT INTO tbDailyReadersFee (IDNum, Patient, ResultDate, ReaderID, RefNum, "
                                      "ReadersFee, VatRate, TaxRate, SC_PWD) VALUES (?, ?, ?, ?, ?, ?, ?, ?, '')"),
                       {QString::fromLatin1(f.id), QString::fromLatin1(f.patient),
                        today.addDays(-f.back).toString(QStringLiteral("yyyy-MM-dd")), QString::fromLatin1(f.reader),
                        QString::fromLatin1(f.ref), QVariant::fromValue(Money::fromInt(f.fee)), f.vat, f.tax});
        cn.Execute(QStringLiteral("INSERT INTO PARAMETERS (Code, ParamValue, Description, Client) VALUES "
                                  "('ENABLEREADERSFEE', 'Y', 'Readers fee vouchers', NULL)"));
    },
    true);

const ProcedureDef markForPayment("sp_Update_DailyReadersFee_ForPayment", [](Connection &cn, const Args &a) {
    requireArity(a, {1}, "sp_Update_DailyReadersFee_ForPayment");
    // The match is on IDNum, not SeqNo, so one call marks every fee under that ID. An ID without
    // fees changes nothing and raises no error. Tax is not worked out here but in prepareTaxes.
    cn.Execute(QStringLiteral("UPDATE tbDailyReadersFee SET ForPayment = 1, IsCash = 1, IsPHIC = 1, IsHospital = 1 "
                              "WHERE IDNum = ?"),
               {a.trimmed(0)});
    return Recordset();
});

// A correlated subquery: the query that embeds it must give tbDailyReadersFee the alias f. It
// yields NULL when the reader has no tbCoDoctor row, which is why both listings wrap it in
// COALESCE.
const char *const kReaderName =
    "(SELECT coalesce(m.LastName, '') || ', ' || coalesce(m.FirstName, '') || ' ' || coalesce(m.MiddleName, '') "
    "FROM BUILD_FILE.tbCoDoctor m WHERE m.DoctorID = f.ReaderID)";

// 'U' with an empty text: the marked fees no voucher holds; 'A' and a
// voucher: that voucher's fees.
const ProcedureDef rfLoad("sp_Load_RFVoucherDetails", [](Connection &cn, const Args &a) {
    requireArity(a, {2}, "sp_Load_RFVoucherDetails");
    const QString mode = a.trimmed(0).toUpper();
    // The second value is not read in this mode. Tax can still be NULL here for fees marked since
    // the last processing run.
    if (mode == u"U")
        return cn.Open(QStringLiteral("SELECT f.Patient, f.SeqNo, f.ResultDate, f.ReaderID, COALESCE(%1, '') AS Doctor, "
                                      "f.RefNum, f.ReadersFee, f.Voucher, f.SC_PWD, f.VatRate, f.Tax "
                                      "FROM tbDailyReadersFee f WHERE f.ForPayment = 1 AND COALESCE(f.Voucher, '') = '' "
                                      "ORDER BY f.ResultDate, f.SeqNo")
                           .arg(QString::fromLatin1(kReaderName)));
    // The columns are renamed to those sp_Load_PFVoucherDetails returns (ReceiptDate, DoctorID,
    // ReceiptNum, Amount, PFVoucher), so a reader of that listing finds the same names here.
    // ForPayment is not tested: being on the voucher is enough.
    if (mode == u"A")
        return cn.Open(QStringLiteral("SELECT f.Patient, f.SeqNo, f.ResultDate AS ReceiptDate, f.ReaderID AS DoctorID, "
                                      "COALESCE(%1, '') AS Doctor, f.RefNum AS ReceiptNum, f.ReadersFee AS Amount, "
                                      "f.Voucher AS PFVoucher, f.SC_PWD, f.VatRate, f.Tax FROM tbDailyReadersFee f "
                                      "WHERE f.Voucher = ? ORDER BY f.ResultDate, f.SeqNo")
                           .arg(QString::fromLatin1(kReaderName)),
                       {a.trimmed(1)});
    refuse(QStringLiteral("The listing mode '%1' is not known.").arg(a.text(0)));
});

// (SeqNo, voucher) assigns, (SeqNo, NULL) releases; a fee another voucher
// holds is never taken over.
const ProcedureDef rfUpdate("sp_Update_RFVoucherDetails", [](Connection &cn, const Args &a) {
    requireArity(a, {2}, "sp_Update_RFVoucherDetails");
    const qint64 seq = a.integer(0);
    // One read answers two questions: whether the fee still exists, and which voucher holds it
    // now. COALESCE makes an unassigned fee read as an empty text.
    Recordset row = cn.Open(QStringLiteral("SELECT COALESCE(Voucher, '') AS Voucher FROM tbDailyReadersFee "
                                           "WHERE SeqNo = ?"),
                            {seq});
    if (row.eof())
        refuse(QStringLiteral("Readers fee %1 is no longer on file.").arg(seq));
    // A blank voucher releases just as NULL does. ForPayment and Tax are left as they are, so the
    // released fee returns to the 'U' listing with the tax it already had.
    if (a.isNull(1) || a.trimmed(1).isEmpty()) {
        cn.Execute(QStringLiteral("UPDATE tbDailyReadersFee SET Voucher = NULL WHERE SeqNo = ?"), {seq});
        return Recordset();
    }
    const QString held = row.text(QStringLiteral("Voucher")).trimmed();
    // Assigning a fee again to the voucher that already holds it passes, whatever the letter case:
    // "rf-12" held and "RF-12" given count as the same voucher.
    if (!held.isEmpty() && held.compare(a.trimmed(1), Qt::CaseInsensitive) != 0)
        refuse(QStringLiteral("Readers fee %1 is already on voucher %2.").arg(seq).arg(held));
    cn.Execute(QStringLiteral("UPDATE tbDailyReadersFee SET Voucher = ? WHERE SeqNo = ?"), {a.trimmed(1), seq});
    return Recordset();
});

// The tax of a marked fee that has none yet: on the fee net of its VAT, to the cent.
void prepareTaxes(Connection &cn)
{
    // Testing for NULL rather than zero keeps a tax that was worked out as 0 from being computed
    // again. Fees already on a voucher are left out, so their tax does not change under the
    // voucher's totals.
    Recordset rows = cn.Open(QStringLiteral("SELECT SeqNo, ReadersFee, VatRate, TaxRate FROM tbDailyReadersFee "
                                            "WHERE ForPayment = 1 AND Tax IS NULL AND COALESCE(Voucher, '') = ''"));
    for (; !rows.eof(); rows.MoveNext()) {
        const Money fee = rows.money(QStringLiteral("ReadersFee"));
        const double vat = rows.Fields(QStringLiteral("VatRate")).toDouble();
        const double rate = rows.Fields(QStringLiteral("TaxRate")).toDouble();
        // The fee includes its VAT, so it is divided by 1 plus the rate: 1120 / 1.12 = 1000, and
        // 10% of that is 100.00. The base is not cut to cents here; only the tax is.
        const Money base = fee.dividedBy(1.0 + vat / 100.0, Rounding::HalfEven);
        cn.Execute(QStringLiteral("UPDATE tbDailyReadersFee SET Tax = ? WHERE SeqNo = ?"),
                   {QVariant::fromValue(base.times(rate / 100.0, Rounding::HalfAway).roundHalfAway(2)),
                    rows.Fields(QStringLiteral("SeqNo")).toInt()});
    }
}

// Writes the voucher of the fees assigned to its number as an AP voucher:
// the fees debited to the readers' fee account, the tax credited to the
// withholding account and the rest payable to the reader.
const ProcedureDef rfInsertVoucher("sp_Insert_RFVoucher", [](Connection &cn, const Args &a) {
    requireArity(a, {5}, "sp_Insert_RFVoucher");
    const QString voucher = a.trimmed(0);
    const QVariant date = isoDate(a, 1);
    const QString employee = a.trimmed(2), apCode = a.trimmed(3), wtaxCode = a.trimmed(4);
    if (voucher.isEmpty() || !date.isValid())
        refuse(QStringLiteral("A readers' fee voucher needs its number and its date."));
    // A doctors' fee voucher is never written over as a readers' fee one.
    if (!cn.Open(QStringLiteral("SELECT 1 FROM PFVoucherDetails WHERE PFVoucher = ?"), {voucher}).eof())
        refuse(QStringLiteral("%1 is a PF voucher. Nothing was saved.").arg(voucher));
    // A readers' fee voucher is recognised by the Particular text 'READERS FEES', the same text
    // handed to sp_Update_AP below. Changing it in one place only would make a second save of the
    // same voucher be refused.
    if (!cn.Open(QStringLiteral("SELECT 1 FROM AP WHERE Voucher = ? AND COALESCE(Particular, '') <> 'READERS FEES'"),
                 {voucher})
             .eof())
        refuse(QStringLiteral("Voucher number %1 is already used by another document. Nothing was saved.").arg(voucher));
    // The fees must already have been put on this number through sp_Update_RFVoucherDetails; this
    // procedure assigns none itself.
    Recordset fees = cn.Open(QStringLiteral("SELECT SeqNo, ReaderID, ReadersFee, VatRate, TaxRate, Tax FROM "
                                            "tbDailyReadersFee WHERE Voucher = ? ORDER BY SeqNo"),
                             {voucher});
    if (fees.eof())
        refuse(QStringLiteral("Voucher %1 holds no readers' fee.").arg(voucher));
    Money amount, tax;
    QString reader;
    // Totals the fees and checks that they share one reader, since the voucher is payable to a
    // single vendor. The first row passes because reader is still empty.
    for (; !fees.eof(); fees.MoveNext()) {
        const QString r = fees.text(QStringLiteral("ReaderID")).trimmed();
        if (!reader.isEmpty() && reader.compare(r, Qt::CaseInsensitive) != 0)
            refuse(QStringLiteral("Voucher %1 holds the fees of more than one doctor.").arg(voucher));
        reader = r;
        amount += fees.money(QStringLiteral("ReadersFee"));
        tax += fees.money(QStringLiteral("Tax"));
    }
    // The LEFT JOIN keeps the doctor's link even when its VEND row is missing; the company is then
    // blank, but the voucher can still be written.
    Recordset vend = cn.Open(QStringLiteral("SELECT l.VendorID, v.Company FROM VENDDOCTOR l LEFT JOIN VEND v ON "
                                            "v.VendorID = l.VendorID WHERE l.DoctorID = ? AND l.VendorID <> ''"),
                             {reader});
    if (vend.eof())
        refuse(QStringLiteral("Doctor %1 has no vendor.").arg(reader));
    // A filled READERSFEECODE parameter wins, then the cash account of revenue code MD, then an
    // empty text. The query has no FROM of its own, so it returns one row even when neither is
    // set.
    Recordset debit = cn.Open(QStringLiteral("SELECT COALESCE((SELECT ParamValue FROM PARAMETERS WHERE Code = "
                                             "'READERSFEECODE' AND COALESCE(ParamValue, '') <> '' LIMIT 1), "
                                             "(SELECT CashAcct FROM RevenueCode WHERE RevenueID = 'MD'), '') AS Code"));
    const QString feeCode = debit.text(QStringLiteral("Code")).trimmed();
    // The withholding account is required only when there is tax to credit, because its line is
    // skipped otherwise.
    if (feeCode.isEmpty() || apCode.isEmpty() || (wtaxCode.isEmpty() && !tax.isZero()))
        refuse(QStringLiteral("The accounts of readers' fee vouchers are not all set."));
    // For demo fees 1120 and 800 on one voucher, amount is 1920, tax 100 + 80 = 180 and net 1740,
    // so the debit of 1920 equals the credits of 180 and 1740.
    const Money net = amount - tax;
    const QString iso = date.toString();
    // Takes year and month by position, so iso must be yyyy-MM-dd: "2024-03-15" gives "202403".
    const QString period = iso.left(4) + iso.mid(5, 2);
    // Must be read before sp_Update_AP is called, since the answer concerns the state before this
    // save. It picks the audit text and decides whether the number counters move.
    const bool isNew = cn.Open(QStringLiteral("SELECT 1 FROM AP WHERE Voucher = ?"), {voucher}).eof();
    cn.Call(QStringLiteral("sp_Update_AP"),
            {vend.text(QStringLiteral("VendorID")), voucher, iso, QVariant(), QVariant(), QStringLiteral("READERS FEES"),
             QVariant::fromValue(net), vend.text(QStringLiteral("Company")), period, employee,
             QVariant::fromValue<qint64>(1), QVariant::fromValue<qint64>(0), QVariant::fromValue<qint64>(0), apCode,
             QVariant::fromValue<qint64>(0), QString(), QVariant(), QVariant()});
    cn.Call(QStringLiteral("sp_SaveAuditLog"),
            {employee, QStringLiteral("AP"), apCode, voucher,
             (isNew ? QStringLiteral("Added on AP Voucher : ") : QStringLiteral("Edited on AP Voucher : ")) + voucher});
    if (cn.Open(QStringLiteral("SELECT 1 FROM AP2 WHERE Voucher = ?"), {voucher}).eof())
        cn.Call(QStringLiteral("sp_Insert_AP2"), {voucher, voucher, QString(), iso.left(4), iso.mid(5, 2), voucher});
    // The lines are rebuilt in full on each save; without this delete, saving a voucher again
    // would double its entries.
    cn.Execute(QStringLiteral("DELETE FROM APDT WHERE Voucher = ?"), {voucher});
    qint64 seq = 0;
    auto line = [&](const QString &code, Money dr, Money cr) {
        Recordset title = cn.Open(QStringLiteral("SELECT Description FROM ACCTCODE WHERE Code = ?"), {code});
        cn.Call(QStringLiteral("sp_Insert_APDT"),
                {voucher, QString(), title.eof() ? QString() : title.text(QStringLiteral("Description")),
                 QVariant::fromValue(dr), QVariant::fromValue(cr), period, QVariant::fromValue<qint64>(++seq), code,
                 QString()});
    };
    line(feeCode, amount, Money());
    if (!tax.isZero())
        line(wtaxCode, Money(), tax);
    line(apCode, Money(), net);
    // Each fee's withholding is the voucher's withholding row, on the fee net
    // of its VAT (the base its tax was worked out on), under the doctors'
    // tax code of its rate: the certificates and alphalists read it there.
    cn.Execute(QStringLiteral("DELETE FROM APWTAX WHERE Voucher = ?"), {voucher});
    // Counts every fee, taxed or not, so SeqNo is the fee's place on the voucher: if the second of
    // three fees has no tax, the rows are numbered 1 and 3.
    qint64 feeLine = 0;
    // The totalling loop above left the recordset at its end, so it has to be rewound first.
    for (fees.MoveFirst(); !fees.eof(); fees.MoveNext()) {
        ++feeLine;
        const Money feeTax = fees.money(QStringLiteral("Tax"));
        if (feeTax.isZero())
            continue;
        const double vat = fees.Fields(QStringLiteral("VatRate")).toDouble();
        const double rate = fees.Fields(QStringLiteral("TaxRate")).toDouble();
        const Money base = fees.money(QStringLiteral("ReadersFee")).dividedBy(1.0 + vat / 100.0, Rounding::HalfEven)
                               .roundHalfAway(2);
        // TaxPercent is compared with the percent itself (10), while the row below stores the
        // fraction (0.10). A rate without a matching code still gets its row, with an empty
        // TaxCode.
        Recordset code = cn.Open(QStringLiteral("SELECT TaxCode FROM WTAXCODE WHERE TaxCode IN ('WI 150', 'WI 151') "
                                                "AND TaxPercent = ? ORDER BY TaxCode"),
                                 {rate});
        cn.Execute(QStringLiteral("INSERT INTO APWTAX (Voucher, TaxCode, Gross, TaxRate, Amount, SeqNo) "
                                  "VALUES (?, ?, ?, ?, ?, ?)"),
                   {voucher, code.eof() ? QString() : code.text(QStringLiteral("TaxCode")), QVariant::fromValue(base),
                    rate / 100.0, QVariant::fromValue(feeTax), feeLine});
    }
    // Gives the number a PFVoucher header as well, or updates the one it has. The procedure is
    // registered by orl_register_hospital_pfvouchers, so that must have run too.
    cn.Call(QStringLiteral("sp_Insert_PFVoucher"), {voucher, iso, employee});
    bool digits = true;
    for (QChar c : voucher)
        digits = digits && c.isDigit();
    // Only a new, all-digit number is recorded as the last one used. Saving an existing voucher
    // again leaves the counters alone, as does a number such as "RF-12", which could not be stored
    // as an integer.
    if (isNew && digits) {
        cn.Execute(QStringLiteral("UPDATE SYS SET Voucher = ?"), {voucher});
        Recordset sw = cn.Open(QStringLiteral("SELECT sw_APVNo FROM SYS"));
        // When the switch reads "0", the number is also kept for the voucher's own period, as an
        // integer: "000123" is stored there as 123.
        if (!sw.eof() && sw.text(QStringLiteral("sw_APVNo")).trimmed() == u"0")
            cn.Execute(QStringLiteral("UPDATE PERIODS SET APVoucher = ? WHERE Period = ?"),
                       {QVariant::fromValue<qint64>(voucher.toLongLong()), period});
    }
    return Recordset();
});
} // namespace

// The PF processing also prepares the readers' fees.
void orl_hospital_prepare_readers_fees(Connection &cn)
{
    // Reached at the end of sp_Process_PFVoucherDetails, on its connection. The dates and doctor
    // given to that procedure do not narrow this step: it covers all marked, unassigned fees
    // without a tax.
    prepareTaxes(cn);
}

void orl_register_hospital_rfvouchers()
{
    orl::server::addMigration(rfTables);
    // The demo inserts into the table that rfTables creates, so it depends on that migration.
    orl::server::addMigration(rfDemo);
    orl::db::Registry::add(markForPayment);
    orl::db::Registry::add(rfLoad);
    orl::db::Registry::add(rfUpdate);
    orl::db::Registry::add(rfInsertVoucher);
}
