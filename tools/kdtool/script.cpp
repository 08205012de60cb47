/*
 * Reads scripts line by line and runs them against a session of the game. A file is cut into
 * tokens first, then run block by block: each statement has its variables filled in, and is either
 * handled by the interpreter or looked up among the registered commands. Conditions read a
 * registered value and compare it with a wanted text. A failure anywhere is thrown, gains the file
 * and line of the innermost statement, and ends the script.
 */
#include "kdtool/script.h"

#include <filesystem>
#include <fstream>
#include <span>
#include <sstream>

#include "engine/core/expression.h"
#include "engine/core/strings.h"
#include "kdtool/subcommand.h"

namespace kdtool {
namespace {

using Tokens = std::vector<std::string>;

constexpr float DefaultPatience = 30;
// Compare relies on the spelling: a leading '<' or '>' gives the direction, and a second character
// adds equality.
constexpr std::string_view Comparisons[] = {"==", "!=", "<", "<=", ">", ">=", "contains", "lacks"};

struct Line {
    int Number;
    Tokens Text;
};

/// A failure that already names its place.
struct PlacedFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Blanks part words, except inside quotes or parentheses.
Tokens Tokenize(std::string_view line) {
    Tokens tokens;
    for (line = engine::Trim(line); !line.empty() && line[0] != '#'; line = engine::Trim(line)) {
        std::string& token = tokens.emplace_back();
        bool quoted = false;
        // Quotes are dropped but parentheses stay in the token, so `"Big Button"` becomes one
        // token without its quotes. The token is made before its text is read, so `""` still
        // counts as an empty word. A '#' starts a comment only where a new word would begin.
        for (int depth = 0; !line.empty() && (quoted || depth > 0 || line[0] != ' '); line.remove_prefix(1)) {
            if (line[0] == '"') {
                quoted = !quoted;
                continue;
            }
            if (!quoted) depth += (line[0] == '(') - (line[0] == ')');
            token += line[0];
        }
    }
    return tokens;
}

// Looks up the first token in the register for this result type, so a command and a value may
// share a name. The count of words is checked before the verb runs.
template <class Result>
Result Perform(Session& session, std::span<const std::string> tokens) {
    constexpr const char* Kind = std::is_void_v<Result> ? "command" : "value";
    if (tokens.empty()) Fail("a {} is missing", Kind);
    const Verb<Result>* verb = Register<Verb<Result>>::Find(tokens[0]);
    if (!verb) Fail("there is no {} '{}'; `kdtool commands` lists them", Kind, tokens[0]);

    const Tokens usage = Tokenize(verb->Usage);
    // The usage text is itself the rule: "NAME [SECONDS]" has two words, one of them optional, so
    // one or two are accepted. With "..." anywhere in it there is no upper limit.
    const size_t least = std::ranges::count_if(usage, [](const std::string& word) { return word[0] != '['; });
    const size_t given = tokens.size() - 1;
    if (given < least || (given > usage.size() && verb->Usage.find("...") == std::string::npos)) {
        Fail("usage: {} {}", verb->Name, verb->Usage);
    }
    return verb->Run(session, Words(Tokens(tokens.begin() + 1, tokens.end())));
}

bool Compare(const std::string& left, std::string_view sign, const std::string& right) {
    if (sign == "contains" || sign == "lacks") return (left.find(right) != left.npos) == (sign == "contains");
    // Equality is numeric when both sides are numbers, so "1.0" equals "1"; otherwise the texts
    // must be the same. The ordering signs accept numbers only.
    const auto a = engine::ParseNumber<double>(left), b = engine::ParseNumber<double>(right);
    if (sign == "==" || sign == "!=") return (a && b ? *a == *b : left == right) == (sign == "==");
    if (!a || !b) Fail("'{}' and '{}' are not both numbers", left, right);
    return (sign[0] == '<' ? *a < *b : *a > *b) || (sign.size() == 2 && *a == *b);
}

/// "VALUE... SIGN TEXT", or a value alone, which must then be "true".
struct Condition {
    // The sign is looked for only in the second-last place, so a wanted text with blanks needs
    // quotes. Subject points into the caller's tokens, which must outlive the condition.
    explicit Condition(std::span<const std::string> tokens) : Subject(tokens) {
        if (tokens.size() < 3 || !std::ranges::count(Comparisons, tokens[tokens.size() - 2])) return;
        Subject = tokens.first(tokens.size() - 2);
        Sign = tokens[tokens.size() - 2];
        Wanted = tokens.back();
    }

    bool Holds(Session& session) {
        // Kept so that Disappoint can report the last reading without performing the value again.
        Found = Perform<std::string>(session, Subject);
        return Compare(Found, Sign, Wanted);
    }

    [[noreturn]] void Disappoint() const {
        Fail("expected {} {} \"{}\", but it is \"{}\"", fmt::join(Subject, " "), Sign, Wanted, Found);
    }

    std::span<const std::string> Subject;
    std::string Sign = "==";
    std::string Wanted = "true";
    std::string Found;
};

class Interpreter {
public:
    explicit Interpreter(Session& session) : Game(session) {}

    void RunFile(const std::string& path) {
        std::ifstream file(path);
        if (!file) Fail("cannot read {}", path);
        std::vector<Line> lines;
        std::string text;
        for (int number = 1; std::getline(file, text); ++number) {
            // Blank lines and comments are dropped but still counted, so that the numbers in
            // failures match the file.
            if (Tokens tokens = Tokenize(text); !tokens.empty()) lines.push_back({number, std::move(tokens)});
        }
        RunBlock(lines, path);
    }

    void RunBlock(std::span<const Line> lines, const std::string& path) {
        while (!lines.empty()) {
            try {
                const size_t length = StatementLength(lines);
                // Variables are filled in just before a statement runs, so the lines of a loop's
                // body see new values on each pass. For a block, the length includes its first
                // line and its 'end', hence the two taken off; a plain statement gets an empty
                // body.
                RunStatement(Expand(lines[0].Text), lines.subspan(1, length > 1 ? length - 2 : 0), path);
                lines = lines.subspan(length);
            } catch (const PlacedFailure&) {
                // A nested block or an included file has already named the place, and adding the
                // outer line would bury it.
                throw;
            } catch (const std::exception& failure) {
                throw PlacedFailure(fmt::format("{}:{}: {}", path, lines[0].Number, failure.what()));
            }
        }
    }

private:
    // Counts the lines up to the matching 'end'. For the lines "for", "if", "end", "end" the depth
    // goes 1, 2, 1, 0, which gives 4; a plain statement stops at the first line.
    static size_t StatementLength(std::span<const Line> lines) {
        int depth = 0;
        for (size_t i = 0; i < lines.size(); ++i) {
            const std::string& word = lines[i].Text[0];
            depth += (word == "for" || word == "if") - (word == "end");
            if (depth <= 0) return i + 1;
        }
        Fail("'end' is missing");
    }

    Tokens Expand(Tokens tokens) const {
        for (std::string& token : tokens) {
            // The result stays a single token even if the variable holds several words.
            if (token.find('$') != token.npos) token = Substitute(engine::Node::Scalar(token), Variables).Text();
        }
        return tokens;
    }

    void RunStatement(const Tokens& tokens, std::span<const Line> body, const std::string& path) {
        const std::string& word = tokens[0];
        const auto rest = std::span(tokens).subspan(1);
        if (word == "for") {
            For(rest, body, path);
        } else if (word == "if") {
            if (Condition(rest).Holds(Game)) RunBlock(body, path);
        } else if (word == "include" && rest.size() == 1) {
            // The name is taken relative to the including script: "b" included from "scripts/a" is
            // "scripts/b". The same interpreter runs it, so variables are shared both ways.
            RunFile(std::filesystem::path(path).replace_filename(rest[0]));
        } else if (word == "let" && rest.size() > 2 && rest[1] == "=") {
            Set(rest[0], Perform<std::string>(Game, rest.subspan(2)));
        } else if (word == "print") {
            fmt::print("{}: {}\n", fmt::join(rest, " "), Perform<std::string>(Game, rest));
        } else if (word == "expect") {
            // With zero seconds the condition is checked once and no frame passes.
            Await(rest, 0);
        } else if (word == "until") {
            // In `until VALUE == 3 within 5` the last two words are cut off before the condition
            // is read, since it expects its sign in the second-last place.
            const bool limited = rest.size() > 2 && rest[rest.size() - 2] == "within";
            Await(rest.first(rest.size() - (limited ? 2 : 0)), limited ? std::stof(rest.back()) : DefaultPatience);
        } else {
            Perform<void>(Game, tokens);
        }
    }

    void For(std::span<const std::string> tokens, std::span<const Line> body, const std::string& path) {
        if (tokens.size() < 3 || tokens[1] != "in") Fail("usage: for NAME in WORD... (1..5 is a range)");
        // A variable may hold several words.
        std::istringstream words(fmt::to_string(fmt::join(tokens.subspan(2), " ")));
        for (std::string word; words >> word;) {
            int first = 0, last = 0;
            // "2..4" runs the body with 2, 3 and 4, and "4..2" not at all. For any other word the
            // inner loop makes one pass with the word itself.
            const bool isRange = std::sscanf(word.c_str(), "%d..%d", &first, &last) == 2;
            for (int number = first; number <= (isRange ? last : first); ++number) {
                Set(tokens[0], isRange ? std::to_string(number) : word);
                RunBlock(body, path);
            }
        }
    }

    void Await(std::span<const std::string> tokens, float seconds) {
        Condition condition(tokens);
        if (!Game.StepUntil([&] { return condition.Holds(Game); }, seconds)) condition.Disappoint();
    }

    void Set(const std::string& name, const std::string& value) {
        // Appends and never removes, so a loop's variable is still there after its 'end'.
        Variables.Values.push_back({name, engine::Node::Scalar(value)});
    }

    Session& Game;
    engine::content::Scope Variables;
};

void Play(const Invocation& invocation) {
    // Nothing is launched here: the script itself has to open the game.
    Session session(invocation.Session);
    session.PictureFolder = invocation.Values.at("--pictures");
    RunScript(session, invocation.Values.at("SCRIPT"));
}

template <class Entry>
void List(std::string_view heading) {
    fmt::print("{}\n", heading);
    // The register is sorted by name whenever entries are added, so the list needs no sorting.
    for (const Entry& verb : Register<Entry>::All()) {
        fmt::print("  {:<38} {}\n", fmt::format("{} {}", verb.Name, verb.Usage), verb.Help);
    }
}

void ListVerbs(const Invocation&) {
    List<Command>("Commands");
    List<Value>("\nValues, for expect, until, if, print and let");
}

const Register<Subcommand> subcommands{
    {"play",
     "Runs a script (docs/kdtool.md)",
     {{"SCRIPT", "The script; /dev/stdin reads it from the input"}, {"--pictures", "Folder for its pictures (none: they are not saved)", ""}},
     Play},
    {"commands", "Lists what a script can do and read", {}, ListVerbs},
};

}  // namespace

void RunScript(Session& session, const std::string& path) {
    Interpreter(session).RunFile(path);
}

// The line stands in for the path, so failures quote it. Each call has a new interpreter:
// variables don't carry over to the next line, and a block can't be spread over several calls.
void RunLine(Session& session, const std::string& line) {
    const Line only{1, Tokenize(line)};
    Interpreter(session).RunBlock({&only, 1}, line);
}

}  // namespace kdtool
