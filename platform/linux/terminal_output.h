#pragma once

namespace ostrel {

// Whether standard error goes to a terminal (where progress may be redrawn in place).
bool StandardErrorIsTerminal();

}  // namespace ostrel
