#pragma once
// Hands the purchase-document windows to the window registry. The program
// and each test binary call it once, before anything is opened.

namespace orl {
void registerPurchases();
}
