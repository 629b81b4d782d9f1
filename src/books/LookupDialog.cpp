/*
 * Builds the shared parts of the lookup dialogs and passes a picked number through the box's own
 * check.
 */
#include "books/LookupDialog.h"

#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace books {

QLabel *addHeading(QWidget *owner, QVBoxLayout *layout, const QString &text)
{
    auto *heading = new QLabel(text, owner);
    QFont big = heading->font();
    big.setBold(true);
    // Relative to the inherited font: 10 points become 14.
    big.setPointSizeF(big.pointSizeF() * 1.4);
    heading->setFont(big);
    layout->addWidget(heading);
    return heading;
}

QLineEdit *shownField(QWidget *owner, const char *name)
{
    auto *e = new QLineEdit(owner);
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

void takePicked(QLineEdit *box, const QString &picked, const std::function<void(bool &)> &check)
{
    box->setText(picked);
    box->setFocus();
    bool cancel = false;
    // The check is called directly and its cancel flag dropped, since the focus is already in the
    // box.
    check(cancel);
}

} // namespace books
