#pragma once
// The log-in component: its own log-in dialog, the open connection on the
// data folder named in its settings, and the user's identity.
#include "platform/db/Connection.h"

#include <QString>
#include <memory>
#include <optional>

class QSettings;

namespace orl::login {

class clsCurrentUser {
public:
    clsCurrentUser();
    ~clsCurrentUser();

    QString PasswordDeptCode;

    // Shows the log-in dialog (and, on an empty data folder, creates the
    // books and asks for the first user); returns when the user is done.
    void ShowMain();
    bool Connected() const { return connected_; }
    db::Connection *SQLConnection() const { return connection_.get(); }
    QString EmployeeCode() const { return employeeCode_; }
    QString EmployeeName() const { return employeeName_; }
    // The report log-on. The embedded database has no credentials: user and
    // password are empty, and nothing secret is ever handed out.
    QString ServerName() const;
    QString UserID() const { return QString(); }
    QString ServerPassword() const { return QString(); }
    QString UserRights() const { return userRights_; }

    // The data folder from the component's own settings (default: the user's
    // data directory).
    static QString dataFolder();
    static void setDataFolder(const QString &folder);
    // For this run only, without touching the settings (tests, a second workstation).
    static void useDataFolder(const QString &folder);

    // The books' server, when the settings name one instead of a data folder
    // (group "Server": Host, Port, Database, Role, or Service). The password
    // is never the program's: libpq's service or password file (mode 0600)
    // or the socket's peer authentication. Empty: the books are a data folder.
    static db::ServerAddress server();
    // The same from given settings; a Password there is refused, not read.
    static db::ServerAddress serverFrom(QSettings &settings);
    static void useServer(const db::ServerAddress &server);

    // How many wrong passwords a log-in dialog takes before it gives up.
    static constexpr int kMaxAttempts = 5;

    // Checks a user; empty text when accepted, else the message to show.
    QString checkUser(const QString &code, const QString &password);
    // Creates a user with a salted hash of the password.
    static void createUser(db::Connection &cn, const QString &code, const QString &lastName,
                           const QString &firstName, const QString &deptCode, const QString &password,
                           const QString &rights = QStringLiteral("S"));

    // What the first start asks in the first user's dialog.
    struct FirstUser {
        QString code, lastName, firstName, password, adminPassword;
    };
    // Shows the first user's dialog; empty when it was cancelled.
    static std::optional<FirstUser> askFirstUser();
    // Writes the first user with every right but view only, and the
    // administrator password, in one transaction (the caller's, if open).
    static void writeFirstUser(db::Connection &cn, const FirstUser &user, const QString &deptCode);

private:
    bool ensureFirstUser();

    std::unique_ptr<db::Connection> connection_;
    bool connected_ = false;
    QString employeeCode_;
    QString employeeName_;
    QString userRights_;
};

} // namespace orl::login
