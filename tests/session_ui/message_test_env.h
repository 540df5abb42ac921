#pragma once
// The QApplication of the session window tests: made once by whichever test
// file of the folder needs it first, never twice.
#include "fixtures/program_test.h"
#include "fixtures/qt_app.h"
#include <QApplication>
#include <QCoreApplication>

#include <cstdio>

#include "platform/forms/toolkit.h"

namespace msgtest {

inline void EnsureApp() { fixtures::EnsureQtApp(); }

// Deletes what Unload left behind.
using fixtures::FlushDeletes;

}  // namespace msgtest
