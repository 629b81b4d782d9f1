#pragma once
// Texts of the tax authority's data files: names keep only what the
// authority's readers take, so that no comma or quote can split a field.
#include <QString>

namespace orl {

// Upper case; blanks, digits and the letters of Latin-1, other letters
// written with the Latin-1 letters they stand for ("Łukasz" as
// "LUKASZ", "Ś" as "S"), anything else left out; cut to `length` and put in
// double quotes.
QString taxFileName(const QString &text, int length);

// Whether the file would leave out a letter of the name (one of a script
// with no Latin letter to stand for it), so that it is told before it is saved.
bool taxFileLosesLetters(const QString &text);

} // namespace orl
