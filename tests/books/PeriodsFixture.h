#pragma once
// What the tests of the periods and the closing share: fresh books, the
// current periods of the run, settings, and the Period Selection dialog
// opened as a book window opens it.
#include "books/periods/frmEntPeriod.h"
#include "core/clsParameters.h"
#include "core/module1.h"
#include "support/TestDb.h"
#include "support/UiDriver.h"
#include "support/Keys.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace orltest_books {

class PeriodsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        module1::ResetGlobalVariables();
        module1::APPeriod = QStringLiteral("202403");
        module1::CDBPeriod = QStringLiteral("202405");
        module1::GLPeriod = QStringLiteral("202407");
        module1::rptpdStart = QStringLiteral("202402");
        module1::rptpdEnd = QStringLiteral("202402");
        module1::sw_Compare = QStringLiteral("0");
        module1::Client = QString();
        module1::SelectedPeriod.clear();
        module1::SelectedPeriodTo.clear();
        db.cn().Execute(QStringLiteral("UPDATE SYS SET APPeriod = ?, CDBPeriod = ?, GLPeriod = ?, rptpdStart = ?, "
                                       "rptpdEnd = ?"),
                        {module1::APPeriod, module1::CDBPeriod, module1::GLPeriod, module1::rptpdStart,
                         module1::rptpdEnd});
        frmEntPeriod::UserRights = [] { return QStringLiteral("S"); };
        // The settings as a fresh start reads them, whichever test ran before.
        module1::Parameters().LoadParameters(module1::Client);
    }
    void TearDown() override
    {
        db.cn().Execute(QStringLiteral("DELETE FROM PARAMETERS"));
        module1::Parameters().LoadParameters(module1::Client);
    }
    void setting(const char *code, const QString &value)
    {
        db.cn().Execute(QStringLiteral("DELETE FROM PARAMETERS WHERE Code = ?"), {QString::fromLatin1(code)});
        db.cn().Execute(QStringLiteral("INSERT INTO PARAMETERS (Code, ParamValue) VALUES (?, ?)"),
                        {QString::fromLatin1(code), value});
        module1::Parameters().LoadParameters(module1::Client);
    }
    // Opens the dialog as a book window does and lets `drive` use it; the
    // dialog is cancelled afterwards unless the option closed it.
    void run(qint16 option, qint16 sub, const QString &title, const std::function<void(frmEntPeriod *)> &drive)
    {
        ui.expectModal(QStringLiteral("frmEntPeriod"), [&drive](QDialog *d) {
            auto *w = static_cast<frmEntPeriod *>(d);
            drive(w);
            if (w->isVisible())
                w->cmdOption1->click();
        });
        frmEntPeriod dialog;
        dialog.ShowDialog(option, sub, title);
        EXPECT_TRUE(ui.done()) << ui.pending().toStdString();
    }
    static void type(QLineEdit *box, const QString &text)
    {
        orltest::typeInto(box, text);
    }
    int logLines(const QString &activity)
    {
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbUserLogs WHERE Activity = ?"), {activity}).toInt();
    }
    int allLogLines() { return db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbUserLogs")).toInt(); }

    orltest::TestDb db;
    orltest::UiDriver ui;
};

} // namespace orltest_books
