/*
 * Makes a heading label by enlarging a copy of its own font, 9 points becoming 11; the parent owns
 * the label.
 */
#include "reports/WindowHeading.h"

#include <QLabel>

namespace modReports {

QLabel *newHeading(QWidget *parent, const QString &objectName, const QString &text)
{
    auto *heading = new QLabel(text, parent);
    heading->setObjectName(objectName);
    QFont f = heading->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    heading->setFont(f);
    return heading;
}

} // namespace modReports
