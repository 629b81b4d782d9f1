#pragma once
// What the purchase-document tests share: the demo books (its suppliers,
// locations, receiving reports, a return and two deliveries), the settings
// read afresh, and a way to set one setting.
#include "core/clsParameters.h"
#include "core/module1.h"
#include "platform/db/Registry.h"
#include "support/TestDb.h"
#include "support/UiDriver.h"

#include <gtest/gtest.h>

namespace orltest_purchases {

class PurchasesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        module1::ResetGlobalVariables();
        module1::Client = QString();
        module1::Parameters().LoadParameters(module1::Client);
    }
    void TearDown() override
    {
        // Last replaced first: a procedure replaced twice gets its own back.
        for (auto it = replaced_.rbegin(); it != replaced_.rend(); ++it)
            orl::db::Registry::replaceProcedure(it->first, it->second);
        replaced_.clear();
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
    // Puts a stand-in in place of a procedure for this test only.
    void replace(const QString &name, orl::db::Procedure fn)
    {
        replaced_.emplace_back(name, orl::db::Registry::replaceProcedure(name, std::move(fn)));
    }
    // Counts the calls of a procedure, which still runs.
    std::shared_ptr<int> countCalls(const QString &name)
    {
        auto calls = std::make_shared<int>(0);
        const orl::db::Procedure inner = *orl::db::Registry::procedure(name);
        replace(name, [calls, inner](orl::db::Connection &cn, const orl::db::Args &a) {
            ++*calls;
            return inner(cn, a);
        });
        return calls;
    }
    QString voucherOf(qint64 record)
    {
        return db.scalar(QStringLiteral("SELECT coalesce(Voucher, '<null>') FROM INVENTORY.tbInvRRHeader "
                                        "WHERE RecordNumber = ?"),
                         {record});
    }

    orltest::TestDb db{true};
    orltest::UiDriver ui;

private:
    std::vector<std::pair<QString, orl::db::Procedure>> replaced_;
};

} // namespace orltest_purchases
