/*
 * Joins a measure's name and the reason it failed into one report line.
 */
#include "core/workstation/lock/lock_measure.h"

namespace ostrel {

std::string MeasureNotDoneText(std::string_view measure, std::string_view reason) {
    return std::string(measure) + " could not be done: " + std::string(reason);
}

}  // namespace ostrel
