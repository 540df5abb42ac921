/*
 * Each call attaches a filter object parented to the widget, so Qt deletes it with the widget; it
 * runs the callback on leave and hide events.
 */
#include "platform/forms/pointer_leave.h"

#include <QEvent>
#include <QWidget>

namespace platform {

namespace {

class LeaveWatch : public QObject {
public:
    LeaveWatch(QWidget* widget, std::function<void()> left) : QObject(widget), left_(std::move(left)) {
        widget->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Leave || event->type() == QEvent::Hide) left_();
        // Never consumes the event, so the widget still handles it.
        return false;
    }

private:
    std::function<void()> left_;
};

}  // namespace

void OnPointerLeave(QWidget* widget, std::function<void()> left) {
    if (widget && left) new LeaveWatch(widget, std::move(left));
}

}  // namespace platform
