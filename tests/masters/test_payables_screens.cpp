// A picture of the Tax Account Codes window on its edit tab, with the GL
// account fields shown, for a person to look at; runs only under an X display
// (Xvfb) with ORL_SCREENSHOTS naming a folder.
#include "core/clsParameters.h"
#include "core/module1.h"
#include "masters/frmTaxAccountCode.h"
#include "support/TestDb.h"
#include "support/UiDriver.h"

#include <QApplication>
#include <QDir>
#include <QTabWidget>
#include <gtest/gtest.h>

// Each test file keeps its helpers to itself, also when files are compiled together.
namespace orltest_test_payables_screens {

TEST(PayablesScreens, TaxAccountCodesOnEdit)
{
    const QString dir = qEnvironmentVariable("ORL_SCREENSHOTS");
    if (qEnvironmentVariable("DISPLAY").isEmpty() || dir.isEmpty() || !QDir(dir).exists())
        GTEST_SKIP() << "needs an X display (Xvfb) and ORL_SCREENSHOTS naming a folder";
    orltest::TestDb db(true);
    orltest::UiDriver ui;
    module1::ResetGlobalVariables();
    db.exec(QStringLiteral("INSERT INTO PARAMETERS (Code, ParamValue) VALUES ('EnableMultipleTaxCodes', 'Y');"));
    module1::Parameters().LoadParameters(module1::Client);
    {
        frmTaxAccountCode w;
        w.show();
        ASSERT_TRUE(w.selectCode(QStringLiteral("WI 150")));
        w.tabAcct->setCurrentIndex(1);
        QApplication::processEvents();
        EXPECT_TRUE(w.grab().save(QDir(dir).filePath(QStringLiteral("tax-account-codes-edit.png"))));
    }
    db.exec(QStringLiteral("UPDATE PARAMETERS SET ParamValue = 'N' WHERE Code = 'EnableMultipleTaxCodes';"));
    module1::Parameters().LoadParameters(module1::Client);
}

} // namespace orltest_test_payables_screens
