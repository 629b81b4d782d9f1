#pragma once
// The logging category of this library ("orl.books"); its debug lines are shown with
// QT_LOGGING_RULES="orl.books.debug=true".
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(orlBooksLog)
