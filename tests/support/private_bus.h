#pragma once

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <memory>
#include <vector>

namespace ostrel {

inline const QString kDbusPython = QStringLiteral("/usr/bin/python3");

// A private dbus-daemon with dbusmock services on it.
class PrivateBusTest : public testing::Test {
protected:
    static constexpr int kBusWaitMs = 10000;

    void SetUp() override {
        if (QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty() ||
            QProcess::execute(kDbusPython, {"-c", "import dbusmock"}) != 0) {
            GTEST_SKIP() << "needs dbus-daemon and python3-dbusmock";
        }
        daemon_.start(QStringLiteral("dbus-daemon"),
                      {"--session", "--nofork", "--print-address=1"});
        ASSERT_TRUE(daemon_.waitForReadyRead(kBusWaitMs));
        address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
        bus_ = QDBusConnection::connectToBus(address_, busName_);
        ASSERT_TRUE(bus_.isConnected()) << address_.toStdString();
    }

    void TearDown() override {
        for (auto& mock : mocks_) StopProcess(*mock);
        QDBusConnection::disconnectFromBus(busName_);
        StopProcess(daemon_);
    }

    static void StopProcess(QProcess& process) {
        if (process.state() == QProcess::NotRunning) return;
        process.terminate();
        process.waitForFinished(kBusWaitMs);
    }

    bool Offered(const QString& service) {
        return bus_.interface()->isServiceRegistered(service).value();
    }

    // Starts dbusmock with the arguments and waits until it owns `service`.
    QProcess& StartMock(const QStringList& arguments, const QString& service) {
        auto& mock = *mocks_.emplace_back(std::make_unique<QProcess>());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address_);
        mock.setProcessEnvironment(environment);
        mock.setStandardOutputFile(QProcess::nullDevice());
        mock.start(kDbusPython, QStringList{"-m", "dbusmock", "--session"} + arguments);
        EXPECT_TRUE(QTest::qWaitFor([&] { return Offered(service); }, kBusWaitMs));
        return mock;
    }

    void Call(const QString& service, const QString& path, const QString& interface,
              const QString& method, const QVariantList& arguments = {}) {
        QDBusMessage call = QDBusMessage::createMethodCall(service, path, interface, method);
        call.setArguments(arguments);
        const QDBusMessage reply = bus_.call(call, QDBus::Block, kBusWaitMs);
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage)
            << method.toStdString() << ": " << reply.errorMessage().toStdString();
    }

    const QString busName_ = QStringLiteral("ostrel-private-bus-test");
    QProcess daemon_;
    QString address_;
    QDBusConnection bus_{QString()};
    std::vector<std::unique_ptr<QProcess>> mocks_;
};

}  // namespace ostrel
