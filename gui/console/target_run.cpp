/*
 * Runs one command over many targets as a chain of phases, each begun by the end of the one
 * before: discovery, the range scan, name lookups, then the commands. A phase with nothing to do
 * is skipped at once. Enter resets the clock that Progress reads for each phase. Outcomes land by
 * target index as the network calls back, and ended_ and endedCount_ track which targets are in
 * until Finished is emitted.
 */
#include "gui/console/target_run.h"

#include <QHostAddress>
#include <QHostInfo>

#include "core/console/address_check.h"
#include "core/console/target_plan.h"

namespace ostrel {

TargetRun::TargetRun(ConsoleNetwork& network, const ComputerTableModel& computers,
                     std::vector<TargetWord> words, bool all, std::string activity,
                     RequestFor requestFor, QObject* parent)
    : QObject(parent),
      network_(network),
      computers_(computers),
      words_(std::move(words)),
      all_(all),
      requestFor_(std::move(requestFor)),
      activity_(std::move(activity)) {
    // Single shot, so the time-out ends the lookups once; EndLookups checks the phase, so
    // whichever comes second, the time-out or the last answer, does nothing.
    lookupTimeout_.setSingleShot(true);
    connect(&lookupTimeout_, &QTimer::timeout, this, &TargetRun::EndLookups);
}

void TargetRun::Enter(Phase phase) {
    phase_ = phase;
    phaseClock_.start();
}

void TargetRun::Start() {
    if (!TargetsNeedDiscovery(words_, all_)) {
        StartScan();
        return;
    }
    Enter(Phase::kDiscovery);
    // The connection drops after its first emission, so a later discovery round cannot start the
    // scan again.
    connect(&network_, &ConsoleNetwork::DiscoveryFinished, this, &TargetRun::StartScan,
            Qt::SingleShotConnection);
    network_.BroadcastDiscovery();
}

void TargetRun::StartScan() {
    std::vector<std::pair<std::uint32_t, std::uint32_t>> spans;
    for (const TargetWord& word : words_) {
        if (word.kind == TargetWord::Kind::kRange) spans.emplace_back(word.first, word.last);
    }
    if (spans.empty()) {
        StartLookups();
        return;
    }
    Enter(Phase::kScan);
    connect(&network_, &ConsoleNetwork::ScanFinished, this, &TargetRun::StartLookups,
            Qt::SingleShotConnection);
    network_.ScanSpans(std::move(spans));
}

void TargetRun::StartLookups() {
    const std::vector<std::string> names = NamesToResolve(words_, computers_.Computers());
    if (names.empty()) {
        StartCommands();
        return;
    }
    Enter(Phase::kLookup);
    lookupsLeft_ = names.size();
    for (const std::string& name : names) {
        // Each id is kept so EndLookups can abort it. An answer that arrives after the phase has
        // moved on is ignored. Only the first IPv4 address is kept, and a name without one stays
        // out of resolved_ but still counts down.
        lookupIds_.push_back(QHostInfo::lookupHost(
            QString::fromStdString(name), this, [this, name](const QHostInfo& info) {
                if (phase_ != Phase::kLookup) return;
                for (const QHostAddress& address : info.addresses()) {
                    bool isV4 = false;
                    const quint32 v4 = address.toIPv4Address(&isV4);
                    if (isV4) {
                        resolved_[name] = NumberToAddress(v4);
                        break;
                    }
                }
                if (--lookupsLeft_ == 0) EndLookups();
            }));
    }
    // After 2000 ms the phase ends with what has resolved, and names still pending are aborted.
    lookupTimeout_.start(kNameLookupTimeoutMs);
}

void TargetRun::EndLookups() {
    if (phase_ != Phase::kLookup) return;
    lookupTimeout_.stop();
    for (const int id : lookupIds_) QHostInfo::abortHostLookup(id);
    lookupIds_.clear();
    StartCommands();
}

void TargetRun::StartCommands() {
    Enter(Phase::kCommands);
    for (ResolvedTarget& target : ChooseTargets(words_, all_, computers_.Computers(), resolved_)) {
        results_.push_back({std::move(target), std::nullopt});
    }
    // Targets without an address end at once with no outcome, so Ended lists them and their target
    // error is printed.
    ended_.assign(results_.size(), false);
    const std::size_t count = results_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (results_[i].target.address.empty()) {
            ended_[i] = true;
            ++endedCount_;
        }
    }
    // With no targets, or none addressed, Finished is emitted inside this call and so inside
    // Start, so receivers must be connected before Start.
    if (endedCount_ == count) {
        Enter(Phase::kDone);
        emit Finished();
        return;
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (ended_[i]) continue;
        const std::string& address = results_[i].target.address;
        // Each callback writes to its own index i, so results keep target order whatever order the
        // answers come in; answered_ counts only real replies.
        network_.RunCommand(address, requestFor_(address), [this, i](const HttpOutcome& outcome) {
            results_[i].outcome = outcome;
            ended_[i] = true;
            if (outcome.end == QueryEnd::kReply) ++answered_;
            if (++endedCount_ == results_.size()) {
                Enter(Phase::kDone);
                emit Finished();
            }
        });
    }
}

std::vector<TargetOutcome> TargetRun::Ended() const {
    std::vector<TargetOutcome> ended;
    for (std::size_t i = 0; i < results_.size(); ++i) {
        if (ended_[i]) ended.push_back(results_[i]);
    }
    return ended;
}

ProgressFigures TargetRun::Progress() const {
    switch (phase_) {
        case Phase::kDiscovery:
            return network_.DiscoveryProgress(phaseClock_.elapsed());
        case Phase::kScan:
            return network_.ScanProgress(phaseClock_.elapsed());
        case Phase::kLookup:
            // Names answered of names asked, the number resolved, and the time-out's remaining
            // milliseconds.
            return {"resolve", lookupIds_.size() - lookupsLeft_, lookupIds_.size(),
                    resolved_.size(), lookupTimeout_.remainingTime()};
        case Phase::kIdle:
        case Phase::kCommands:
        case Phase::kDone:
            break;
    }
    // Ended of total, the replies so far, and an estimate from the rate since the command phase
    // began.
    return {activity_, endedCount_, results_.size(), answered_,
            EstimatedMsLeft(endedCount_, results_.size(), phaseClock_.elapsed())};
}

}  // namespace ostrel
