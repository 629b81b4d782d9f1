// The saves of the master files check every field they store, however Save
// is reached: a click after a "..." search, Alt+S with the focus still in the
// field, a second click after a refusal. Each path shows the field's own
// message once, puts the focus back on the field and writes nothing; Cancel
// and Close check nothing and show nothing.
#include "controls/frmSearchWTax.h"
#include "core/clsParameters.h"
#include "core/module1.h"
#include "masters/MasterList.h"
#include "masters/frmBuildBank.h"
#include "masters/frmBuildTerms.h"
#include "masters/frmBuildVendors.h"
#include "masters/frmTaxAccountCode.h"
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
#include <functional>
#include <gtest/gtest.h>

namespace orltest_test_masters_field_checks {

const char *const kFieldCheckRows = R"SQL(
INSERT INTO ACCTCODE (Code, Description) VALUES ('1020', 'Cash in Bank - Harbor'), ('2105', 'Withholding Tax - Expanded');
INSERT INTO WTAXCODE (TaxCode, TaxDesc, TaxPercent, GLCode) VALUES ('WI 158', 'Goods', 1, '2105');
INSERT INTO BANK (BankId, Description, Acct, Status, CheckNo, ChkReportName) VALUES (1, 'HARBOR', '1020', 'A', 1, '');
INSERT INTO VEND (VendorID, Company, Class, WTXRate, VatRate, INRate, ATC, Active) VALUES
  ('S10', 'MERCADO MEDICAL SUPPLY', 'A', 1, 12, 0, 'WI 158', 1);
INSERT INTO TERMS (TermsID, Terms, NoDays, Status, PDC) VALUES (5, '60 DAYS', 60, 'A', 0);
INSERT INTO PARAMETERS (Code, ParamValue) VALUES ('EnableMultipleTaxCodes', 'Y');
)SQL";

class MastersFieldChecks : public ::testing::Test {
protected:
    void SetUp() override
    {
        module1::ResetGlobalVariables();
        db.exec(QString::fromLatin1(kFieldCheckRows));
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

enum class Path {
    LookupThenClick,   // the field's "..." by mouse (its search refuses or is cancelled), then a click on Save
    AltS,              // Alt+S with the focus still in the field
    ClickTwice,        // a click on Save, the refusal answered, a second click
    TabThenCancel,     // Tab out of the field (refused), then Cancel and Close: no check, no message again
};

// One window opened on a record, the field typed; what a save would store.
struct Field {
    QDialog *window;
    QLineEdit *box;
    QPushButton *lookup;    // the field's "...", or null
    QPushButton *save;
    std::function<void()> expectLookup;   // what the "..." search shows for the typed text
    QPushButton *cancel = nullptr;        // gives up the entry
    std::function<QPushButton *()> close = {};   // closes the window (once the entry is given up)
};

TEST_F(MastersFieldChecks, EverySavePathChecksTheFieldItStores)
{
    struct Row {
        const char *name;
        std::function<Field()> open;
        const char *message;     // the field's own message
        QString stored;          // a query for what the save must not have changed
        const char *before;
    };
    std::unique_ptr<frmBuildBank> bank;
    std::unique_ptr<frmTaxAccountCode> tax;
    std::unique_ptr<frmBuildVendors> vendors;
    std::unique_ptr<frmBuildTerms> terms;
    auto noAccount = [this] { ui.expectBox(QStringLiteral("Item does not exists.")); };
    auto noTaxCode = [this] {
        ui.expectModal(QStringLiteral("frmSearchWTax"), [](QDialog *d) { static_cast<frmSearchWTax *>(d)->cmdCancel->click(); });
    };
    const Row rows[] = {
        {"bank GL",
         [&] {
             bank = open<frmBuildBank>();
             EXPECT_TRUE(bank->selectCode(QStringLiteral("1")));
             bank->tabAcct->setCurrentIndex(1);
             type(bank->txtGLBank, QStringLiteral("99"));
             return Field{bank.get(), bank->txtGLBank, bank->cmdGLBank, bank->cmdSave, noAccount, bank->cmdCancel,
                          [&] { return bank->cmdOption[0]; }};
         },
         "Item does not exists.", QStringLiteral("SELECT Acct FROM BANK WHERE BankId = 1"), "1020"},
        {"tax-code GL",
         [&] {
             tax = open<frmTaxAccountCode>();
             tax->tabAcct->setCurrentIndex(1);
             click(tax->cmdOption[1]);
             type(tax->txtCode, QStringLiteral("WI 999"));
             tax->txtDescriptionLines->setFocus();
             QTest::keyClicks(tax->txtDescriptionLines, QStringLiteral("New code"));
             type(tax->txtPercent, QStringLiteral("2"));
             type(tax->txtGLCode, QStringLiteral("ZZZ9"));
             return Field{tax.get(), tax->txtGLCode, tax->cmdGL, tax->cmdSave, noAccount, tax->cmdCancel,
                          [&] { return tax->cmdOption[0]; }};
         },
         "Item does not exists.", QStringLiteral("SELECT COUNT(*) FROM WTAXCODE WHERE TaxCode = 'WI 999'"), "0"},
        {"vendor WTX rate 150",
         [&] {
             vendors = open<frmBuildVendors>();
             QTreeWidgetItem *item = vendors->rowOf(QStringLiteral("S10"));
             QTest::mouseClick(vendors->lvwVendors->viewport(), Qt::LeftButton, {},
                               vendors->lvwVendors->visualItemRect(item).center());
             click(vendors->cmdEditVendor);
             type(vendors->txtWTXRate, QStringLiteral("150"));
             return Field{vendors.get(), vendors->txtWTXRate, vendors->cmdAtc, vendors->cmdSave, noTaxCode,
                          vendors->cmdIgnore, [&] { return vendors->cmdClose; }};
         },
         "Invalid Amount!", QStringLiteral("SELECT WTXRate FROM VEND WHERE VendorID = 'S10'"), "1"},
        {"vendor VAT rate abc",
         [&] {
             vendors = open<frmBuildVendors>();
             QTreeWidgetItem *item = vendors->rowOf(QStringLiteral("S10"));
             QTest::mouseClick(vendors->lvwVendors->viewport(), Qt::LeftButton, {},
                               vendors->lvwVendors->visualItemRect(item).center());
             click(vendors->cmdEditVendor);
             type(vendors->txtVATRate, QStringLiteral("abc"));
             return Field{vendors.get(), vendors->txtVATRate, vendors->cmdAtc, vendors->cmdSave, noTaxCode,
                          vendors->cmdIgnore, [&] { return vendors->cmdClose; }};
         },
         "Invalid Amount!", QStringLiteral("SELECT VatRate FROM VEND WHERE VendorID = 'S10'"), "12"},
        {"tax-code rate abc",
         [&] {
             tax = open<frmTaxAccountCode>();
             EXPECT_TRUE(tax->selectCode(QStringLiteral("WI 158")));
             tax->tabAcct->setCurrentIndex(1);
             type(tax->txtPercent, QStringLiteral("abc"));
             return Field{tax.get(), tax->txtPercent, nullptr, tax->cmdSave, nullptr, tax->cmdCancel,
                          [&] { return tax->cmdOption[0]; }};
         },
         "Invalid number.", QStringLiteral("SELECT TaxPercent FROM WTAXCODE WHERE TaxCode = 'WI 158'"), "1"},
        {"term days abc",
         [&] {
             terms = open<frmBuildTerms>();
             EXPECT_TRUE(terms->selectCode(QStringLiteral("5")));
             terms->tabAcct->setCurrentIndex(1);
             type(terms->txtDays, QStringLiteral("abc"));
             return Field{terms.get(), terms->txtDays, nullptr, terms->cmdSave, nullptr, terms->cmdCancel,
                          [&] { return terms->cmdOption[0]; }};
         },
         "Invalid number.", QStringLiteral("SELECT NoDays FROM TERMS WHERE TermsID = 5"), "60"},
    };
    for (const Row &r : rows) {
        for (Path path : {Path::LookupThenClick, Path::AltS, Path::ClickTwice, Path::TabThenCancel}) {
            SCOPED_TRACE(std::string(r.name) + " path " + std::to_string(int(path)));
            const Field f = r.open();
            const QString message = QString::fromLatin1(r.message);
            const std::size_t shown = ui.boxes().size();
            int expected = 1;
            switch (path) {
            case Path::LookupThenClick:
                if (!f.lookup)
                    continue;
                f.expectLookup();
                click(f.lookup);
                ui.expectBox(message);
                click(f.save);
                if (f.lookup && r.message == std::string("Item does not exists."))
                    expected = 2;   // the search told it once, the save again
                break;
            case Path::AltS:
                ui.expectBox(message);
                QTest::keyClick(f.box, Qt::Key_S, Qt::AltModifier);
                QTest::qWait(200);   // an access key holds its button down a moment before the click
                QApplication::processEvents();
                break;
            case Path::ClickTwice:
                ui.expectBox(message);
                click(f.save);
                ui.expectBox(message);
                click(f.save);
                expected = 2;
                break;
            case Path::TabThenCancel:
                ui.expectBox(message);
                QTest::keyClick(f.box, Qt::Key_Tab);
                QApplication::processEvents();
                EXPECT_EQ(f.window->focusWidget(), f.box);
                click(f.cancel);
                click(f.close());
                EXPECT_FALSE(f.window->isVisible());
                break;
            }
            EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
            int seen = 0;
            for (std::size_t i = shown; i < ui.boxes().size(); ++i)
                seen += ui.boxes()[i].text.contains(message) ? 1 : 0;
            EXPECT_EQ(seen, expected);
            EXPECT_EQ(ui.boxes().size() - shown, std::size_t(expected));
            if (path != Path::TabThenCancel) {
                EXPECT_EQ(f.window->focusWidget(), f.box);
            }
            EXPECT_EQ(db.scalar(r.stored), QString::fromLatin1(r.before));
            f.window->close();
            // The next path starts from the same books, whatever this one wrote.
            for (const char *table : {"ACCTCODE", "BANK", "TERMS", "WTAXCODE", "VEND"})
                db.cn().Execute(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(table)));
            db.cn().Execute(QStringLiteral("DELETE FROM PARAMETERS WHERE Code = 'EnableMultipleTaxCodes'"));
            db.exec(QString::fromLatin1(kFieldCheckRows));
        }
    }
}

} // namespace orltest_test_masters_field_checks
