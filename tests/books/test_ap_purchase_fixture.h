#pragma once
// What the suppliers' voucher tests share: the demo books (receiving reports,
// deliveries, vendors, terms, payable types, tax codes), the globals the AP
// book sets, and the window opened on chosen documents or on a saved voucher.
#include "books/payables/frmAPVEntryPurchase.h"
#include "controls/ctlGrid.h"
#include "core/clsParameters.h"
#include "core/clsUserAccess.h"
#include "core/module1.h"
#include "core/module1_text.h"
#include "purchases/IInvHeader.h"
#include "purchases/clsRR.h"
#include "support/TestDb.h"
#include "support/UiDriver.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTreeWidget>
#include <functional>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QCheckBox>
#include <gtest/gtest.h>
#include <memory>

namespace orltest_appurchase {

class APPurchaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        module1::ResetGlobalVariables();
        module1::Client = QString();
        module1::APAcct = QStringLiteral("2010");
        module1::apnontrade = QString();
        module1::WTax = QStringLiteral("2100");
        module1::sw_APVNo = QStringLiteral("0");
        module1::EmployeeCode = QStringLiteral("E01");
        module1::UserAccess = &access;
        setting("ENABLEPAYABLETYPEENTRYINAP", "N");
        setting("USEGROSSCOMPUTATIONINAP", "N");
        db.exec(QStringLiteral("CREATE TEMP TABLE opening_vouchers AS SELECT Voucher FROM AP;"));
    }
    void TearDown() override
    {
        module1::UserAccess = nullptr;
        db.cn().Execute(QStringLiteral("DELETE FROM PARAMETERS"));
        module1::Parameters().LoadParameters(module1::Client);
    }
    void setting(const char *code, const char *value)
    {
        db.cn().Execute(QStringLiteral("DELETE FROM PARAMETERS WHERE Code = ?"), {QString::fromLatin1(code)});
        db.cn().Execute(QStringLiteral("INSERT INTO PARAMETERS (Code, ParamValue) VALUES (?, ?)"),
                        {QString::fromLatin1(code), QString::fromLatin1(value)});
        module1::Parameters().LoadParameters(module1::Client);
    }
    // The chosen documents of one source, as a pending list hands them over.
    clsRRCollection &documents(const QString &source, std::initializer_list<const char *> records)
    {
        for (const char *r : records) {
            auto rr = std::make_shared<clsRR>();
            rr->RRSource = source;
            rr->RecordNumber = QString::fromLatin1(r);
            chosen.Add(rr);
        }
        return chosen;
    }
    std::unique_ptr<frmAPVEntryPurchase> openNew(const QString &source, std::initializer_list<const char *> records)
    {
        auto w = std::make_unique<frmAPVEntryPurchase>();
        w->prepareNew(documents(source, records), source);
        w->Form_Load();
        w->resize(1200, 800);
        w->show();
        QApplication::processEvents();
        return w;
    }
    std::unique_ptr<frmAPVEntryPurchase> openEdit(const QString &voucher)
    {
        auto w = std::make_unique<frmAPVEntryPurchase>();
        w->prepareEdit(voucher);
        w->Form_Load();
        w->resize(1200, 800);
        w->show();
        QApplication::processEvents();
        return w;
    }
    // The journal as "code/dept:debit:credit" lines.
    static QStringList journal(frmAPVEntryPurchase &w)
    {
        QStringList out;
        for (qint16 r = 1; r < w.grdAccounts->Rows(); ++r) {
            if (w.grdAccounts->GetText(r, 1).isEmpty() && w.grdAccounts->GetText(r, 4).isEmpty() &&
                w.grdAccounts->GetText(r, 5).isEmpty())
                continue;
            auto amount = [&](qint16 c) {
                const QString t = w.grdAccounts->GetText(r, c);
                return module1::Value(t).isZero() ? QString() : module1::Value(t).toPlain();
            };
            out << w.grdAccounts->GetText(r, 1) + u'/' + w.grdAccounts->GetText(r, 2) + u':' + amount(4) + u':' +
                       amount(5);
        }
        return out;
    }
    QString scalar(const QString &sql, const orl::db::Params &params = {}) { return db.scalar(sql, params); }
    // The demo books open with vouchers of their own (posted, holding the
    // opening payables): what a test counts, reads back or clears is the AP
    // rows of the vouchers it made.
    static QString ownVouchers() { return QStringLiteral("Voucher NOT IN (SELECT Voucher FROM opening_vouchers)"); }
    QString voucherOfRR(qint64 record)
    {
        return db.scalar(QStringLiteral("SELECT coalesce(Voucher, '') FROM INVENTORY.tbInvRRHeader WHERE RecordNumber = ?"),
                         {record});
    }
    // An amount as the window shows it under the regional settings in force.
    static QString shown(const char *plain) { return module1::FormatAmount(module1::Value(QString::fromLatin1(plain))); }

    orltest::TestDb db{true};
    orltest::UiDriver ui;
    clsUserAccess access;
    clsRRCollection chosen;
};

} // namespace orltest_appurchase
