/*
 * Sets up and clears the program-wide state that the cash disbursement book reads: the user and
 * rights, the company, the period and the parameters. Rights and settings are written as table
 * rows and then loaded into memory, so a row alone changes nothing until its load has run. The
 * globals outlive a test, which is why setup and teardown both reset the settings. The remaining
 * helpers count log lines and list menu items for a test to compare.
 */
#pragma once
// What the cash disbursement book's tests share: fresh books, a user whose
// rights come from the ACCESS table, and the book's settings, every one off
// at the start of a test.
#include "books/disbursements/frmCDB.h"
#include "core/clsParameters.h"
#include "core/clsUserAccess.h"
#include "core/module1.h"
#include "platform/forms/Seam.h"
#include "support/TestDb.h"
#include "support/UiDriver.h"

#include <QAction>
#include <QMenu>
#include <gtest/gtest.h>

namespace orltest_cdb {

// resetSettings() turns off the codes listed here, so a setting that a test switches on belongs in
// this list.
inline const char *const kCDBSettings[] = {
    "ENABLEPFVOUCHER",          "ENABLEDEBITMEMO",          "ENABLECHECKENDORSEMENT",      "ENABLECDBDETAILEDSUNDRY",
    "ENABLEDAILYCHECKCLEARING", "ENABLETRANSACTIONPOSTING", "ENABLEPFBANKREMITTANCEEXPORT", "ENABLECANCELLEDCHECKSREPORT",
    "ENABLEREADERSFEE"};

class CDBTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Comes first, or it would wipe the values assigned below.
        module1::ResetGlobalVariables();
        module1::EmployeeCode = QStringLiteral("TESTER");
        module1::Client = QString();
        module1::Company = QStringLiteral("Saint Orlan Hospital");
        module1::Address1 = QStringLiteral("12 Riverside Road");
        module1::CDBPeriod = QStringLiteral("202403");
        module1::BookPeriod = module1::CDBPeriod;
        module1::UserAccess = &access;
        grant({QStringLiteral("CDB")});
        resetSettings();
    }
    void TearDown() override
    {
        resetSettings();
        // The global points at a member of this fixture and would dangle once the test object is
        // gone.
        module1::UserAccess = nullptr;
        module1::Client = QString();
    }
    // Some settings keep what an earlier load gave them: each is set off and
    // loaded before the rows go.
    void resetSettings()
    {
        for (const char *code : kCDBSettings)
            setting(code, QStringLiteral("N"));
        setting("CHKVOUCHERVERSION", QString());
        module1::Parameters().LoadParameters(module1::Client);
        db.cn().Execute(QStringLiteral("DELETE FROM PARAMETERS"));
        // The first load takes in the N values while their rows exist; this second one runs on the
        // emptied table.
        module1::Parameters().LoadParameters(module1::Client);
    }
    void grant(const QStringList &rights)
    {
        db.cn().Execute(QStringLiteral("DELETE FROM ACCESS WHERE UserID = 'TESTER'"));
        for (const QString &r : rights)
            db.cn().Execute(QStringLiteral("INSERT INTO ACCESS (UserID, AccessID, CanAccess) VALUES ('TESTER', ?, 1)"),
                            {r});
        access.LoadSettings(QStringLiteral("TESTER"));
    }
    // Deleting first keeps one row per code. The parameters are not reloaded here, so a caller has
    // to load them for the value to count.
    void setting(const char *code, const QString &value = QStringLiteral("Y"))
    {
        db.cn().Execute(QStringLiteral("DELETE FROM PARAMETERS WHERE Code = ?"), {QString::fromLatin1(code)});
        db.cn().Execute(QStringLiteral("INSERT INTO PARAMETERS (Code, ParamValue) VALUES (?, ?)"),
                        {QString::fromLatin1(code), value});
    }
    int logLines(const QString &activity)
    {
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbUserLogs WHERE Activity = ?"), {activity}).toInt();
    }
    int allLogLines() { return db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbUserLogs")).toInt(); }
    // Keeps the menu's order and writes a separator as a dash, so a stray or doubled separator
    // shows in a comparison.
    static QStringList visibleItems(QMenu *menu)
    {
        QStringList out;
        for (QAction *a : menu->actions())
            if (a->isVisible())
                out << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return out;
    }

    // Members are destroyed in reverse order, so the database outlives the driver and the rights.
    orltest::TestDb db;
    orltest::UiDriver ui;
    clsUserAccess access;
};

} // namespace orltest_cdb
