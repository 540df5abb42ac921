// One application object for the whole test program: fonts and printers need
// it.
#include <gtest/gtest.h>

#include "fixtures/qt_app.h"

namespace {

class QtEnvironment : public ::testing::Environment {
public:
    void SetUp() override { fixtures::EnsureQtApp(); }
};

[[maybe_unused]] auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

}  // namespace
