#pragma once
// The QApplication of the session window tests: made once by whichever test
// file of the folder needs it first, never twice.
#include <QApplication>
#include <QCoreApplication>

#include <cstdio>

#include "platform/forms/toolkit.h"

namespace msgtest {

inline void EnsureApp() {
    if (QCoreApplication::instance()) return;
    static int argc = 1;
    static char name[] = "test_session_ui";
    static char* argv[] = {name, nullptr};
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& msg) {
        if (msg.startsWith(QLatin1String("This plugin does not support"))) return;
        if (type != QtDebugMsg) fprintf(stderr, "%s\n", qPrintable(msg));
    });
    new QApplication(argc, argv);
    platform::InitializeToolkit();
}

// Deletes what Unload left behind.
inline void FlushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

}  // namespace msgtest
