/*
 * Paints a round clock face: 60 dots, larger at the hours, then hour and minute hands, an optional
 * second hand and a centre hub. The face scales to the smaller of the widget's width and height.
 * The time shown is the frozen time if one has been set, otherwise the current time, and the timer
 * repaints once a second while running.
 */
#include "gui/workstation/lock/analog_clock.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace ostrel {

namespace {

// Draws a hand from the centre, `angle` degrees clockwise from twelve o'clock.
void DrawHand(QPainter& painter, double angle, double length, double width, const QColor& colour) {
    // The save/restore pair keeps this hand's rotation from carrying over to the next hand.
    painter.save();
    painter.rotate(angle);
    painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
    // Negative y points up, toward twelve, and the hand has a short tail past the centre, 15% of
    // its length.
    painter.drawLine(QPointF(0, length * 0.15), QPointF(0, -length));
    painter.restore();
}

}  // namespace

AnalogClock::AnalogClock(QWidget* parent) : QWidget(parent) {
    timer_.setInterval(1000);
    // Each tick just schedules a repaint, and the time is read again in paintEvent.
    connect(&timer_, &QTimer::timeout, this, qOverload<>(&QWidget::update));
}

void AnalogClock::SetColours(const QColor& face, const QColor& dots, const QColor& hands) {
    face_ = face;
    dots_ = dots;
    hands_ = hands;
    update();
}

void AnalogClock::SetShowSeconds(bool show) {
    showSeconds_ = show;
    update();
}

void AnalogClock::SetRunning(bool running) {
    if (running) {
        timer_.start();
    } else {
        timer_.stop();
    }
    update();
}

void AnalogClock::FreezeAt(const QTime& time) {
    frozen_ = time;
    update();
}

void AnalogClock::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), face_);

    // A 2 px margin keeps the rim dots inside the widget. A 200×100 widget gives a radius of 48.
    const double radius = std::min(width(), height()) / 2.0 - 2.0;
    // A radius of 4 or less leaves nothing readable, so only the face colour is drawn.
    if (radius <= 4) return;
    painter.translate(width() / 2.0, height() / 2.0);

    painter.setPen(Qt::NoPen);
    painter.setBrush(dots_);
    for (int minute = 0; minute < 60; ++minute) {
        const bool hour = minute % 5 == 0;
        // With a radius of 48, hour dots are max(2, 2) = 2 and minute dots are max(1, 0.69) = 1.
        const double dot = hour ? std::max(2.0, radius / 24) : std::max(1.0, radius / 70);
        painter.save();
        painter.rotate(minute * 6.0);
        painter.drawEllipse(QPointF(0, -(radius - dot)), dot, dot);
        painter.restore();
    }

    const QTime now = frozen_.value_or(QTime::currentTime());
    const double seconds = now.second();
    const double minutes = now.minute() + seconds / 60.0;
    // Fractions move the hands smoothly. At 3:30:15, minutes = 30.25 and hours ≈ 3.504, so the
    // hour hand sits at about 105.1°.
    const double hours = (now.hour() % 12) + minutes / 60.0;
    const double handWidth = std::max(2.0, radius / 14);
    DrawHand(painter, hours * 30.0, radius * 0.55, handWidth * 1.3, hands_);
    DrawHand(painter, minutes * 6.0, radius * 0.8, handWidth, hands_);
    // The second hand uses the dot colour, so it stands apart from the other two hands.
    if (showSeconds_) DrawHand(painter, seconds * 6.0, radius * 0.85, handWidth / 2.5, dots_);
    painter.setBrush(hands_);
    painter.drawEllipse(QPointF(0, 0), handWidth, handWidth);
}

}  // namespace ostrel
