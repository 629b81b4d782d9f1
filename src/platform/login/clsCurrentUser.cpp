#include "platform/login/clsCurrentUser.h"
#include "platform/base/AppError.h"
#include "platform/forms/Seam.h"
#include "platform/login/AdminPassword.h"
#include "platform/login/LoginGuard.h"
#include "platform/login/PasswordHash.h"
#include "platform/login/frmLogin.h"
#include "platform/server/Schema.h"
#include "platform/db/Transaction.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QSettings>
#include <QStandardPaths>
#include <QSysInfo>

namespace orl::login {

namespace {
QString g_runFolder;
db::ServerAddress g_runServer;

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
    if (!folder.isEmpty()) {
        // A relative folder would be wherever the program was started from,
        // and new books made there: the setting is refused, not guessed at.
        const QFileInfo where(folder);
        if (QDir::isRelativePath(folder))
            refuse(QStringLiteral("The DataFolder setting in %1 is not a full path: \"%2\". Set it to the full "
                                  "path of the books' folder.")
                       .arg(s.fileName(), folder));
        if (where.exists() && (!where.isDir() || !where.isReadable() || !where.isExecutable()))
            refuse(QStringLiteral("The DataFolder setting in %1 names \"%2\", which is not a folder this account "
                                  "can read. Set it to the books' folder, or give this account the right to read it.")
                       .arg(s.fileName(), folder));
        return folder;
    }
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("Orlanbrooke/books"));
}

db::ServerAddress clsCurrentUser::serverFrom(QSettings &s)
{
    s.beginGroup(QStringLiteral("Server"));
    const bool hasPassword = s.contains(QStringLiteral("Password"));
    db::ServerAddress a;
    a.host = s.value(QStringLiteral("Host")).toString().trimmed();
    a.port = s.value(QStringLiteral("Port")).toInt();
    a.database = s.value(QStringLiteral("Database")).toString().trimmed();
    a.role = s.value(QStringLiteral("Role")).toString().trimmed();
    a.service = s.value(QStringLiteral("Service")).toString().trimmed();
    s.endGroup();
    if (hasPassword)
        throw AppError(kOwnFirstNumber, QStringLiteral("clsCurrentUser"),
                       QStringLiteral("The log-in settings hold a server password. The program never keeps one: "
                                      "remove it and put it in the password file (~/.pgpass, mode 0600) or a "
                                      "service file instead."));
    return a;
}

db::ServerAddress clsCurrentUser::server()
{
    if (g_runServer.isSet() || !g_runFolder.isEmpty())
        return g_runServer;
    QSettings s = componentSettings();
    return serverFrom(s);
}

void clsCurrentUser::useServer(const db::ServerAddress &server)
{
    g_runServer = server;
}

void clsCurrentUser::setDataFolder(const QString &folder)
{
    QSettings s = componentSettings();
    s.setValue(QStringLiteral("DataFolder"), folder);
}

QString clsCurrentUser::ServerName() const
{
    if (connection_ && connection_->backend() == db::Backend::Postgres && !connection_->serverAddress().host.isEmpty())
        return connection_->serverAddress().host;
    return QSysInfo::machineHostName();
}

namespace {
void insertUser(db::Connection &cn, const QString &code, const QString &lastName, const QString &firstName,
                const QString &deptCode, const QString &hash, const QString &rights)
{
    cn.Execute(QStringLiteral("INSERT INTO PASSWORD..tbPasswordMain (EmployeeID, LastName, FirstName, MiddleName, "
                              "DeptCode, UserRights, PasswordHash, PasswordSalt, HashIterations) "
                              "VALUES (?, ?, ?, '', ?, ?, ?, NULL, NULL)"),
               {code.trimmed(), lastName.trimmed(), firstName.trimmed(), deptCode, rights, hash});
}
} // namespace

void clsCurrentUser::createUser(db::Connection &cn, const QString &code, const QString &lastName,
                                const QString &firstName, const QString &deptCode, const QString &password,
                                const QString &rights)
{
    insertUser(cn, code, lastName, firstName, deptCode, hashPassword(password), rights);
}

std::optional<clsCurrentUser::FirstUser> clsCurrentUser::askFirstUser()
{
    frmFirstUser dlg;
    if (forms::ShowModal(&dlg) != QDialog::Accepted)
        return std::nullopt;
    return FirstUser{dlg.txtUserID->text().trimmed(), dlg.txtLastName->text(), dlg.txtFirstName->text(),
                     dlg.txtPassword->text(), dlg.txtAdminPassword->text()};
}

void clsCurrentUser::writeFirstUser(db::Connection &cn, const FirstUser &user, const QString &deptCode)
{
    // The slow hashes are made before the books are locked.
    const QString userHash = hashPassword(user.password);
    const QString adminHash = hashPassword(user.adminPassword);
    db::Transaction tx(cn);
    insertUser(cn, user.code, user.lastName, user.firstName, deptCode, userHash, QStringLiteral("S"));
    // The first user holds every right, so that the others can be granted,
    // but view only ("AV"), which takes the entries of every book away.
    cn.Execute(QStringLiteral("INSERT INTO ACCESS (UserID, AccessID, CanAccess) "
                              "SELECT ?, AccessID, CASE WHEN AccessID = 'AV' THEN 0 ELSE 1 END FROM ACCESSTYPES"),
               {user.code});
    // The only time the program itself sets the administrator password.
    AdminPassword::setHash(cn, adminHash);
    tx.commit();
}

bool clsCurrentUser::ensureFirstUser()
{
    db::Connection &cn = *connection_;
    if (cn.Open(QStringLiteral("SELECT 1 FROM PASSWORD..tbPasswordMain WHERE PasswordHash IS NOT NULL LIMIT 1"))
            .RecordCount() > 0)
        return true;
    const std::optional<FirstUser> user = askFirstUser();
    if (!user)
        return false;
    writeFirstUser(cn, *user, PasswordDeptCode);
    return true;
}

namespace {
// The user's hash as one text, whichever kind the row holds.
QString storedHashOf(const db::Recordset &rs)
{
    const QString salt = rs.text(QStringLiteral("PasswordSalt"));
    const int iterations = int(rs.Fields(QStringLiteral("HashIterations")).toInt());
    if (iterations > 0 && !salt.isEmpty())
        return pbkdf2Record(rs.text(QStringLiteral("PasswordHash")), salt, iterations);
    return rs.text(QStringLiteral("PasswordHash"));
}

// A hash no password matches, of the cost in force: checking a code that
// names nobody against it takes as long as checking a real user.
const QString &loginDummyHash()
{
    static QString hash;
    if (hash.isEmpty() || needsRehash(hash))
        hash = unmatchableHash();
    return hash;
}

// The user log line of a refused log-in, through the same procedure as every
// other line. A code that names nobody is not written down: it may be a
// password typed into the wrong box.
void logRefusedLogin(db::Connection &cn, const QString &employeeCode, const QString &reason)
{
    cn.Call(QStringLiteral("ACCOUNTING..sp_SaveUserLogs"),
            {employeeCode, QStringLiteral("ACCOUNTING"), QStringLiteral("Login Refused | ") + reason});
}
} // namespace

QString clsCurrentUser::checkUser(const QString &typedCode, const QString &password)
{
    db::Connection &cn = *connection_;
    const QString code = typedCode.trimmed();
    const QString wrong = QStringLiteral("The user code or password is not correct.");
    db::Recordset rs = cn.Open(
        QStringLiteral("SELECT EmployeeID, LastName, FirstName, DeptCode, UserRights, PasswordHash, PasswordSalt, "
                       "HashIterations FROM PASSWORD..tbPasswordMain WHERE EmployeeID = ?"),
        {code});
    const QString employeeID = rs.eof() ? QString() : rs.text(QStringLiteral("EmployeeID"));

    // Every typed code has its own count, whether it names a user or nobody,
    // and is refused, checked and kept waiting alike: no answer and no time
    // tells which codes exist.
    if (const QDateTime until = LoginGuard::refusedUntil(cn, code); until.isValid()) {
        logRefusedLogin(cn, employeeID, QStringLiteral("Too many wrong passwords"));
        return QStringLiteral("Too many wrong passwords for this user code. Try again after %1.")
            .arg(until.toLocalTime().toString(QStringLiteral("HH:mm:ss")));
    }

    // Every answer costs one check against a hash of the cost in force,
    // whatever the code names: nobody, a user without a hash, a user whose
    // hash is older or cheaper (checked first against its own, then, when it
    // does not match, against the unmatchable one; when it matches, the new
    // hash made below is that cost), or a user of the cost in force.
    const QString stored = rs.eof() ? QString() : storedHashOf(rs);
    const bool current = !stored.isEmpty() && !needsRehash(stored);
    bool passed = !stored.isEmpty() && verifyPassword(password, stored);
    if (!passed && !current)
        verifyPassword(password, loginDummyHash());
    if (!passed) {
        db::Transaction tx(cn);
        LoginGuard::recordFailure(cn, code);
        logRefusedLogin(cn, employeeID, employeeID.isEmpty() ? QStringLiteral("Unknown user code")
                                                             : QStringLiteral("Wrong password"));
        tx.commit();
        return wrong;
    }
    if (!PasswordDeptCode.isEmpty() &&
        rs.text(QStringLiteral("DeptCode")).trimmed().compare(PasswordDeptCode, Qt::CaseInsensitive) != 0) {
        logRefusedLogin(cn, employeeID, QStringLiteral("No accounting access"));
        return QStringLiteral("You are not allowed to use the accounting system.");
    }
    // An older or cheaper hash is replaced now that the password is known.
    const QString rehashed = needsRehash(stored) ? hashPassword(password) : QString();
    db::Transaction tx(cn);
    LoginGuard::clear(cn, code);
    if (!rehashed.isEmpty())
        cn.Execute(QStringLiteral("UPDATE PASSWORD..tbPasswordMain SET PasswordHash = ?, PasswordSalt = NULL, "
                                  "HashIterations = NULL WHERE EmployeeID = ?"),
                   {rehashed, employeeID});
    tx.commit();
    employeeCode_ = employeeID;
    employeeName_ = (rs.text(QStringLiteral("FirstName")) + u' ' + rs.text(QStringLiteral("LastName"))).trimmed();
    userRights_ = rs.text(QStringLiteral("UserRights"));
    return QString();
}

void clsCurrentUser::ShowMain()
{
    connected_ = false;
    connection_ = std::make_unique<db::Connection>();
    bool fresh = false;
    if (const db::ServerAddress address = server(); address.isSet()) {
        connection_->openServer(address);
        fresh = server::hasNoBooks(*connection_);
    } else {
        const QString folder = dataFolder();
        fresh = server::isEmptyDataFolder(folder);
        connection_->open(folder);
        // A first start cut short (its one transaction rolled back) leaves
        // the files without a step in them: the next start makes the new
        // folder's books from the beginning.
        fresh = fresh || server::hasNoBooks(*connection_);
    }
    server::migrate(*connection_, fresh);
    if (!ensureFirstUser()) {
        connection_.reset();
        return;
    }
    // Made before the first attempt, so that the first code that names
    // nobody costs no more than any other.
    loginDummyHash();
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
