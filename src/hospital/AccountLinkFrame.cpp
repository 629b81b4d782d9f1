/*
 * Builds the single account row through addLinkField and keeps its widgets in the public pointers;
 * clearing empties code and name together, so no old name stays beside an empty code.
 */
#include "hospital/AccountLinkFrame.h"

#include <QLineEdit>

namespace hospital {

AccountLinkFrame::AccountLinkFrame(Options options, bool buttonLooksUp, QWidget *parent)
    : LinkFrame(std::move(options), parent)
{
    CodeField *const gl = addLinkField(QStringLiteral("GL"), QStringLiteral("txtGL"), QStringLiteral("cmdGLBank"),
                                      QStringLiteral("txtGLName"), Lookup::Account, buttonLooksUp, false);
    txtGL = gl->box;
    cmdGLBank = gl->button;
    txtGLName = gl->description;
}

void AccountLinkFrame::clearFields()
{
    txtGL->clear();
    txtGLName->clear();
}

} // namespace hospital
