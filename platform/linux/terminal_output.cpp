/*
 * Tells whether standard error is a terminal, through isatty.
 */
#include "platform/linux/terminal_output.h"

#include <unistd.h>

namespace ostrel {

bool StandardErrorIsTerminal() {
    return ::isatty(STDERR_FILENO) == 1;
}

}  // namespace ostrel
