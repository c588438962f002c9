/*
 * Installs the idle input filter once, shows a real window, and runs four events through it: a
 * key, a mouse click, a mouse move and a user event. Before each event it waits until the
 * application's idle time reaches the quiet period, then reads it, sends the event and reads it
 * again. Input must bring the idle time down, while the user event must not.
 */
#include "platform/linux/idle_input_filter.h"

#include <gtest/gtest.h>

#include <QEvent>
#include <QTest>
#include <QWidget>
#include <functional>

namespace ostrel {
namespace {

// Each case waits at least this long, so a reset shows up as a clear drop below the reading taken
// before it.
constexpr int kQuietMs = 200;

// Input to the program's own windows restarts its idle time; other events do not.
TEST(IdleInputFilter, OwnInputRestartsTheApplicationIdleTime) {
    IdleInputFilter::Install();
    QWidget window;
    window.resize(200, 100);
    window.show();
    // Input only reaches a window that is exposed, so the test waits for that first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    struct Case {
        const char* name;
        std::function<void()> send;
        bool isInput;
    };
    const Case cases[] = {
        {"key", [&] { QTest::keyClick(&window, Qt::Key_A); }, true},
        {"mouse click", [&] { QTest::mouseClick(&window, Qt::LeftButton); }, true},
        {"mouse move", [&] { QTest::mouseMove(&window, QPoint(40, 30)); }, true},
        {"other event",
         [&] {
             QEvent event(QEvent::User);
             QCoreApplication::sendEvent(&window, &event);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTest::qWait(kQuietMs);
        const std::uint32_t before = IdleInputFilter::ApplicationIdleMs();
        // Guards the comparison below: without this much idle time, a drop could not be seen.
        ASSERT_GE(before, static_cast<std::uint32_t>(kQuietMs));
        c.send();
        const std::uint32_t after = IdleInputFilter::ApplicationIdleMs();
        if (c.isInput) {
            EXPECT_LT(after, before);
        } else {
            EXPECT_GE(after, before);
        }
    }
}

}  // namespace
}  // namespace ostrel
