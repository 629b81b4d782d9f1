#pragma once
// The vendor parts of the report dialogs: the vendor asked for by a code
// typed into a box, or the vendor listing when the text names none (the
// lookup of clsVendor); the checked code box with its "..." button; the
// choice of all vouchers or those with a balance.
#include <QString>
#include <functional>

class QBoxLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace modDialogVendor {

// True when a vendor was found or picked for `text`; then `vendorId` and
// `company` hold it.
bool findVendor(const QString &text, QString &vendorId, QString &company);
// The same for the text of `box`: on a find the box shows the vendor's id
// and `name`, when there is one, its company.
bool findVendor(QLineEdit *box, QLabel *name = nullptr);

// The code box's ways: typed in capitals, Enter moves on, leaving it runs
// `validate`; "..." runs `browseClick` and drops a half-typed code
// unchecked.
void wireCodeBox(QWidget *dialog, QLineEdit *box, QPushButton *browse,
                 const std::function<void(bool &)> &validate, const std::function<void()> &browseClick);

// The "fraAll" frame with "All" and "W/ Balance", added to `layout`.
void addAllOrBalance(QWidget *dialog, QBoxLayout *layout, QGroupBox *&frame, QRadioButton *&all,
                     QRadioButton *&balance);

} // namespace modDialogVendor
