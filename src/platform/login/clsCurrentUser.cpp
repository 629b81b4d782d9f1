#include "platform/login/clsCurrentUser.h"
#include "platform/base/AppError.h"
#include "platform/forms/Seam.h"
#include "platform/login/AdminPassword.h"
#include "platform/login/PasswordHash.h"
#include "platform/login/frmLogin.h"
#include "platform/server/Schema.h"
#include "platform/db/Transaction.h"

#include <QDir>
#include <QLineEdit>
#include <QSettings>
#include <QStandardPaths>
#include <QSysInfo>

namespace orl::login {

namespace {
QString g_runFolder;

QSettings componentSettings()
{
    return QSettings(QStringLiteral("Orlanbrooke"), QStringLiteral("Login"));
}
} // namespace

clsCurrentUser::clsCurrentUser() = default;
clsCurrentUser::~clsCurrentUser() = default;

void clsCurrentUser::useDataFolder(const QString &folder)
{
    g_runFolder = folder;
}

QString clsCurrentUser::dataFolder()
{
    if (!g_runFolder.isEmpty())
        return g_runFolder;
    QSettings s = componentSettings();
    const QString folder = s.value(QStringLiteral("DataFolder")).toString();
    if (!folder.isEmpty())
        return folder;
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("Orlanbrooke/books"));
}

void clsCurrentUser::setDataFolder(const QString &folder)
{
    QSettings s = componentSettings();
    s.setValue(QStringLiteral("DataFolder"), folder);
}

QString clsCurrentUser::ServerName() const
{
    return QSysInfo::machineHostName();
}

void clsCurrentUser::createUser(db::Connection &cn, const QString &code, const QString &lastName,
                                const QString &firstName, const QString &deptCode, const QString &password,
                                const QString &rights)
{
    const PasswordHash h = hashPassword(password);
    cn.Execute(QStringLiteral("INSERT INTO PASSWORD..tbPasswordMain (EmployeeID, LastName, FirstName, MiddleName, "
                              "DeptCode, UserRights, PasswordHash, PasswordSalt, HashIterations) "
                              "VALUES (?, ?, ?, '', ?, ?, ?, ?, ?)"),
               {code.trimmed(), lastName.trimmed(), firstName.trimmed(), deptCode, rights, h.hash, h.salt,
                h.iterations});
}

bool clsCurrentUser::ensureFirstUser()
{
    db::Connection &cn = *connection_;
    if (cn.Open(QStringLiteral("SELECT 1 FROM PASSWORD..tbPasswordMain WHERE PasswordHash IS NOT NULL LIMIT 1"))
            .RecordCount() > 0)
        return true;
    frmFirstUser dlg;
    if (forms::ShowModal(&dlg) != QDialog::Accepted)
        return false;
    const QString code = dlg.txtUserID->text().trimmed();
    db::Transaction tx(cn);
    createUser(cn, code, dlg.txtLastName->text(), dlg.txtFirstName->text(), PasswordDeptCode,
               dlg.txtPassword->text());
    // The first user holds every right, so that the others can be granted.
    cn.Execute(QStringLiteral("INSERT INTO ACCESS (UserID, AccessID, CanAccess) "
                              "SELECT ?, AccessID, 1 FROM ACCESSTYPES"),
               {code});
    AdminPassword::set(cn.dataFolder(), dlg.txtAdminPassword->text());
    tx.commit();
    return true;
}

QString clsCurrentUser::checkUser(const QString &code, const QString &password)
{
    const QString wrong = QStringLiteral("The user code or password is not correct.");
    db::Recordset rs = connection_->Open(
        QStringLiteral("SELECT EmployeeID, LastName, FirstName, DeptCode, UserRights, PasswordHash, PasswordSalt, "
                       "HashIterations FROM PASSWORD..tbPasswordMain WHERE EmployeeID = ?"),
        {code.trimmed()});
    if (rs.eof()) {
        // Spend the same time as a real check, so a missing user cannot be told apart.
        verifyPassword(password, hashPassword(QStringLiteral("x"), defaultIterations()));
        return wrong;
    }
    const PasswordHash stored{rs.text(QStringLiteral("PasswordHash")), rs.text(QStringLiteral("PasswordSalt")),
                              int(rs.Fields(QStringLiteral("HashIterations")).toInt())};
    if (!verifyPassword(password, stored)) {
        connection_->Execute(
            QStringLiteral("UPDATE PASSWORD..tbPasswordMain SET FailedAttempts = FailedAttempts + 1 WHERE EmployeeID = ?"),
            {rs.text(QStringLiteral("EmployeeID"))});
        return wrong;
    }
    if (!PasswordDeptCode.isEmpty() &&
        rs.text(QStringLiteral("DeptCode")).trimmed().compare(PasswordDeptCode, Qt::CaseInsensitive) != 0)
        return QStringLiteral("You are not allowed to use the accounting system.");
    connection_->Execute(QStringLiteral("UPDATE PASSWORD..tbPasswordMain SET FailedAttempts = 0 WHERE EmployeeID = ?"),
                         {rs.text(QStringLiteral("EmployeeID"))});
    employeeCode_ = rs.text(QStringLiteral("EmployeeID"));
    employeeName_ = (rs.text(QStringLiteral("FirstName")) + u' ' + rs.text(QStringLiteral("LastName"))).trimmed();
    userRights_ = rs.text(QStringLiteral("UserRights"));
    return QString();
}

void clsCurrentUser::ShowMain()
{
    connected_ = false;
    const QString folder = dataFolder();
    const bool fresh = server::isEmptyDataFolder(folder);
    connection_ = std::make_unique<db::Connection>();
    connection_->open(folder);
    server::migrate(*connection_, fresh);
    if (!ensureFirstUser()) {
        connection_.reset();
        return;
    }
    frmLogin dlg([this](const QString &code, const QString &password) { return checkUser(code, password); });
    if (forms::ShowModal(&dlg) == QDialog::Accepted && !employeeCode_.isEmpty()) {
        connected_ = true;
        return;
    }
    employeeCode_.clear();
    employeeName_.clear();
    connection_.reset();
}

} // namespace orl::login
