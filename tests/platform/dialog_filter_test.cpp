/*
 * Checks that a one-entry filter string parses to one entry, whose Qt name filter is the label
 * followed by the space-separated patterns from after the bar. A parenthesised list naming those
 * same patterns, in any order or separator, is replaced rather than repeated.
 */
#include <gtest/gtest.h>

#include "platform/forms/dialogs.h"

using platform::FilterEntry;

TEST(DialogFilter, EachEntryShowsItsPatternsOnce) {
    struct Case {
        const char* filter;
        const char* shown;
    } cases[] = {
        {"Cortaviq demo (*.zrd)|*.zrd", "Cortaviq demo (*.zrd)"},
        {"Cortaviq demo|*.zrd", "Cortaviq demo (*.zrd)"},
        {"Texts (*.txt;*.csv)|*.txt;*.csv", "Texts (*.txt *.csv)"},
        {"Texts (*.csv, *.txt)|*.txt;*.csv", "Texts (*.txt *.csv)"},
        // Parentheses that are not the pattern list stay part of the text.
        {"Layout (old)|*.zrc", "Layout (old) (*.zrc)"},
        {"Demo (*.zri)|*.zrd", "Demo (*.zri) (*.zrd)"},
    };
    for (const auto& c : cases) {
        const auto entries = platform::ParseDialogFilter(c.filter);
        ASSERT_EQ(entries.size(), 1u) << c.filter;
        // The patterns keep the order written after the bar, not the order in the label.
        EXPECT_EQ(platform::QtNameFilterOf(entries[0]).toStdString(), c.shown) << c.filter;
    }
}
