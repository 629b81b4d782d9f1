#pragma once
// What the AP book tests share: fresh books, a user whose rights come from
// the ACCESS table (the book reloads them when it opens), settings, and a
// stand-in for the voucher form when the program has none yet.
#include "books/payables/frmAP.h"
#include "core/clsParameters.h"
#include "core/clsUserAccess.h"
#include "core/module1.h"
#include "platform/forms/Seam.h"
#include "platform/forms/WindowRegistry.h"
#include "support/TestDb.h"
#include "support/UiDriver.h"

#include <QDialog>
#include <gtest/gtest.h>

namespace orltest_ap_book {

inline const char *const kAPBookSettings[] = {
    "ENABLEAPDETAILEDSUNDRY",   "ENABLEAPOTHERSENTRY",      "ENABLEAPVENTRYREFERENCEFORM", "ENABLEREPORTPHARAMCYINVENTORY",
    "ENABLEREPORTINVENTORYCSR", "ENABLETRANSACTIONPOSTING", "ENABLETRADEREPORT"};

class APBookTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        module1::ResetGlobalVariables();
        module1::EmployeeCode = QStringLiteral("TESTER");
        module1::Client = QString();
        module1::Company = QStringLiteral("Saint Orlan Hospital");
        module1::Address1 = QStringLiteral("12 Riverside Road");
        module1::APPeriod = QStringLiteral("202401");
        module1::BookPeriod = module1::APPeriod;
        module1::PendingTask = {};
        module1::UserAccess = &access;
        grant({QStringLiteral("AP")});
        // Some of these settings keep what an earlier load gave them, so each
        // test starts from every one of them off.
        for (const char *code : kAPBookSettings)
            setting(code, QStringLiteral("N"));
        module1::Parameters().LoadParameters(module1::Client);
        db.cn().Execute(QStringLiteral("DELETE FROM PARAMETERS"));
        // The voucher form is the program's own once it is part of it; until
        // then a dialog of its name stands in.
        if (!orl::forms::hasWindow(QStringLiteral("frmAPVEntry")))
            orl::forms::replaceWindow(QStringLiteral("frmAPVEntry"), [](QWidget *parent) {
                QDialog d(parent);
                d.setObjectName(QStringLiteral("frmAPVEntry"));
                orl::forms::ShowModal(&d);
            });
    }
    void TearDown() override
    {
        db.cn().Execute(QStringLiteral("DELETE FROM PARAMETERS"));
        for (const char *code : kAPBookSettings)
            setting(code, QStringLiteral("N"));
        module1::Parameters().LoadParameters(module1::Client);
        db.cn().Execute(QStringLiteral("DELETE FROM PARAMETERS"));
        module1::Parameters().LoadParameters(module1::Client);
        module1::UserAccess = nullptr;
        module1::Client = QString();
    }
    void grant(const QStringList &rights)
    {
        db.cn().Execute(QStringLiteral("DELETE FROM ACCESS WHERE UserID = 'TESTER'"));
        for (const QString &r : rights)
            db.cn().Execute(QStringLiteral("INSERT INTO ACCESS (UserID, AccessID, CanAccess) VALUES ('TESTER', ?, 1)"),
                            {r});
        access.LoadSettings(QStringLiteral("TESTER"));
    }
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

    orltest::TestDb db;
    orltest::UiDriver ui;
    clsUserAccess access;
};

} // namespace orltest_ap_book
