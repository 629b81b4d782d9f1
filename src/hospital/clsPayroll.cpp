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
    // The listing by its procedure: the table whole, the description before
    // the code; what is typed in the listing does not narrow it.
    s.Query = QStringLiteral("sp_Payroll_PayableNames");
    s.cmdNewPay->setVisible(true);
    Code = s.Show() ? s.ResultCode : QString();
    return !Code.trimmed().isEmpty();
    ORL_RAISES;
}
