// A check voucher's invoices belong to the check voucher: the document
// guard judges them by it, not by the AP voucher that has the same number
// (the two series may both start at 000001).
#include "platform/base/AppError.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

namespace orltest_test_document_guard_invoices {

TEST(DocumentGuardInvoices, ACheckVouchersInvoiceIsNotHeldByThePostedAPVoucherOfItsNumber)
{
    orltest::TestDb db;
    db.exec(QStringLiteral("INSERT INTO VEND (VendorID, Company) VALUES ('V001', 'ACME');"
                           "INSERT INTO AP (Voucher, VendorID, VoucherDate, Amount, Period, Posted) VALUES "
                           "('000001', 'V001', '2026-03-10', 1000000, '202603', 1);"
                           "INSERT INTO CDB (CVNo, VendorID, CVDate, CVAmt, Period) VALUES "
                           "('000001', 'V001', '2026-03-11', 500000, '202603');"));
    db.exec(QStringLiteral("INSERT INTO INVOICE (APVoucher, Invoice, Amount, SeqNo, Source) VALUES "
                           "('000001', 'OR-77', 500000, 1, 'CD')"));
    db.exec(QStringLiteral("UPDATE INVOICE SET Amount = 400000 WHERE Source = 'CD'"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Amount FROM INVOICE WHERE Source = 'CD'")), QStringLiteral("400000"));
    db.exec(QStringLiteral("DELETE FROM INVOICE WHERE Source = 'CD'"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM INVOICE")), QStringLiteral("0"));
    // The AP voucher's own invoices stay held, and so do a posted check voucher's.
    EXPECT_THROW(db.exec(QStringLiteral("INSERT INTO INVOICE (APVoucher, Invoice, Amount, SeqNo, Source) VALUES "
                                        "('000001', 'SI-1', 500000, 1, 'AP')")),
                 orl::AppError);
    db.exec(QStringLiteral("UPDATE CDB SET Posted = 1 WHERE CVNo = '000001'"));
    EXPECT_THROW(db.exec(QStringLiteral("INSERT INTO INVOICE (APVoucher, Invoice, Amount, SeqNo, Source) VALUES "
                                        "('000001', 'OR-78', 500000, 2, 'CD')")),
                 orl::AppError);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM INVOICE")), QStringLiteral("0"));
}

// The vendor a journal line pays is a vendor code like a document's payee:
// the merge of vendors moves it on a posted batch too.
TEST(DocumentGuardInvoices, AMergedVendorLeavesNoPostedJournalLineNamingIt)
{
    orltest::TestDb db;
    db.exec(QStringLiteral("INSERT INTO VEND (VendorID, Company) VALUES ('V1', 'MERGED'), ('V2', 'KEPT');"
                           "INSERT INTO JVDT (Batch, SeqNo, Period, Code, Acct, Debit, Credit, SubCode) VALUES "
                           "('000003', 1, '202603', '', '', 100, 0, 'V1');"
                           "INSERT INTO JV (Batch, BatchDate, Period, Total, Debits, Credits, Posted) VALUES "
                           "('000003', '2026-03-10', '202603', 100, 100, 100, 1);"));
    db.cn().Call(QStringLiteral("sp_Maintenance_MergeVendors"), {QStringLiteral("V1"), QStringLiteral("V2")});
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT SubCode FROM JVDT WHERE Batch = '000003'")), QStringLiteral("V2"));
    // The line's content stays held.
    EXPECT_THROW(db.exec(QStringLiteral("UPDATE JVDT SET Debit = 200 WHERE Batch = '000003'")), orl::AppError);
}

} // namespace orltest_test_document_guard_invoices
