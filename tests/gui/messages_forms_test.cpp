// The message dialogs on the offscreen platform: the leave-a-note checks and keys, the away
// picker's countdown and presets, and the reader's navigation.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include "core/common/ostrel_settings.h"
#include "gui/workstation/messages/away_message_picker.h"
#include "gui/workstation/messages/leave_message_form.h"
#include "gui/workstation/messages/message_reader.h"
#include "platform/fake/recording_dialogs.h"
#include "tests/support/widget_support.h"

namespace ostrel {
namespace {

// --- leave a note ---

class LeaveMessageTest : public testing::Test {
protected:
    // The fixture turns askName on, so each form built here shows the From row unless a test sets
    // it back to false before constructing the form.
    LeaveMessageTest() { settings_.askName = true; }

    // Collects the text of each recorded message box in the order the boxes were raised, and
    // checks on the way that every box carries the form's caption and the error icon, so a test
    // can compare the whole sequence at once.
    std::vector<std::string> BoxTexts() const {
        std::vector<std::string> texts;
        for (const MessageBoxRequest& box : dialogs_.boxes) {
            EXPECT_EQ(box.caption, "Leave a message");
            EXPECT_EQ(box.icon, MessageIcon::kError);
            texts.push_back(box.text);
        }
        return texts;
    }

    // Each LeaveMessageForm reads these settings only when it is constructed, so changing them
    // afterwards does not reshape a form already built.
    TOstrelSettings settings_;
    // Records message boxes instead of showing them, which lets the checks run on the offscreen
    // platform without blocking.
    RecordingDialogs dialogs_;
};

// One fixture yields three forms of different shape, because settings_ is changed between the
// constructions.
TEST_F(LeaveMessageTest, RowsFollowTheAskSettings) {
    settings_.askName = false;
    LeaveMessageForm bare(settings_, dialogs_);
    EXPECT_EQ(bare.windowTitle(), "Leave a Secure Note");
    EXPECT_TRUE(bare.FromRow()->isHidden());
    EXPECT_TRUE(bare.SubjectRow()->isHidden());
    EXPECT_TRUE(bare.EmailRow()->isHidden());
    EXPECT_FALSE(bare.MessageEdit()->isHidden());

    // askName is false at this point, so turning on subject and email shows those two rows while
    // From stays hidden.
    settings_.askSubject = true;
    settings_.askEmail = true;
    LeaveMessageForm full(settings_, dialogs_);
    EXPECT_TRUE(full.FromRow()->isHidden());
    EXPECT_FALSE(full.SubjectRow()->isHidden());
    EXPECT_FALSE(full.EmailRow()->isHidden());
    EXPECT_FALSE(full.EmailCopyBox()->isEnabled());

    // A required field is shown even when not asked for.
    settings_.reqName = true;
    // reqName is on while askName is still off, and the From row is shown anyway.
    LeaveMessageForm required(settings_, dialogs_);
    EXPECT_FALSE(required.FromRow()->isHidden());
}

// Every field is required, so each click of Leave Note stops at the first failing check in From,
// Subject, Email, Message order, puts the focus on that field and raises one error box.
TEST_F(LeaveMessageTest, ChecksRunInOrderAndMoveTheFocus) {
    settings_.askSubject = settings_.askEmail = true;
    settings_.reqName = settings_.reqSubject = settings_.reqEmail = true;
    LeaveMessageForm form(settings_, dialogs_);
    ASSERT_TRUE(ShowActive(&form));
    form.MessageEdit()->setFocus();

    form.LeaveNoteButton()->click();
    EXPECT_EQ(form.focusWidget(), form.FromBox());
    QTest::keyClicks(form.FromBox(), "Ann");
    form.LeaveNoteButton()->click();
    EXPECT_EQ(form.focusWidget(), form.SubjectBox());
    QTest::keyClicks(form.SubjectBox(), "Lunch");
    // The first address typed fails the email check, so the next click focuses EmailBox; the
    // address set after it passes, and only the empty message is left to fail.
    QTest::keyClicks(form.EmailBox(), "ann@localhost");
    form.LeaveNoteButton()->click();
    EXPECT_EQ(form.focusWidget(), form.EmailBox());
    form.EmailBox()->setText("ann@example.org");
    form.LeaveNoteButton()->click();  // the focus stays where it is for an empty message
    EXPECT_EQ(form.focusWidget(), form.EmailBox());
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(
        BoxTexts(),
        (std::vector<std::string>{
            "You must enter in your name into the From field.", "You must enter in a subject.",
            "You must enter in a valid email address.", "You must enter a message!"}));

    // A single space satisfies the message check, and the space is kept unchanged in the note.
    QTest::keyClicks(form.MessageEdit(), " ");
    form.LeaveNoteButton()->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Accepted);
    // Note() still returns the entered texts after the dialog has been accepted and hidden.
    const NoteEntry note = form.Note();
    EXPECT_EQ(note.from, "Ann");
    EXPECT_EQ(note.subject, "Lunch");
    EXPECT_EQ(note.message, " ");
}

// Return advances the focus only from a filled box: From to Subject, then Subject (not required
// here) to the message edit; an empty From swallows the key.
TEST_F(LeaveMessageTest, EnterMovesOnOnlyFromFilledBoxesAndEscCancels) {
    settings_.askSubject = true;
    LeaveMessageForm form(settings_, dialogs_);
    ASSERT_TRUE(ShowActive(&form));
    EXPECT_EQ(form.focusWidget(), form.FromBox());
    PressOnFocus(&form, Qt::Key_Return);  // empty From: swallowed, no move
    EXPECT_EQ(form.focusWidget(), form.FromBox());
    EXPECT_TRUE(form.isVisible());
    QTest::keyClicks(form.FromBox(), "Ann");
    PressOnFocus(&form, Qt::Key_Return);
    EXPECT_EQ(form.focusWidget(), form.SubjectBox());
    PressOnFocus(&form, Qt::Key_Return);
    EXPECT_EQ(form.focusWidget(), form.MessageEdit());
    // No box was raised, so Return never runs the Leave Note checks.
    EXPECT_TRUE(dialogs_.boxes.empty());

    // Escape rejects the dialog even when a message has been typed.
    QTest::keyClicks(form.MessageEdit(), "typed");
    PressOnFocus(&form, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Rejected);
}

// A row hidden by the settings gives an empty string in Note() even when its box holds text.
TEST_F(LeaveMessageTest, HiddenRowsGiveEmptyTexts) {
    settings_.askName = false;
    LeaveMessageForm form(settings_, dialogs_);
    form.FromBox()->setText("hidden");
    form.MessageEdit()->setPlainText("m");
    const NoteEntry note = form.Note();
    EXPECT_EQ(note.from, "");
    EXPECT_EQ(note.message, "m");
}

// --- away-message picker ---

class PickAwayMsgTest : public testing::Test {
protected:
    // The picker tests depend on this default preset list, which the first test pins at four
    // entries.
    PickAwayMsgTest() { presets_.Load(kDefaultAwayPresets); }

    // Setup holds the current text, the default text, the countdown seconds and a flag; with the
    // flag false, as in the Esc test, no countdown status is shown.
    AwayMessagePicker::Setup StartUp(int seconds) const {
        return {"current", "the default", seconds, true};
    }

    AwayPresets presets_;
};

// The caret starts at position 7, the length of "current", which is the end of the text.
TEST_F(PickAwayMsgTest, OpensWithPresetsTextAndTheFullCount) {
    AwayMessagePicker picker(presets_, StartUp(10));
    EXPECT_EQ(picker.windowTitle(), "Away Message");
    ASSERT_EQ(picker.PresetBox()->count(), 4);
    EXPECT_EQ(picker.PresetBox()->itemText(3), "Invisible");
    EXPECT_EQ(picker.MessageEdit()->toPlainText(), "current");
    EXPECT_EQ(picker.MessageEdit()->textCursor().position(), 7);
    EXPECT_EQ(picker.StatusLabel()->text(), "Using default message in 10 seconds");
    EXPECT_TRUE(picker.OkButton()->isDefault());

    ASSERT_TRUE(ShowActive(&picker));
    EXPECT_EQ(picker.focusWidget(), picker.MessageEdit());
    // Once shown, the mouse pointer is placed at (10, 14) inside the default-message button.
    EXPECT_EQ(QCursor::pos(), picker.DefaultMessageButton()->mapToGlobal(QPoint(10, 14)));
}

// With one second to count, the status should read 0 well inside the 5000 ms retry window, and by
// then the picker has closed with the default text chosen.
TEST_F(PickAwayMsgTest, CountdownChoosesTheDefaultWhenLeftAlone) {
    AwayMessagePicker picker(presets_, StartUp(1));
    ASSERT_TRUE(ShowActive(&picker));
    EXPECT_EQ(picker.StatusLabel()->text(), "Using default message in 1 seconds");
    QTRY_COMPARE_WITH_TIMEOUT(picker.StatusLabel()->text(),
                              QString("Using default message in 0 seconds"), 5000);
    EXPECT_FALSE(picker.isVisible());
    EXPECT_EQ(picker.Chosen(), "the default");
}

// A single keystroke stops the countdown, and waiting 1.5 s (longer than the one-second count)
// shows it does not restart; OK then takes the edited text, "current" plus "!".
TEST_F(PickAwayMsgTest, TypingStopsTheCountdownForGood) {
    AwayMessagePicker picker(presets_, StartUp(1));
    ASSERT_TRUE(ShowActive(&picker));
    QTest::keyClicks(picker.MessageEdit(), "!");
    EXPECT_FALSE(picker.CountdownRunning());
    EXPECT_EQ(picker.StatusLabel()->text(), "");
    QTest::qWait(1500);
    EXPECT_TRUE(picker.isVisible());
    picker.OkButton()->click();
    EXPECT_EQ(picker.Chosen(), "current!");
}

// The pickers are never shown: a click on the combo box or on the text's viewport is enough to
// stop the countdown.
TEST_F(PickAwayMsgTest, ClicksOnTheListOrTheTextStopTheCountdown) {
    AwayMessagePicker onList(presets_, StartUp(5));
    QTest::mouseClick(onList.PresetBox(), Qt::LeftButton);
    EXPECT_FALSE(onList.CountdownRunning());
    AwayMessagePicker onText(presets_, StartUp(5));
    QTest::mouseClick(onText.MessageEdit()->viewport(), Qt::LeftButton);
    EXPECT_FALSE(onText.CountdownRunning());
}

// The added preset comes after the four defaults at index 4. activated is emitted by hand because
// setCurrentIndex alone does not emit it in Qt.
TEST_F(PickAwayMsgTest, PresetChoiceFillsTheTextAndOkTakesIt) {
    presets_.Add("meeting", "second of the name");
    AwayMessagePicker picker(presets_, StartUp(10));
    ASSERT_TRUE(ShowActive(&picker));
    picker.PresetBox()->setCurrentIndex(2);
    emit picker.PresetBox()->activated(2);
    EXPECT_FALSE(picker.CountdownRunning());
    EXPECT_EQ(picker.MessageEdit()->toPlainText(), "In a meeting");
    emit picker.PresetBox()->activated(4);  // "meeting": the first name that matches wins
    EXPECT_EQ(picker.MessageEdit()->toPlainText(), "In a meeting");
    picker.OkButton()->click();
    EXPECT_EQ(picker.result(), QDialog::Accepted);
    EXPECT_EQ(picker.Chosen(), "In a meeting");
}

// An emptied text is taken as it is by OK, not replaced by the default.
TEST_F(PickAwayMsgTest, EmptiedTextIsTakenAndEscGivesTheDefault) {
    AwayMessagePicker emptied(presets_, StartUp(10));
    emptied.MessageEdit()->clear();
    emptied.OkButton()->click();
    EXPECT_EQ(emptied.Chosen(), "");

    AwayMessagePicker escaped(presets_, {"current", "the default", 10, false});
    EXPECT_EQ(escaped.StatusLabel()->text(), "");  // no countdown from the menu
    ASSERT_TRUE(ShowActive(&escaped));
    // Escape gives the default text, not the current one.
    PressOnFocus(&escaped, Qt::Key_Escape);
    EXPECT_FALSE(escaped.isVisible());
    EXPECT_EQ(escaped.Chosen(), "the default");
}

// --- message reader ---

class MessagesFormTest : public testing::Test {
protected:
    // The three messages share timestamp, sender and subject and differ only in body, so the tail
    // of the shown text tells which entry is displayed.
    MessagesFormTest() {
        for (const char* body : {"one", "two", "three"}) {
            messages_.Add({{2026, 12, 11, 9, 30, 0, 0}, "Ann", "s", body});
        }
    }

    std::string Shown(const MessageReader& reader) const {
        return reader.MessageEdit()->toPlainText().toStdString();
    }

    TMessageList messages_;
};

// Rows are labelled by 1-based position, and the first row is selected on opening. Its text is the
// header lines, two blank lines, then the body.
TEST_F(MessagesFormTest, ListsEveryMessageAndOpensAtTheOldest) {
    MessageReader reader(messages_);
    EXPECT_EQ(reader.windowTitle(), "Messages");
    QAbstractItemModel* model = reader.ListView()->model();
    ASSERT_EQ(model->rowCount(), 3);
    EXPECT_EQ(model->index(0, 0).data().toString(), "Message 1");
    EXPECT_EQ(model->index(2, 0).data().toString(), "Message 3");
    EXPECT_EQ(reader.Selected(), 0);
    EXPECT_EQ(Shown(reader), "From   : Ann\nSubject: s\nTime   : 12/11/2026 9:30:00 AM\n\n\none");
}

// Previous on the first entry and Next on the last leave the selection and the shown text
// unchanged.
TEST_F(MessagesFormTest, NavigationStopsAtBothEnds) {
    MessageReader reader(messages_);
    reader.PreviousAction()->trigger();
    EXPECT_EQ(reader.Selected(), 0);
    reader.NextAction()->trigger();
    reader.NextAction()->trigger();
    EXPECT_EQ(reader.Selected(), 2);
    EXPECT_TRUE(Shown(reader).ends_with("three"));
    reader.NextAction()->trigger();
    EXPECT_EQ(reader.Selected(), 2);
    EXPECT_TRUE(Shown(reader).ends_with("three"));
    reader.FirstAction()->trigger();
    EXPECT_TRUE(Shown(reader).ends_with("one"));
    reader.LastAction()->trigger();
    EXPECT_EQ(reader.Selected(), 2);
    reader.PreviousAction()->trigger();
    EXPECT_TRUE(Shown(reader).ends_with("two"));

    reader.ListView()->clearSelection();
    reader.NextAction()->trigger();  // with nothing selected, Next goes to the first entry
    EXPECT_EQ(reader.Selected(), 0);
}

// The click is aimed at the centre of the third row's visual rectangle so that it hits that row in
// the viewport.
TEST_F(MessagesFormTest, ClickShowsTheEntryAndEscCloses) {
    MessageReader reader(messages_);
    ASSERT_TRUE(ShowActive(&reader));
    const QRect third = reader.ListView()->visualRect(reader.ListView()->model()->index(2, 0));
    QTest::mouseClick(reader.ListView()->viewport(), Qt::LeftButton, {}, third.center());
    EXPECT_TRUE(Shown(reader).ends_with("three"));
    PressOnFocus(&reader, Qt::Key_Escape);
    EXPECT_FALSE(reader.isVisible());
}

}  // namespace
}  // namespace ostrel
