#include "support/TestDb.h"
#include "core/module1.h"
#include "platform/server/Schema.h"

namespace orltest {

TestDb::TestDb(bool demo)
{
    static int serial = 0;
    cn_ = std::make_unique<orl::db::Connection>(QStringLiteral("orl-test-%1").arg(++serial));
    cn_->open(dir_.path());
    orl::server::migrate(*cn_, demo);
    module1::Connection = cn_.get();
    module1::EmployeeCode = QStringLiteral("TESTER");
}

TestDb::~TestDb()
{
    if (module1::Connection == cn_.get())
        module1::Connection = nullptr;
    cn_.reset();
}

void TestDb::exec(const QString &script)
{
    orl::server::runScript(*cn_, script);
}

QString TestDb::scalar(const QString &sql, const QVariantList &params)
{
    orl::db::Recordset rs = cn_->Open(sql, params);
    return rs.eof() ? QString() : rs.Fields(0).toString();
}

} // namespace orltest
