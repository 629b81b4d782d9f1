#include "reports/DialogWidth.h"

#include <QApplication>
#include <QFontMetrics>
#include <QWidget>

namespace modReports {

namespace {
// Icon, minimize/maximize/close buttons and the frame's margins, at any
// common window manager's size.
constexpr int kTitleBarChrome = 170;

void widen(QWidget *dialog)
{
    dialog->setMinimumWidth(qMax(dialog->minimumWidth(), TitleBarWidth(dialog->windowTitle())));
}
} // namespace

int TitleBarWidth(const QString &title)
{
    // Title bars commonly use a somewhat larger, bold form of the
    // application's font.
    QFont f = QApplication::font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.15);
    return QFontMetrics(f).horizontalAdvance(title) + kTitleBarChrome;
}

void WidenForTitle(QWidget *dialog)
{
    widen(dialog);
    QObject::connect(dialog, &QWidget::windowTitleChanged, dialog, [dialog] { widen(dialog); });
}

} // namespace modReports
