#pragma once
// The cost centers (CSTCTR), each with its department while departments are
// kept. A new one starts under the placeholder "NEW", which is never saved;
// every step is written to the user log.
#include "masters/CenterWindow.h"

class frmBuildCstCtr : public CenterWindow {
    Q_OBJECT
public:
    explicit frmBuildCstCtr(QWidget *parent = nullptr);

protected:
    bool saveAllowed() override;
    QString proposedCode() override { return QStringLiteral("NEW"); }
    bool codeHeld(const QString &code) override;
};
