#include "support/TestDb.h"
#include "core/module1.h"
#include "platform/server/Schema.h"

#include <QCoreApplication>

namespace orltest {

bool TestDb::onServer()
{
    return !qEnvironmentVariableIsEmpty("ORL_TEST_PG");
}

void TestDb::openAnother(orl::db::Connection &other) const
{
    if (server_.isSet())
        other.openServer(server_);
    else
        other.open(dir_.path());
}

namespace {
// The server's database for administration: the one ORL_TEST_PG names.
orl::db::ServerAddress testServer()
{
    return orl::db::ServerAddress::fromKeywords(qEnvironmentVariable("ORL_TEST_PG"));
}
} // namespace

TestDb::TestDb(bool demo)
{
    static int serial = 0;
    cn_ = std::make_unique<orl::db::Connection>(QStringLiteral("orl-test-%1").arg(++serial));
    if (onServer()) {
        // Tests run side by side: each TestDb has a database of its own.
        server_ = testServer();
        const QString name = QStringLiteral("orl_t_%1_%2").arg(QCoreApplication::applicationPid()).arg(serial);
        {
            orl::db::Connection admin(QStringLiteral("orl-test-admin"));
            admin.openServer(server_);
            admin.runScript(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name));
            admin.runScript(QStringLiteral("CREATE DATABASE %1").arg(name));
        }
        server_.database = name;
        cn_->openServer(server_);
    } else {
        cn_->open(dir_.path());
    }
    orl::server::migrate(*cn_, demo);
    module1::Connection = cn_.get();
    module1::EmployeeCode = QStringLiteral("TESTER");
}

TestDb::~TestDb()
{
    if (module1::Connection == cn_.get())
        module1::Connection = nullptr;
    cn_.reset();
    if (server_.isSet()) {
        const QString name = server_.database;
        try {
            orl::db::Connection admin(QStringLiteral("orl-test-admin"));
            admin.openServer(testServer());
            admin.runScript(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name));
        } catch (...) {
            // The server goes with the run; a database left behind goes with it.
        }
    }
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
