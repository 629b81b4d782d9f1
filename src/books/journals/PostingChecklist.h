#pragma once
// What the posting lists of the journal books and of the AP book are alike:
// "List of Vouchers", one list with a tick box per row over "Select All", the
// run's command and "&Close", opened for posting or for unposting one month.
// Each list says what it lists and what a run does to the rows ticked.
#include <QDialog>
#include <QString>

#include <functional>

class QCheckBox;
class QPushButton;
class QTreeWidget;

namespace journals {

class PostingChecklist : public QDialog {
    Q_OBJECT
public:
    // Posting, or unposting the month `period`; the list loads for it.
    void setMode(bool posting, const QString &period);
    virtual void Load_List() = 0;
    virtual void cmdPost_Click() = 0;
    void chkAll_Click();

    bool PostingMode = true;
    QString UnpostPeriod;
    QTreeWidget *lvwList = nullptr;
    QCheckBox *chkAll = nullptr;
    QPushButton *cmdPost = nullptr, *cmdClose = nullptr;

protected:
    // `columns` gives the list its columns before the buttons go under it.
    PostingChecklist(const QString &name, QWidget *parent, const std::function<void(QTreeWidget *)> &columns);
};

} // namespace journals
