// The program begins in the start routine; it runs on its windows until the
// main window has closed.
#include "QuitAfterStart.h"
#include "core/ErrTrail.h"
#include "core/Register.h"
#include "core/module1.h"
#include "masters/Register.h"
#include "platform/forms/Input.h"
#include "reports/Register.h"
#include "server/Register.h"
#include "settings/Register.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Orlanbrooke"));
    QApplication::setApplicationName(QStringLiteral("Orlanbrooke"));
    QApplication::setApplicationDisplayName(QStringLiteral("Orlanbrooke"));
    orl::forms::installInputHooks();
    if (orl::app::quitAfterStartAsked(argc, argv))
        orl::app::quitAfterFirstPaint();
    try {
        orl::registerServer();
        orl::registerCore();
        orl::registerSettings();
        orl::registerReports();
        orl::registerMasters();
        module1::Main();
    } catch (...) {
        orl::trail::reportTopLevelCurrent();
    }
    if (!module1::Connection)
        return 0;   // the log-in did not connect: no window opened
    return app.exec();
}
