#pragma once
// Every analysis test starts from the program's start.
#include <gtest/gtest.h>

#include "app/analysis/state.h"
#include "app/session/state.h"
#include "fixtures/program_test.h"

class AnalysisTest : public fixtures::ProgramTest {};
