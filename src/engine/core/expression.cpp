/*
 * Evaluates the small expressions that content texts may hold, working out values while it parses
 * instead of building a tree. Substitute picks the way: a leading '=' makes the whole text an
 * expression, a '$' elsewhere fills values into text, and other scalars come back unchanged. Each
 * parsing method takes what it reads off the front of Rest and leaves the remainder to the next.
 * Operands and arguments are all evaluated before one is chosen, so an error in the branch that
 * "if", "||" or "&&" passes over still fails.
 */
#include "engine/core/expression.h"

#include <fmt/format.h>

#include <charconv>
#include <numbers>

#include "engine/core/random.h"
#include "engine/core/read.h"
#include "engine/core/strings.h"

namespace engine::content {
namespace {

bool IsNameStart(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}

bool IsNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

double Noise(double seed) {
    // A new stream is made from the hash of the seed on each call, so no state carries over from
    // one call to the next.
    return RandomStream(std::hash<double>()(seed)).Value();
}

struct UnaryFunction {
    std::string_view Name;
    double (*Apply)(double);
};

constexpr UnaryFunction UnaryFunctions[] = {
    {"sin", [](double degrees) { return std::sin(glm::radians(degrees)); }},
    {"cos", [](double degrees) { return std::cos(glm::radians(degrees)); }},
    {"abs", [](double x) { return std::abs(x); }},
    {"floor", [](double x) { return std::floor(x); }},
    {"round", [](double x) { return std::round(x); }},
    {"sqrt", [](double x) { return std::sqrt(x); }},
    {"rand", Noise},
};

// A null Apply marks the signs that Combine handles itself, because they pick or compare whole
// nodes. The '%' entry rounds the quotient down, so its result follows the sign of the divisor: -1
// % 3 is -1 - 3 * -1, which is 2.
struct BinaryFunction {
    std::string_view Name;
    int Precedence;  ///< 0 for those that are called by name.
    double (*Apply)(double, double);
};

// Longer signs stand before their prefixes.
constexpr BinaryFunction BinaryFunctions[] = {
    {"||", 1, nullptr},
    {"&&", 2, nullptr},
    {"==", 3, nullptr},
    {"!=", 3, nullptr},
    {"<=", 4, [](double a, double b) -> double { return a <= b; }},
    {">=", 4, [](double a, double b) -> double { return a >= b; }},
    {"<", 4, [](double a, double b) -> double { return a < b; }},
    {">", 4, [](double a, double b) -> double { return a > b; }},
    {"+", 5, [](double a, double b) { return a + b; }},
    {"-", 5, [](double a, double b) { return a - b; }},
    {"*", 6, [](double a, double b) { return a * b; }},
    {"/", 6, [](double a, double b) { return a / b; }},
    {"%", 6, [](double a, double b) { return a - b * std::floor(a / b); }},
    {"min", 0, [](double a, double b) { return std::min(a, b); }},
    {"max", 0, [](double a, double b) { return std::max(a, b); }},
    {"pow", 0, [](double a, double b) { return std::pow(a, b); }},
    {"atan2", 0, [](double y, double x) { return glm::degrees(std::atan2(y, x)); }},
};

class Parser {
public:
    Parser(std::string_view text, const Scope& scope, const Node& source)
        : Rest(text), Names(scope), Source(source), Place(source.Place()) {}

    Node WholeExpression() {
        Node value = Expression();
        // Expression has already skipped trailing blanks, so what is left is real text, such as
        // the second number in "1 2".
        if (!Rest.empty()) Fail(fmt::format("unexpected '{}'", Rest));
        return value;
    }

    /// A lone "$name" keeps its value's kind; anything else becomes text.
    Node Interpolation() {
        std::string text;
        for (bool first = true; !Rest.empty(); first = false) {
            if (!Rest.starts_with('$') || Rest.starts_with("$$")) {
                // A doubled sign stands for one '$': a single character is added and two are
                // removed.
                text += Rest[0];
                Rest.remove_prefix(Rest.starts_with("$$") ? 2 : 1);
                continue;
            }
            Rest.remove_prefix(1);
            const Node value = Rest.starts_with('(') ? Parenthesised() : Members(Names.Lookup(Name(), Place));
            // Nothing came before and nothing follows, so the node itself is returned and a list
            // or map survives; "$(1 + 2)" likewise stays a number.
            if (first && Rest.empty()) return value;
            if (value) text += value.Text();
        }
        return Node::Scalar(std::move(text), Place);
    }

private:
    // Climbs by precedence: the right side takes only signs that bind tighter than the one just
    // read, which groups equal signs from the left. In "2 - 3 - 4" the inner call returns 3 at the
    // second minus, since 5 is below 6, so the result is -1 - 4. In "1 + 2 * 3" it goes on through
    // '*' and returns 6.
    Node Expression(int leastPrecedence = 1) {
        Node left = Operand();
        for (;;) {
            SkipBlanks();
            const auto* sign = std::ranges::find_if(BinaryFunctions, [&](const BinaryFunction& function) {
                return function.Precedence > 0 && Rest.starts_with(function.Name);
            });
            if (sign == std::end(BinaryFunctions) || sign->Precedence < leastPrecedence) return left;
            Rest.remove_prefix(sign->Name.size());
            left = Combine(*sign, left, Expression(sign->Precedence + 1));
        }
    }

    Node Operand() {
        // A leading minus or '!' takes just the next operand, so "!a == b" means "(!a) == b".
        // Subtracting from 0 lets Arithmetic negate lists as well.
        if (Take("-")) return Arithmetic([](double a, double b) { return a - b; }, Number(0), Operand());
        if (Take("!")) return Number(!IsTrue(Operand()));
        if (Rest.starts_with('(')) return Parenthesised();
        if (Take("'")) return Quoted();
        // The '$' is optional inside an expression. When no bracket follows it, it has still been
        // taken, and the name is read below as if it were bare.
        if (Take("$") && Rest.starts_with('(')) return Parenthesised();
        if (Rest.empty() || !IsNameStart(Rest[0])) return Literal();

        const std::string_view name = Name();
        if (Rest.starts_with('(')) return Call(name, Arguments());
        if (name == "true" || name == "false") return Node::Scalar(std::string(name), Place);
        // Only a looked-up name is followed by its members; after a bracket or a call, a dot is
        // left over and fails, and "at" does that work.
        return name == "pi" ? Number(std::numbers::pi) : Members(Names.Lookup(name, Place));
    }

    Node Parenthesised() {
        Expect("(");
        Node value = Expression();
        Expect(")");
        return value;
    }

    Node Quoted() {
        // Without a closing quote this takes all the rest, and Expect then reports the missing
        // one.
        const std::string_view text = Rest.substr(0, Rest.find('\''));
        Rest.remove_prefix(text.size());
        Expect("'");
        return Node::Scalar(std::string(text), Place);
    }

    Node Literal() {
        double number = 0;
        const auto [stop, error] = std::from_chars(Rest.data(), Rest.data() + Rest.size(), number);
        if (error != std::errc()) Fail("expected a value");
        Rest.remove_prefix(stop - Rest.data());
        return Number(number);
    }

    /// Follows ".key" into maps, and ".0" or ".x" into lists.
    Node Members(Node value) {
        // A dot after plain text is left alone, so "$name.png" with the name "icon" becomes
        // "icon.png". The dot at the end of a sentence also stays, since a name character must
        // follow it.
        while ((value.IsMap() || value.IsList()) && Rest.size() > 1 && Rest[0] == '.' && IsNameChar(Rest[1])) {
            Rest.remove_prefix(1);
            value = Member(value, Node::Scalar(std::string(Name()), Place));
        }
        return value;
    }

    Node Member(const Node& whole, const Node& key) const {
        if (whole.IsMap()) return whole[key.Text()];
        // A negative index turns into a huge one, and a letter that is not found gives npos, so
        // the one check below catches both. Fractions are cut: 1.9 takes item 1.
        const size_t index =
            key.IsNumber() ? static_cast<long>(key.Number()) : std::string_view("xyzw").find(key.Text());
        if (index >= whole.Items().size()) Fail(fmt::format("the list has no item {}", key.Text()));
        return whole.Items()[index];
    }

    /// Semicolons part arguments as commas do, since a comma would end the value inside YAML's braces.
    std::vector<Node> Arguments() {
        Expect("(");
        std::vector<Node> arguments;
        // At least one argument is read, so empty brackets fail with "expected a value".
        do arguments.push_back(Expression());
        while (Take(";") || Take(","));
        Expect(")");
        return arguments;
    }

    Node Call(std::string_view name, const std::vector<Node>& arguments) const {
        const size_t count = arguments.size();
        for (const auto& function : UnaryFunctions) {
            if (function.Name == name && count == 1) return Number(function.Apply(arguments[0].Number()));
        }
        for (const auto& function : BinaryFunctions) {
            // Entries with a null Apply cannot match here: they are named by signs, while a call's
            // name holds only letters, digits and underscores.
            if (function.Name == name && count == 2) return Arithmetic(function.Apply, arguments[0], arguments[1]);
        }
        if (name == "if" && count == 3) return arguments[IsTrue(arguments[0]) ? 1 : 2];
        if (name == "at" && count == 2) return Member(arguments[0], arguments[1]);
        if (name == "len" && count == 1) return Number(static_cast<double>(arguments[0].Items().size()));
        if (name == "leaf" && count == 1)
            return Node::Scalar(std::string(Split(arguments[0].Text(), '/').back()), Place);
        if (name == "list") return Node::List(arguments, Place);
        if (name == "mix" && count == 3) return Mix(arguments[0], arguments[1], arguments[2].Number());
        Fail(fmt::format("no function '{}' takes {} arguments", name, count));
    }

    Node Mix(const Node& from, const Node& to, double share) const {
        const Color mixed = Lerp(from.As<Color>(), to.As<Color>(), static_cast<float>(share));
        // Alpha is appended as two hexadecimal digits: 0.2 becomes 51, written "33".
        return Node::Scalar(fmt::format("{}{:02x}", mixed.Hex(), RoundToInt(mixed.A * 255)), Place);
    }

    Node Combine(const BinaryFunction& sign, const Node& left, const Node& right) const {
        // These give back an operand and not a truth value: "0 || 5" is 5, and "2 && 3" is 3.
        if (sign.Name == "||") return IsTrue(left) ? left : right;
        if (sign.Name == "&&") return IsTrue(left) ? right : left;
        if (sign.Apply) return Arithmetic(sign.Apply, left, right);
        // For "!=" the bracket on the right is false, so the result is 1 exactly when the two
        // differ.
        return Number(Same(left, right) == (sign.Name == "=="));
    }

    static bool Same(const Node& a, const Node& b) {
        if (a.IsNumber() && b.IsNumber()) return a.Number() == b.Number();
        // Two missing values are equal, and a missing one differs from any that is present.
        return a && b ? a.Text() == b.Text() : !a && !b;
    }

    /// Lists are worked item by item, so that vectors can be added and scaled.
    Node Arithmetic(double (*apply)(double, double), const Node& left, const Node& right) const {
        if (!left || !right) Fail("a value is missing");
        if (!left.IsList() && !right.IsList()) return Number(apply(left.Number(), right.Number()));
        std::vector<Node> items;
        // The left list, if there is one, sets the length; a shorter list on the right then fails
        // in Member. With a single list, the other value is used for every item: list(1; 2) * 3
        // gives 3 and 6.
        const size_t count = (left.IsList() ? left : right).Items().size();
        for (size_t i = 0; i < count; ++i) {
            const Node index = Number(static_cast<double>(i));
            items.push_back(Arithmetic(apply, left.IsList() ? Member(left, index) : left,
                                       right.IsList() ? Member(right, index) : right));
        }
        return Node::List(std::move(items), Place);
    }

    Node Number(double number) const {
        // Every computed number passes here, so 1 / 0 and sqrt(-1) fail at once instead of
        // spreading through later results.
        if (!std::isfinite(number)) Fail("the result is not a number");
        return Node::FromNumber(number, Place);
    }

    std::string_view Name() {
        // A digit may come first, which members such as ".0" need; Operand checks the first
        // character itself.
        const std::string_view name = Rest.substr(0, std::ranges::find_if_not(Rest, IsNameChar) - Rest.begin());
        Rest.remove_prefix(name.size());
        return name;
    }

    void SkipBlanks() {
        while (!Rest.empty() && std::isspace(static_cast<unsigned char>(Rest[0]))) Rest.remove_prefix(1);
    }

    bool Take(std::string_view token) {
        // Blanks go even when the token is not there, and Operand relies on this when it looks at
        // Rest directly after a failed Take.
        SkipBlanks();
        if (!Rest.starts_with(token)) return false;
        Rest.remove_prefix(token.size());
        return true;
    }

    void Expect(std::string_view token) {
        if (!Take(token)) Fail(fmt::format("expected '{}'", token));
    }

    [[noreturn]] void Fail(std::string_view problem) const {
        Source.Fail(fmt::format("{} in \"{}\"", problem, Source.Text()));
    }

    std::string_view Rest;
    // The scope and source are held by reference and must outlive the parser, which Substitute
    // uses within a single statement.
    const Scope& Names;
    const Node& Source;
    SourcePlace Place;
};

}  // namespace

Node Substitute(const Node& scalar, const Scope& scope) {
    const std::string_view text = scalar.Text();
    if (text.starts_with('=')) return Parser(text.substr(1), scope, scalar).WholeExpression();
    return text.find('$') == text.npos ? scalar : Parser(text, scope, scalar).Interpolation();
}

bool IsTrue(const Node& value) {
    // Numbers come first, so the 0 of a failed comparison counts as false.
    if (value.IsNumber()) return value.Number() != 0;
    if (value.IsList()) return !value.Items().empty();
    return value && !value.Is("false") && !value.Is("");
}

}  // namespace engine::content
