#include "books/Register.h"

namespace orl {
void registerBooks()
{
}
} // namespace orl
