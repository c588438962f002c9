#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/console/command_client.h"
#include "core/console/progress_line.h"
#include "core/console/target_list.h"
#include "gui/console/console_network.h"
#include "gui/console/manager_output.h"

namespace ostrel {

// How long a computer name may take the system's resolver.
inline constexpr int kNameLookupTimeoutMs = 2000;

// One command for many targets: discovery first for --all and names, then a scan of the ranges,
// the resolver for names discovery did not find, then the command to every workstation at once
// through the network's pool. Finished follows the last outcome. GUI thread.
class TargetRun : public QObject {
    Q_OBJECT

public:
    using RequestFor = std::function<CommandRequest(const std::string& address)>;

    TargetRun(ConsoleNetwork& network, const ComputerTableModel& computers,
              std::vector<TargetWord> words, bool all, std::string activity, RequestFor requestFor,
              QObject* parent = nullptr);

    void Start();
    // The targets that have ended so far, in target order.
    std::vector<TargetOutcome> Ended() const;
    // Where the run stands, for the progress line.
    ProgressFigures Progress() const;

signals:
    void Finished();

private:
    enum class Phase { kIdle, kDiscovery, kScan, kLookup, kCommands, kDone };

    void StartScan();
    void StartLookups();
    void EndLookups();
    void StartCommands();
    void Enter(Phase phase);

    ConsoleNetwork& network_;
    const ComputerTableModel& computers_;
    std::vector<TargetWord> words_;
    bool all_;
    RequestFor requestFor_;
    std::string activity_;

    Phase phase_ = Phase::kIdle;
    QElapsedTimer phaseClock_;
    QTimer lookupTimeout_;
    std::vector<int> lookupIds_;
    std::size_t lookupsLeft_ = 0;
    std::map<std::string, std::string> resolved_;

    std::vector<TargetOutcome> results_;
    std::vector<bool> ended_;
    std::size_t endedCount_ = 0;
    std::size_t answered_ = 0;
};

}  // namespace ostrel
