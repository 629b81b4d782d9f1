#pragma once
// Runs a part of a test under another default locale (the one the program
// takes for the workstation's) and puts the earlier one back at its end.
#include <QLocale>
#include <QString>

namespace orltest {

class LocaleScope {
public:
    explicit LocaleScope(const char *name) : saved_(QLocale()) { QLocale::setDefault(QLocale(QString::fromLatin1(name))); }
    ~LocaleScope() { QLocale::setDefault(saved_); }
    LocaleScope(const LocaleScope &) = delete;
    LocaleScope &operator=(const LocaleScope &) = delete;

private:
    QLocale saved_;
};

} // namespace orltest
