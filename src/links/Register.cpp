#include "links/Register.h"

// Each window of the level registers itself here, one line per unit.

namespace orl {
void registerLinks()
{
}
} // namespace orl
