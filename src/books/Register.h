#pragma once
// Hands the book windows and the dialogs they share to their registries. The program and each test
// binary call it once, before anything is opened; nothing registers itself.

namespace orl {
void registerBooks();
}
