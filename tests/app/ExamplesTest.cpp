// SPDX-License-Identifier: GPL-3.0-or-later
// The example programs shipped with Vorn run in the window as their descriptions say.
#include "WindowFixture.h"

namespace {

// Opens example programs through the window's own actions, runs them and compares the printed
// lines with known results. Answers for file dialogs and input prompts are queued in the dialogs
// object before the step that asks for them, so no test waits for a user. Each test calls Create
// first, then OpenProgram, Run and Printed in that order.
class ExamplesTest : public WindowFixture {
protected:
    static QString Example(const char* Name) { return QStringLiteral(VORN_EXAMPLES_DIR "/") + Name; }

    void OpenProgram(const char* Name) {
        dialogs->FileAnswers.push_back(Example(Name));
        Trigger("openProgramAction");
        // A failed ASSERT leaves only this helper, not the test that called it; the test then goes
        // on and fails at its own checks.
        ASSERT_TRUE(dialogs->Errors.isEmpty()) << dialogs->Errors.join(' ').toStdString();
    }

    // The lines printed by the run, without the output pane's initial empty lines.
    QStringList Printed() const {
        // Only empty lines at the end are dropped. An empty line between printed ones stays in the
        // list and counts in the comparisons.
        QStringList lines = OutputPane().Lines();
        while (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
        return lines;
    }
};

TEST_F(ExamplesTest, PrimesAreFoundWithLabelsAndJumps) {
    Create();
    OpenProgram("primes.kcp");
    EXPECT_EQ(Run(), "ready");
    EXPECT_EQ(Printed(), (QStringList{"2", "3", "5", "7", "11", "13", "17", "19", "23", "29", "31", "37", "41",
                                      "43", "47"}));
}

TEST_F(ExamplesTest, RootFinderStopsWithinTheMargin) {
    Create();
    OpenProgram("roots.kcp");
    EXPECT_EQ(Run(), "ready");
    EXPECT_EQ(Printed(), QStringList{"2.09455148154233"});
}

TEST_F(ExamplesTest, ConverterAsksUntilZero) {
    Create();
    OpenProgram("converter.kcp");
    // The closing 0 is asked for but prints nothing, which is why three prompts go with two
    // printed lines.
    dialogs->CalculatorInputAnswers = {"5", "160.9344", "0"};
    EXPECT_EQ(Run(), "ready");
    EXPECT_EQ(Printed(), (QStringList{"3.10685596118667", "100"}));
    EXPECT_EQ(dialogs->CalculatorInputPrompts, QStringList(3, "Kilometres (0 ends)"));
}

TEST_F(ExamplesTest, LoanTableReadsAndWritesTheRecordPage) {
    Create();
    // The table is opened and its record put on the record page before the program runs, because
    // the program works on that page.
    dialogs->FileAnswers.push_back(Example("loans.csv"));
    Trigger("openTableAction");
    Trigger("editRecordAction");
    ASSERT_TRUE(dialogs->Errors.isEmpty()) << dialogs->Errors.join(' ').toStdString();
    OpenProgram("loan.kcp");
    EXPECT_EQ(Run(), "ready");
    const QStringList printed = Printed();
    ASSERT_EQ(printed.size(), 5);  // the payment, then the balance after each of the 4 years
    EXPECT_TRUE(printed[0].startsWith("284.5")) << printed[0].toStdString();
    // The last balance is the remainder of floating-point steps, so it is compared with a small
    // margin and not with exactly 0.
    EXPECT_LT(std::abs(printed[4].toDouble()), 1e-6);
    int payment = -1;
    for (int row = 0; row < RecordPage().FieldCount(); ++row)
        if (RecordPage().FieldName(row) == "Payment") payment = row;
    // Stops here if no field is named "Payment", so that -1 is never used as a row below.
    ASSERT_GE(payment, 0);
    EXPECT_EQ(RecordPage().FieldValue(payment), printed[0]);
}

// Program > Decimal Separator sets the separator of every number the programs read and write, as
// vornc's --decimal-separator does, and the window keeps it. roots.kcp works with either; the loan
// table is written with a full stop, which a decimal comma cannot read.
TEST_F(ExamplesTest, TheDecimalSeparatorIsAWindowSettingThatTheExamplesNameOrWorkWith) {
    Create();
    EXPECT_TRUE(Child<QAction>("localeSeparatorAction").isChecked());
    Trigger("commaSeparatorAction");
    OpenProgram("roots.kcp");
    EXPECT_EQ(Run(), "ready");
    EXPECT_EQ(Printed(), QStringList{"2,09455148154233"});

    dialogs->FileAnswers.push_back(Example("loans.csv"));
    Trigger("openTableAction");
    Trigger("editRecordAction");
    OpenProgram("loan.kcp");
    EXPECT_EQ(Run(), "invalid field value in Rate");
    Trigger("fullStopSeparatorAction");
    EXPECT_EQ(Run(), "ready");
    // The output pane keeps the earlier run's line: the payment is the fifth line from the end.
    const QStringList printed = Printed();
    ASSERT_GE(printed.size(), 5);
    EXPECT_TRUE(printed[printed.size() - 5].startsWith("284.5")) << printed.join(' ').toStdString();
    Destroy();

    Create();
    EXPECT_TRUE(Child<QAction>("fullStopSeparatorAction").isChecked());
    EXPECT_EQ(ReadFile(IniPath()).count("[Numbers]\r\nDecimalSeparator=.\r\n"), 1);
}

}  // namespace
