// The voucher writers: one call records one row (or, for the headers, inserts
// or replaces the header of that number). They run inside the caller's
// transaction and never begin or end one of their own.
#include "server/core/standin_util.h"

namespace {
using namespace orl::db;
using namespace orl::server::core;

// sp_Update_AP: 14 values (AP-others), 18 (general form), 28 (with the mode of
// payment and the attached-documents checklist). The general forms take one
// more, 1 when the caller has claimed the number as new inside this same
// transaction (module1::ClaimNewNumber), so the header is known to be absent.
const ProcedureDef updateAP("sp_Update_AP", [](Connection &cn, const Args &a) {
    requireArity(a, {14, 18, 19, 28, 29}, "sp_Update_AP");
    const QString voucher = a.text(1).trimmed();
    // The voucher number is trimmed first, so a number of blanks only is refused here, before any
    // read or write.
    if (voucher.isEmpty())
        throw orl::AppError(515, QStringLiteral("SQLite"),
                            QStringLiteral("Cannot insert the value NULL into column 'Voucher', table 'AP'."));
    // The form is told from the count alone: 14 gives neither group of extra columns, 18 or 19
    // gives the first, 28 or 29 gives both.
    const bool full = a.size() >= 18;
    const bool mop = a.size() >= 28;
    // The claim is the last value, at index 18 of 19 or index 28 of 29. The count is tested first
    // because the 28-value form also has an index 18, which is not the claim.
    const bool claimedNew = (a.size() == 19 || a.size() == 29) && a.integer(a.size() - 1) != 0;
    // These 13 values must stay in the order of the 13 column names below, since each is bound by
    // position. Value 1, the voucher, is bound apart because it is the key.
    const QVariantList header{a.text(0),      isoDate(a, 2),  a.integerOrNull(3), isoDate(a, 4), a.text(5),
                              money(a, 6),    a.text(7),      a.text(8),          a.text(9),     flag(a, 10),
                              a.integer(11),  flag(a, 12),    a.text(13)};
    QStringList columns{QStringLiteral("VendorID"), QStringLiteral("VoucherDate"), QStringLiteral("TermsID"),
                        QStringLiteral("DueDate"),  QStringLiteral("Particular"),  QStringLiteral("Amount"),
                        QStringLiteral("Payee"),    QStringLiteral("Period"),      QStringLiteral("Encoder"),
                        QStringLiteral("Trade"),    QStringLiteral("APType"),      QStringLiteral("Others"),
                        QStringLiteral("Acct")};
    QVariantList values = header;
    if (full) {
        // Names and values grow together; adding one without the other would shift each later
        // value into the wrong column. Value 17 is left out because only an insert uses it.
        columns << QStringLiteral("FromRr") << QStringLiteral("Dept") << QStringLiteral("Spare");
        values << flag(a, 14) << a.text(15) << (a.isNull(16) ? QVariant() : QVariant(a.text(16)));
    }
    if (mop) {
        columns << QStringLiteral("ModeOfPayment") << QStringLiteral("isOrigBilling") << QStringLiteral("isAppCont")
                << QStringLiteral("isBIR") << QStringLiteral("isOrigRecpt") << QStringLiteral("isSuppComp")
                << QStringLiteral("isOthers") << QStringLiteral("DocOthers");
        values << a.text(20) << flag(a, 21) << flag(a, 22) << flag(a, 23) << flag(a, 24) << flag(a, 25)
               << flag(a, 26) << a.text(27);
    }
    // A new header is written whole in one row, so its rules are checked
    // once, as it is added; nothing here is read back, so the write goes with
    // the save's next statement.
    if (claimedNew || !hasRow(cn, QStringLiteral("SELECT 1 FROM AP WHERE Voucher = ?"), voucher)) {
        // The date of the first save comes from value 17. The 14-value form, a Null or a text that
        // is no date falls back to the current time, so TransDate is filled on each insert.
        const QVariant firstSave = full && !a.isNull(17) ? isoDate(a, 17) : QVariant();
        QStringList marks;
        for (qsizetype i = 0; i < columns.size(); ++i)
            marks << QStringLiteral("?");
        // The first three marks take the voucher, the date and the host name; ID is computed in
        // the statement, as 1 in an empty table. The 14-value form thus binds 3 + 13 = 16 values.
        // Only the fixed column names above go into the SQL text; what the caller sent is bound.
        cn.ExecuteQueued(QStringLiteral("INSERT INTO AP (Voucher, TransDate, ID, HostName, %1) VALUES (?, ?, "
                                        "(SELECT COALESCE(MAX(ID), 0) + 1 FROM AP), ?, %2)")
                             .arg(columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                         QVariantList{voucher, firstSave.isNull() ? QVariant(stamp()) : firstSave,
                                      QSysInfo::machineHostName()} +
                             values);
        return Recordset();
    }
    // An existing header keeps its TransDate, ID and HostName; the edit is recorded in these two
    // columns instead.
    columns << QStringLiteral("LastEdit") << QStringLiteral("EditEncoder");
    values << stamp() << a.text(9);
    // The join puts " = ?, " between names and the pattern adds the last " = ?": VendorID and
    // VoucherDate would give "VendorID = ?, VoucherDate = ?". The voucher is appended last for the
    // WHERE. Columns a shorter form does not carry are not named, so they keep their stored
    // values.
    cn.ExecuteQueued(QStringLiteral("UPDATE AP SET %1 = ? WHERE Voucher = ?").arg(columns.join(QStringLiteral(" = ?, "))),
                     values << voucher);
    return Recordset();
});

// One printed number per voucher; a printed number another voucher holds is refused.
const ProcedureDef insertAP2("sp_Insert_AP2", [](Connection &cn, const Args &a) {
    requireArity(a, {6}, "sp_Insert_AP2");
    const QString voucher = a.text(0).trimmed();
    const QString printed = a.text(1);
    // A printed number is found by its index, which holds the non-blank ones.
    Recordset taken = cn.Open(printed.isEmpty()
                                  ? QStringLiteral("SELECT Voucher FROM AP2 WHERE PrintVoucher = ? AND Voucher <> ?")
                                  : QStringLiteral("SELECT Voucher FROM AP2 WHERE PrintVoucher = ? AND PrintVoucher <> '' "
                                                   "AND Voucher <> ?"),
                              {printed, voucher});
    // The query leaves out the voucher's own row, so saving it again under the same printed number
    // passes. The test stands before the delete, so a refused call changes nothing.
    if (!taken.eof())
        throw orl::AppError(2627, QStringLiteral("SQLite"),
                            QStringLiteral("The printed voucher number %1 is already used by voucher %2.")
                                .arg(printed, taken.text(QStringLiteral("Voucher"))));
    // Voucher is the primary key of AP2, so the old row must go before the new one is inserted, or
    // a second save of the same voucher would fail.
    cn.ExecuteQueued(QStringLiteral("DELETE FROM AP2 WHERE Voucher = ?"), {voucher});
    cn.ExecuteQueued(QStringLiteral("INSERT INTO AP2 (Voucher, PrintVoucher, Division, APYear, APMonth, APSeries) "
                                    "VALUES (?, ?, ?, ?, ?, ?)"),
                     {voucher, printed, a.text(2).trimmed(), a.text(3), a.text(4), a.text(5)});
    return Recordset();
});

// Nine values (voucher, legacy account, description, debit, credit, period,
// sequence, account, department) or seven (voucher, account, description,
// debit, credit, period, sequence): the account lands in both columns. A
// tenth names what made the line (the voucher form's automatic lines).
const ProcedureDef insertAPDT("sp_Insert_APDT", [](Connection &cn, const Args &a) {
    requireArity(a, {7, 9, 10}, "sp_Insert_APDT");
    const QString legacy = a.text(1).trimmed();
    const QString code = a.size() >= 9 ? a.text(7).trimmed() : QString();
    // Each account stands in for the other when one is blank. Legacy "1010" with code "2020" keeps
    // both; seven values with "1010" store it twice; a blank legacy with code "2020" stores "2020"
    // twice.
    const QString account = code.isEmpty() ? legacy : code;
    // The order is that of the first nine columns in both inserts below. Dept is Null for the
    // seven-value form, which has no index 8 to read.
    QVariantList values{a.text(0).trimmed(), legacy.isEmpty() ? account : legacy, account, a.text(2), money(a, 3),
                        money(a, 4), a.text(5), a.integerOrNull(6), a.size() >= 9 ? QVariant(a.text(8)) : QVariant()};
    if (a.size() == 10) {
        // Only the ten-value form names LineKind; the shorter forms use the statement below, which
        // does not mention that column.
        cn.ExecuteQueued(QStringLiteral("INSERT INTO APDT (Voucher, Acct, Code, Description, Debit, Credit, Period, SeqNo, "
                                        "Dept, LineKind) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                         values << (a.isNull(9) ? QVariant() : QVariant(a.text(9))));
        return Recordset();
    }
    // Lines are only added here and APDT has no unique key, so a repeated call with the same
    // sequence number leaves two rows.
    cn.ExecuteQueued(QStringLiteral("INSERT INTO APDT (Voucher, Acct, Code, Description, Debit, Credit, Period, SeqNo, Dept) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     values);
    return Recordset();
});

// Check-voucher header: eleven values, or nine from the debit memos.
const ProcedureDef insertCDB("sp_Insert_CDB", [](Connection &cn, const Args &a) {
    requireArity(a, {9, 11}, "sp_Insert_CDB");
    const QString cv = a.text(1).trimmed();
    if (cv.isEmpty())
        throw orl::AppError(515, QStringLiteral("SQLite"),
                            QStringLiteral("Cannot insert the value NULL into column 'CVNo', table 'CDB'."));
    const QVariant bank = a.integerOrNull(8);
    // The nine-value form ends at index 8, so indexes 9 and 10 are read only when eleven came.
    // Without them the type is Null, but VariousDr gets 0 because its column refuses Null.
    const QVariant apType = a.size() == 11 ? a.integerOrNull(9) : QVariant();
    const QVariant various = a.size() == 11 ? flag(a, 10) : QVariant::fromValue<qint64>(0);
    // These seven values open both statements below in the same order. Value 7, the user, is held
    // back because an insert stores it as Encoder and an update as EditEncoder.
    QVariantList values{a.text(0), isoDate(a, 2), a.text(3), money(a, 4), a.text(5), a.text(6), bank};
    if (!hasRow(cn, QStringLiteral("SELECT 1 FROM CDB WHERE CVNo = ?"), cv)) {
        cn.ExecuteQueued(QStringLiteral("INSERT INTO CDB (VendorID, CVDate, Particular, CVAmt, Payee, Period, BankID, "
                                        "APType, VariousDr, CVNo, Encoder, TransDate, Posted, Cancelled) "
                                        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0)"),
                         values << apType << various << cv << a.text(7) << stamp());
    } else {
        // Encoder, TransDate, Posted and Cancelled are not named, so an edit keeps who made the
        // voucher and when, and its state.
        QString sql = QStringLiteral("UPDATE CDB SET VendorID = ?, CVDate = ?, Particular = ?, CVAmt = ?, Payee = ?, "
                                     "Period = ?, BankID = ?, EditEncoder = ?, EditTransDate = ?");
        values << a.text(7) << stamp();
        // A nine-value call knows neither column, so it leaves the stored ones alone instead of
        // overwriting them with the Null and 0 an insert would use.
        if (a.size() == 11) {
            sql += QStringLiteral(", APType = ?, VariousDr = ?");
            values << apType << various;
        }
        cn.ExecuteQueued(sql + QStringLiteral(" WHERE CVNo = ?"), values << cv);
    }
    return Recordset();
});

// Check-voucher line: nine values, or ten with one for Spare2. Unlike the AP line, the account is
// value 7 alone, and value 1 goes to Spare1 without standing in for it.
const ProcedureDef insertCDBDT("sp_Insert_CDBDT", [](Connection &cn, const Args &a) {
    requireArity(a, {9, 10}, "sp_Insert_CDBDT");
    // The count is tested before value 9 is looked at, so the nine-value form never reaches past
    // its end. Each call adds a row; Posted and Cancelled take their default 0.
    cn.ExecuteQueued(QStringLiteral("INSERT INTO CDBDT (CVNo, Spare1, Description, Debit, Credit, Period, SeqNo, Code, Dept, "
                                    "Spare2) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     {a.text(0).trimmed(), a.text(1), a.text(2), money(a, 3), money(a, 4), a.text(5), a.integerOrNull(6),
                      a.isNull(7) ? QVariant() : QVariant(a.text(7)), a.isNull(8) ? QVariant() : QVariant(a.text(8)),
                      a.size() == 10 && !a.isNull(9) ? QVariant(a.text(9)) : QVariant()});
    return Recordset();
});

// One invoice line of an AP voucher, added without looking for an earlier one.
const ProcedureDef insertInvoice("sp_Insert_Invoice", [](Connection &cn, const Args &a) {
    // A 23rd value is the account the line's tax is credited to.
    requireArity(a, {22, 23}, "sp_Insert_Invoice");
    // The 22 values follow the column list of the insert below. An invoice number longer than 40
    // characters is cut to its first 40.
    QVariantList values{a.text(0).trimmed(), a.text(1), a.text(2).left(40), a.text(3), a.text(4), isoDate(a, 5),
                        money(a, 6), a.text(7), a.integerOrNull(8), a.text(9), a.integerOrNull(10), money(a, 11),
                        a.integerOrNull(12), money(a, 13), money(a, 14), money(a, 15), money(a, 16), a.text(17),
                        a.number(18), a.text(19), a.text(20), a.text(21)};
    const bool taxAccount = a.size() == 23;
    if (taxAccount)
        values << a.text(22);
    // Both placeholders are filled or both are empty, so columns and marks stay paired at 22 or
    // 23.
    cn.ExecuteQueued(QStringLiteral("INSERT INTO INVOICE (APVoucher, VendorID, Invoice, PO, RR, InvDate, Amount, Period, "
                                    "SeqNo, Source, RecordNumber, FGAmount, FGRecordNumber, AmountDiscount, AmountVAT, "
                                    "AmountDiscountRR, AmountRR, RRSource, VatRate, ItemClass, DebitAcct, CstCtr%1) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?%2)")
                         .arg(taxAccount ? QStringLiteral(", TaxGL") : QString(), taxAccount ? QStringLiteral(", ?") : QString()),
                     values);
    return Recordset();
});

// A batch date keeps its time of day when it carries one.
QVariant batchDate(const Args &a, int i)
{
    const QVariant &v = a.at(i);
    // Only a value that is already a date with time can keep its time; a text or a plain date goes
    // to isoDate below and comes back as a bare day, or Null if it is no date.
    if (v.typeId() == QMetaType::QDateTime && v.toDateTime().isValid()) {
        const QDateTime dt = v.toDateTime();
        // Exactly midnight counts as no time of day: 00:00 stores the day alone, 14:30 stores the
        // day with "14:30:00". Fractions of a second are dropped.
        return dt.time() == QTime(0, 0) ? dt.date().toString(QStringLiteral("yyyy-MM-dd"))
                                        : dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    return isoDate(a, i);
}

// Builds the one body the three batch books share. The table name is captured by value because the
// returned function outlives this call, and it is put into the SQL text because a table name
// cannot be bound; pass only fixed names.
Procedure batchWriter(const QString &table)
{
    return [table](Connection &cn, const Args &a) {
        requireArity(a, {9}, "sp_Insert_Batch");
        const QString batch = a.text(0).trimmed();
        if (batch.isEmpty())
            throw orl::AppError(515, QStringLiteral("SQLite"),
                                QStringLiteral("Cannot insert the value NULL into column 'Batch', table '%1'.").arg(table));
        // The batch number is appended last in both branches: it is the ninth column of the insert
        // and the WHERE value of the update.
        QVariantList values{batchDate(a, 1), a.text(2), money(a, 3), money(a, 4), money(a, 5), a.text(6), a.text(7),
                            a.text(8)};
        if (!hasRow(cn, QStringLiteral("SELECT 1 FROM %1 WHERE Batch = ?").arg(table), batch)) {
            cn.Execute(QStringLiteral("INSERT INTO %1 (BatchDate, BatchType, Total, Debits, Credits, Period, Particular, "
                                      "Encoder, Batch, TransDate, Posted, Cancelled) "
                                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0)")
                           .arg(table),
                       values << batch << stamp());
        } else {
            // TransDate, Posted and Cancelled keep what the insert gave them, while Encoder
            // becomes the user of the latest save.
            cn.Execute(QStringLiteral("UPDATE %1 SET BatchDate = ?, BatchType = ?, Total = ?, Debits = ?, Credits = ?, "
                                      "Period = ?, Particular = ?, Encoder = ? WHERE Batch = ?")
                           .arg(table),
                       values << batch);
        }
        return Recordset();
    };
}
// The three books differ only in the table name, so a change to batchWriter reaches all of them.
const ProcedureDef insertAR("sp_Insert_AR", batchWriter(QStringLiteral("AR")));
const ProcedureDef insertCRB("sp_Insert_CRB", batchWriter(QStringLiteral("CRB")));
const ProcedureDef insertJV("sp_Insert_JV", batchWriter(QStringLiteral("JV")));

// One fee transaction per call, always added as a new row; SEQNO is numbered by the table.
const ProcedureDef insertPF("sp_Insert_PFVoucherDetails", [](Connection &cn, const Args &a) {
    requireArity(a, {17}, "sp_Insert_PFVoucherDetails");
    const QVariant date = isoDate(a, 1);
    // Seventeen values fill eighteen columns because value 0 is bound twice, as RefNum and as
    // ReceiptNum.
    cn.Execute(QStringLiteral("INSERT INTO PFVoucherDetails (RefNum, ReceiptNum, ReceiptDate, Spare, DoctorID, Company, "
                              "IDNum, Patient, Amount, Withheld, OtherAmount, LineNo, TransType, TaxRate, VatRate, SC, "
                              "Handling, PHICID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {a.text(0), a.text(0), date, a.text(2), a.text(3), a.text(4), a.text(5), a.text(6), money(a, 7),
                money(a, 8), money(a, 9), a.integerOrNull(10), a.text(11), a.number(12), a.number(13), a.text(14),
                money(a, 15), a.isNull(16) ? QVariant() : QVariant(a.text(16))});
    return Recordset();
});

// The link between a check and the journal batch that voided it or the AP
// voucher that staled it. The check row itself is marked too once the checks
// register exists in the books.
const ProcedureDef postStaledCheck("sp_PostStaledCheck", [](Connection &cn, const Args &a) {
    requireArity(a, {6}, "sp_PostStaledCheck");
    const QString document = a.text(0).trimmed();
    const QString checkNo = a.text(2).trimmed();
    const qint64 bank = a.integer(3);
    // The link table refuses Null but would accept an empty text, so blanks are caught here,
    // before the old link is deleted.
    if (document.isEmpty() || checkNo.isEmpty())
        throw orl::AppError(515, QStringLiteral("SQLite"),
                            QStringLiteral("A staled or voided check needs its check number and its document."));
    const QVariant date = isoDate(a, 1);
    // Bank and check number are the link's primary key, so the earlier link is removed first; a
    // check adjusted twice keeps only its latest document.
    cn.Execute(QStringLiteral("DELETE FROM tbStaledCheckLink WHERE BankID = ? AND CheckNo = ?"), {bank, checkNo});
    cn.Execute(QStringLiteral("INSERT INTO tbStaledCheckLink (BankID, CheckNo, Document, AdjustDate, UserID, Book, "
                              "LinkDate) VALUES (?, ?, ?, ?, ?, ?, ?)"),
               {bank, checkNo, document, date, a.isNull(4) ? QVariant() : QVariant(a.text(4)), a.text(5).trimmed(),
                stamp()});
    // A cancelled check may share its number with the live one; only the
    // live check was adjusted.
    cn.Execute(QStringLiteral("UPDATE CHECKS SET Batch = ?, Date_Adjusted = ? WHERE BankID = ? AND CheckNo = ? AND "
                              "Cancelled = 0"),
               {document, date, bank, checkNo});
    return Recordset();
});
} // namespace

// Hands the definitions above to the registry. They are private to this file, so a new writer
// needs both its constant and a line here.
void orl_register_core_vouchers()
{
    orl::db::Registry::add(updateAP);
    orl::db::Registry::add(insertAP2);
    orl::db::Registry::add(insertAPDT);
    orl::db::Registry::add(insertCDB);
    orl::db::Registry::add(insertCDBDT);
    orl::db::Registry::add(insertInvoice);
    orl::db::Registry::add(insertAR);
    orl::db::Registry::add(insertCRB);
    orl::db::Registry::add(insertJV);
    orl::db::Registry::add(insertPF);
    orl::db::Registry::add(postStaledCheck);
}
