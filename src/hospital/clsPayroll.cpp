#include "hospital/clsPayroll.h"

#include "controls/frmSearch.h"
#include "core/ErrTrail.h"

#include <QPushButton>

bool clsPayroll::Search()
{
    ORL_PROC("clsPayroll.Search");
    frmSearch &s = frmSearch::Default();
    s.SearchCaption = QStringLiteral("Payable Names");
    s.Criteria = QString();
    // A fixed statement: what is typed in the listing never reaches it.
    s.Query = QStringLiteral("select * from payroll_payableName");
    s.cmdNewPay->setVisible(true);
    Code = s.Show() ? s.ResultCode : QString();
    return !Code.trimmed().isEmpty();
    ORL_RAISES;
}
