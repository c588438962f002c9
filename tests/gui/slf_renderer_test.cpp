/*
 * Loads SLF lock-screen layouts into a renderer on a bare 800×600 surface and checks what it
 * leaves there: where and how the built-in controls and the layout-made labels, pictures, bevels
 * and plugin boxes stand, how masks, clocks, focus and signals behave, and how a second load or
 * FreeCreatedControls treats earlier controls. Each test writes a layout text through Load, which
 * overwrites one file in a temporary program folder and hands it to LoadSLFLayout with the
 * fixture's context, renderer and services. Results are read back through object names, the
 * slfCreated property, recorded dialog boxes and grabbed pixels. A last test fills a menu from
 * layout entries and ticks one by path.
 */
#include "gui/workstation/lock/slf_renderer.h"

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <fstream>

#include "gui/workstation/lock/analog_clock.h"
#include "gui/workstation/lock/slf_label.h"
#include "gui/workstation/lock/slf_layouts_menu.h"
#include "platform/fake/fake_clock.h"
#include "platform/fake/recording_dialogs.h"
#include "platform/linux/linux_file_system.h"
#include "platform/linux/linux_process_launcher.h"

namespace ostrel {
namespace {

class SlfRendererTest : public testing::Test {
protected:
    void SetUp() override {
        // A temporary folder that could not be made would leave every path below pointing nowhere,
        // so the test stops here.
        ASSERT_TRUE(folder_.isValid());
        // The trailing slash lets file names be appended directly, as in programFolder_ +
        // "test.slf".
        programFolder_ = folder_.path().toStdString() + "/";
        surface_.resize(800, 600);
        // The 40×30 picture's bottom-left pixel is its only white one; placed at (300, 200), that
        // pixel lands on (300, 229), where the first test reads the surface's own colour.
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        picture.setPixel(0, 29, qRgb(255, 255, 255));  // the transparent colour
        picture.save(folder_.filePath("tile.png"));
    }

    void Load(const std::string& layout) {
        // Every Load writes the same file, so a later Load replaces the earlier layout text while
        // the renderer keeps whatever the earlier load made.
        const std::string path = programFolder_ + "test.slf";
        std::ofstream(path, std::ios::binary) << layout;
        LoadSLFLayout(path, context_, renderer_, services_);
    }

    template <typename Widget>
    Widget* Find(const char* name) {
        // Only direct children of the surface are searched, so a match is a control placed
        // straight on the surface under that object name.
        return surface_.findChild<Widget*>(name, Qt::FindDirectChildrenOnly);
    }

    // Layout-created widgets of a type, in the order made.
    template <typename Widget>
    QList<Widget*> Created() {
        QList<Widget*> found;
        // Built-in and layout-made controls are both direct children; only the slfCreated property
        // tells the layout-made ones apart.
        for (Widget* widget : surface_.findChildren<Widget*>(Qt::FindDirectChildrenOnly)) {
            if (widget->property("slfCreated").toBool()) found.push_back(widget);
        }
        return found;
    }

    QTemporaryDir folder_;
    std::string programFolder_;
    QWidget surface_;
    // Members are built in declaration order: surface_ must exist before renderer_ takes its
    // address, and log_, plugins_ and services_ likewise follow the members they are given.
    SlfRenderer renderer_{&surface_};
    LinuxFileSystem files_;
    FakeClock clock_;
    EventLog log_{files_, clock_, "/nonexistent/", "/nonexistent/"};
    RecordingDialogs dialogs_;
    LinuxProcessLauncher launcher_;
    PluginHost plugins_{launcher_, log_};
    // The second string is the away message, which the first test reads back from lblAwayMessage.
    SlfContext context_{"", "Out to lunch"};
    SlfLoadServices services_{files_, dialogs_, plugins_};
};

TEST_F(SlfRendererTest, ControlsStandWhereTheFilePutsThem) {
    // Tests whose layouts name picture or plugin files set the program folder before loading.
    context_.programFolder = programFolder_;
    Load(
        "[Layout]\nTitle=Small\n"
        "[MyBackGroundImage]\ncolor=$00402010\nfilename=tile.png\nleft=300\ntop=200\n"
        "[EXITPASSWORDBOX]\nleft=310\ntop=210\nwidth=150\nheight=24\n"
        "font=,Arial,12,b,clYellow,0,\nbackcolor=clNavy\n"
        "[EXITOKBUTTON2]\nleft=470\ntop=210\nwidth=60\nheight=24\ncaption=OK\n"
        "[LABEL1]\nleft=20\ntop=30\ncaption=Hello\nautosize=1\n"
        "[MYLABEL]\ncaption=never\n"
        "[AWAYMESSAGELABEL]\nleft=20\ntop=60\n");

    // No recorded dialog means no section of this layout was refused.
    EXPECT_TRUE(dialogs_.boxes.empty());
    // The colour key $00402010 comes out as red 0x10, green 0x20, blue 0x40: the lowest byte is
    // read as red and the third-lowest as blue.
    EXPECT_EQ(surface_.palette().color(QPalette::Window), QColor(0x10, 0x20, 0x40));

    auto* password = Find<QLineEdit>("edtExitPassword");
    ASSERT_TRUE(password);
    EXPECT_FALSE(password->isHidden());
    EXPECT_EQ(password->geometry(), QRect(310, 210, 150, 24));
    // The font key's size 12 becomes a 16-pixel font and its "b" field makes it bold; clYellow
    // becomes the text colour and backcolor=clNavy the base.
    EXPECT_EQ(password->font().pixelSize(), 16);
    EXPECT_TRUE(password->font().bold());
    EXPECT_EQ(password->palette().color(QPalette::Base), QColor(0, 0, 0x80));
    EXPECT_EQ(password->palette().color(QPalette::Text), QColor(0xFF, 0xFF, 0));
    // The layout names no user-name box, so the built-in one stays hidden.
    EXPECT_TRUE(Find<QLineEdit>("edtExitUsername")->isHidden());

    // The EXITOKBUTTON2 section places both OK controls, the tool button and the push button, on
    // the same rectangle.
    for (QWidget* button : {static_cast<QWidget*>(Find<QToolButton>("tbExitOK")),
                            static_cast<QWidget*>(Find<QPushButton>("btnExitOK"))}) {
        ASSERT_TRUE(button);
        EXPECT_FALSE(button->isHidden());
        EXPECT_EQ(button->geometry(), QRect(470, 210, 60, 24));
    }
    EXPECT_TRUE(Find<QToolButton>("tbLeaveMessage")->isHidden());

    const QList<SlfLabel*> labels = Created<SlfLabel>();
    // LABEL1 is the only section that makes a new label: MYLABEL makes none, and AWAYMESSAGELABEL
    // fills the built-in lblAwayMessage instead.
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels[0]->text(), "Hello");
    EXPECT_EQ(labels[0]->pos(), QPoint(20, 30));
    // autosize=1 sizes the label to its size hint.
    EXPECT_EQ(labels[0]->size(), labels[0]->sizeHint());
    EXPECT_EQ(Find<SlfLabel>("lblAwayMessage")->text(), "Out to lunch");

    QList<QLabel*> pictures = Created<QLabel>();
    // Layout labels are QLabels as well, so they are dropped to leave only the picture.
    pictures.removeIf([](QLabel* label) { return qobject_cast<SlfLabel*>(label) != nullptr; });
    ASSERT_EQ(pictures.size(), 1);
    // The picture keeps its file's 40×30 size at the section's left and top.
    EXPECT_EQ(pictures[0]->geometry(), QRect(300, 200, 40, 30));
    // The picture came after the box in the file and still lies behind it.
    const QImage image = surface_.grab().toImage();
    // (305, 205) lies on the picture alone.
    EXPECT_EQ(image.pixel(305, 205), QColor(Qt::blue).rgb());
    // The picture's white bottom-left pixel shows the surface's window colour through it.
    EXPECT_EQ(image.pixel(300, 229), qRgb(0x10, 0x20, 0x40));
    // (330, 222) lies inside both the picture and the password box, and the box's navy wins.
    EXPECT_EQ(image.pixel(330, 222), QColor(0, 0, 0x80).rgb());
}

TEST_F(SlfRendererTest, BoxesMaskWhatIsTypedUnlessTheLayoutSaysOtherwise) {
    // With no mask key the user-name box masks with "*"; the password box takes the given "#".
    Load("[EXITUSERNAMEBOX]\n[EXITPASSWORDBOX]\nmask=#\n");
    auto* user = Find<QLineEdit>("edtExitUsername");
    auto* password = Find<QLineEdit>("edtExitPassword");
    user->setText("bob");
    password->setText("pw");
    EXPECT_EQ(user->displayText(), "***");
    EXPECT_EQ(password->displayText(), "##");

    // A later load with empty mask keys leaves the masks set earlier in place.
    Load("[EXITUSERNAMEBOX]\nmask=\n[EXITPASSWORDBOX]\nmask=\n");
    EXPECT_EQ(user->displayText(), "***");
    EXPECT_EQ(password->displayText(), "##");
}

TEST_F(SlfRendererTest, UserNameBoxShowsPlainTextUntilALayoutMasksIt) {
    // On a fresh renderer an empty mask shows typed text as it is.
    Load("[EXITUSERNAMEBOX]\nmask=\n");
    auto* user = Find<QLineEdit>("edtExitUsername");
    user->setText("bob");
    EXPECT_EQ(user->displayText(), "bob");
}

TEST_F(SlfRendererTest, MissingPluginLeavesARedBoxWithErrorTwo) {
    context_.programFolder = programFolder_;
    Load("[PLUGIN1]\nfilename=nothere\nleft=50\ntop=60\nwidth=120\nheight=90\n");
    const QList<QGroupBox*> boxes = Created<QGroupBox>();
    ASSERT_EQ(boxes.size(), 1);
    // In place of the plugin, a red group box takes the section's rectangle, and one dialog names
    // the path under Plugins/ that could not start.
    EXPECT_EQ(boxes[0]->title(), "Plugin Error #2");
    EXPECT_EQ(boxes[0]->geometry(), QRect(50, 60, 120, 90));
    EXPECT_EQ(boxes[0]->palette().color(QPalette::Window), QColor(Qt::red));
    ASSERT_EQ(dialogs_.boxes.size(), 1u);
    EXPECT_EQ(dialogs_.boxes[0].text,
              "The plug-in could not be started: " + programFolder_ + "Plugins/nothere");
}

TEST_F(SlfRendererTest, BadPictureEndsTheLoadAtThatSection) {
    context_.programFolder = programFolder_;
    Load("[LABEL1]\n[IMAGE1]\nfilename=absent.png\n[LABEL2]\n");
    // The load stops at IMAGE1, so LABEL2 is never made.
    EXPECT_EQ(Created<SlfLabel>().size(), 1);
    ASSERT_EQ(dialogs_.boxes.size(), 1u);
    // The message names the section, the key and the full path the picture was looked for at.
    EXPECT_NE(dialogs_.boxes[0].text.find("Section [IMAGE1], key filename: the picture \"" +
                                          programFolder_ + "layouts/slf/absent.png\""),
              std::string::npos);
}

TEST_F(SlfRendererTest, ReloadHidesEarlierControlsUntilTheyAreFreed) {
    Load("[LABEL1]\ncaption=one\n[EXITPASSWORDBOX]\n[BEVEL]\nraised=1\n");
    Load("[LABEL1]\ncaption=two\n");
    const QList<SlfLabel*> labels = Created<SlfLabel>();
    ASSERT_EQ(labels.size(), 2);
    // The first load's label is kept but hidden, which is why two created labels are found.
    EXPECT_TRUE(labels[0]->isHidden());
    EXPECT_FALSE(labels[1]->isHidden());
    // The second layout doesn't name the password box, so the built-in one is hidden again.
    EXPECT_TRUE(Find<QLineEdit>("edtExitPassword")->isHidden());

    renderer_.FreeCreatedControls();
    // FreeCreatedControls removes every slfCreated widget, the first load's bevel included, yet
    // keeps built-in controls such as edtExitPassword.
    EXPECT_TRUE(Created<QWidget>().isEmpty());
    EXPECT_TRUE(Find<QLineEdit>("edtExitPassword"));
}

TEST_F(SlfRendererTest, LoweredBevelHasItsShadowAtTheTopLeft) {
    Load(
        "[BEVEL]\nleft=10\ntop=10\nwidth=50\nheight=20\nraised=1\n[BEVEL2]\nleft=100\ntop=10\n"
        "width=50\nheight=20\n");
    // Rows 10 and 29 are the first and last rows of each 20-high bevel; x 30 falls inside the
    // first and x 120 inside the second.
    const QImage image = surface_.grab().toImage();
    const QRgb dark = surface_.palette().color(QPalette::Dark).rgb();
    const QRgb light = surface_.palette().color(QPalette::Light).rgb();
    // The bevel given raised=1 is dark along its top and light along its bottom; BEVEL2, without
    // the key, is the other way round.
    EXPECT_EQ(image.pixel(30, 10), dark);
    EXPECT_EQ(image.pixel(30, 29), light);
    EXPECT_EQ(image.pixel(120, 10), light);
    EXPECT_EQ(image.pixel(120, 29), dark);
}

TEST_F(SlfRendererTest, ClockAndUptimeLabelsFollowTheTick) {
    Load("[CLOCKLABEL2]\nformat=dddd h:nn am/pm\n[SYSTEMUPTIMELABEL]\n");
    // 3661 seconds is 3600 + 60 + 1, shown as one hour, one minute and one second; hour 15 comes
    // out as 3 with "pm" through the am/pm field, and minute 4 as "04" through nn.
    renderer_.UpdateClocks({2009, 12, 9, 15, 4, 5, 0}, 10, 3661);
    EXPECT_EQ(Find<SlfLabel>("lblClock1")->text(), "Wednesday 3:04 pm");
    EXPECT_EQ(Find<SlfLabel>("lblClock2")->text(), "Wednesday 3:04 pm");
    EXPECT_EQ(Find<SlfLabel>("lblSystemUptime")->text(), "1 hrs 1 min 1 sec");
    // Hidden labels keep their caption.
    EXPECT_EQ(Find<SlfLabel>("lblOstrelUptime")->text(), "");
}

TEST_F(SlfRendererTest, AnalogClockRunsOnlyWhenALayoutNamesIt) {
    // The analog clock is a built-in child that exists before any layout loads, so this pointer
    // stays valid across both loads.
    auto* clock = Find<AnalogClock>("jvClock");
    Load(
        "[ANALOGCLOCK]\nleft=0\ntop=0\nwidth=200\nheight=200\ncolor=clBlack\n"
        "font=,Arial,10,,clWhite,0,\nshowseconds=0\n");
    EXPECT_TRUE(clock->IsRunning());
    // With the time fixed at 3:00 the centre of the 200×200 clock is (100, 100): 50 pixels right
    // lies on the hour hand, 50 up on the minute hand, and 50 left on the black face only.
    clock->FreezeAt(QTime(3, 0, 0));
    const QImage image = clock->grab().toImage();
    EXPECT_EQ(image.pixelColor(150, 100), QColor(Qt::white));  // hour hand towards three
    EXPECT_EQ(image.pixelColor(100, 50), QColor(Qt::white));   // minute hand at twelve
    EXPECT_EQ(image.pixelColor(50, 100), QColor(Qt::black));
    Load("[LABEL1]\n");
    // A layout without an ANALOGCLOCK section stops the clock and hides it.
    EXPECT_FALSE(clock->IsRunning());
    EXPECT_TRUE(clock->isHidden());
}

TEST_F(SlfRendererTest, CredentialKeysAndButtonsReachTheLockForm) {
    Load("[EXITUSERNAMEBOX]\n[EXITPASSWORDBOX]\n[EXITOKBUTTON2]\n[MESSAGECOUNTLABEL]\n");
    QSignalSpy ok(&renderer_, &SlfRenderer::okClicked);
    QSignalSpy count(&renderer_, &SlfRenderer::messageCountClicked);
    // Four actions follow that could emit okClicked, the last being Return in the user-name box;
    // the count of three shows not all of them do.
    QTest::keyClick(Find<QLineEdit>("edtExitPassword"), Qt::Key_Return);
    QTest::mouseClick(Find<QToolButton>("tbExitOK"), Qt::LeftButton);
    QTest::mouseClick(Find<QPushButton>("btnExitOK"), Qt::LeftButton);
    QTest::keyClick(Find<QLineEdit>("edtExitUsername"), Qt::Key_Return);
    // The message-count label reports clicks through its own signal, not okClicked.
    QTest::mouseClick(Find<SlfLabel>("lblMessageCount"), Qt::LeftButton);
    EXPECT_EQ(ok.count(), 3);
    EXPECT_EQ(count.count(), 1);
}

// Keys typed while the lock starts may have moved on to the password box: start-up's focusing
// leaves them there; an explicit focus (after a refused exit) goes back to the user name.
TEST_F(SlfRendererTest, StartUpFocusKeepsTheBoxThatHasTheFocus) {
    Load("[EXITUSERNAMEBOX]\n[EXITPASSWORDBOX]\n");
    // Focus only settles on widgets in a shown window, so the surface is shown first.
    surface_.show();
    auto* user = Find<QLineEdit>("edtExitUsername");
    auto* password = Find<QLineEdit>("edtExitPassword");
    // With no box focused, KeepCredentialsFocus picks the user-name box; once the password box has
    // focus, it leaves it there.
    renderer_.KeepCredentialsFocus();
    EXPECT_EQ(surface_.focusWidget(), user);
    password->setFocus();
    renderer_.KeepCredentialsFocus();
    EXPECT_EQ(surface_.focusWidget(), password);
    // FocusCredentials moves focus to the user-name box whichever box had it.
    renderer_.FocusCredentials();
    EXPECT_EQ(surface_.focusWidget(), user);
}

TEST(SlfLayoutsMenuTest, ItemsCarryTheirPathsAndTheCurrentOneIsTicked) {
    QMenu menu;
    std::string chosen;
    // Each entry gives a caption, a path and a separator flag; the flagged middle entry becomes a
    // separator.
    LayoutsIntoMenu(menu,
                    {{"Night", "/p/layouts/slf/night.slf", false},
                     {"", "", true},
                     {"Blue", "/p/layouts/html/blue.html", false}},
                    [&chosen](const std::string& path) { chosen = path; });
    const QList<QAction*> items = menu.actions();
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0]->text(), "Night");
    // The status tip carries the item's path.
    EXPECT_EQ(items[0]->statusTip(), "/p/layouts/slf/night.slf");
    EXPECT_TRUE(items[1]->isSeparator());
    // Triggering an item hands its path to the callback.
    items[2]->trigger();
    EXPECT_EQ(chosen, "/p/layouts/html/blue.html");

    // TickLayoutItem ticks the item whose path matches and unticks the rest.
    TickLayoutItem(menu, "/p/layouts/slf/night.slf");
    EXPECT_TRUE(items[0]->isChecked());
    EXPECT_FALSE(items[2]->isChecked());
    // Paths are compared with case: a differently cased path matches no item, so Night loses its
    // tick.
    TickLayoutItem(menu, "/p/layouts/slf/NIGHT.slf");
    EXPECT_FALSE(items[0]->isChecked());
}

}  // namespace
}  // namespace ostrel
