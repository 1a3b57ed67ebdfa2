// SPDX-License-Identifier: GPL-3.0-or-later
// Calls with kept lookups must behave exactly like the plain calls, whatever happened in between.
#include "CalcTestSupport.h"

#include <memory>
#include <random>
#include <vector>

namespace vorn::test {
namespace {

// What one call gave: a value, or the class and message of what it raised.
struct Outcome {
    long double value = 0;
    std::string error;
    bool operator==(const Outcome&) const = default;
};

template <class Call>
Outcome OutcomeOf(Call&& call) {
    try {
        return {call(), {}};
    } catch (const Exception& error) {
        return {0, std::string(error.ClassName()) + ": " + error.Message()};
    }
}

std::ostream& operator<<(std::ostream& out, const Outcome& outcome) {
    return out << static_cast<double>(outcome.value) << " " << outcome.error;
}

// Two calculators get the same calls in a random order: one plain, one through lookups kept per
// text and per name. Values, errors, events, the current text and the compiled form must agree
// after every call, through variables created, cleared variables, format changes and texts that
// fail, and the random draws must come in the same order.
TEST(KeptLookup, AgreesWithThePlainCallsWhateverHappensInBetween) {
    const std::vector<std::string> texts = {"X+1",     "E5",        "E5*2",   "Q*2",    "q+longname",
                                            "2,5*2",   "2.5*2",     "RND(10)+Q", "RANDOM(0)*2", "2+",
                                            "",        "LONGNAME-X", "(Q)",    "1E400",  "Q/0"};
    const std::vector<std::string> names = {"q", "Q", "e5", "longname", "X", "x", "2bad", "NEW"};
    TkwCalc plain, kept;
    std::vector<std::string> plainEvents, keptEvents;
    auto bind = [&](bool on) {
        plain.SetOnParserError(on ? TParserExceptionEvent([&](TkwCustomCalc&, const Exception& E) {
            plainEvents.push_back(E.Message());
        })
                                  : TParserExceptionEvent());
        kept.SetOnParserError(on ? TParserExceptionEvent([&](TkwCustomCalc&, const Exception& E) {
            keptEvents.push_back(E.Message());
        })
                                 : TParserExceptionEvent());
    };
    bind(true);
    std::vector<TKeptExpression> keptTexts(texts.size());
    std::vector<TKeptVariable> keptNames(names.size());
    std::mt19937 random(20240611);
    for (int step = 0; step < 30000; ++step) {
        const unsigned choice = random() % 100;
        const std::size_t t = random() % texts.size(), n = random() % names.size();
        const long double v = static_cast<long double>(random() % 2001) / 4 - 250;
        SCOPED_TRACE("step " + std::to_string(step) + ", choice " + std::to_string(choice));
        if (choice < 45) {
            const Outcome a = OutcomeOf([&] { plain.SetExpression(texts[t]); return plain.Value(); });
            const Outcome b = OutcomeOf([&] { kept.SetExpression(texts[t], keptTexts[t]); return kept.Value(); });
            ASSERT_EQ(a, b) << texts[t];
        } else if (choice < 70) {
            const Outcome a = OutcomeOf([&] { plain.SetVariable(names[n], v); return 0.0L; });
            const Outcome b = OutcomeOf([&] { kept.SetVariable(names[n], v, keptNames[n]); return 0.0L; });
            ASSERT_EQ(a, b) << names[n];
        } else if (choice < 88) {
            ASSERT_EQ(plain.GetVariable(names[n]), kept.GetVariable(names[n], keptNames[n])) << names[n];
        } else if (choice < 90) {
            // the current form once more
            ASSERT_EQ(OutcomeOf([&] { return plain.Value(); }), OutcomeOf([&] { return kept.Value(); }));
        } else if (choice < 92) {
            plain.ClearVariables();
            kept.ClearVariables();
        } else if (choice < 95) {
            const bool pascal = random() % 2;
            plain.SetPascalNumberformat(pascal);
            kept.SetPascalNumberformat(pascal);
        } else if (choice < 98) {
            const char separator = random() % 2 ? ',' : '.';
            plain.SetDecimalSeparator(separator);
            kept.SetDecimalSeparator(separator);
        } else {
            bind(random() % 4 != 0);
        }
        ASSERT_EQ(plain.Expression(), kept.Expression());
        ASSERT_EQ(plain.Dump(), kept.Dump());
        ASSERT_EQ(plainEvents, keptEvents);
    }
    EXPECT_GT(plainEvents.size(), 100u);  // the texts that fail did fail, and often
}

TEST(KeptLookup, CellsReleasedByClearVariablesAreNeverWritten) {
    TkwCalc calc;
    TKeptVariable counter;
    TKeptExpression twice;
    calc.SetVariable("COUNTER", 5, counter);
    calc.SetExpression("COUNTER*2", twice);
    EXPECT_EQ(calc.Value(), 10);
    calc.ClearVariables();
    EXPECT_EQ(calc.GetVariable("counter", counter), 0);
    ExpectThrowMessage<ESyntaxError>([&] { calc.SetExpression("COUNTER*2", twice); },
                                     "Error parsing expression:\rCOUNTER\r2");
    calc.SetVariable("counter", 7, counter);  // a new cell
    EXPECT_EQ(calc.GetVariable("COUNTER"), 7);
    calc.SetExpression("COUNTER*2", twice);
    EXPECT_EQ(calc.Value(), 14);
}

TEST(KeptLookup, AVariableCreatedLaterIsFoundByALookupThatFoundNone) {
    TkwCalc calc;
    TKeptVariable step;
    EXPECT_EQ(calc.GetVariable("STEP", step), 0);
    calc.SetVariable("STEP", 3);  // a plain call creates it
    EXPECT_EQ(calc.GetVariable("Step", step), 3);
    calc.SetVariable("step", 4, step);
    EXPECT_EQ(calc.GetVariable("STEP"), 4);
}

TEST(KeptLookup, TheCurrentTextOutlivesTheEmptyingOfTheCache) {
    TkwCalc calc;
    TKeptExpression kept;
    calc.SetVariable("X", 2);
    calc.SetExpression("X*3", kept);
    calc.SetExpression("X*3", kept);  // from the kept lookup
    // Enough other texts to fill the store of compiled forms several times over.
    for (int i = 0; i < 30000; ++i) calc.SetExpression("X+" + std::to_string(i));
    calc.SetExpression("X*3", kept);
    calc.SetVariable("FRESH", 1);  // empties the cache while the kept text is current
    EXPECT_EQ(calc.Expression(), "X*3");
    EXPECT_EQ(calc.Value(), 6);
    calc.SetExpression("X*3", kept);
    EXPECT_EQ(calc.Value(), 6);
}

TEST(KeptLookup, ALookupKeptForAnotherCalculatorIsNotTaken) {
    TkwCalc first, second;
    TKeptExpression text;
    TKeptVariable name;
    first.SetVariable("V", 1, name);
    first.SetExpression("V+1", text);
    second.SetVariable("V", 10, name);
    EXPECT_EQ(first.GetVariable("V"), 1);
    EXPECT_EQ(second.GetVariable("V"), 10);
    second.SetExpression("V+1", text);
    EXPECT_EQ(second.Value(), 11);
    EXPECT_EQ(first.Value(), 2);
}

// A kept lookup keeps what a refused text raised: every call raises (or reports) the same error
// again, without compiling, until a change such as a new variable can make the text read otherwise.
TEST(KeptLookup, ARefusedTextIsRefusedAtEveryCallUntilItCanReadOtherwise) {
    TkwCalc calc;
    TKeptExpression kept;
    for (int call = 0; call < 3; ++call)
        ExpectThrowMessage<ESyntaxError>([&] { calc.SetExpression("AE+1", kept); },
                                         "Error parsing expression:\rAE\r1");
    std::vector<std::string> events;
    calc.SetOnParserError([&](TkwCustomCalc& sender, const Exception& E) {
        EXPECT_EQ(&sender, &calc);
        events.push_back(std::string(E.ClassName()) + ": " + E.Message());
    });
    calc.SetExpression("X+1");
    for (int call = 0; call < 3; ++call) {
        calc.SetExpression("AE+1", kept);
        EXPECT_EQ(calc.Expression(), "AE+1");
        EXPECT_EQ(calc.Value(), 0);  // nothing compiled
    }
    EXPECT_EQ(events, std::vector<std::string>(3, "ESyntaxError: Error parsing expression:\rAE\r1"));
    calc.SetVariable("ae", 4);
    calc.SetExpression("AE+1", kept);
    EXPECT_EQ(calc.Value(), 5);
    EXPECT_EQ(events.size(), 3u);
    {
        TKeptExpression gone;
        calc.SetExpression("2+", gone);
        calc.SetExpression("2+", gone);  // shows the lookup's copy of the text
    }
    EXPECT_EQ(calc.Expression(), "2+");
    calc.FreeExpression();
    EXPECT_EQ(calc.Expression(), "2+");
}

// PI reads as the constant until a variable of that name exists.
TEST(KeptLookup, ANewVariableNamedInAKeptOrStoredTextMakesItCompileAnew) {
    TkwCalc calc;
    TKeptExpression kept, other;
    calc.SetVariable("X", 1);
    calc.SetExpression("pi*2", kept);
    calc.SetExpression("X+1", other);
    EXPECT_EQ(calc.Value(), 2);
    calc.SetExpression("pi*2");
    EXPECT_EQ(calc.Value(), static_cast<long double>(2 * 3.14159265358979323846));
    calc.SetVariable("Pi", 3);
    calc.SetExpression("pi*2", kept);
    EXPECT_EQ(calc.Value(), 6);
    calc.SetExpression("PI*2");
    EXPECT_EQ(calc.Value(), 6);
    calc.SetExpression("X+1", other);  // holds no new name: still good
    EXPECT_EQ(calc.Value(), 2);
}

// The current form lives on when the kept lookup that held it goes, and a kept form when the
// calculator's store of forms is emptied.
TEST(KeptLookup, AFormLivesWhileTheCalculatorOrAKeptLookupHoldsIt) {
    TkwCalc calc;
    calc.SetVariable("X", 2);
    auto kept = std::make_unique<TKeptExpression>();
    calc.SetExpression("X*3", *kept);
    for (int i = 0; i < 30000; ++i) calc.SetExpression("X+" + std::to_string(i));
    calc.SetExpression("X*3", *kept);
    TKeptExpression copy = *kept;
    kept.reset();
    EXPECT_EQ(calc.Expression(), "X*3");
    EXPECT_EQ(calc.Value(), 6);
    calc.SetExpression("X-1");
    calc.SetExpression("X*3", copy);
    EXPECT_EQ(calc.Value(), 6);
    {
        TkwCalc gone;
        gone.SetExpression("1+2", copy);
    }
    EXPECT_EQ(calc.Value(), 6);
}

}  // namespace
}  // namespace vorn::test
