#include "hospital/Register.h"

// Each window of the level registers itself here, one line per unit.

namespace orl {
void registerHospital()
{
}
} // namespace orl
