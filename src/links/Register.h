#pragma once
// The links of the inventory and fixed-asset systems' codes to the books.
namespace orl {
void registerLinks();
}
