// Rates and days typed into the payables code tables under the workstation's
// regional settings: read in its form (the plain one too), stored as that
// number, shown again in its form.
#include "core/clsParameters.h"
#include "core/module1.h"
#include "masters/frmBuildTerms.h"
#include "masters/frmTaxAccountCode.h"
#include "support/LocaleScope.h"
#include "support/TestDb.h"
#include "support/UiDriver.h"
#include "support/Keys.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace orltest_test_masters_regional {

// Both members are built before SetUp runs and outlive the windows a test opens, so a window has
// its database and its watcher of message boxes for as long as it exists. The parameters are
// loaded from that database before a window is opened.
class MastersRegional : public ::testing::Test {
protected:
    void SetUp() override
    {
        module1::ResetGlobalVariables();
        module1::Parameters().LoadParameters(module1::Client);
    }
    template <typename W>
    std::unique_ptr<W> open()
    {
        return orltest::openActive<W>();
    }
    static void type(QLineEdit *box, const QString &text)
    {
        orltest::typeInto(box, text);
    }
    static void click(QPushButton *b)
    {
        orltest::clickOn(b);
    }
    orltest::TestDb db;
    orltest::UiDriver ui;
};

TEST_F(MastersRegional, TaxRatesAndTermDaysAreTheNumbersTyped)
{
    // One text typed into one of the two windows. When stored is nullptr the row must be missing
    // from its table afterwards, and shown isn't looked at.
    struct Case {
        const char *locale;
        bool tax;             // the tax rate, else the term's days
        const char *typed;
        const char *stored;   // nullptr: refused with "Invalid number."
        const char *shown;    // the box and the list once saved
    };
    // The same text can be two numbers: "1,000" days is 1 under fr_FR, where the comma is the
    // decimal mark, and 1000 under en_US, where it groups thousands. The "12.25" under fr_FR is
    // the plain form: it is read as 12.25 and shown as "12,25".
    const Case cases[] = {
        {"fr_FR", true, "2,5", "2.5", "2,5"},   {"fr_FR", true, "12.25", "12.25", "12,25"},
        {"fr_FR", true, "abc", nullptr, ""},    {"en_US", true, "1.5", "1.5", "1.5"},
        {"en_GB", true, "1,5", nullptr, ""},    {"fr_FR", false, "1,000", "1", "1"},
        {"fr_FR", false, "7,5", "7.5", "7,5"},  {"en_US", false, "1,000", "1000", "1000"},
        {"fr_FR", false, "abc", nullptr, ""},
    };
    // The cases share one database, so each saves under a code of its own, W1 to W9. A refused
    // case that finds no row therefore can't be hidden by a row of an earlier one.
    int serial = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.locale) + (c.tax ? " rate " : " days ") + c.typed);
        // Declared ahead of the window, so the locale holds while the window is built, used and
        // destroyed.
        orltest::LocaleScope locale(c.locale);
        const QString code = QStringLiteral("W%1").arg(++serial);
        QString stored;
        if (c.tax) {
            auto w = open<frmTaxAccountCode>();
            w->tabAcct->setCurrentIndex(1);
            click(w->cmdOption[1]);
            type(w->txtCode, code);
            w->txtDescriptionLines->setFocus();
            QTest::keyClicks(w->txtDescriptionLines, QStringLiteral("Rate"));
            type(w->txtPercent, QString::fromLatin1(c.typed));
            ui.expectBox(c.stored ? QStringLiteral("Withholding Tax Account file updated.") : QStringLiteral("Invalid number."));
            click(w->cmdSave);
            EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
            stored = db.scalar(QStringLiteral("SELECT TaxPercent FROM WTAXCODE WHERE TaxCode = ?"), {code});
            if (c.stored) {
                // Selecting the row and going back to the Edit tab fills the box from the record,
                // so the text compared is the one the window wrote and not the one typed.
                ASSERT_TRUE(w->selectCode(code));
                EXPECT_EQ(w->lvwList->currentItem()->text(2), QString::fromLatin1(c.shown));
                w->tabAcct->setCurrentIndex(1);
                EXPECT_EQ(w->txtPercent->text(), QString::fromLatin1(c.shown));
            }
        } else {
            auto w = open<frmBuildTerms>();
            w->tabAcct->setCurrentIndex(1);
            click(w->cmdOption[1]);
            type(w->txtDescription, code);
            type(w->txtDays, QString::fromLatin1(c.typed));
            ui.expectBox(c.stored ? QStringLiteral("Terms updated.") : QStringLiteral("Invalid number."));
            click(w->cmdSave);
            EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
            stored = db.scalar(QStringLiteral("SELECT NoDays FROM TERMS WHERE Terms = ?"), {code});
            if (c.stored) {
                // A term gets its number during the save, so it is looked up by the description,
                // which holds the case's code. A tax code is selected by the typed code itself.
                const QString id = db.scalar(QStringLiteral("SELECT TermsID FROM TERMS WHERE Terms = ?"), {code});
                ASSERT_TRUE(w->selectCode(id));
                EXPECT_EQ(w->lvwList->currentItem()->text(2), QString::fromLatin1(c.shown));
                w->tabAcct->setCurrentIndex(1);
                EXPECT_EQ(w->txtDays->text(), QString::fromLatin1(c.shown));
            }
        }
        if (c.stored)
            EXPECT_DOUBLE_EQ(stored.toDouble(), QString::fromLatin1(c.stored).toDouble());
        else
            EXPECT_TRUE(stored.isEmpty());
    }
}

} // namespace orltest_test_masters_regional
