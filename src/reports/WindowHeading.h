#pragma once
// The heading over the report windows' contents: the window font, bold and
// two points larger.
#include <QString>

class QLabel;
class QWidget;

namespace modReports {

QLabel *newHeading(QWidget *parent, const QString &objectName, const QString &text = QString());

} // namespace modReports
