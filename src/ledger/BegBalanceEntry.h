#pragma once
// The window both entries of beginning balances by month and by year are:
// "Data Entry" with the window's own banner over a grid of lines, the totals
// row and the Save, Ignore and Close buttons, and what the two do alike with
// them (the totals of the lines, the change mark, the save's question and its
// message).
#include "ledger/frmBegBalanceCommon.h"
#include "platform/forms/Seam.h"

#include <QDialog>
#include <QString>
#include <functional>
#include <initializer_list>

class ctlGrid;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace begbal {

class EntryWindow : public QDialog {
    Q_OBJECT
public:
    ~EntryWindow() override;

    virtual void grdAccounts_ValidateEntry(bool &cancel) = 0;
    // An accepted entry marks the lines changed; a code or an amount shows the totals again.
    void grdAccounts_AfterValidate();
    virtual void cmdOption_Click(int index) = 0;

    ctlGrid *grdAccounts = nullptr;
    QLineEdit *txtDebits = nullptr, *txtCredits = nullptr, *txtDifference = nullptr;
    // 0 "&Save", 1 "&Ignore", 2 "&Close".
    QPushButton *cmdOption[3] = {nullptr, nullptr, nullptr};

protected:
    // The grid's code column, whose lines the totals count, and its amounts.
    struct LineColumns {
        qint16 code, debit, credit;
    };
    EntryWindow(const char *name, LineColumns columns, QWidget *parent);

    // Under the banner the window has laid out: the grid (at least minWidth
    // wide), the totals and the option buttons.
    void addLines(int minWidth);
    // The tab order from `last` on through Save, Ignore and Close.
    void tabThroughOptions(QWidget *last);
    // The grid's entries checked by grdAccounts_ValidateEntry and followed by
    // grdAccounts_AfterValidate.
    void watchLines();

    // Empty totals and grid, nothing loaded and nothing changed.
    void clearLines();
    // The grid filled from rs, the first line's code cell current, `state`
    // remembered as what was loaded, nothing changed, the totals shown.
    void showLoaded(orl::db::Recordset &rs, std::initializer_list<Source> sources, const QString &state);
    void DisplayDebitCredit();

    // The question, then the save: the window closes once it is saved.
    void confirmAndSave();
    virtual bool SaveRoutine() = 0;
    // The writes in one transaction (a Refusal shown once rolled back), then
    // `savedText` once committed. True when saved.
    static bool saveAndTell(const std::function<void()> &writes, const QString &savedText);

    QVBoxLayout *outer = nullptr;
    QString loadedState_;
    bool changed_ = false;
    bool settingUp_ = false;

private:
    const LineColumns columns_;
};

// A window's opener: the entry loaded, then shown modally.
template <class Entry>
void openEntry(QWidget *parent)
{
    Entry w(parent);
    w.Form_Load();
    orl::forms::ShowModal(&w);
}

} // namespace begbal
