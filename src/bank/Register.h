#pragma once
// The bank level's windows: the daily bank deposit.
namespace orl {
void registerBank();
}
