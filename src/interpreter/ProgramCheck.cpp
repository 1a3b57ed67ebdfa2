// SPDX-License-Identifier: GPL-3.0-or-later
#include "interpreter/ProgramCheck.h"

#include <algorithm>
#include <array>
#include <deque>
#include <memory>
#include <set>
#include <unordered_map>

#include "calc/CalculatorComponent.h"
#include "calc/FunctionLibrary.h"
#include "interpreter/Interpreter.h"
#include "interpreter/ProgramText.h"
#include "interpreter/QuotedText.h"
#include "interpreter/TextTerms.h"

namespace vorn {

namespace {

// Reads a program without running it and gathers warnings about lines that do something other than
// what they seem to say. The constructor classifies each line with Interpreter::ClassifyLine and
// indexes the lines a jump can land on. Run then makes the per-line checks in line order, followed
// by the checks of variables and of reachability, which need the whole program: the walk over
// reachable lines uses the successors that CheckJumps recorded. Places returned by Position and
// PositionLowerCased count from 1, with 0 for not found, while offsets passed to Warn count from
// 0.
constexpr std::array<std::string_view, kWarningKindCount> kKindNames = {
    "capitals",      "plain-assignment", "keyword-in-name",   "comment-runs", "commented-statement",
    "undefined-label", "duplicate-label", "unmatchable-label", "unset-variable", "unreachable",
};

// The keyword that gives each line kind, and whether the kind test reads the line lower-cased;
// they are those of the runner's kind tests (a test checks the two tables agree).
struct KindKeyword {
    TLineKind kind;
    std::string_view text;
    bool lowerCased;
    std::string_view statement;  // as a warning names it
};
constexpr KindKeyword kKindKeywords[] = {
    {lkUntil, "until ", false, "UNTIL"},     {lkComment, "//", false, "comment"},
    {lkLabel, "label ", true, "LABEL"},      {lkInc, "inc ", false, "INC"},
    {lkDec, "dec ", false, "DEC"},           {lkInput, "input ", true, "INPUT"},
    {lkOutput, "output ", true, "OUTPUT"},   {lkPrint, "print ", true, "PRINT"},
    {lkGoto, "goto ", true, "GOTO"},         {lkRepeat, "repeat", false, "REPEAT"},
    {lkAssign, ":=", true, "assignment"},    {lkGet, "get ", true, "GET"},
    {lkSet, "set ", true, "SET"},            {lkIf, "if ", true, "IF"},
    {lkUntilMargin, "untilmargin ", false, "UNTILMARGIN"}, {lkMargin, "margin ", false, "MARGIN"},
};

// Null for a kind without an entry, such as lkOther. CheckComment relies on this to tell a
// statement in front of "//" from plain text.
const KindKeyword* KeywordOf(TLineKind kind) {
    for (const KindKeyword& k : kKindKeywords)
        if (k.kind == kind) return &k;
    return nullptr;
}

// Bytes from 0x80 up count as name characters, so a word with UTF-8 letters is taken whole and a
// keyword right after such a letter is seen as part of a word. IsPlainName refuses these bytes
// again.
bool IsNameChar(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || byte >= 0x80;
}

// "X1" is plain; "1X", an empty text and a name with a byte from 0x80 up are not. The checks stay
// silent about names that fail here, because only plain names are compared with the stored ones.
bool IsPlainName(std::string_view name) {
    if (name.empty() || (name[0] >= '0' && name[0] <= '9')) return false;
    return std::all_of(name.begin(), name.end(), [](char c) { return IsNameChar(c) && static_cast<unsigned char>(c) < 0x80; });
}

// A view's place in the line it was cut from, from 0.
int OffsetIn(std::string_view line, std::string_view part) {
    // The part must be a view into the line's own characters, not into a copy. An empty or foreign
    // part gives 0, so its warning points at the first column.
    if (part.empty() || part.data() < line.data() || part.data() > line.data() + line.size()) return 0;
    return static_cast<int>(part.data() - line.data());
}

// The first occurrence of a lower-case word in any letter case that stands as a word of its own:
// no name character before it, and after it a blank (a word given with its blank) or no name
// character. npos when there is none.
std::size_t WordInAnyCase(std::string_view lower, std::string_view word) {
    const bool blankAfter = word.back() == ' ';
    for (std::size_t at = lower.find(word); at != std::string_view::npos; at = lower.find(word, at + 1)) {
        if (at > 0 && IsNameChar(lower[at - 1])) continue;
        const std::size_t end = at + word.size();
        // A word given with its trailing blank has already matched that blank, so only a word such
        // as "repeat" needs the look at the next character: "repeated" is passed over.
        if (!blankAfter && end < lower.size() && IsNameChar(lower[end])) continue;
        return at;
    }
    return std::string_view::npos;
}

std::string WithWordLowerCased(const std::string& line, std::size_t at, std::size_t length) {
    // Only A to Z within the given stretch change, so the text keeps its length and other bytes
    // stay as they are. The result becomes the corrected line offered with a warning.
    std::string fixed = line;
    for (std::size_t i = at; i < at + length && i < fixed.size(); ++i)
        if (fixed[i] >= 'A' && fixed[i] <= 'Z') fixed[i] = static_cast<char>(fixed[i] - 'A' + 'a');
    return fixed;
}

std::string Quoted(std::string_view text) { return QuotedText(text); }

// A condition cut as the conditions cut it: at the first occurrence of the first operator found.
struct ConditionSides {
    // Both sides are views into the condition, which is itself a view into the program line. This
    // lets OffsetIn find their columns later.
    std::string_view left, right;
    bool found = false;
};
ConditionSides CutSides(std::string_view condition) {
    // The two-character operators come first, so that "a<=b" is cut at "<=" into "a" and "b" and
    // not at "=" into "a<" and "b". The order of the list counts for more than the place in the
    // text: "a=b<>c" is cut at "<>".
    for (std::string_view op : {"<>", "<=", ">=", "=", "<", ">"}) {
        const std::size_t p = Position(condition, op);
        if (p == 0) continue;
        return {Trimmed(TextBefore(condition, p)), Trimmed(TextFrom(condition, p + op.size())), true};
    }
    return {};
}

class Checker {
public:
    // Keeps a reference to the lines, which must outlive the Checker. Since emplace leaves an
    // existing key alone, targets_ holds the first line of each label, the one FindLabel then
    // gives for a jump.
    explicit Checker(const std::vector<std::string>& lines) : lines_(lines) {
        kinds_.reserve(lines.size());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            kinds_.push_back(Interpreter::ClassifyLine(lines[i]));
            // Only a line that begins with "label " in some letter case can be a jump's target.
            if (StartsAsLabel(lines[i])) targets_.emplace(CaseKey(lines[i]), static_cast<int>(i));
        }
    }

    // Meant for one call per Checker: CheckJumps appends to successors_ and the warnings are moved
    // out at the end. The checks add their warnings in separate passes, hence the sort by line and
    // column; being stable, it leaves warnings at the same place in the order in which the checks
    // raised them.
    std::vector<ProgramWarning> Run() {
        for (std::size_t i = 0; i < lines_.size(); ++i) {
            CheckCapitals(i);
            CheckPlainAssignment(i);
            CheckKeywordInName(i);
            CheckComment(i);
            CheckJumps(i);
            CheckLabelLine(i);
        }
        CheckVariables();
        CheckReach();
        std::stable_sort(warnings_.begin(), warnings_.end(), [](const ProgramWarning& a, const ProgramWarning& b) {
            return a.line != b.line ? a.line < b.line : a.column < b.column;
        });
        return std::move(warnings_);
    }

private:
    // Turns the offset from 0 into a column from 1 and makes the length at least 1, so that a
    // warning about an empty name still marks something. A fixed line is given only when the check
    // knows a correction.
    void Warn(WarningKind kind, std::size_t line, int offset, int length, std::string text,
              std::optional<std::string> fixedLine = std::nullopt, std::string fixText = {}) {
        warnings_.push_back({kind, static_cast<int>(line), offset + 1, std::max(length, 1), std::move(text),
                             std::move(fixedLine), std::move(fixText)});
    }

    // The index of the first line a jump to the name lands on, -1 for none (as the runner looks).
    int FindLabel(std::string_view name) const {
        // The key is built from the whole text "label " and the name, because jumps compare whole
        // lines. A label line with an extra blank or a trailing comment therefore has another key
        // and is not found.
        const auto found = targets_.find(CaseKey("label " + std::string(name)));
        return found == targets_.end() ? -1 : found->second;
    }

    // Finds keywords whose capitals change what the line does. Where a line's kind is recognised
    // in any letter case but its operand is cut at the lower-case keyword, the search for the cut
    // gives 0, and the cut falls at a fixed place from the start of the line. Each case repeats
    // that cut and warns where the result differs from what the line shows.
    void CheckCapitals(std::size_t i) {
        const std::string& line = lines_[i];
        const std::string lower = LowerCased(line);
        const auto lowerCase = [&](std::size_t at, std::size_t length, std::string text) {
            Warn(WarningKind::Capitals, i, static_cast<int>(at), static_cast<int>(length), std::move(text),
                 WithWordLowerCased(line, at, length), "write " + Quoted(lower.substr(at, length)));
        };
        switch (kinds_[i]) {
            case lkOther:
                // The words the kind tests read only as typed; the longest first, as "untilmargin"
                // holds "until" and "margin".
                for (std::string_view word : {"untilmargin ", "until ", "repeat", "margin ", "inc ", "dec "}) {
                    const std::size_t at = WordInAnyCase(lower, word);
                    if (at == std::string::npos) continue;
                    const std::size_t length = word.back() == ' ' ? word.size() - 1 : word.size();
                    lowerCase(at, length,
                              Quoted(line.substr(at, length)) + " is no statement: only " +
                                  Quoted(lower.substr(at, length)) + " in lower case is, so this line does nothing");
                    return;
                }
                return;
            case lkGoto: {
                // With "goto " in lower case the cut is at the right place. Otherwise Position
                // gives 0 and the name is read from character 0 + 5. "GOTO end" still gives "end",
                // as only the blank is left in front, and passes; "  GOTO end" gives "TO end" and
                // is warned about.
                if (Position(line, "goto ") != 0) return;
                const std::size_t at = PositionLowerCased(line, "goto ") - 1;
                const std::string_view read = Trimmed(TextFrom(line, 5));
                if (read == Trimmed(TextFrom(line, at + 1 + 5))) return;
                lowerCase(at, 4,
                          Quoted(line.substr(at, 4)) + " is cut as if it stood at the start of the line: this line "
                          "jumps to the label " + Quoted(read));
                return;
            }
            case lkInput: {
                if (Position(line, "input ") != 0) return;
                const std::size_t at = PositionLowerCased(line, "input ") - 1;
                lowerCase(at, 5,
                          Quoted(line.substr(at, 5)) + " is found, but the variable is cut at \"input \" in lower "
                          "case: its name is empty and the run ends with \"Input Error\"");
                return;
            }
            case lkIf: {
                // Without a lower-case "then " the run stops at this line, so the checks of "else
                // " and "if " below are made only when it is there. Those two are independent, and
                // one line can get both warnings.
                const std::size_t then = Position(line, "then ");
                if (then == 0) {
                    const std::size_t at = PositionLowerCased(line, "then ");
                    if (at == 0) return;
                    lowerCase(at - 1, 4,
                              Quoted(line.substr(at - 1, 4)) + " is not read as \"then \": the run ends with "
                              "\"Missing then keyword\"");
                    return;
                }
                const std::string_view targets = Trimmed(TextFrom(line, then + 5));
                if (Position(targets, "else ") == 0) {
                    const std::size_t at = PositionLowerCased(targets, "else ");
                    if (at != 0) {
                        // The place of "else " was found within targets, so the offset of targets
                        // in the line is added, less 1 for the count from 1. The head needs no
                        // such step below, as it begins where the line begins.
                        const auto offset = static_cast<std::size_t>(OffsetIn(line, targets)) + at - 1;
                        lowerCase(offset, 4,
                                  Quoted(line.substr(offset, 4)) + " is not read as \"else \": the label name is " +
                                      Quoted(targets));
                    }
                }
                const std::string_view head = TextBefore(line, then);
                if (Position(head, "if ") == 0) {
                    const std::size_t at = PositionLowerCased(head, "if ");
                    // An "IF " at the very start does no harm: the cut from character 3 leaves
                    // only its blank, which is trimmed. Further right, the cut would keep a piece
                    // of the text before the condition.
                    if (at > 1)
                        lowerCase(at - 1, 2,
                                  Quoted(line.substr(at - 1, 2)) + " is cut as if it stood at the start of the line: "
                                  "the condition is " + Quoted(Trimmed(TextFrom(head, 3))));
                }
                return;
            }
            default: return;
        }
    }

    // Looks for a line of the form name, blanks, "=", something. For "  x = 5" the trimmed text is
    // "x = 5", n is 1 and equals is 2; with the two leading blanks the warning's offset is 4 and
    // the corrected line is "  x := 5".
    void CheckPlainAssignment(std::size_t i) {
        if (kinds_[i] != lkOther) return;
        const std::string& line = lines_[i];
        const std::string_view text = Trimmed(line);
        std::size_t n = 0;
        while (n < text.size() && IsNameChar(text[n])) ++n;
        if (!IsPlainName(text.substr(0, n))) return;
        std::size_t equals = n;
        while (equals < text.size() && text[equals] == ' ') ++equals;
        if (equals >= text.size() || text[equals] != '=') return;
        // "==", "=<" and "=>" are left alone, since putting ":=" in place of their "=" would not
        // give a plain assignment.
        if (equals + 1 < text.size() && (text[equals + 1] == '=' || text[equals + 1] == '<' || text[equals + 1] == '>'))
            return;
        if (Trimmed(text.substr(equals + 1)).empty()) return;
        const auto at = static_cast<std::size_t>(OffsetIn(line, text)) + equals;
        std::string fixed = line;
        fixed.replace(at, 1, ":=");
        // The corrected line is classified again, so that the correction is offered only when it
        // really turns the line into an assignment.
        if (Interpreter::ClassifyLine(fixed) != lkAssign) return;
        Warn(WarningKind::PlainAssignment, i, static_cast<int>(at), 1,
             "\"=\" assigns nothing: this line does nothing (an assignment is \":=\")", fixed, "write \":=\"");
    }

    // Warns when a keyword that decided the line's kind is only a piece of a longer word. In "zinc
    // x" the text "inc " is found at position 2, the "z" before it is a name character, and the
    // word marked is "zinc". Comments and assignments are left out, as their marks are not words.
    void CheckKeywordInName(std::size_t i) {
        const KindKeyword* keyword = KeywordOf(static_cast<TLineKind>(kinds_[i]));
        if (keyword == nullptr || keyword->kind == lkComment || keyword->kind == lkAssign) return;
        const std::string& line = lines_[i];
        const std::size_t p = keyword->lowerCased ? PositionLowerCased(line, keyword->text) : Position(line, keyword->text);
        if (p == 0) return;
        std::size_t start = p - 1, end = start + keyword->text.size();
        const bool before = start > 0 && IsNameChar(line[start - 1]);
        // A keyword that ends in a blank cannot run on into a following name character, so the
        // right-hand side matters only for one without a blank: "repeated" is caught here.
        const bool after = keyword->text.back() != ' ' && end < line.size() && IsNameChar(line[end]);
        if (!before && !after) return;
        // Drops the keyword's own blank before the word is widened; otherwise the second loop
        // would run on into the operand.
        if (keyword->text.back() == ' ') --end;
        while (start > 0 && IsNameChar(line[start - 1])) --start;
        while (end < line.size() && IsNameChar(line[end])) ++end;
        const std::string_view word = std::string_view(line).substr(start, end - start);
        Warn(WarningKind::KeywordInName, i, static_cast<int>(start), static_cast<int>(word.size()),
             "the " + Quoted(keyword->text) + " inside " + Quoted(word) + " makes this line " +
                 (std::string_view("AEIOUa").find(keyword->statement[0]) != std::string_view::npos ? "an " : "a ") +
                 std::string(keyword->statement) + " statement");
    }

    void CheckComment(std::size_t i) {
        const std::string& line = lines_[i];
        const std::size_t marker = Position(line, "//");
        if (marker == 0) return;
        if (kinds_[i] == lkUntil) {
            Warn(WarningKind::CommentRuns, i, static_cast<int>(marker - 1), 2,
                 "this line runs as UNTIL: \"until \" is looked for before \"//\", so the marker does not make "
                 "it a comment");
            return;
        }
        // A label line with a comment is left to CheckLabelLine, which explains that no jump
        // matches it, so that the line does not get two warnings for one cause.
        if (kinds_[i] != lkComment || StartsAsLabel(line)) return;
        const std::string before(Trimmed(TextBefore(line, marker)));
        if (before.empty()) return;
        // The text before the marker is classified as if it stood alone. In "goto end // back" it
        // is "goto end", so the warning names GOTO; ordinary words before the marker give no entry
        // and no warning.
        const KindKeyword* statement = KeywordOf(Interpreter::ClassifyLine(before));
        if (statement == nullptr) return;
        Warn(WarningKind::CommentedStatement, i, OffsetIn(line, Trimmed(line)), static_cast<int>(before.size()),
             "the \"//\" makes the whole line a comment: the " + std::string(statement->statement) +
                 " before it does not run");
    }

    // A jump's target, warned about when no line defines it.
    int Target(std::size_t i, std::string_view name) {
        const int target = FindLabel(name);
        if (target < 0)
            Warn(WarningKind::UndefinedLabel, i, OffsetIn(lines_[i], name), static_cast<int>(name.size()),
                 "no line is " + Quoted("label " + std::string(name)) + ": the run ends with " +
                     Quoted("label " + std::string(name) + " not found"));
        return target;
    }

    // The lines a line can go on with; past the last line is the end of the run. An UNTIL's jump
    // back is added by CheckReach.
    void CheckJumps(std::size_t i) {
        const std::string& line = lines_[i];
        // One entry is added for every line, before any early return, because CheckReach looks up
        // successors_ by line index. An entry left empty means that the run ends at that line.
        std::vector<int>& next = successors_.emplace_back();
        const int following = static_cast<int>(i) + 1;
        if (kinds_[i] == lkGoto) {
            const int target = Target(i, Trimmed(TextFrom(line, Position(line, "goto ") + 5)));
            if (target >= 0) {
                // A jump goes on with the line after the label. The label line itself may
                // therefore never be walked over, which is why it is also noted in jumpTargets_.
                next.push_back(target + 1);
                jumpTargets_.insert(target);
            }
            return;
        }
        if (kinds_[i] == lkIf) {
            const std::size_t p = Position(line, "then ");
            if (p == 0) return;
            const std::string_view targets = Trimmed(TextFrom(line, p + 5));
            const std::size_t q = Position(targets, "else ");
            const int then = Target(i, q > 0 ? Trimmed(TextBefore(targets, q)) : targets);
            // When the then label is missing the else label is not looked up, so a line with both
            // missing gets one warning, for the first.
            if (then < 0) return;
            // Without else the run falls through. The line's own index is stored because 1 is
            // added to both branches below: for an IF at index 4, otherwise is 4 and the successor
            // is 5. Both branches are recorded, as the condition's value is not known here.
            int otherwise = following - 1;
            if (q > 0) {
                if ((otherwise = Target(i, Trimmed(TextFrom(targets, q + 5)))) < 0) return;
                jumpTargets_.insert(otherwise);
            }
            jumpTargets_.insert(then);
            next = {then + 1, otherwise + 1};
            return;
        }
        next.push_back(following);
    }

    // Exactly the first six characters count. A shorter line or one with a leading blank does not
    // qualify, since a jump could not equal it.
    static bool StartsAsLabel(std::string_view line) {
        return PositionLowerCased(line.substr(0, 6), "label ") == 1;
    }

    // Reports label lines that jumps cannot reach, then labels defined twice. The tests run from
    // leading blanks to comments to blanks around the name, and each returns after its warning.
    // Only a line that passes all of them enters labelLines_, so a label spoiled by a comment or a
    // blank never counts as the first definition.
    void CheckLabelLine(std::size_t i) {
        const std::string& line = lines_[i];
        const std::string_view text = Trimmed(line);
        if (PositionLowerCased(text.substr(0, std::min<std::size_t>(text.size(), 6)), "label ") != 1) return;
        const std::string_view name = Trimmed(text.substr(6));
        if (name.empty()) return;
        if (!StartsAsLabel(line)) {
            // The length is the offset of the trimmed text, which is the number of leading blanks,
            // so the warning marks just the blanks to remove.
            Warn(WarningKind::UnmatchableLabel, i, 0, OffsetIn(line, text),
                 "no jump reaches a label line that begins with a blank: jumps compare whole lines",
                 std::string(TrimmedStart(line)), "remove the blanks before \"label\"");
            return;
        }
        if (Position(line, "//") != 0) {
            const std::size_t marker = Position(line, "//") - 1;
            Warn(WarningKind::UnmatchableLabel, i, static_cast<int>(marker), static_cast<int>(line.size() - marker),
                 "the comment makes this a comment line, and no jump matches it: put the comment on a line of its own");
            return;
        }
        const std::string_view written = std::string_view(line).substr(6);
        if (written != name) {
            Warn(WarningKind::UnmatchableLabel, i, 6, static_cast<int>(line.size() - 6),
                 "a blank around the label's name: " + Quoted("goto " + std::string(name)) +
                     " does not match this line, as jumps compare whole lines",
                 "label " + std::string(name), "remove the blanks");
            return;
        }
        // emplace keeps the earlier entry and returns it when the key is there already, so the
        // warning can name the first definition. Its index counts from 0, hence the 1 added for
        // the text.
        const auto [first, added] = labelLines_.emplace(CaseKey(line), static_cast<int>(i));
        if (!added)
            Warn(WarningKind::DuplicateLabel, i, 6, static_cast<int>(name.size()),
                 "the label " + Quoted(name) + " is defined on line " + std::to_string(first->second + 1) +
                     " already: jumps go there, never here");
    }

    static std::string_view TrimmedStart(std::string_view text) {
        std::size_t n = 0;
        while (n < text.size() && static_cast<unsigned char>(text[n]) <= 32) ++n;
        return text.substr(n);
    }

    // The names the program stores, as the calculator holds them (upper-cased).
    void GatherStores() {
        // These eight names count as stored whatever the program does, so reading one of them
        // never gives a warning.
        for (const char* fixed : {"A", "B", "C", "D", "E", "X", "Y", "T"}) stored_.insert(fixed);
        for (std::size_t i = 0; i < lines_.size(); ++i) {
            const std::string& line = lines_[i];
            std::string_view name;
            switch (kinds_[i]) {
                case lkAssign: name = Trimmed(TextBefore(line, Position(line, ":="))); break;
                case lkInc: name = Trimmed(TextFrom(line, Position(line, "inc ") + 4)); break;
                case lkDec: name = Trimmed(TextFrom(line, Position(line, "dec ") + 4)); break;
                case lkInput: name = Trimmed(TextBefore(line, Position(line, "input "))); break;
                case lkGet: name = Trimmed(TextBefore(line, PositionLowerCased(line, "get "))); break;
                default: continue;
            }
            // Neither order nor reachability matters: a name stored on a later line, or on one
            // that never runs, counts too. The unset warnings therefore speak only of names that
            // no line stores at all.
            if (IsPlainName(name)) stored_.insert(UpperCased(name));
        }
    }

    void ReadName(std::size_t i, std::string_view name, const char* effect) {
        if (!IsPlainName(name) || stored_.contains(UpperCased(name))) return;
        Warn(WarningKind::UnsetVariable, i, OffsetIn(lines_[i], name), static_cast<int>(name.size()),
             "no line assigns, inputs or gets " + UpperCased(name) + ": " + effect);
    }

    // A throw from SetExpression is taken as the answer no, whatever its type. The calculator is
    // left holding the expression, which does not matter here as its value is never asked for.
    static bool Compiles(TkwCalc& calc, const std::string& expression) {
        try {
            calc.SetExpression(expression);
            return true;
        } catch (...) {
            return false;
        }
    }

    static std::unique_ptr<TkwCalc> CalculatorWith(const std::set<std::string>& names) {
        auto calc = std::make_unique<TkwCalc>();
        for (const std::string& name : names) {
            // A name the calculator refuses is skipped, and the others are still set. The value 0
            // is only a filler, as the calculators here serve to test whether expressions compile.
            try {
                calc->SetVariable(name, 0);
            } catch (...) {
            }
        }
        return calc;
    }

    bool IsFunctionName(const std::string& upper) const {
        if (upper == "PI") return true;
        for (const auto& entry : calc::OneArgumentFunctions())
            if (entry.name == upper) return true;
        for (const auto& entry : calc::TwoArgumentFunctions())
            if (entry.name == upper) return true;
        return false;
    }

    // An expression that does not compile with the names the program stores, but compiles once the
    // names it holds that no line stores are added: those names are read and never set. Names
    // the expression words could be cut out of otherwise (those holding MOD or DIV) are left.
    // offsets gives each character's place in the line.
    void ReadExpression(std::size_t i, std::string_view expression, const std::vector<int>& offsets) {
        if (expression.empty()) return;
        const std::string text(expression);
        // Most of the work is saved here: an expression that compiles with the stored names alone
        // reads no unset name.
        if (Compiles(*storedCalc_, text)) return;
        const std::string upper = UpperCased(text);
        std::set<std::string> unknown;
        std::vector<std::pair<std::size_t, std::size_t>> places;
        for (std::size_t at = 0; at < upper.size();) {
            if (!IsNameChar(upper[at])) {
                ++at;
                continue;
            }
            std::size_t end = at;
            while (end < upper.size() && IsNameChar(upper[end])) ++end;
            const std::string word = upper.substr(at, end - at);
            const bool startsAsName = !(word[0] >= '0' && word[0] <= '9');
            if (startsAsName && !IsFunctionName(word) && !stored_.contains(word)) {
                // Returns from the whole expression, not just from this word, because one doubtful
                // name would leave the list of unset names incomplete.
                if (word.find("MOD") != std::string::npos || word.find("DIV") != std::string::npos ||
                    !IsPlainName(word))
                    return;
                unknown.insert(word);
                places.emplace_back(at, end - at);
            }
            at = end;
        }
        if (unknown.empty()) return;
        suspects_.push_back({i, text, {}});
        // Translates places in the expression into places in the line. With the expression "a+foo"
        // and the offsets 5, 7, 9, 10 and 11, the name FOO stands at 2 in the expression and is
        // reported at offset 9.
        for (const auto& [at, length] : places)
            suspects_.back().names.push_back({offsets[at], upper.substr(at, length)});
        unknown_.insert(unknown.begin(), unknown.end());
    }

    // One calculator holds the stored names and every name no line stores, so that a long program
    // costs one more calculator, not one per expression.
    void WarnUnsetNames() {
        if (suspects_.empty()) return;
        std::set<std::string> names = stored_;
        names.insert(unknown_.begin(), unknown_.end());
        const std::unique_ptr<TkwCalc> calc = CalculatorWith(names);
        for (const Suspect& suspect : suspects_) {
            // An expression that fails even with all the unknown names defined has some other
            // error, so its names are not blamed for it.
            if (!Compiles(*calc, suspect.expression)) continue;
            for (const auto& [offset, name] : suspect.names)
                Warn(WarningKind::UnsetVariable, suspect.line, offset, static_cast<int>(name.size()),
                     "no line assigns, inputs or gets " + name + ": the expression does not compile and counts as 0");
        }
    }


    // For a part that stands in the line unchanged, each offset is simply the part's start plus
    // the character's index.
    void ReadPart(std::size_t i, std::string_view part) {
        std::vector<int> offsets(part.size());
        const int start = OffsetIn(lines_[i], part);
        for (std::size_t k = 0; k < part.size(); ++k) offsets[k] = start + static_cast<int>(k);
        ReadExpression(i, part, offsets);
    }

    void ReadCondition(std::size_t i, std::string_view condition) {
        const ConditionSides sides = CutSides(condition);
        if (!sides.found) return;
        ReadPart(i, sides.left);
        ReadPart(i, sides.right);
    }

    // The order matters: the stored names must be complete before storedCalc_ is built from them,
    // and WarnUnsetNames comes last because its calculator needs the unknown names of all
    // expressions.
    void CheckVariables() {
        GatherStores();
        storedCalc_ = CalculatorWith(stored_);
        for (std::size_t i = 0; i < lines_.size(); ++i) {
            const std::string& line = lines_[i];
            switch (kinds_[i]) {
                case lkAssign: {
                    // The expression loses its blanks: each character keeps its place in the line.
                    const std::size_t from = Position(line, ":=") + 1;
                    std::string expression;
                    std::vector<int> offsets;
                    for (std::size_t k = from + 1; k < line.size(); ++k) {
                        if (line[k] == ' ') continue;
                        expression += line[k];
                        offsets.push_back(static_cast<int>(k));
                    }
                    ReadExpression(i, expression, offsets);
                    break;
                }
                case lkUntil: ReadCondition(i, Trimmed(TextFrom(line, Position(line, "until ") + 6))); break;
                case lkIf: {
                    const std::size_t p = Position(line, "then ");
                    if (p == 0) break;
                    const std::string_view head = TextBefore(line, p);
                    ReadCondition(i, Trimmed(TextFrom(head, Position(head, "if ") + 3)));
                    break;
                }
                case lkPrint: {
                    const std::string_view name = Trimmed(TextFrom(line, PositionLowerCased(line, "print ") + 6));
                    // A text with a blank inside is no single name, so nothing is said about it.
                    if (name.find(' ') == std::string_view::npos) ReadName(i, name, "it prints 0");
                    break;
                }
                case lkSet:
                    ReadName(i, Trimmed(TextBefore(line, PositionLowerCased(line, "set "))), "it sets the field to 0");
                    break;
                case lkUntilMargin:
                    ReadName(i, Trimmed(TextFrom(line, Position(line, "untilmargin ") + 12)),
                             "it reads 0, which lies within the margin");
                    break;
                default: break;
            }
        }
        WarnUnsetNames();
    }

    // The lines a run can reach from the first. An UNTIL goes back to the line after the REPEAT
    // executed last; one reached before any REPEAT may go back to a mark an earlier run left,
    // any line, so then nothing is called unreachable.
    void CheckReach() {
        // Walks the program twice. The first walk stops at each REPEAT; if it meets a loop test,
        // that test can run before any REPEAT and the check gives up. The second walk follows all
        // successors and finds the lines that are reached.
        const int n = static_cast<int>(lines_.size());
        std::vector<int> repeats;
        for (int i = 0; i < n; ++i)
            if (kinds_[i] == lkRepeat) repeats.push_back(i + 1);
        const auto isLoopTest = [&](int i) { return kinds_[i] == lkUntil || kinds_[i] == lkUntilMargin; };
        const auto reach = [&](bool throughRepeat, auto onLine) {
            std::vector<bool> seen(static_cast<std::size_t>(n), false);
            std::deque<int> pending{0};
            while (!pending.empty()) {
                const int i = pending.front();
                pending.pop_front();
                if (i >= n || seen[static_cast<std::size_t>(i)]) continue;
                seen[static_cast<std::size_t>(i)] = true;
                // A false from onLine ends the walk at once. The first walk uses this, as a single
                // loop test before a REPEAT settles its question.
                if (!onLine(i)) return seen;
                if (!throughRepeat && kinds_[i] == lkRepeat) continue;
                for (int next : successors_[static_cast<std::size_t>(i)]) pending.push_back(next);
                // Which REPEAT ran last is not worked out, so a loop test may go back to any of
                // them. This can make too many lines look reachable but never too few, so it
                // causes no wrong warning.
                if (isLoopTest(i))
                    for (int next : repeats) pending.push_back(next);
            }
            return seen;
        };
        bool markFromEarlierRun = false;
        reach(false, [&](int i) {
            if (isLoopTest(i)) markFromEarlierRun = true;
            return !markFromEarlierRun;
        });
        if (markFromEarlierRun || n == 0) return;
        const std::vector<bool> seen = reach(true, [](int) { return true; });
        bool inStretch = false;
        for (int i = 0; i < n; ++i) {
            const auto index = static_cast<std::size_t>(i);
            // A line that is reached or jumped to ends the stretch, so the next unreached
            // statement gets a warning of its own.
            if (seen[index] || jumpTargets_.contains(i)) {
                inStretch = false;
                continue;
            }
            const bool quiet = kinds_[i] == lkComment || kinds_[i] == lkLabel ||
                               (kinds_[i] == lkOther && Trimmed(lines_[index]).empty());
            // Only the first statement of a stretch is reported. In "goto end", "// a", "x := 1",
            // "y := 2", "label end" the comment is passed over, "x := 1" gets the warning and "y
            // := 2" is covered by it.
            if (inStretch || quiet) continue;
            inStretch = true;
            Warn(WarningKind::Unreachable, index, OffsetIn(lines_[index], Trimmed(lines_[index])),
                 static_cast<int>(Trimmed(lines_[index]).size()), "no path from the first line reaches this line");
        }
    }

    const std::vector<std::string>& lines_;
    std::vector<std::uint8_t> kinds_;
    // Indexed by line; an entry equal to the number of lines stands for the normal end of the run.
    std::vector<std::vector<int>> successors_;
    std::set<int> jumpTargets_;
    // Only the labels that passed every test of CheckLabelLine, used to find duplicates; targets_
    // also holds those with a comment or stray blanks.
    std::unordered_map<std::string, int> labelLines_;
    std::unordered_map<std::string, int> targets_;  // the first line of each case key
    std::set<std::string> stored_;
    std::unique_ptr<TkwCalc> storedCalc_;
    // Expressions that compile only with names no line stores: the line, the text and the names
    // with their places in the line.
    struct Suspect {
        std::size_t line;
        std::string expression;
        std::vector<std::pair<int, std::string>> names;
    };
    std::vector<Suspect> suspects_;
    std::set<std::string> unknown_;
    std::vector<ProgramWarning> warnings_;
};

}  // namespace

// The kind's number is the index into kKindNames, so the names must stand in the order of the
// WarningKind values.
std::string_view WarningKindName(WarningKind kind) { return kKindNames[static_cast<std::size_t>(kind)]; }

// The reverse of WarningKindName. The name must match exactly, letter case included; any other
// text gives nullopt.
std::optional<WarningKind> WarningKindNamed(std::string_view name) {
    for (std::size_t k = 0; k < kKindNames.size(); ++k)
        if (kKindNames[k] == name) return static_cast<WarningKind>(k);
    return std::nullopt;
}

std::vector<ProgramWarning> CheckProgramLines(const std::vector<std::string>& lines) { return Checker(lines).Run(); }

std::vector<ProgramWarning> CheckProgram(const std::string& text) {
    std::string program = text;
    // Each tab becomes one blank before the lines are split, so the checks see blanks where tabs
    // stood while the columns still fit the given text. A corrected line has the blanks in place
    // of the tabs.
    for (char& c : program)
        if (c == '\t') c = ' ';
    return CheckProgramLines(SplitProgramLines(program));
}

}  // namespace vorn
