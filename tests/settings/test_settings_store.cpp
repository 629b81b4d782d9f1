/*
 * Checks how clsParameters turns PARAMETERS rows into typed settings, with fall-backs to SYS and
 * RevenueCode where a row is absent. A test writes rows, calls LoadParameters with a site code and
 * reads the getters. Rows written by SQL or by UpdateParameters show in the getters only after the
 * next load. The fixture empties PARAMETERS first, so a setting without a row shows its default,
 * and it gives each test its own clsParameters object. The start-up test works on the program's
 * shared object instead and has to clean up after itself.
 */
#include "platform/base/AppError.h"
#include "core/module1.h"
#include "core/clsParameters.h"
#include "core/modGeneral.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

// Each test file keeps its helpers to itself, also when files are compiled together.
namespace orltest_test_settings_store {

class SettingsStore : public ::testing::Test {
protected:
    void SetUp() override
    {
        // WTax and VerifiedBy are filled because settings without a row of their own read them
        // from SYS. ApprovedBy is Null to show that this reads as empty text.
        db.exec(QStringLiteral("INSERT INTO ACCTCODE (Code, Description) VALUES ('2105', 'Withholding Tax Payable'),"
                               " ('2110', 'Doctors Payable PHIC'), ('2120', 'Doctors Payable'), ('2199', 'Doctors Withholding Tax');"
                               "INSERT INTO VEND (VendorID, Company) VALUES ('V900', 'Bureau of Internal Revenue');"
                               "DELETE FROM PARAMETERS; UPDATE SYS SET Client = 'SAMC', WTax = '2105', "
                               "VerifiedBy = 'Celia M. Ortega', ApprovedBy = NULL;"));
        // Must equal the Client set in SYS above, as the tests pass it to the load to select the
        // site's rows.
        module1::Client = QStringLiteral("SAMC");
    }
    // Takes one or more complete tuples of code, value and client as SQL text. A Null client marks
    // a row shared by all sites. The text is pasted in unescaped, so quotes within a value are up
    // to the caller.
    void rows(const QString &values)
    {
        db.exec(QStringLiteral("INSERT INTO PARAMETERS (Code, ParamValue, Client) VALUES ") + values + u';');
    }
    orltest::TestDb db;
    clsParameters p;
};

// An object that was never loaded differs from one loaded from an empty table: the discount switch
// goes from off to on and the page counts from 0 to 1. The defaults come with the load, so getters
// should not be relied on before it.
TEST_F(SettingsStore, DefaultsBeforeAnyRow)
{
    // Before any load: everything off, empty or 0, only the constants set.
    EXPECT_EQ(p.EnableAPLinkToJV(), QStringLiteral("False"));
    EXPECT_FALSE(p.EnableDiscountAccountsInAP());
    EXPECT_EQ(p.CheckFormat(), QString());
    EXPECT_EQ(p.ReportAPDetailedPages(), 0);
    EXPECT_TRUE(p.EnableBIR2307());
    EXPECT_FALSE(p.EnableReportARSummaryPaymentAllocation());

    p.LoadParameters(module1::Client);
    EXPECT_EQ(p.EnableAPLinkToJV(), QStringLiteral("False"));
    EXPECT_TRUE(p.EnableDiscountAccountsInAP());
    EXPECT_TRUE(p.Enable_GL_ATL());
    EXPECT_EQ(p.CheckFormat(), QStringLiteral("000000"));
    EXPECT_EQ(p.PrintVoucherFormat(), QStringLiteral("APDMM-###-YY"));
    EXPECT_EQ(p.ReportAccountsPayableAging(), QStringLiteral("ReportAccountsPayableAging.rpt"));
    EXPECT_EQ(p.FixedAssetCodeLink(), QStringLiteral("CAT"));
    EXPECT_EQ(p.ReportARDetailedPages(), 1);
    EXPECT_EQ(p.DoctorVendClass(), QStringLiteral("D"));
    EXPECT_FALSE(p.UsePrintVoucher());
    EXPECT_EQ(p.VerifiedBy(), QStringLiteral("Celia M. Ortega"));
    EXPECT_EQ(p.ApprovedBy(), QString());
    // No row exists for either code here. The first falls back to SYS.WTax; the second stays empty
    // until RevenueCode supplies an account, as a later test shows.
    EXPECT_EQ(p.DrWTaxCode(), QStringLiteral("2105"));
    EXPECT_EQ(p.DrPayableCode(), QString());
}

TEST_F(SettingsStore, RowsOfTheSiteWinOverSharedRows)
{
    // The same code appears three times in different letter case, and the client alone decides
    // between the rows: SAMC gets 'SITE-' and KAE gets 'OTHER-'. An empty client counts as shared,
    // just like Null. A code without a getter can still be read through value(), in any letter
    // case.
    rows(QStringLiteral("('CVPREFIX', 'SITE-', 'SAMC'), ('CVPrefix', 'SHARED-', NULL), ('cvprefix', 'OTHER-', 'KAE'), "
                        "('VOUCHERPREFIX', 'V-', ''), ('NoSuchCode', 'x', NULL)"));
    p.LoadParameters(module1::Client);
    EXPECT_EQ(p.CVPrefix(), QStringLiteral("SITE-"));
    EXPECT_EQ(p.VoucherPrefix(), QStringLiteral("V-"));
    EXPECT_EQ(p.value(QStringLiteral("nosuchcode")), QStringLiteral("x"));
    p.LoadParameters(QStringLiteral("KAE"));
    EXPECT_EQ(p.CVPrefix(), QStringLiteral("OTHER-"));
}

TEST_F(SettingsStore, ValuesAsTheyAreRead)
{
    struct B { const char *value; bool on; };
    // Only a single capital Y turns a switch on; a lower-case y, a leading space or the word Yes
    // leaves it off. The same value goes to two settings because one getter returns a bool and the
    // other the text "True" or "False".
    for (const B &c : {B{"Y", true}, B{"y", false}, B{" Y", false}, B{"Yes", false}, B{"N", false}, B{"", false}}) {
        db.exec(QStringLiteral("DELETE FROM PARAMETERS;"));
        rows(QStringLiteral("('usePrintVoucher', '%1', NULL), ('ENABLEZEROCVAMOUNT', '%1', NULL)")
                 .arg(QString::fromLatin1(c.value)));
        p.LoadParameters(module1::Client);
        EXPECT_EQ(p.UsePrintVoucher(), c.on) << c.value;
        EXPECT_EQ(p.EnableZeroCVAmount(), c.on ? QStringLiteral("True") : QStringLiteral("False")) << c.value;
    }
    struct I { const char *value; int pages; };
    // Zero, empty text and text that is no number fall back to the default of 1. Halves round to
    // the even neighbour, so 2.5 gives 2 and 3.5 gives 4. A negative number is taken as it is.
    for (const I &c : {I{"0", 1}, I{"abc", 1}, I{"", 1}, I{"3", 3}, I{"2.5", 2}, I{"3.5", 4}, I{"-2", -2}}) {
        db.exec(QStringLiteral("DELETE FROM PARAMETERS;"));
        rows(QStringLiteral("('REPORTAPDETAILEDPAGES', '%1', NULL)").arg(QString::fromLatin1(c.value)));
        p.LoadParameters(module1::Client);
        EXPECT_EQ(p.ReportAPDetailedPages(), c.pages) << c.value;
        EXPECT_EQ(p.ReportARDetailedPages(), 1) << c.value;
    }
    db.exec(QStringLiteral("DELETE FROM PARAMETERS;"));
    rows(QStringLiteral("('REPORTAPDETAILEDPAGES', '40000', NULL)"));
    // A number out of range stops the load with an error and does not fall back to the default:
    // 40000 is above 32767, the largest signed 16-bit value.
    EXPECT_THROW(p.LoadParameters(module1::Client), orl::AppError);

    // Formats keep their default against an empty value; other texts take it.
    db.exec(QStringLiteral("DELETE FROM PARAMETERS;"));
    rows(QStringLiteral("('CHECKFORMAT', '', NULL), ('CVFORMAT', '0000000', NULL), ('REPORTAPVOUCHER', '', NULL), "
                        "('REPORTVAT', '', NULL), ('ReviewName', ' Ana ', NULL), ('DRPAYABLEPHIC', '2110', NULL)"));
    p.LoadParameters(module1::Client);
    EXPECT_EQ(p.CheckFormat(), QStringLiteral("000000"));
    EXPECT_EQ(p.CVFormat(), QStringLiteral("0000000"));
    // Whether an empty value counts is settled for each setting: this report keeps its default
    // file name, while ReportVAT becomes empty.
    EXPECT_EQ(p.ReportAPVoucher(), QStringLiteral("ReportAPVoucher.rpt"));
    EXPECT_EQ(p.ReportVAT(), QString());
    // The load keeps outer spaces. Trimming happens only when a value is saved through
    // UpdateParameters.
    EXPECT_EQ(p.ReviewedBy(), QStringLiteral(" Ana "));
    EXPECT_EQ(p.DrPayablePHICCode(), QStringLiteral("2110"));
}

TEST_F(SettingsStore, ResetRulesAcrossLoads)
{
    rows(QStringLiteral("('ENABLETRANSACTIONPOSTING', 'Y', NULL), ('ENABLEDEBITMEMO', 'Y', NULL), "
                        "('ENABLEBIR2307', 'N', NULL)"));
    p.LoadParameters(module1::Client);
    EXPECT_TRUE(p.EnableTransactionPosting());
    EXPECT_TRUE(p.EnableDebitMemo());
    // This one is a constant: the row with 'N' does not switch it off.
    EXPECT_TRUE(p.EnableBIR2307());
    db.exec(QStringLiteral("DELETE FROM PARAMETERS;"));
    p.LoadParameters(module1::Client);
    EXPECT_TRUE(p.EnableTransactionPosting());   // reset rule N: holds the value of the load before
    EXPECT_FALSE(p.EnableDebitMemo());           // reset rule Y: back to its default

    // A value set in memory outlasts a load that finds no row for it, but gives way as soon as a
    // row exists.
    p.setEnableCancelledChecksReport(true);
    p.LoadParameters(module1::Client);
    EXPECT_TRUE(p.EnableCancelledChecksReport());
    rows(QStringLiteral("('ENABLECANCELLEDCHECKSREPORT', 'N', NULL)"));
    p.LoadParameters(module1::Client);
    EXPECT_FALSE(p.EnableCancelledChecksReport());
}

TEST_F(SettingsStore, SiteSwitchesFallBacksAndTheLocationRule)
{
    rows(QStringLiteral("('ALWAYSSHOWPRINTDIALOG', 'N', NULL), ('ENABLEMODEOFPAYMENT', 'Y', NULL), "
                        "('ISINVENTORYBASEDONLOCATION', 'Y', NULL), ('ISINVENTORYBASEDONCLASSIFICATION', 'Y', NULL)"));
    db.exec(QStringLiteral("INSERT INTO RevenueCode (RevenueID, CashAcct) VALUES ('MD', '2120');"));
    p.LoadParameters(module1::Client);
    // For the site GRIB this is on despite the 'N' in the table. The site code is compared
    // exactly, so "grib" gets the table's value.
    EXPECT_TRUE(p.AlwaysShowPrintDialog(QStringLiteral("GRIB")));
    EXPECT_FALSE(p.AlwaysShowPrintDialog(QStringLiteral("grib")));
    EXPECT_TRUE(p.EnableHospitalBatchUpload(QStringLiteral("KAE")));
    EXPECT_FALSE(p.EnableHospitalBatchUpload(module1::Client));
    EXPECT_TRUE(p.EnableModeOfPayment(QStringLiteral("anything")));
    // Both rows say 'Y', but the two exclude each other: location wins and turns classification
    // off.
    EXPECT_TRUE(p.IsInventoryBasedOnLocation());
    EXPECT_FALSE(p.IsInventoryBasedOnClassification());
    EXPECT_EQ(p.DrPayableCode(), QStringLiteral("2120"));
    EXPECT_EQ(p.DrWTaxCode(), QStringLiteral("2105"));

    // An empty row does not hide the fall-back, so the payable code still comes from RevenueCode.
    // A filled row wins over it: 2199 replaces the 2105 from SYS.
    rows(QStringLiteral("('DRPAYABLECODE', '', NULL), ('DRWTAXCODE', '2199', NULL)"));
    p.LoadParameters(module1::Client);
    EXPECT_EQ(p.DrPayableCode(), QStringLiteral("2120"));
    EXPECT_EQ(p.DrWTaxCode(), QStringLiteral("2199"));
}

TEST_F(SettingsStore, ASettingSavedIsTheSettingReadBack)
{
    // Shared row only: updated in place.
    rows(QStringLiteral("('CVPrefix', 'OLD-', NULL)"));
    p.LoadParameters(module1::Client);
    // Value and description are both trimmed before they are stored, and the apostrophe must come
    // through intact.
    p.UpdateParameters(QStringLiteral("CVPrefix"), QStringLiteral("  CV-O'Neil  "),
                       QStringLiteral(" Prefix for CV number - sequential "));
    EXPECT_EQ(p.CVPrefix(), QStringLiteral("OLD-"));   // memory moves at the next load
    p.LoadParameters(module1::Client);
    EXPECT_EQ(p.CVPrefix(), QStringLiteral("CV-O'Neil"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Description FROM PARAMETERS WHERE Code = 'CVPREFIX'")),
              QStringLiteral("Prefix for CV number - sequential"));

    // A site row and a shared row: the site's, which wins the load, is the one written.
    rows(QStringLiteral("('ReviewName', 'Shared', NULL), ('REVIEWNAME', 'Site', 'SAMC')"));
    p.UpdateParameters(QStringLiteral("ReviewName"), QStringLiteral("Ana Reyes"), QStringLiteral("Name of person to review"));
    p.LoadParameters(module1::Client);
    EXPECT_EQ(p.ReviewedBy(), QStringLiteral("Ana Reyes"));

    // No row yet: a shared row is made.
    p.UpdateParameters(QStringLiteral("BIRVendorID"), QStringLiteral("V900"), QStringLiteral("Vendor ID for BIR"));
    p.LoadParameters(module1::Client);
    EXPECT_EQ(p.BIRVendorID(), QStringLiteral("V900"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM PARAMETERS WHERE Code = 'BIRVENDORID' AND Client IS NULL")),
              QStringLiteral("1"));
}

TEST_F(SettingsStore, StartUpKeepsTheFormatsOfTheFirstLoad)
{
    rows(QStringLiteral("('CHECKFORMAT', '0000000', NULL)"));
    // Copies the formats into module1 globals once. Later loads change the Parameters object but
    // not these copies, so the two differ on purpose after the update below.
    modGeneral::MainHospitalSettings();
    EXPECT_EQ(module1::CheckFormat, QStringLiteral("0000000"));
    EXPECT_EQ(module1::CVFormat, QStringLiteral("000000"));
    db.exec(QStringLiteral("UPDATE PARAMETERS SET ParamValue = '00000' WHERE Code = 'CHECKFORMAT';"));
    module1::Parameters().LoadParameters(module1::Client);
    EXPECT_EQ(module1::Parameters().CheckFormat(), QStringLiteral("00000"));
    EXPECT_EQ(module1::CheckFormat, QStringLiteral("0000000"));
    // The shared object outlives this test, so it is reloaded from an empty table to drop the
    // format set here.
    db.exec(QStringLiteral("DELETE FROM PARAMETERS;"));
    module1::Parameters().LoadParameters(module1::Client);
}

TEST_F(SettingsStore, EverySettingHasOneRowOfTheTable)
{
    QSet<QString> codes, names;
    // Walks the ids from 0 up to Count, which marks the end and is no setting itself.
    for (int i = 0; i < int(clsParameters::Id::Count); ++i) {
        const clsParameters::Definition &d = clsParameters::definition(clsParameters::Id(i));
        EXPECT_FALSE(names.contains(QString::fromLatin1(d.property))) << d.property;
        names.insert(QString::fromLatin1(d.property));
        const QString code = QString::fromLatin1(d.code).toUpper();
        // Settings without a code of their own are allowed, and there may be several, so only
        // non-empty codes must be unique. They are compared in upper case because the load ignores
        // letter case.
        if (!code.isEmpty()) {
            EXPECT_FALSE(codes.contains(code)) << d.code;
            codes.insert(code);
        }
    }
    // Adding or removing a setting means changing this number too.
    EXPECT_EQ(names.size(), 143);
}

} // namespace orltest_test_settings_store
