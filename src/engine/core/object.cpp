/*
 * Keeps the throw out of line, so object.h needs no <stdexcept>.
 */
#include "engine/core/object.h"

#include <stdexcept>

void detail::ThrowDeadHandle() { throw std::logic_error("use of a handle whose target is gone"); }
