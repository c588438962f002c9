/*
 * Stores each datagram's address, port and payload in a list under a mutex, so senders on other
 * threads and a test reading Sent do not race; Sent returns a copy.
 */
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "core/platform/datagram_sender.h"

namespace ostrel {

// Keeps every datagram instead of sending it.
class RecordingDatagramSender : public DatagramSender {
public:
    struct Datagram {
        std::string address;
        int port = 0;
        std::string payload;
        // Defaulted equality lets tests compare a whole recorded list with expected values.
        friend bool operator==(const Datagram&, const Datagram&) = default;
    };

    void SendDatagram(const std::string& address, int port, const std::string& payload) override {
        std::lock_guard lock(mutex_);
        sent_.push_back({address, port, payload});
    }
    std::vector<Datagram> Sent() const {
        std::lock_guard lock(mutex_);
        return sent_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<Datagram> sent_;
};

}  // namespace ostrel
