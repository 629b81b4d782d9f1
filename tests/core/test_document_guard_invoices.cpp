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

} // namespace orltest_test_document_guard_invoices
