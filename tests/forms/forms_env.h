#pragma once
// Shared set-up of the forms tests: one QApplication for the whole test
// program (gtest_main creates none) and synthesised mouse input that goes
// through the window, as a real pointer would, so that grabs and routing
// are those of the running program.
#include "fixtures/qt_app.h"
#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

#include <cstdio>

#include "platform/forms/toolkit.h"
#include "platform/numbers.h"

namespace formstest {

inline void EnsureApp() { fixtures::EnsureQtApp(); }

// Deletes what Unload and deleteLater left behind.
using fixtures::FlushDeletes;

// A mouse event at a point of `target` (any widget), delivered to the window
// that lies under that point: `over` (a top-level) when given, else the
// target's own window.
inline void Mouse(QEvent::Type type, QWidget* target, QPoint at, Qt::MouseButton button,
                  Qt::MouseButtons buttons, Qt::KeyboardModifiers mods = Qt::NoModifier, QWidget* over = nullptr) {
    QWidget* top = over ? over : target->window();
    QWindow* window = top->windowHandle();
    const QPoint global = target->mapToGlobal(at);
    const QPointF local = window->mapFromGlobal(global);
    QMouseEvent ev(type, local, local, QPointF(global), button, buttons, mods);
    QCoreApplication::sendEvent(window, &ev);
}

inline void Press(QWidget* w, QPoint at, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers m = Qt::NoModifier) {
    Mouse(QEvent::MouseButtonPress, w, at, b, b, m);
}
inline void Release(QWidget* w, QPoint at, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers m = Qt::NoModifier,
                    QWidget* over = nullptr) {
    Mouse(QEvent::MouseButtonRelease, w, at, b, Qt::NoButton, m, over);
}
inline void Move(QWidget* w, QPoint at, Qt::MouseButtons held = Qt::NoButton, Qt::KeyboardModifiers m = Qt::NoModifier,
                 QWidget* over = nullptr) {
    Mouse(QEvent::MouseMove, w, at, Qt::NoButton, held, m, over);
}

inline void Type(QWidget* editor, const QString& text) {
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(editor, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(editor, &release);
    }
}

}  // namespace formstest
