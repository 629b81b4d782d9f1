// "Check Number Range": the bank's last issued check proposed, the range
// checked within the bank, what each option prints with which values, and
// the dialog staying open until Cancel.
#include "books/checks/frmCheckRange.h"
#include "books/test_checks_fixture.h"

#include <QAction>
#include <QTest>
#include <QLineEdit>
#include <QPushButton>

namespace orltest_test_checks_range {

using orltest_checks::ChecksTest;

class CheckRange : public ChecksTest {
protected:
    void SetUp() override
    {
        ChecksTest::SetUp();
        frmCheckRange::ChosenBank = 0;
    }
    // Picks bank 7 in the dialog through its listing.
    void pickBank(frmCheckRange &w)
    {
        expectBankListing(7);
        w.cmdCashInBank_Click();
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    }
    bool leave(frmCheckRange &w, int index, const QString &text)
    {
        w.txtAPV[index]->setText(text);
        bool cancel = false;
        w.txtAPV_Validate(index, cancel);
        return !cancel;
    }
};

TEST_F(CheckRange, PrintsTheBanksChecksOnItsLayoutAndStaysOpen)
{
    frmCDB book;
    ASSERT_TRUE(book.item(QStringLiteral("mnuChk1"))->isEnabled());
    ASSERT_TRUE(book.tbButton[3]->isEnabled());
    std::vector<Viewed> seen;
    ui.expectModal(QStringLiteral("frmCheckRange"), [&](QDialog *d) {
        auto *w = static_cast<frmCheckRange *>(d);
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Check Number Range"));
        EXPECT_EQ(w->Option, 1);
        EXPECT_TRUE(w->txtBank->text().isEmpty());
        pickBank(*w);
        EXPECT_EQ(w->txtBank->text(), QStringLiteral("Harbor Savings"));
        // The last check issued on the bank, in both fields.
        EXPECT_EQ(w->txtAPV[0]->text(), QStringLiteral("105"));
        EXPECT_EQ(w->txtAPV[1]->text(), QStringLiteral("105"));
        EXPECT_TRUE(leave(*w, 0, QStringLiteral("000101")));
        expectViewer(seen);
        w->cmdOption[0]->click();
        // Ok leaves it open: a second Ok prints again.
        expectViewer(seen);
        w->cmdOption[0]->click();
        w->cmdOption[1]->click();
    });
    book.item(QStringLiteral("mnuChk1"))->trigger();
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].file, QStringLiteral("ChkPrinting_Bank.rpt"));
    EXPECT_EQ(seen[0].caption, QStringLiteral("Check Printing"));
    EXPECT_EQ(seen[0].values.value(QStringLiteral("@Check1")).toString(), QStringLiteral("000101"));
    EXPECT_EQ(seen[0].values.value(QStringLiteral("@Check2")).toString(), QStringLiteral("105"));
    EXPECT_EQ(seen[0].values.value(QStringLiteral("@BankID")).toString(), QStringLiteral("7"));
    // Bank 7's checks of the range, not bank 8's of the same number.
    EXPECT_TRUE(seen[0].text.contains(QStringLiteral("Medisupply Trading"))) << seen[0].text.toStdString();
    EXPECT_FALSE(seen[0].text.contains(QStringLiteral("Summit Payee")));
}

TEST_F(CheckRange, TheRegisterAndTheSitesOwnLayoutGetTheirValues)
{
    struct Case {
        qint16 option;
        const char *site;
        const char *file, *caption;
        QStringList values;   // by position
    };
    const QString co = QStringLiteral("Saint Orlan Hospital"), ad = QStringLiteral("12 Riverside Road");
    module1::VerifiedBy = QStringLiteral("Nora Verifier");
    module1::ApprovedBy = QStringLiteral("Abel Approver");
    const std::vector<Case> cases = {
        {32, "", "ChkRegisterChkNo.rpt", "Check Register Arrange by Check Number",
         {co, ad, QStringLiteral("Check# From 101 To 0105"), QStringLiteral("101"), QStringLiteral("0105"), QStringLiteral("7")}},
        {1, "HUV", "ChkPrinting_Ver2.rpt", "Check Printing",
         {co, ad, QStringLiteral("Nora Verifier"), QStringLiteral("Abel Approver"), QStringLiteral("101"), QStringLiteral("0105")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        module1::Client = QString::fromLatin1(c.site);
        frmCheckRange w;
        w.Option = c.option;
        w.Form_Load();
        pickBank(w);
        // Numbers compare by value within the bank.
        ASSERT_TRUE(leave(w, 0, QStringLiteral("101")));
        ASSERT_TRUE(leave(w, 1, QStringLiteral("0105")));
        std::vector<Viewed> seen;
        expectViewer(seen);
        w.cmdOption_Click(0);
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].file, QString::fromLatin1(c.file));
        EXPECT_EQ(seen[0].caption, QString::fromLatin1(c.caption));
        EXPECT_EQ(seen[0].ordered, c.values);
        EXPECT_TRUE(seen[0].text.contains(QStringLiteral("Medisupply Trading"))) << seen[0].text.toStdString();
    }
    module1::Client.clear();
}

// A check voided or staled since (its adjustment date set) is no check to
// print: the site's own layout skips it as the banks' layout does.
TEST_F(CheckRange, AnAdjustedCheckIsPrintedOnNoLayout)
{
    db.exec(QStringLiteral("UPDATE CHECKS SET Date_Adjusted = '2024-03-20', Batch = 'SC-0001' WHERE CVNo = 'CV-0004'"));
    for (const char *site : {"", "HUV"}) {
        SCOPED_TRACE(site);
        module1::Client = QString::fromLatin1(site);
        // A check once printed stays marked; printing it again keeps the mark.
        frmCheckRange w;
        w.Option = 1;
        w.Form_Load();
        pickBank(w);
        ASSERT_TRUE(leave(w, 0, QStringLiteral("000101")));
        ASSERT_TRUE(leave(w, 1, QStringLiteral("000105")));
        std::vector<Viewed> seen;
        expectViewer(seen);
        w.cmdOption[0]->click();
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_TRUE(seen[0].text.contains(QStringLiteral("Medisupply Trading"))) << seen[0].text.toStdString();
        EXPECT_TRUE(seen[0].text.contains(QStringLiteral("Cleared Payee"))) << seen[0].text.toStdString();
        EXPECT_FALSE(seen[0].text.contains(QStringLiteral("Posted Payee"))) << seen[0].text.toStdString();
        EXPECT_FALSE(seen[0].text.contains(QStringLiteral("Cancelled Payee")));
        // Exactly the checks on the page carry the printed mark.
        orl::db::Recordset rs = db.cn().Open(QStringLiteral("SELECT Payee, Printed FROM CHECKS"));
        for (; !rs.eof(); rs.MoveNext()) {
            const QString payee = rs.text(QStringLiteral("Payee"));
            EXPECT_EQ(rs.Fields(QStringLiteral("Printed")).toInt() != 0, seen[0].text.contains(payee)) << payee.toStdString();
        }
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT Printed FROM CHECKS WHERE CVNo = 'CV-0001'")), QStringLiteral("1"));
    }
    module1::Client.clear();
}

TEST_F(CheckRange, RefusesWhatItCannotPrint)
{
    frmCheckRange w;
    w.Option = 1;
    w.Form_Load();
    // Without a bank found by the lookup nothing prints, typed text or not.
    w.txtBank->setText(QStringLiteral("Harbor Savings"));
    w.cmdOption_Click(0);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();

    pickBank(w);
    // A number of the other bank only, and an empty field, are not the bank's.
    for (const char *number : {"000201", ""}) {
        SCOPED_TRACE(number);
        ui.expectBox(QStringLiteral("Record not found! Please enter another."));
        EXPECT_FALSE(leave(w, 1, QString::fromLatin1(number)));
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    }
    w.txtAPV[0]->setText(QStringLiteral("000105"));
    w.txtAPV[1]->setText(QStringLiteral("101"));
    ui.expectBox(QStringLiteral("Incorrect Entry!!!"));
    w.cmdOption_Click(0);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    // The bank's text changed since the lookup: nothing prints.
    w.txtBank->setText(QStringLiteral("Summit"));
    w.txtAPV[0]->setText(QStringLiteral("101"));
    w.cmdOption_Click(0);
    EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
}

} // namespace orltest_test_checks_range
