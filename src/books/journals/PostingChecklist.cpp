/*
 * Builds the common frame of a posting list and ties its mode to its contents, leaving loading and
 * posting to the derived class.
 */
#include "books/journals/PostingChecklist.h"

#include "books/journals/JournalBook.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace journals {

PostingChecklist::PostingChecklist(const QString &name, QWidget *parent,
                                   const std::function<void(QTreeWidget *)> &columns)
    : QDialog(parent)
{
    setObjectName(name);
    setWindowTitle(QStringLiteral("List of Vouchers"));
    auto *v = new QVBoxLayout(this);
    lvwList = new QTreeWidget(this);
    columns(lvwList);
    v->addWidget(lvwList);
    addChecklistCommands(this, v);
}

void PostingChecklist::setMode(bool posting, const QString &period)
{
    // Mode and month are stored before Load_List runs, because the derived list chooses its rows
    // by them.
    PostingMode = posting;
    UnpostPeriod = period;
    setChecklistMode(this, cmdPost, posting);
    Load_List();
}

void PostingChecklist::chkAll_Click()
{
    tickAll(lvwList, chkAll->isChecked());
}

} // namespace journals
