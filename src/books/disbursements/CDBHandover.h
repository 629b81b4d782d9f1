#pragma once
// What the book hands to the windows of the check handling that it opens by
// name: the check range dialog's option, the unposting month, the receiving
// date ("yyyy-MM-dd") and the mode ("POST"/"UNPOST" for the posting
// checklist, "NEW"/"EDIT" for the list of posted checks). The book sets it
// just before each opening; the window reads it while it loads.
#include <QString>

namespace cdbbook {
struct HandoverValues {
    qint16 option = 0;
    QString period;
    QString date;
    QString mode;
};
inline HandoverValues Handover;
} // namespace cdbbook
