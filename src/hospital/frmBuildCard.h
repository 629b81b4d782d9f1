#pragma once
// The general-ledger account of each card of the hospital system (CardLink).
// The window links the cards the hospital lists; it adds no card.
#include "hospital/AccountLinkFrame.h"

#include <optional>

class frmBuildCard : public hospital::AccountLinkFrame {
    Q_OBJECT
public:
    explicit frmBuildCard(QWidget *parent = nullptr);

protected:
    void UpdateList() override;
    bool LoadFile() override;
    bool Save_Routine() override;

private:
    QString sp_Search(const QString &cardID) const;
    // The account of the card's first link row when it was loaded; none without a row.
    std::optional<QString> loadedLink_;
};
