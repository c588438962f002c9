/*
 * Builds each option widget from its table entry the first time it is asked for, keeps it paired
 * with that entry in made_, and copies values between those widgets and TOstrelSettings through
 * the entry's member pointer. Pages call Make or a typed accessor while they lay themselves out.
 * The dialog later calls Fill before showing and Take on OK, and both touch only the widgets made
 * by then. Memo text is converted between the stored CR LF form and the editor's LF form on the
 * way in and out.
 */
#include "gui/workstation/options/mapped_controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <algorithm>
#include <stdexcept>

#include "core/common/text_helpers.h"
#include "gui/common/form_helpers.h"

namespace ostrel {

namespace {

// The widget for each kind: check boxes carry the caption, spin boxes the table's range and step,
// and combo boxes the items from OptionItems. A hidden entry is a line edit that is never shown
// but still takes part in Fill and Take.
QWidget* Create(const OptionControl& control) {
    switch (control.kind) {
        case OptionKind::kCheck:
            return new QCheckBox(QString::fromStdString(control.caption));
        case OptionKind::kNumber: {
            auto* box = new QSpinBox;
            box->setRange(control.minimum, control.maximum);
            box->setSingleStep(control.step);
            return box;
        }
        case OptionKind::kList: {
            auto* box = new QComboBox;
            for (const std::string& item : OptionItems(control)) {
                box->addItem(QString::fromStdString(item));
            }
            return box;
        }
        case OptionKind::kText:
            return new QLineEdit;
        case OptionKind::kLines:
            return new QPlainTextEdit;
        case OptionKind::kHidden: {
            auto* box = new QLineEdit;
            box->setVisible(false);
            return box;
        }
    }
    return nullptr;
}

// Reads the member the field's variant points at. std::get throws std::bad_variant_access when the
// variant holds a member pointer of a type other than T, so T must match the entry's kind.
template <typename T>
T Field(const TOstrelSettings& settings, const SettingField& field) {
    return settings.*std::get<T TOstrelSettings::*>(field);
}

}  // namespace

QWidget* MappedControls::Make(const char* name) {
    // A linear search by name, so asking twice for a name returns the first widget. This lets the
    // dialog connect to controls that a page has already placed.
    const auto known = std::find_if(made_.begin(), made_.end(), [name](const Made& m) {
        return std::string_view(m.control->name) == name;
    });
    if (known != made_.end()) return known->widget;
    const OptionControl* control = FindOptionControl(name);
    // A name missing from the table is a programming error, so it is thrown rather than answered
    // with a null widget.
    if (control == nullptr) throw std::logic_error(std::string("no option control ") + name);
    QWidget* widget = Create(*control);
    // The object name is the table name, so findChild with that name reaches the widget.
    widget->setObjectName(control->name);
    if (*control->hint != '\0') widget->setToolTip(QString::fromStdString(control->hint));
    made_.push_back({control, widget});
    return widget;
}

// The typed accessors cast without checking the kind, so each must be used only for names whose
// table kind makes that widget type.
QCheckBox* MappedControls::Check(const char* name) {
    return static_cast<QCheckBox*>(Make(name));
}

QSpinBox* MappedControls::Number(const char* name) {
    return static_cast<QSpinBox*>(Make(name));
}

QComboBox* MappedControls::List(const char* name) {
    return static_cast<QComboBox*>(Make(name));
}

QLineEdit* MappedControls::Text(const char* name) {
    return static_cast<QLineEdit*>(Make(name));
}

QPlainTextEdit* MappedControls::Lines(const char* name) {
    return static_cast<QPlainTextEdit*>(Make(name));
}

void MappedControls::Fill(const TOstrelSettings& settings) const {
    // Walks the table rather than made_, so values are set in table order; entries with no widget
    // yet are skipped.
    for (const OptionControl& control : OptionControls()) {
        const auto made = std::find_if(made_.begin(), made_.end(),
                                       [&control](const Made& m) { return m.control == &control; });
        if (made == made_.end()) continue;
        QWidget* widget = made->widget;
        switch (control.kind) {
            case OptionKind::kCheck:
                static_cast<QCheckBox*>(widget)->setChecked(Field<bool>(settings, control.field));
                break;
            case OptionKind::kNumber:
                static_cast<QSpinBox*>(widget)->setValue(Field<int>(settings, control.field));
                break;
            // A list setting holds the combo box's item index, not its text.
            case OptionKind::kList:
                static_cast<QComboBox*>(widget)->setCurrentIndex(
                    Field<int>(settings, control.field));
                break;
            case OptionKind::kText:
            case OptionKind::kHidden:
                static_cast<QLineEdit*>(widget)->setText(
                    QString::fromStdString(Field<std::string>(settings, control.field)));
                break;
            case OptionKind::kLines:
                static_cast<QPlainTextEdit*>(widget)->setPlainText(
                    MemoText(Field<std::string>(settings, control.field)));
                break;
        }
    }
}

void MappedControls::Take(TOstrelSettings& settings) const {
    // Unlike Fill, goes in the order the widgets were made; every made widget overwrites its
    // field, hidden ones included.
    for (const Made& made : made_) {
        const SettingField& field = made.control->field;
        switch (made.control->kind) {
            case OptionKind::kCheck:
                settings.*std::get<bool TOstrelSettings::*>(field) =
                    static_cast<QCheckBox*>(made.widget)->isChecked();
                break;
            case OptionKind::kNumber:
                settings.*std::get<int TOstrelSettings::*>(field) =
                    static_cast<QSpinBox*>(made.widget)->value();
                break;
            case OptionKind::kList:
                settings.*std::get<int TOstrelSettings::*>(field) =
                    static_cast<QComboBox*>(made.widget)->currentIndex();
                break;
            case OptionKind::kText:
            case OptionKind::kHidden:
                settings.*std::get<std::string TOstrelSettings::*>(field) =
                    TextOf(static_cast<QLineEdit*>(made.widget));
                break;
            case OptionKind::kLines:
                settings.*std::get<std::string TOstrelSettings::*>(field) =
                    StoredMemoText(static_cast<QPlainTextEdit*>(made.widget)->toPlainText());
                break;
        }
    }
}

// Example: stored "a\r\nb" becomes "a\nb" for the editor, and StoredMemoText turns it back into
// "a\r\nb"; a lone LF in the stored text also comes back as CR LF.
QString MemoText(const std::string& stored) {
    return QString::fromStdString(ReplaceAll(stored, "\r\n", "\n"));
}

std::string StoredMemoText(const QString& memo) {
    return ReplaceAll(memo.toStdString(), "\n", "\r\n");
}

}  // namespace ostrel
