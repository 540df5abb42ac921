#pragma once
// Every analysis test starts from the program's start values of the session
// and the analysis state.
#include <gtest/gtest.h>

#include "app/analysis/state.h"
#include "app/session/state.h"

class AnalysisTest : public ::testing::Test {
protected:
    void SetUp() override {
        Session = SessionState();
        Analysis = AnalysisState();
    }
};
