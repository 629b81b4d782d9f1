// The program begins in the start routine; it runs on its windows until the
// main window has closed. With --set-admin-password it sets the
// administrator password of the configured books instead and ends; with
// --create-server-books it makes the books on the server the log-in
// settings name, asking the first user as a first start does, and ends.
#include "QuitAfterStart.h"
#include "core/ErrTrail.h"
#include "core/Register.h"
#include "core/frmMain.h"
#include "core/module1.h"
#include "masters/Register.h"
#include "books/Register.h"
#include "ledger/Register.h"
#include "bank/Register.h"
#include "hospital/Register.h"
#include "links/Register.h"
#include "purchases/Register.h"
#include "platform/base/AppError.h"
#include "platform/forms/Input.h"
#include "platform/login/AdminPassword.h"
#include "platform/login/ServerBooks.h"
#include "platform/login/clsCurrentUser.h"
#include "reports/Register.h"
#include "server/Register.h"
#include "settings/Register.h"

#include <QApplication>
#include <QCoreApplication>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace {
// One line from standard input; on a terminal the typed text is not echoed.
bool readSecretLine(const char *prompt, std::string &line)
{
    // With piped or redirected input there is no prompt and no terminal mode to change, so the
    // password can also come from a script.
    const bool terminal = ::isatty(STDIN_FILENO);
    termios saved{};
    if (terminal) {
        std::fputs(prompt, stderr);
        std::fflush(stderr);
        ::tcgetattr(STDIN_FILENO, &saved);
        // Only the copy loses ECHO; `saved` stays as read, because the terminal is put back to it
        // afterwards. TCSAFLUSH also drops input that was typed but not yet read.
        termios quiet = saved;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    }
    // The result is kept instead of returned at once, so that echo comes back on even when the
    // input ends without a line.
    const bool ok = bool(std::getline(std::cin, line));
    if (terminal) {
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
        std::fputs("\n", stderr);
    }
    // std::getline removes only the line feed, so a line ending in CR LF would otherwise leave a
    // carriage return as the password's last character.
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return ok;
}

int setAdminPassword(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Orlanbrooke"));
    QCoreApplication::setApplicationName(QStringLiteral("Orlanbrooke"));
    const QString folder = orl::login::clsCurrentUser::dataFolder();
    std::string password;
    if (!readSecretLine("New administrator password: ", password)) {
        std::fputs("No password was given; nothing changed.\n", stderr);
        return 1;
    }
    // Without echo a typing slip goes unseen, so a terminal is asked twice; piped input is read as
    // one line only.
    if (::isatty(STDIN_FILENO)) {
        std::string again;
        if (!readSecretLine("Type it again: ", again) || again != password) {
            std::fputs("The passwords do not match; nothing changed.\n", stderr);
            return 1;
        }
    }
    try {
        orl::registerServer();
        // An empty answer means the password was set; otherwise the text says why not.
        const QString problem = orl::login::AdminPassword::setForBooks(folder, QString::fromStdString(password));
        if (!problem.isEmpty()) {
            std::fprintf(stderr, "%s\nNothing changed.\n", problem.toLocal8Bit().constData());
            return 1;
        }
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\nNothing changed.\n", e.what());
        return 1;
    }
    std::fprintf(stderr, "The administrator password of the books in %s has been set.\n",
                 folder.toLocal8Bit().constData());
    return 0;
}

int createServerBooks(int argc, char **argv)
{
    // Unlike setAdminPassword, this mode asks for the first user, so it sets up a full
    // QApplication with the input hooks of the normal start.
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Orlanbrooke"));
    QApplication::setApplicationName(QStringLiteral("Orlanbrooke"));
    QApplication::setApplicationDisplayName(QStringLiteral("Orlanbrooke"));
    orl::forms::installInputHooks();
    orl::login::ServerBooksResult result;
    try {
        orl::registerServer();
        // The accounting department, as the start routine names it.
        result = orl::login::createServerBooks(orl::login::clsCurrentUser::server(), QStringLiteral("55"));
    } catch (const orl::AppError &e) {
        result.message = e.description() + QStringLiteral("\nNothing was created.");
    } catch (const std::exception &e) {
        result.message = QString::fromLocal8Bit(e.what()) + QStringLiteral("\nNothing was created.");
    }
    // The message is printed whether or not books were made; a script tells the two apart by the
    // exit code.
    std::fprintf(stderr, "%s\n", result.message.toLocal8Bit().constData());
    return result.created ? 0 : 1;
}
} // namespace

int main(int argc, char **argv)
{
    // Both modes are looked for before the QApplication below exists, since each makes its own and
    // a process may hold only one at a time. If both options are given, the password mode wins
    // wherever it stands, as its loop finishes first.
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--set-admin-password") == 0)
            return setAdminPassword(argc, argv);
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--create-server-books") == 0)
            return createServerBooks(argc, argv);

    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Orlanbrooke"));
    QApplication::setApplicationName(QStringLiteral("Orlanbrooke"));
    QApplication::setApplicationDisplayName(QStringLiteral("Orlanbrooke"));
    QApplication::setWindowIcon(frmMain::ProgramIcon());
    orl::forms::installInputHooks();
    // The filter goes onto qApp, so the QApplication must exist; it must also be in place before
    // module1::Main, or the first paint of a window opened there could pass unseen.
    if (orl::app::quitAfterStartAsked(argc, argv))
        orl::app::quitAfterFirstPaint();
    try {
        orl::registerServer();
        orl::registerCore();
        orl::registerSettings();
        orl::registerReports();
        orl::registerMasters();
        orl::registerPurchases();
        orl::registerBooks();
        orl::registerLedger();
        orl::registerBank();
        orl::registerHospital();
        orl::registerLinks();
        module1::Main();
    } catch (...) {
        // The error does not end the program by itself: control goes on to the check below, and
        // Connection alone decides whether the event loop starts.
        orl::trail::reportTopLevelCurrent();
    }
    if (!module1::Connection)
        return 0;   // the log-in did not connect: no window opened
    return app.exec();
}
