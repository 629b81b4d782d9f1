// The vendor's vouchers to pay, each one's invoices gathered once for both
// columns that show them, are the rows, columns and order the listing gave
// when it gathered them twice: for a vendor, a check voucher's own payments,
// a journal batch's, and every doctor.
#include "platform/db/Connection.h"
#include "support/TestDb.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace orltest_test_vouchers_to_pay_lookup {

// The listing as it read before, for (vendor, document, book, every doctor).
// Its invoices came in the order of the key it found them by, (voucher,
// source, line): said here, since a key of another kind may now find them.
orl::db::Recordset gatheredTwice(orl::db::Connection &cn, const QString &vendor, const QString &doc, const QString &book,
                                 bool allDoctors)
{
    const QString own = QStringLiteral("l.CVNo = ? and (case when l.CvSeries = 'JV' then 'JV' else 'CV' end) = ?");
    const QString invoices = QStringLiteral(
        "(select string_agg(x.Invoice, ', ') from (select i.Invoice from INVOICE i where i.ApVoucher = ap.Voucher "
        "   and coalesce(i.Source, 'AP') = 'AP' order by i.Source, i.SeqNo) x)");
    QString sql = QStringLiteral(
        "select * from (select ap.Voucher as ApVoucher, ") + invoices + QStringLiteral(" as Invoice, "
        "ap.Amount as APVAmount, "
        "ap.Amount - coalesce((select sum(l.Amt_Paid) from APCDBLive l where l.ApVoucher = ap.Voucher "
        "   and not (") + own + QStringLiteral(")), 0) as APVBalance, "
        "coalesce((select sum(l.Amt_Paid) from APCDB l where l.ApVoucher = ap.Voucher and ") + own +
        QStringLiteral("), 0) as AmtToPay, "
        "ap.VoucherDate as APVDate, ap.DueDate, ap.Trade, ap.Acct, ") + invoices + QStringLiteral(" as InvoiceList, "
        "ap2.PrintVoucher as VoucherDisplay, ap.Payee, ap.VendorID "
        "from AP ap left join AP2 ap2 on ap2.Voucher = ap.Voucher "
        "where coalesce(ap.Cancelled, 0) = 0");
    QVariantList p{doc, book, doc, book};
    if (allDoctors) {
        sql += QStringLiteral(" and exists (select 1 from VEND d where d.VendorID = ap.VendorID and (d.Class = 'D' "
                              "or exists (select 1 from VENDDOCTOR x where x.VendorID = d.VendorID)))");
    } else {
        sql += QStringLiteral(" and ap.VendorID = ?");
        p << vendor;
    }
    sql += QStringLiteral(") v where v.APVBalance <> 0 or v.AmtToPay <> 0 order by v.APVDate, v.ApVoucher");
    return cn.Open(sql, p);
}

QStringList rowsOf(orl::db::Recordset rs)
{
    QStringList out;
    if (rs.eof())
        return out;
    QStringList names;
    for (int c = 0; c < rs.FieldCount(); ++c)
        names << rs.Fields(c).Name();
    out << names.join(u'|');
    for (; !rs.eof(); rs.MoveNext()) {
        QStringList row;
        for (int c = 0; c < rs.FieldCount(); ++c)
            row << (rs.Fields(c).IsNull() ? QStringLiteral("<null>") : rs.Fields(c).toString());
        out << row.join(u'|');
    }
    return out;
}

TEST(VouchersToPayLookup, TheListIsTheOneThatGatheredTheInvoicesTwice)
{
    orltest::TestDb db;
    // V1: several invoices (one of receiving), a voucher paid by another CV,
    // one in part, one by a cancelled CV, one by this CV, one by a journal
    // batch of the CV's number, a cancelled voucher, one without invoices,
    // one this CV pays by two links (one written in other letter case);
    // V2 a doctor by class, V3 one linked to a doctor.
    db.exec(QStringLiteral(
        "INSERT INTO ACCTCODE (Code, Description, Type) VALUES ('2010', 'Vouchers Payable', 'LI');"
        "INSERT INTO VEND (VendorID, Company, Active, Class) VALUES ('V1', 'ACME', 1, 'S'), ('V2', 'DR ONE', 1, 'D'), "
        "('V3', 'DR TWO', 1, 'S');"
        "INSERT INTO VENDDOCTOR (DoctorID, VendorID) VALUES ('D1', 'V3');"
        "INSERT INTO AP (Voucher, VendorID, Payee, VoucherDate, DueDate, Amount, Acct, Cancelled, Trade) VALUES "
        "('AP1', 'V1', 'ACME', '2026-03-01', '2026-03-31', 10000000, '2010', 0, 1), "
        "('AP2', 'V1', 'ACME', '2026-03-01', NULL, 5000000, '', 0, 0), "
        "('AP3', 'V1', 'ACME', '2026-02-01', NULL, 3000000, '2010', 0, 1), "
        "('AP4', 'V1', 'ACME', '2026-03-05', NULL, 2000000, '2010', 0, 1), "
        "('AP5', 'V1', 'ACME', '2026-03-06', NULL, 1000000, '2010', 0, 1), "
        "('AP6', 'V1', 'ACME', '2026-03-07', NULL, 4000000, '2010', 1, 1), "
        "('AP7', 'V1', 'ACME', '2026-03-08', NULL, 6000000, '2010', 0, 1), "
        "('AP8', 'V2', 'DR ONE', '2026-03-02', NULL, 7000000, '2010', 0, 1), "
        "('AP9', 'V3', 'DR TWO', '2026-03-03', NULL, 8000000, '2010', 0, 1);"
        "INSERT INTO AP2 (Voucher, PrintVoucher) VALUES ('AP1', 'P-0001'), ('AP3', '');"
        "INSERT INTO INVOICE (APVoucher, VendorID, Invoice, Source, SeqNo) VALUES ('AP1', 'V1', 'SI-9', 'AP', 1), "
        "('AP1', 'V1', 'SI-1', NULL, 2), ('AP1', 'V1', 'RR-5', 'RR', 3), ('AP2', 'V1', 'SI-2', 'AP', 1), "
        "('AP3', 'V1', 'SI-3', 'AP', 1), ('AP8', 'V2', 'PF-1', 'AP', 1), ('AP9', 'V3', 'PF-2', 'AP', 1);"
        "INSERT INTO CDB (CVNo, Cancelled) VALUES ('CV1', 0), ('CV2', 0), ('CV3', 1);"
        "INSERT INTO APCDB (ApVoucher, CVNo, Amt_Paid, Acct, CvSeries, SeqNo) VALUES "
        "('AP2', 'CV2', 5000000, '2010', 'CV', 0), ('AP3', 'CV2', 1000000, '2010', 'CV', 0), "
        "('AP4', 'CV3', 2000000, '2010', 'CV', 0), ('AP5', 'CV1', 1000000, '2010', 'CV', 0), "
        "('AP7', 'CV1', 2500000, '2010', 'JV', 0), ('AP8', 'CV1', 7000000, '2010', 'CV', 0), "
        "('AP1', 'CV1', 1000000, '2010', 'CV', 1), ('ap1', 'cv1', 500000, '2010', 'CV', 2);"));
    struct Call { const char *vendor, *doc, *book; bool allDoctors; };
    const Call calls[] = {
        {"V1", "", "CV", false}, {"V1", "CV1", "CV", false}, {"V1", "CV1", "JV", false},
        {"V1", "CV2", "CV", false}, {"V9", "", "CV", false}, {"", "CV1", "CV", true},
    };
    for (const Call &c : calls) {
        SCOPED_TRACE(std::string(c.vendor) + " " + c.doc + " " + c.book + (c.allDoctors ? " every doctor" : ""));
        const QString vendor = QString::fromLatin1(c.vendor), doc = QString::fromLatin1(c.doc),
                      book = QString::fromLatin1(c.book);
        const QStringList before = rowsOf(gatheredTwice(db.cn(), vendor, doc, book, c.allDoctors));
        const QVariantList args = c.allDoctors ? QVariantList{vendor, doc, book, QStringLiteral("1")}
                                  : book == u"JV" ? QVariantList{vendor, doc, book}
                                                  : QVariantList{vendor, doc};
        const QStringList now = rowsOf(db.cn().Call(QStringLiteral("sp_Load_VouchersToPay"), args));
        if (book == u"JV") {
            // The batch's listing is by position, made from the same rows.
            EXPECT_EQ(now.size(), before.size());
            for (qsizetype i = 1; i < std::min(now.size(), before.size()); ++i)
                EXPECT_EQ(now[i].section(u'|', 0, 1), before[i].section(u'|', 0, 1).replace(QStringLiteral("<null>"), QString()));
        } else {
            EXPECT_EQ(now, before);
        }
    }
    // The fixture reaches the cases: invoices without the receiving one, vouchers paid by others left out, the doctors listed.
    const QStringList v1 = rowsOf(db.cn().Call(QStringLiteral("sp_Load_VouchersToPay"), {QStringLiteral("V1"), QString()}));
    const QStringList ap1 = v1.filter(QStringLiteral("AP1|"));
    ASSERT_EQ(ap1.size(), 1) << v1.join(u'\n').toStdString();
    EXPECT_TRUE(ap1[0].section(u'|', 1, 1) == QStringLiteral("SI-1, SI-9") || ap1[0].section(u'|', 1, 1) == QStringLiteral("SI-9, SI-1"))
        << ap1[0].toStdString();
    EXPECT_EQ(ap1[0].section(u'|', 9, 9), ap1[0].section(u'|', 1, 1));
    EXPECT_TRUE(v1.filter(QStringLiteral("AP2|")).isEmpty());
    EXPECT_TRUE(v1.filter(QStringLiteral("AP6|")).isEmpty());
    // Both links of the CV to AP1 are its payment; for another document they are what others paid.
    auto ap1Of = [&](const QString &doc) {
        for (orl::db::Recordset rs = db.cn().Call(QStringLiteral("sp_Load_VouchersToPay"), {QStringLiteral("V1"), doc}); !rs.eof();
             rs.MoveNext())
            if (rs.text(QStringLiteral("ApVoucher")) == u"AP1")
                return rs.money(QStringLiteral("APVBalance")).toFixed(2) + u'|' + rs.money(QStringLiteral("AmtToPay")).toFixed(2);
        return QStringLiteral("not listed");
    };
    EXPECT_EQ(ap1Of(QStringLiteral("CV1")), QStringLiteral("1000.00|150.00"));
    EXPECT_EQ(ap1Of(QString()), QStringLiteral("850.00|0.00"));
    const QStringList doctors = rowsOf(db.cn().Call(QStringLiteral("sp_Load_VouchersToPay"),
                                                    {QString(), QStringLiteral("CV1"), QStringLiteral("CV"), QStringLiteral("1")}));
    EXPECT_EQ(doctors.filter(QStringLiteral("|PF-")).size(), 2) << doctors.join(u'\n').toStdString();
}

// A voucher's invoices show in the order of its lines, however the lines were
// written: backwards, or shuffled and one of them rewritten since; lines
// without a line number in the order they were written.
TEST(VouchersToPayLookup, TheInvoicesShowInTheOrderOfTheLines)
{
    orltest::TestDb db;
    db.exec(QStringLiteral(
        "INSERT INTO ACCTCODE (Code, Description, Type) VALUES ('2010', 'Vouchers Payable', 'LI');"
        "INSERT INTO VEND (VendorID, Company, Active, Class) VALUES ('V1', 'ACME', 1, 'S');"
        "INSERT INTO AP (Voucher, VendorID, Payee, VoucherDate, Amount, Acct, Cancelled, Trade) VALUES "
        "('AP1', 'V1', 'ACME', '2026-03-01', 10000000, '2010', 0, 1), "
        "('AP2', 'V1', 'ACME', '2026-03-02', 10000000, '2010', 0, 1), "
        "('AP3', 'V1', 'ACME', '2026-03-03', 10000000, '2010', 0, 1);"
        "INSERT INTO INVOICE (APVoucher, VendorID, Invoice, Source, SeqNo) VALUES "
        "('AP1', 'V1', 'SI-C', 'AP', 3), ('AP1', 'V1', 'SI-B', 'AP', 2), ('AP1', 'V1', 'SI-A', 'AP', 1);"
        "INSERT INTO INVOICE (APVoucher, VendorID, Invoice, Source, SeqNo) VALUES "
        "('AP2', 'V1', 'SI-E', 'AP', 2), ('AP2', 'V1', 'SI-F', 'AP', 3), ('AP2', 'V1', 'SI-D', 'AP', 1);"
        "UPDATE INVOICE SET Amount = 10000 WHERE APVoucher = 'AP2' AND SeqNo = 2;"
        "INSERT INTO INVOICE (APVoucher, VendorID, Invoice, Source) VALUES ('AP3', 'V1', 'SI-K', 'AP');"
        "INSERT INTO INVOICE (APVoucher, VendorID, Invoice, Source) VALUES ('AP3', 'V1', 'SI-G', 'AP');"
        "INSERT INTO INVOICE (APVoucher, VendorID, Invoice, Source) VALUES ('AP3', 'V1', 'SI-J', 'AP');"));
    const struct {
        const char *voucher, *invoices;
    } expected[] = {
        {"AP1", "SI-A, SI-B, SI-C"},
        {"AP2", "SI-D, SI-E, SI-F"},
        {"AP3", "SI-K, SI-G, SI-J"},
    };
    orl::db::Recordset rs = db.cn().Call(QStringLiteral("sp_Load_VouchersToPay"), {QStringLiteral("V1"), QString()});
    ASSERT_EQ(rs.RecordCount(), 3);
    for (const auto &e : expected) {
        SCOPED_TRACE(e.voucher);
        ASSERT_FALSE(rs.eof());
        EXPECT_EQ(rs.text(QStringLiteral("ApVoucher")), QString::fromLatin1(e.voucher));
        EXPECT_EQ(rs.text(QStringLiteral("Invoice")), QString::fromLatin1(e.invoices));
        EXPECT_EQ(rs.text(QStringLiteral("InvoiceList")), QString::fromLatin1(e.invoices));
        rs.MoveNext();
    }
}

} // namespace orltest_test_vouchers_to_pay_lookup
