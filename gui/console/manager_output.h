#pragma once

#include <QTextStream>
#include <optional>
#include <vector>

#include "core/console/command_client.h"
#include "core/console/computer_list.h"
#include "core/console/manager_command_line.h"
#include "core/console/target_plan.h"
#include "gui/console/http_exchange.h"

namespace ostrel {

// The command line's standard output.
QTextStream& ManagerOut();

// The workstations found by discover or scan: a line each and the count, or a JSON array.
void PrintComputers(const TComputerList& computers, bool json);

// What came back for one target; no outcome when the target named no workstation.
struct TargetOutcome {
    ResolvedTarget target;
    std::optional<HttpOutcome> outcome;
};

// The exit status of one target: done, refused or unreachable.
int TargetExit(const CommandRequest& request, const TargetOutcome& result);

// Prints the results of a command (`request`, QueryRequest for status) and gives the worst exit
// status. With one target (`many` false) as for one workstation: the reply, failures on standard
// error, --json an object; else a line per target ("ADDRESS: ...", every line of a longer reply
// so prefixed), --json an array.
int PrintOutcomes(const ManagerInvocation& run, const CommandRequest& request,
                  const std::vector<TargetOutcome>& results, bool many);

}  // namespace ostrel
