// SPDX-License-Identifier: GPL-3.0-or-later
// Looks for the texts that take the compiler longest: random texts of the grammar's tokens and
// short patterns of them repeated to the full length, each timed alone, then the slowest
// patterns mutated for as long as that makes them slower. Prints the slowest texts found.
//   compile_worst_search [SECONDS] [LENGTH] [START]   (START: where the random texts begin)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "calc/CalculatorComponent.h"

namespace {

// Patterns are kept as indices into this list, so a mutation swaps, adds or drops a whole token.
// Changing the list changes which texts a given START leads to.
const std::vector<std::string> tokens = {
    "A", "B", "X", "AE", "AA", "1", "2", "1E", "2.5", "E", "PI", "-PI", "DIV", "MOD", "ADIV", "AMOD",
    "+", "-", "*", "/", "^", "(", ")", ",", "SIN(", "MAX(", "#", "1E+", "E-", "LONG_NAME", "0.",
};

struct Timed {
    double ms = 0;
    std::string outcome;
};

// The outcome stays empty unless the parser error handler runs, which is how an accepted text is
// told from a refused one. The handler is set at each call because it writes into that call's own
// result.
Timed TimeCompile(vorn::TkwCalc& calc, const std::string& text) {
    Timed timed;
    calc.SetOnParserError([&](vorn::TkwCustomCalc&, const vorn::Exception& error) { timed.outcome = error.ClassName(); });
    calc.SetDecimalSeparator(calc.DecimalSeparator() == '.' ? ',' : '.');  // empties the store
    // The second switch restores the separator the calculator had, so every text is compiled under
    // the same one.
    calc.SetDecimalSeparator(calc.DecimalSeparator() == '.' ? ',' : '.');
    const auto start = std::chrono::steady_clock::now();
    calc.SetExpression(text);
    const auto end = std::chrono::steady_clock::now();
    timed.ms = std::chrono::duration<double, std::milli>(end - start).count();
    if (timed.outcome.empty()) timed.outcome = "accepted";
    return timed;
}

// Brackets balanced: a text that holds more of one kind is refused before any splitting.
std::string Balanced(std::string text, std::size_t length) {
    long depth = 0;
    std::string fixed;
    for (char c : text) {
        // A closing bracket with nothing open is dropped: "A)B(" becomes "AB(" here and "AB()" at
        // the end.
        if (c == ')' && depth == 0) continue;
        depth += c == '(';
        depth -= c == ')';
        fixed += c;
    }
    // Room is made for the missing closing brackets: with length 10, "SIN(SIN(AB" has depth 2, is
    // cut to "SIN(SIN(" and ends as "SIN(SIN())".
    if (fixed.size() + static_cast<std::size_t>(depth) > length)
        fixed.resize(length > static_cast<std::size_t>(depth) ? length - static_cast<std::size_t>(depth) : 0);
    // Counted again, since the cut may have removed brackets of either kind.
    depth = 0;
    for (char c : fixed) depth += (c == '(') - (c == ')');
    while (depth-- > 0) fixed += ')';
    return fixed;
}

// Only whole copies are joined, so a unit longer than length gives an empty text. The pattern must
// hold at least one token, or the loop would never end.
std::string Repeated(const std::vector<int>& pattern, std::size_t length) {
    std::string unit;
    for (int t : pattern) unit += tokens[static_cast<std::size_t>(t)];
    std::string text;
    while (text.size() + unit.size() <= length) text += unit;
    return Balanced(text, length);
}

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 20;
    const std::size_t length = argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 10000;
    // START fixes the first random patterns, but later ones also depend on the measured times,
    // through the choice of what to mutate.
    std::mt19937_64 random(argc > 3 ? std::strtoull(argv[3], nullptr, 10) : 1);
    vorn::TkwCalc calc;
    calc.SetVariable("LONG_NAME", 1);
    calc.SetVariable("AA", 1);
    calc.SetVariable("AMOD", 1);
    calc.SetVariable("AE", 1);
    auto pick = [&](std::size_t n) { return static_cast<int>(random() % n); };
    struct Found {
        double ms;
        std::vector<int> pattern;
        std::string outcome;
    };
    std::vector<Found> best;
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    long tried = 0;
    // The clock is read only between texts, so a slow compile can run past the limit.
    while (std::chrono::steady_clock::now() < until) {
        std::vector<int> pattern;
        if (!best.empty() && random() % 2) {
            // The list is sorted slowest first, so this picks among the eight slowest.
            pattern = best[static_cast<std::size_t>(pick(std::min<std::size_t>(best.size(), 8)))].pattern;
            const int change = pick(3);
            // A one-token pattern always grows or is left to grow, so erasing can never empty it.
            if (change == 0 || pattern.size() < 2) pattern.insert(pattern.begin() + pick(pattern.size() + 1), pick(tokens.size()));
            else if (change == 1) pattern[static_cast<std::size_t>(pick(pattern.size()))] = pick(tokens.size());
            else pattern.erase(pattern.begin() + pick(pattern.size()));
        } else {
            // About a quarter of the fresh patterns have 200 to 2199 tokens, the others 1 to 12.
            const std::size_t size = random() % 4 == 0 ? 200 + random() % 2000 : 1 + random() % 12;
            for (std::size_t i = 0; i < size; ++i) pattern.push_back(pick(tokens.size()));
        }
        const std::string text = Repeated(pattern, length);
        if (text.empty()) continue;
        const Timed timed = TimeCompile(calc, text);
        ++tried;
        best.push_back({timed.ms, pattern, timed.outcome});
        std::sort(best.begin(), best.end(), [](const Found& a, const Found& b) { return a.ms > b.ms; });
        if (best.size() > 32) best.resize(32);
    }
    std::printf("%ld texts of %zu characters\n", tried, length);
    for (std::size_t i = 0; i < std::min<std::size_t>(best.size(), 12); ++i) {
        std::string unit;
        for (int t : best[i].pattern) unit += tokens[static_cast<std::size_t>(t)] + " ";
        if (unit.size() > 100) unit = unit.substr(0, 100) + "...";
        // timed again, since one measure may have met a busy moment
        const Timed again = TimeCompile(calc, Repeated(best[i].pattern, length));
        // The order stays that of the first measure, even where the second differs.
        std::printf("%8.3f ms (again %8.3f) %-24s %s\n", best[i].ms, again.ms, best[i].outcome.c_str(), unit.c_str());
    }
}
