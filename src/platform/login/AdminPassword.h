#pragma once
// The administrator password that guards the installation's settings: kept
// beside the books as a salted PBKDF2 hash, in a file only its owner reads.
#include <QString>

namespace orl::login::AdminPassword {

bool isSet(const QString &dataFolder);
void set(const QString &dataFolder, const QString &password);
// Exact comparison of the typed text, case and blanks counting.
bool verify(const QString &dataFolder, const QString &password);

} // namespace orl::login::AdminPassword
