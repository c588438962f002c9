/*
 * Implements SlfRenderer, which builds SLF layout controls on the surface widget. The constructor
 * makes each fixed control hidden and gives it an object name, so Fixed can find it again through
 * SlfControlName. Apply either styles and shows a fixed control or creates a new widget marked
 * with the created property, then restacks. HideAll hides everything between layouts, and
 * FreeCreatedControls deletes only the created widgets. Each stacked widget carries its layer
 * number in a dynamic property, and Restack orders the surface's children by that number.
 */
#include "gui/workstation/lock/slf_renderer.h"

#include <QBitmap>
#include <QEvent>
#include <QGroupBox>
#include <QImageReader>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>
#include <QWidget>
#include <algorithm>
#include <vector>

#include "gui/common/form_helpers.h"
#include "gui/workstation/lock/analog_clock.h"
#include "gui/workstation/lock/qt_font_colour.h"
#include "gui/workstation/lock/slf_bevel.h"
#include "gui/workstation/lock/slf_label.h"

namespace ostrel {

namespace {

using Kind = SlfControlKind;

// Dynamic property names. "slfCreated" marks widgets that FreeCreatedControls may delete, and
// "slfLayer" holds the stacking layer that Restack sorts by.
constexpr const char* kCreatedProperty = "slfCreated";
constexpr const char* kLayerProperty = "slfLayer";
// The layout's colour of a box, for when the user-name box loses the focus.
constexpr const char* kBaseColourProperty = "slfBaseColour";

// Stacking layers, from the back.
constexpr int kBevelLayer = 0;
constexpr int kPictureLayer = 1;
constexpr int kGroupLayer = 2;
constexpr int kTextLayer = 3;
constexpr int kWindowLayer = 4;

// Size of the fixed buttons until a layout gives a width or height; Place keeps the current size
// for any missing dimension.
constexpr QSize kButtonSize(75, 25);

// Sets one palette role. When ToQColor gives no colour (clDefault), the widget keeps the colour it
// already has.
void SetColour(QWidget* widget, QPalette::ColorRole role, ColourValue colour) {
    const auto qcolour = ToQColor(colour, widget->palette());
    if (!qcolour) return;
    QPalette palette = widget->palette();
    palette.setColor(role, *qcolour);
    widget->setPalette(palette);
}

// A missing width or height keeps the widget's current one. For example, a flat button with left
// 10, top 20 and no size is placed at (10, 20) and stays 75 by 25.
void Place(QWidget* widget, const SlfControl& control) {
    widget->setGeometry(control.left, control.top, control.width.value_or(widget->width()),
                        control.height.value_or(widget->height()));
}

// With no font in the control, both the font and the text colour are left as they are.
void SetFont(QWidget* widget, const SlfControl& control, QPalette::ColorRole textRole) {
    if (!control.font) return;
    widget->setFont(ToQFont(*control.font));
    SetColour(widget, textRole, control.font->colour);
}

// Only the first character of the mask text is used. Its Unicode value goes into the style sheet
// as the echo character.
void SetMask(QLineEdit* box, const std::string& mask) {
    const QString character = ToQString(mask);
    box->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: %1; }")
                           .arg(character.isEmpty() ? 0 : character.front().unicode()));
    box->setEchoMode(QLineEdit::Password);
}

// The base colour is saved after the layout's back colour is applied. The event filter restores
// this saved value when the user-name box loses focus, so the box returns to the layout's colour
// and not to red.
void ApplyBox(QLineEdit* box, const SlfControl& control) {
    Place(box, control);
    SetFont(box, control, QPalette::Text);
    SetColour(box, QPalette::Base, control.backColour);
    box->setProperty(kBaseColourProperty, box->palette().color(QPalette::Base));
    if (control.mask) SetMask(box, *control.mask);
    box->setVisible(control.visible);
}

// A flat control raises only on hover; a transparent one paints no background of its own.
void ApplyFlatButton(QToolButton* button, const SlfControl& control) {
    Place(button, control);
    SetFont(button, control, QPalette::ButtonText);
    SetColour(button, QPalette::Button, control.backColour);
    button->setAutoRaise(control.flat);
    button->setAutoFillBackground(!control.transparent);
    button->setText(ToQString(control.caption));
    button->setVisible(control.visible);
}

void ApplyButton(QPushButton* button, const SlfControl& control) {
    Place(button, control);
    SetFont(button, control, QPalette::ButtonText);
    SetColour(button, QPalette::Button, control.backColour);
    button->setText(ToQString(control.caption));
    button->setVisible(control.visible);
}

// Colours the layout leaves at clDefault fall back to a black face, dark cyan dots and green
// hands. The clock starts running here, and HideAll stops it again.
void ApplyClock(AnalogClock* clock, const SlfControl& control) {
    Place(clock, control);
    const QPalette& palette = clock->palette();
    const QColor hands = control.font ? ToQColor(control.font->colour, palette).value_or(Qt::green)
                                      : QColor(Qt::green);
    clock->SetColours(ToQColor(control.backColour, palette).value_or(Qt::black),
                      ToQColor(control.dotsColour, palette).value_or(Qt::darkCyan), hands);
    clock->SetShowSeconds(control.showSeconds);
    clock->SetRunning(true);
    clock->setVisible(control.visible);
}

// A picture as the file holds it; without an alpha channel and with `transparent`, the colour
// of its bottom-left pixel is left out.
std::optional<QPixmap> LoadPicture(const SlfControl& control, QString* whyNot) {
    QImageReader reader(ToQString(control.fileName));
    const QImage image = reader.read();
    if (image.isNull()) {
        *whyNot = reader.errorString();
        return std::nullopt;
    }
    QPixmap pixmap = QPixmap::fromImage(image);
    if (control.transparent && !image.hasAlphaChannel()) {
        const QRgb key = image.pixel(0, image.height() - 1);
        pixmap.setMask(QBitmap::fromImage(image.createMaskFromColor(key, Qt::MaskInColor)));
    }
    return pixmap;
}

}  // namespace

// The surface fills its own background, so the black Window colour shows wherever no control
// covers it.
SlfRenderer::SlfRenderer(QWidget* surface) : QObject(surface), surface_(surface) {
    surface_->setAutoFillBackground(true);
    SetColour(surface_, QPalette::Window, kClBlack);
    FontSpec formFont;  // the lock form's own font: MS Sans Serif, lime
    formFont.size = 8;
    surface_->setFont(ToQFont(formFont));
    SetColour(surface_, QPalette::WindowText, formFont.colour);

    // Both credential boxes sit on the top layer, above all layout decoration.
    userName_ = MakeFixed<QLineEdit>("edtExitUsername", kWindowLayer);
    password_ = MakeFixed<QLineEdit>("edtExitPassword", kWindowLayer);
    password_->setEchoMode(QLineEdit::Password);
    // The filter gives both boxes focus-on-hover and turns the user-name box red while it is
    // focused. The saved base colour gives focus-out something to restore even before any layout
    // has styled the box.
    for (QLineEdit* box : {userName_, password_}) {
        CapCredentialBox(box);
        box->installEventFilter(this);
        box->setProperty(kBaseColourProperty, box->palette().color(QPalette::Base));
    }
    connect(password_, &QLineEdit::returnPressed, this, &SlfRenderer::okClicked);
    connect(userName_, &QLineEdit::returnPressed, password_, qOverload<>(&QWidget::setFocus));

    // Flat buttons go on the text layer and standard buttons on the window layer; both start at
    // kButtonSize. Each flat and standard pair emits the same renderer signal.
    const auto flat = [this](const char* name, void (SlfRenderer::*signal)()) {
        auto* button = MakeFixed<QToolButton>(name, kTextLayer);
        button->resize(kButtonSize);
        connect(button, &QToolButton::clicked, this, signal);
    };
    const auto standard = [this](const char* name, void (SlfRenderer::*signal)()) {
        auto* button = MakeFixed<QPushButton>(name, kWindowLayer);
        button->resize(kButtonSize);
        connect(button, &QPushButton::clicked, this, signal);
    };
    flat("tbExitOK", &SlfRenderer::okClicked);
    standard("btnExitOK", &SlfRenderer::okClicked);
    flat("tbChangePassword", &SlfRenderer::changePasswordClicked);
    standard("btnChangePassword", &SlfRenderer::changePasswordClicked);
    flat("tbLeaveMessage", &SlfRenderer::leaveMessageClicked);
    standard("btnLeaveMessage", &SlfRenderer::leaveMessageClicked);

    messageCount_ = MakeFixed<SlfLabel>("lblMessageCount", kTextLayer);
    messageCount_->setToolTip("Click to view messages (requires authorization)");
    connect(messageCount_, &SlfLabel::clicked, this, &SlfRenderer::messageCountClicked);
    connect(messageCount_, &SlfLabel::doubleClicked, this, &SlfRenderer::messageCountDoubleClicked);
    awayMessage_ = MakeFixed<SlfLabel>("lblAwayMessage", kTextLayer);
    // The clock and uptime labels get no member pointer; UpdateClocks and Apply find them through
    // Fixed.
    for (const char* name : {"lblClock1", "lblClock2", "lblOstrelUptime", "lblSystemUptime"}) {
        MakeFixed<SlfLabel>(name, kTextLayer);
    }
    // The analog clock stays stopped until ApplyClock starts it.
    clock_ = MakeFixed<AnalogClock>("jvClock", kWindowLayer);
    // The retry-wait label has a fixed bold red-on-black look. Apply has no case for it, so
    // layouts never restyle it.
    retryWait_ = MakeFixed<QLabel>("lblRetryWait", kWindowLayer);
    QFont bold = retryWait_->font();
    bold.setBold(true);
    retryWait_->setFont(bold);
    retryWait_->setAutoFillBackground(true);
    QPalette warning = retryWait_->palette();
    warning.setColor(QPalette::Window, Qt::black);
    warning.setColor(QPalette::WindowText, QColor(255, 80, 80));
    retryWait_->setPalette(warning);
    // Puts the fixed controls into layer order once, before any layout is applied.
    Restack();
}

// Creates a hidden, named child without the created property, so it survives FreeCreatedControls
// and is reused by every layout.
template <typename Widget>
Widget* SlfRenderer::MakeFixed(const char* name, int layer) {
    auto* widget = new Widget(surface_);
    widget->setObjectName(QString::fromLatin1(name));
    widget->setProperty(kLayerProperty, layer);
    widget->hide();
    return widget;
}

// Creates an unnamed child marked as created, so FreeCreatedControls deletes it later. Showing it
// is left to the caller.
template <typename Widget>
Widget* SlfRenderer::MakeCreated(int layer) {
    auto* widget = new Widget(surface_);
    widget->setProperty(kCreatedProperty, true);
    widget->setProperty(kLayerProperty, layer);
    return widget;
}

// Looks up direct children only, by the object name that SlfControlName gives the kind. Callers
// static_cast the result, which relies on each name belonging to the widget type made in the
// constructor.
QWidget* SlfRenderer::Fixed(SlfControlKind kind) const {
    return surface_->findChild<QWidget*>(QString::fromLatin1(SlfControlName(kind)),
                                         Qt::FindDirectChildrenOnly);
}

// Hides created widgets too; they stay hidden, not deleted, until FreeCreatedControls.
void SlfRenderer::HideAll() {
    for (QWidget* child : surface_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        child->hide();
    }
    clock_->SetRunning(false);
}

std::optional<std::string> SlfRenderer::Apply(const SlfControl& control) {
    switch (control.kind) {
        // Only the surface's background colour comes from this control.
        case Kind::kSurface:
            SetColour(surface_, QPalette::Window, control.backColour);
            break;
        case Kind::kUserNameBox:
        case Kind::kPasswordBox:
            ApplyBox(static_cast<QLineEdit*>(Fixed(control.kind)), control);
            break;
        case Kind::kLabel: {
            // Wrapping is set before ApplyLabel, so any auto-size in ApplyLabel already measures
            // the wrapped height.
            auto* label = MakeCreated<SlfLabel>(kTextLayer);
            label->SetWrapping(control.wordWrap);
            ApplyLabel(label, control);
            break;
        }
        case Kind::kFlatOkButton:
        case Kind::kFlatChangePasswordButton:
        case Kind::kFlatLeaveMessageButton:
            ApplyFlatButton(static_cast<QToolButton*>(Fixed(control.kind)), control);
            break;
        case Kind::kOkButton:
        case Kind::kChangePasswordButton:
        case Kind::kLeaveMessageButton:
            ApplyButton(static_cast<QPushButton*>(Fixed(control.kind)), control);
            break;
        case Kind::kMessageCountLabel:
        case Kind::kAwayMessageLabel:
        case Kind::kClockLabel1:
        case Kind::kClockLabel2:
        case Kind::kOstrelUptimeLabel:
        case Kind::kSystemUptimeLabel: {
            auto* label = static_cast<SlfLabel*>(Fixed(control.kind));
            // The format is kept on the label so that UpdateClocks can write later moments with
            // it.
            label->SetFormat(control.format);
            ApplyLabel(label, control);
            break;
        }
        case Kind::kAnalogClock:
            ApplyClock(clock_, control);
            break;
        case Kind::kPicture:
            // A picture that fails to load creates no widget, so there is nothing to restack.
            if (auto error = AddPicture(control)) return error;
            break;
        case Kind::kBevel: {
            auto* bevel = MakeCreated<SlfBevel>(kBevelLayer);
            Place(bevel, control);
            bevel->SetLowered(control.lowered);
            bevel->show();
            break;
        }
        case Kind::kGroupBox:
        // A plug-in gets the same box as a group box, showing its caption as the title.
        case Kind::kPlugin: {
            auto* box = MakeCreated<QGroupBox>(kGroupLayer);
            Place(box, control);
            box->setTitle(ToQString(control.caption));
            box->setAutoFillBackground(true);
            SetColour(box, QPalette::Window, control.backColour);
            box->show();
            break;
        }
    }
    // Restacking after every control places each new widget within its layer right away.
    Restack();
    return std::nullopt;
}

// Auto-size is turned off before the caption is set. This stops a flag left over from an earlier
// layout from resizing the label away from the geometry that Place has just set. The final
// SetAutoSize then fits the label once if this control asks for it.
void SlfRenderer::ApplyLabel(SlfLabel* label, const SlfControl& control) {
    Place(label, control);
    SetFont(label, control, QPalette::WindowText);
    SetColour(label, QPalette::Window, control.backColour);
    label->setAutoFillBackground(!control.transparent);
    label->SetAutoSize(false);
    label->SetCaption(ToQString(control.caption));
    label->SetAutoSize(control.autoSize);
    label->setVisible(control.visible);
}

std::optional<std::string> SlfRenderer::AddPicture(const SlfControl& control) {
    QString whyNot;
    const auto pixmap = LoadPicture(control, &whyNot);
    if (!pixmap) {
        // The message contains the file name from the layout and the reader's own error text.
        return "the picture \"" + control.fileName + "\" cannot be loaded (" +
               whyNot.toStdString() + ")";
    }
    auto* picture = MakeCreated<QLabel>(kPictureLayer);
    picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    picture->setPixmap(*pixmap);
    Place(picture, control);
    // An auto-sized picture takes the pixmap's size, which overrides any width and height set by
    // Place.
    if (control.autoSize) picture->resize(pixmap->size());
    picture->show();
    return std::nullopt;
}

// Raising the widgets in ascending layer order leaves the highest layer on top. For example, a
// bevel (layer 0) is raised before a label (layer 3), so the label ends up above it. The stable
// sort keeps widgets of the same layer in the order findChildren lists them. Children without a
// layer property are not moved.
void SlfRenderer::Restack() {
    std::vector<QWidget*> widgets;
    for (QWidget* child : surface_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->property(kLayerProperty).isValid()) widgets.push_back(child);
    }
    std::stable_sort(widgets.begin(), widgets.end(), [](QWidget* a, QWidget* b) {
        return a->property(kLayerProperty).toInt() < b->property(kLayerProperty).toInt();
    });
    for (QWidget* widget : widgets) widget->raise();
}

void SlfRenderer::UpdateClocks(const LocalDateTime& now, std::int64_t sessionUptimeSeconds,
                               std::int64_t systemUptimeSeconds) {
    for (const Kind kind : {Kind::kClockLabel1, Kind::kClockLabel2}) {
        auto* label = static_cast<SlfLabel*>(Fixed(kind));
        // isHidden reflects the label's own show or hide state, so a label shown by the layout
        // keeps updating even while the surface itself is off screen.
        if (!label->isHidden()) label->ShowMoment(now);
    }
    auto* session = static_cast<SlfLabel*>(Fixed(Kind::kOstrelUptimeLabel));
    if (!session->isHidden()) session->ShowDuration(sessionUptimeSeconds);
    auto* system = static_cast<SlfLabel*>(Fixed(Kind::kSystemUptimeLabel));
    if (!system->isHidden()) system->ShowDuration(systemUptimeSeconds);
}

// When both boxes are visible the user-name box is focused last and keeps the focus; with only the
// password box visible, the password box gets it.
void SlfRenderer::FocusCredentials() {
    if (!password_->isHidden()) password_->setFocus();
    if (!userName_->isHidden()) userName_->setFocus();
}

void SlfRenderer::KeepCredentialsFocus() {
    // The focus widget of the top-level window, whichever box (if any) holds the focus there.
    QWidget* current = password_->window()->focusWidget();
    if ((current == password_ || current == userName_) && !current->isHidden()) {
        current->setFocus();
        return;
    }
    FocusCredentials();
}

void SlfRenderer::ShowRetryWait(const QString& text) {
    if (text.isEmpty()) {
        retryWait_->hide();
        return;
    }
    // The label goes 4 pixels below the password box when that box is visible, otherwise below the
    // user-name box.
    const QLineEdit* box = !password_->isHidden() ? password_ : userName_;
    retryWait_->setText(text);
    retryWait_->adjustSize();
    retryWait_->move(box->x(), box->y() + box->height() + 4);
    retryWait_->show();
    // Raising puts the label above everything until the next Restack, which sorts it back into the
    // window layer.
    retryWait_->raise();
}

void SlfRenderer::FreeCreatedControls() {
    // The list is copied before any deletion. Walking it from the back deletes the most recently
    // made widgets first.
    const QList<QWidget*> children = surface_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        if ((*child)->property(kCreatedProperty).toBool()) delete *child;
    }
}

// Always returns false, so the boxes still receive every event they are sent.
bool SlfRenderer::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box) return false;
    // Hovering over a box focuses it; for the user-name box the resulting FocusIn then turns it
    // red.
    if (event->type() == QEvent::Enter) box->setFocus();
    if (box == userName_ &&
        (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        QPalette palette = box->palette();
        palette.setColor(QPalette::Base, event->type() == QEvent::FocusIn
                                             ? QColor(Qt::red)
                                             : box->property(kBaseColourProperty).value<QColor>());
        box->setPalette(palette);
    }
    return false;
}

}  // namespace ostrel
