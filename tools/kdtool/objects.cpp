/*
 * Resolves slash-separated paths to objects in the running game, one step at a time. Each step
 * searches the whole subtrees of the current scope, and the children of its matches become the
 * scope of the next step.
 */
#include "kdtool/objects.h"

#include "engine/core/strings.h"
#include "kdtool/session.h"

namespace kdtool {
namespace {

using Objects = std::vector<engine::Object*>;

Objects MatchingWithin(const Objects& subtrees, std::string_view step) {
    // The index counts through the matches of the whole scope together, not per parent. When one
    // match contains another, their subtrees overlap, so an object already found is skipped and
    // can't shift the count.
    const size_t bracket = step.find('[');
    Objects matches;
    for (engine::Object* subtree : subtrees) {
        for (engine::Object* object : subtree->Subtree()) {
            if (engine::MatchesPattern(object->Name(), step.substr(0, bracket)) &&
                !std::ranges::count(matches, object)) {
                matches.push_back(object);
            }
        }
    }
    if (bracket == step.npos) return matches;
    const size_t index = std::stoul(std::string(step.substr(bracket + 1)));
    return index < matches.size() ? Objects{matches[index]} : Objects();
}

}  // namespace

Objects FindAll(std::string_view path) {
    Objects matches, scope = engine::RootObjects();
    for (const std::string_view step : engine::Split(path, '/')) {
        matches = MatchingWithin(scope, step);
        scope.clear();
        for (engine::Object* match : matches)
            scope.insert(scope.end(), match->Children().begin(), match->Children().end());
    }
    return matches;
}

engine::Object& FindOne(std::string_view path) {
    const Objects matches = FindAll(path);
    if (matches.empty()) Fail("no active object is called '{}'", path);
    return *matches.front();
}

}  // namespace kdtool
