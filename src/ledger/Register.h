#pragma once
// Hands the General Ledger window to the window registry and the ledger's
// schema steps to the server. The program and each test binary call it
// once, before anything is opened; nothing registers itself.

namespace orl {
void registerLedger();
}
