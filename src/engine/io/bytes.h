#pragma once

#include <string>

/// Raw bytes, which need not be text.
using Bytes = std::string;
