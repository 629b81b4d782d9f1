// The doctor lookup as the report dialog and the fee windows call it, and the
// fee remittance of a check voucher as the grid export window shows it.
#include "controls/frmSearch.h"
#include "core/module1.h"
#include "records/clsDoctor.h"
#include "platform/base/AppError.h"
#include "reports/frmExportGrid.h"
#include "support/TestDb.h"
#include "support/UiDriver.h"

#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

// Each test file keeps its helpers to itself, also when files are compiled together.
namespace orltest_test_doctor_lookup {


// Checks how doctors are looked up and how a check voucher's fees are turned into remittance
// lines. Each fixture first loads its rows into the test database, the second one adding vouchers
// on top of the first one's doctors. A test then calls the doctor record, the stored procedure or
// the export window and compares the result with text rows. Calls that open a dialog or message
// box block until it closes, so the reaction is queued on the UI driver before the call and
// confirmed with done() after it.
const char *kDoctors = R"SQL(
INSERT INTO VEND (VendorID, Company) VALUES ('V01', 'SANTOS ANA'), ('V04', 'O''BRIEN DAN');
INSERT INTO BUILD_FILE..tbCoDoctor (DoctorID, LastName, FirstName, MiddleName, VendorID) VALUES
 ('D01', 'Santos', 'Ana', 'Lim', 'V01'),
 ('D02', 'Santiago', 'Berto', 'Cruz', NULL),
 ('D03', 'Sarmiento', 'Carla', NULL, NULL),
 ('D04', 'O''Brien', 'Dan', 'Ray', 'V04'),
 ('SAN', 'Zamora', 'Eli', 'Tan', NULL);
)SQL";

class DoctorLookup : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so these rows are inserted again every time.
    // A derived fixture that overrides this has to call it to get the doctors.
    void SetUp() override { db.exec(QString::fromLatin1(kDoctors)); }

    // The listing's rows as "code=description", in the order shown.
    static QStringList rowsOf(SearchListing *s)
    {
        QStringList out;
        // Row 0 is skipped because the listing's entries start at row 1; the code is read from
        // column 2 and the description from column 1.
        for (int r = 1; r < s->gridRows(); ++r)
            out << s->cell(r, 2) + u'=' + s->cell(r, 1);
        return out;
    }
    // Makes the row current before clicking Select, since the click acts on the listing's current
    // row. Call it only while the listing is open, from inside an expectModal handler.
    static void pick(SearchListing *s, const QString &code)
    {
        for (int r = 1; r < s->gridRows(); ++r)
            if (s->cell(r, 2) == code) {
                s->setCurrentRow(r);
                s->cmdSelect->click();
                return;
            }
        // A missing code is recorded as a failure without stopping the handler, and the listing is
        // still cancelled. Otherwise the modal dialog would stay open and the Validate call
        // waiting on it would not return.
        ADD_FAILURE() << "no row " << code.toStdString();
        s->cmdCancel->click();
    }

    orltest::TestDb db;
    orltest::UiDriver ui;
};

TEST_F(DoctorLookup, ACodeIsTakenAtOnceEvenWhenItBeginsLastNames)
{
    struct Case {
        const char *typed, *id, *doctor, *vendor;
    };
    // "SAN" is the telling case: it is Zamora's code but also begins Santos and Santiago, so
    // trying last names first would open a listing here.
    const Case cases[] = {
        {"D01", "D01", "Santos, Ana Lim", "V01"},
        {"d01", "D01", "Santos, Ana Lim", "V01"},      // codes compare without regard to case
        {"SAN", "SAN", "Zamora, Eli Tan", ""},         // a code before any last name
        {"D03", "D03", "Sarmiento, Carla ", ""},       // no middle name: the rest of the name stands
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        clsDoctor d;
        // ASSERT ends the whole test at the first failing case, as the fields compared below mean
        // nothing when Validate has refused the code.
        ASSERT_TRUE(d.Validate(QString::fromLatin1(c.typed)));
        EXPECT_EQ(d.DoctorID, QString::fromLatin1(c.id));
        EXPECT_EQ(d.Doctor, QString::fromLatin1(c.doctor));
        EXPECT_EQ(d.VendorID, QString::fromLatin1(c.vendor));
        EXPECT_FALSE(d.Found);   // Validate leaves Found alone
    }
    EXPECT_TRUE(ui.boxes().empty());
}

TEST_F(DoctorLookup, APartOfALastNameOpensTheDoctorsListing)
{
    struct Case {
        const char *typed;
        QStringList rows;   // as listed
        const char *pick;   // nullptr: cancel
    };
    // Rows are expected in name order, not code order: Santiago (D02) comes before Santos (D01).
    // "O'B" shows that a quote in the typed text is matched as part of the name.
    const Case cases[] = {
        {"Sant", {"D02=Santiago, Berto Cruz", "D01=Santos, Ana Lim"}, "D01"},
        {"sa", {"D02=Santiago, Berto Cruz", "D01=Santos, Ana Lim", "D03=Sarmiento, Carla "}, "D03"},
        {"O'B", {"D04=O'Brien, Dan Ray"}, "D04"},
        {"", {"D04=O'Brien, Dan Ray", "D02=Santiago, Berto Cruz", "D01=Santos, Ana Lim", "D03=Sarmiento, Carla ",
              "SAN=Zamora, Eli Tan"},
         "SAN"},
        {"Sant", {"D02=Santiago, Berto Cruz", "D01=Santos, Ana Lim"}, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        clsDoctor d;
        // Queued before Validate, which does not return until this handler closes the listing.
        // Capturing by reference is fine because the handler runs inside the same loop pass.
        ui.expectModal(QStringLiteral("frmSearch"), [&](QDialog *dlg) {
            // The cast is unchecked and relies on the driver having matched the dialog by the name
            // frmSearch.
            auto *s = static_cast<frmSearch *>(dlg);
            EXPECT_EQ(s->SearchCaption, QStringLiteral("Doctors"));
            EXPECT_EQ(s->Criteria, QString::fromLatin1(c.typed));
            // Lets the event loop run briefly before the rows are read.
            QTest::qWait(10);
            EXPECT_EQ(rowsOf(s), c.rows);
            if (c.pick)
                pick(s, QString::fromLatin1(c.pick));
            else
                s->cmdCancel->click();
        });
        // The result is kept so that done() is checked first: if the listing never opened, that is
        // reported ahead of the mismatches it causes.
        const bool found = d.Validate(QString::fromLatin1(c.typed));
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        EXPECT_EQ(found, c.pick != nullptr);
        // Cancelling leaves the fresh record's DoctorID empty, along with the false result.
        EXPECT_EQ(d.DoctorID, QString::fromLatin1(c.pick ? c.pick : ""));
    }
    EXPECT_TRUE(ui.boxes().empty());
}

TEST_F(DoctorLookup, NoCodeAndNoLastNameIsNoDoctor)
{
    // "D01 extra" begins with a real code, yet the text has to match a code as a whole. The quotes
    // in the second entry are plain characters of the text looked up.
    for (const char *typed : {"zz", "x' or '1'='1", "D01 extra", "%x"}) {
        SCOPED_TRACE(typed);
        clsDoctor d;
        ui.expectBox(QStringLiteral("Item does not exists."));
        EXPECT_FALSE(d.Validate(QString::fromLatin1(typed)));
        EXPECT_TRUE(ui.done());
        // Boxes add up over the loop, so back() is the one shown for the current text.
        EXPECT_EQ(ui.boxes().back().text, QStringLiteral("Item does not exists."));
        EXPECT_EQ(ui.boxes().back().icon, orl::forms::Icon::Exclamation);
        EXPECT_EQ(ui.boxes().back().title, orl::forms::programTitle());
        EXPECT_TRUE(d.DoctorID.isEmpty());
    }
}

TEST_F(DoctorLookup, SearchFindsOnlyAnExactCodeAndKeepsTheLastFind)
{
    clsDoctor d;
    d.Search(QStringLiteral("D04"));
    EXPECT_TRUE(d.Found);
    EXPECT_EQ(d.Doctor, QStringLiteral("O'Brien, Dan Ray"));
    EXPECT_EQ(d.VendorID, QStringLiteral("V04"));
    // The same record is reused on purpose: a miss clears Found but leaves D04 in place, so
    // callers must test Found and not DoctorID. "Sant" begins two last names and still misses,
    // without a listing.
    for (const char *miss : {"NOPE", "Sant", ""}) {
        d.Search(QString::fromLatin1(miss));
        EXPECT_FALSE(d.Found) << miss;
        EXPECT_EQ(d.DoctorID, QStringLiteral("D04"));
    }
    EXPECT_TRUE(ui.boxes().empty());
}

// One check voucher paying two fee vouchers, a cancelled one, and another
// voucher's fees that must stay out. Money in ten-thousandths.
const char *kRemittance = R"SQL(
INSERT INTO VEND (VendorID, Company) VALUES ('DRS', 'DOCTORS'), ('VB2', 'SANTIAGO B');
INSERT INTO AP (Voucher, VendorID, Amount, Cancelled) VALUES
 ('AP1', 'DRS', 15002500, 0), ('AP2', 'DRS', 5200000, 0), ('AP9', 'DRS', 1000000, 0), ('AP3', 'DRS', 1000000, 0);
INSERT INTO CDB (CVNo, CVDate, CVAmt, VendorID, Cancelled) VALUES
 ('2026-0''1', '2026-03-05', 20202500, 'DRS', 0),
 ('2026-0002', '2026-03-06', 1000000, 'DRS', 0),
 ('2026-0003', '2026-03-07', 1000000, 'DRS', 0);
INSERT INTO CHECKS (CVNo, CheckNo, ChkDate, Cancelled) VALUES
 ('2026-0''1', '000122', '2026-03-04', 1),
 ('2026-0''1', '000123', '2026-03-05', 0),
 ('2026-0002', '000124', '2026-03-06', 0);
-- 2026-0002 cancelled with its check once written.
UPDATE CDB SET Cancelled = 1 WHERE CVNo = '2026-0002';
UPDATE CHECKS SET Cancelled = 1 WHERE CVNo = '2026-0002';
-- The fees were on their vouchers before the check paid them.
INSERT INTO PFVoucherDetails (PFVoucher, DoctorID, Doctor, VendorID, Amount, Withheld, Tax, Net) VALUES
 ('AP1', 'D01', 'SANTOS ANA', NULL, 11000000, 0, 1000000, 10000000),
 ('AP1', 'D02', 'SANTIAGO B', 'VB2', 5500000, 0, 497500, 5002500),
 ('AP2', 'd01', 'SANTOS ANA', NULL, 2750000, 0, 250000, 2500000),
 ('AP2', 'X77', 'Unlisted, Doc', NULL, 3000000, 300000, NULL, NULL),
 ('AP9', 'D03', 'SARMIENTO C', NULL, 1000000, 0, 0, 1000000),
 ('AP3', 'D04', 'OBRIEN D', NULL, 1000000, 0, 0, 1000000),
 (NULL, 'D01', 'SANTOS ANA', NULL, 9990000, 0, 0, 9990000);
INSERT INTO APCDB (ApVoucher, CVNo, Amt_Paid, SeqNo) VALUES
 ('AP1', '2026-0''1', 15002500, 1),
 ('AP2', '2026-0''1', 5200000, 2),
 ('AP9', '2026-0002', 1000000, 1),
 ('AP3', '2026-0003', 1000000, 1);
)SQL";

class PFBankRemittance : public DoctorLookup {
protected:
    void SetUp() override
    {
        DoctorLookup::SetUp();
        db.exec(QString::fromLatin1(kRemittance));
    }
    // Hides the base class's rowsOf, which reads a listing. It starts with MoveFirst, so the same
    // recordset can be read more than once, as the first test does; a null field becomes empty
    // text between the bars.
    static QStringList rowsOf(orl::db::Recordset rs)
    {
        QStringList out;
        for (rs.MoveFirst(); !rs.eof(); rs.MoveNext()) {
            QStringList f;
            for (int c = 0; c < rs.FieldCount(); ++c)
                f << rs.Fields(c).toString();
            out << f.join(u'|');
        }
        return out;
    }
};

TEST_F(PFBankRemittance, OneLinePerDoctorPaidByTheVoucher)
{
    // By name; the doctor table's name and vendor where the doctor is on file,
    // a fee without a worked-out net at its amount less the tax withheld.
    const QStringList expected{
        "2026-0'1|000123|2026-03-05|D02|Santiago, Berto Cruz|VB2|500.25",
        "2026-0'1|000123|2026-03-05|D01|Santos, Ana Lim|V01|1250.00",
        "2026-0'1|000123|2026-03-05|X77|Unlisted, Doc||270.00",
    };
    // The caller's call text, quote doubled, and the plain call give the same lines.
    orl::db::Recordset byText = db.cn().Open(QStringLiteral("sp_PFBankRemittanceExport '2026-0''1'"));
    // The order matters as well as the names, because the rows and the grid cells below are read
    // by position.
    EXPECT_EQ(byText.columnNames(), QStringList({"CVNo", "CheckNo", "CheckDate", "DoctorID", "Doctor", "VendorID",
                                                 "Amount"}));
    // Worked amounts: D01 gets 10000000 from AP1 and 2500000 from AP2, where the code is written
    // d01, together 1250.00. X77 has no net, so 3000000 less 300000 withheld gives 270.00. With
    // D02's 500.25 the lines add up to 2020.25, the voucher's CVAmt. The cancelled check 000122
    // does not appear.
    EXPECT_EQ(rowsOf(byText), expected);
    EXPECT_EQ(rowsOf(db.cn().Call(QStringLiteral("sp_PFBankRemittanceExport"), {QStringLiteral("2026-0'1")})),
              rowsOf(byText));

    // As the disbursement book shows it: the grid export window over the call.
    ui.expectModal(QStringLiteral("frmExportGrid"), [&](QDialog *d) {
        auto *w = static_cast<frmExportGrid *>(d);
        // Three rows for three lines: the grid's header is not counted, so row 0 is already the
        // first doctor.
        EXPECT_EQ(w->grdData->rowCount(), 3);
        EXPECT_EQ(w->grdData->item(0, 4)->text(), QStringLiteral("Santiago, Berto Cruz"));
        EXPECT_EQ(w->grdData->item(0, 6)->text(), QStringLiteral("500.25"));
        w->cmdClose->click();
    });
    frmExportGrid grid;
    grid.ShowDialog(QStringLiteral("Bank Remittance Export"), QStringLiteral("sp_PFBankRemittanceExport '2026-0''1'"));
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

TEST_F(PFBankRemittance, OtherVouchersGiveTheirOwnLinesOrNone)
{
    struct Case {
        const char *cv;
        QStringList rows;
    };
    // A voucher without a check still gives its line, with check number and date empty. "2026-0"
    // begins several voucher numbers but matches none, as the number is compared whole.
    const Case cases[] = {
        {"2026-0003", {"2026-0003|||D04|O'Brien, Dan Ray|V04|100.00"}},   // no check issued yet
        {"2026-0002", {}},                                                    // cancelled
        {"2026-0'1' or '1'='1", {}},
        {"2026-0", {}},
        {"NOPE", {}},
        {"", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.cv);
        QString quoted = QString::fromLatin1(c.cv);
        // Doubling each quote keeps the value a single literal inside the call text.
        quoted.replace(u'\'', QStringLiteral("''"));
        EXPECT_EQ(rowsOf(db.cn().Open(QStringLiteral("sp_PFBankRemittanceExport '") + quoted + u'\'')), c.rows);
    }
    // Leaving out the voucher number is an error, unlike an unknown number, which gives no lines.
    EXPECT_THROW(db.cn().Call(QStringLiteral("sp_PFBankRemittanceExport"), {}), orl::AppError);
}

// A fee voucher paid by two checks remits what each pays; a voucher whose
// deduction left it below its fees' net remits the voucher; a check voucher
// is never made to remit past its own amount.
TEST_F(PFBankRemittance, EachCheckVoucherRemitsWhatItPaysNeverMoreThanItsCheck)
{
    // Added to the fixture's rows. No checks are inserted for these vouchers, so their check
    // number and date come out empty.
    db.exec(QStringLiteral(R"SQL(
INSERT INTO AP (Voucher, VendorID, Amount, Cancelled) VALUES ('PF1', 'DRS', 11110900, 0), ('PF2', 'DRS', 7997500, 0);
INSERT INTO CDB (CVNo, CVDate, CVAmt, VendorID, Cancelled) VALUES
 ('000101', '2026-03-10', 5000000, 'DRS', 0), ('000102', '2026-03-11', 6110900, 'DRS', 0),
 ('000103', '2026-03-12', 3997500, 'DRS', 0), ('000104', '2026-03-13', 100000, 'DRS', 0);
INSERT INTO PFVoucherDetails (PFVoucher, DoctorID, Doctor, VendorID, Amount, Withheld, Tax, Net) VALUES
 ('PF1', 'D01', 'SANTOS ANA', NULL, 12345500, 0, 1234600, 11110900),
 ('PF2', 'D01', 'SANTOS ANA', NULL, 10000000, 0, 1000000, 9000000);
INSERT INTO APCDB (ApVoucher, CVNo, Amt_Paid, SeqNo) VALUES
 ('PF1', '000101', 5000000, 1), ('PF1', '000102', 6110900, 1), ('PF2', '000103', 3997500, 1), ('PF2', '000104', 4000000, 1);
)SQL"));
    struct Case {
        const char *cv;
        QStringList rows;
    };
    // PF1's net of 11110900 is split by its two payments, 5000000 and 6110900, into 500.00 and
    // 611.09. PF2 was reduced to 7997500 against a net of 9000000, and 000103 remits the 3997500
    // it pays, 399.75.
    const Case cases[] = {
        {"000101", {"000101|||D01|Santos, Ana Lim|V01|500.00"}},
        {"000102", {"000102|||D01|Santos, Ana Lim|V01|611.09"}},
        {"000103", {"000103|||D01|Santos, Ana Lim|V01|399.75"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.cv);
        EXPECT_EQ(rowsOf(db.cn().Call(QStringLiteral("sp_PFBankRemittanceExport"), {QString::fromLatin1(c.cv)})), c.rows);
    }
    // Voucher 000104 is written for 100000 but its payment line says 4000000, so the call throws
    // instead of returning lines above the voucher's own amount.
    EXPECT_THROW(db.cn().Call(QStringLiteral("sp_PFBankRemittanceExport"), {QStringLiteral("000104")}), orl::AppError);
}

} // namespace orltest_test_doctor_lookup
