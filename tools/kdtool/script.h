#pragma once

#include <string>
#include <vector>

#include "engine/core/read.h"
#include "kdtool/registry.h"
#include "kdtool/session.h"

namespace kdtool {

/// The words after a command's name.
class Words {
public:
    explicit Words(std::vector<std::string> words) : All(std::move(words)) {}

    size_t size() const { return All.size(); }
    const std::string& operator[](size_t index) const { return All.at(index); }

    /// A number, flag or enumeration member.
    template <class T>
    T As(size_t index) const {
        return engine::Node::Scalar(All.at(index)).As<T>();
    }
    template <class T>
    T Or(size_t index, T fallback) const {
        return index < size() ? As<T>(index) : fallback;
    }

    std::vector<std::string> All;
};

/// `Usage` also says how many words there must be: "NAME [SECONDS]", or "NAME..." for any number more.
template <class Result>
struct Verb {
    std::string_view Name;
    std::string_view Usage;
    std::string_view Help;
    Result (*Run)(Session&, const Words&);
};

/// Something a script does.
using Command = Verb<void>;
/// Something a script reads, with `expect`, `until`, `print`, `let` or `if`.
using Value = Verb<std::string>;

/// Runs a script file. A failure's text begins with the file and line.
void RunScript(Session& session, const std::string& path);
/// Runs one line of script.
void RunLine(Session& session, const std::string& line);

}  // namespace kdtool
