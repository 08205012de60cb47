/*
 * Turns texts such as "Door.Open(3)" into calls and makes them in order when invoked. Parse
 * settles the receiver and method once, while reading, so Invoke only has to check that the target
 * is still there.
 */
#include "engine/scene/event.h"

#include <fmt/format.h>

namespace engine {
namespace {

Component* ReceiverOn(const Object& object, std::string_view method) {
    const auto found = std::ranges::find_if(object.Components(), [&](Component* c) { return c->FindMethod(method); });
    return found == object.Components().end() ? nullptr : *found;
}

Component* NearestReceiver(Handle<Object> object, std::string_view method) {
    // Starts at the object itself and climbs through its parents, so the closest listing of the
    // method wins.
    for (; object; object = object->Parent()) {
        if (Component* receiver = ReceiverOn(*object, method)) return receiver;
    }
    return nullptr;
}

}  // namespace

Bindings::Call Bindings::Parse(const Node& text, const ReadContext& context) {
    Call call;
    std::string_view name = text.Text();
    if (const size_t open = name.find('('); open != name.npos && name.ends_with(')')) {
        // In "Open(3)" the bracket is at 4 and the size is 7, which leaves "3". "Open()" sets no
        // constant, so the argument of Invoke goes through.
        if (open + 2 < name.size()) call.Constant = name.substr(open + 1, name.size() - open - 2);
        name = name.substr(0, open);
    }

    Handle<Object> target;
    // The brackets are already cut off, so the dot in "Wait(0.5)" is not mistaken for one that
    // ends a target.
    if (const size_t dot = name.rfind('.'); dot != name.npos) {
        target.Read(Node::Scalar(std::string(name.substr(0, dot)), text.Place()), context);
        name.remove_prefix(dot + 1);
    }
    // This call is kept without a Callee, as it goes to the object itself. With no target named,
    // SetActive is looked up like any other method.
    if (target && name == "SetActive") {
        call.Target = target;
        return call;
    }

    Component* receiver = target ? ReceiverOn(*target, name) : NearestReceiver(context.Owner, name);
    if (!receiver) text.Fail(fmt::format("no component {} lists the method '{}'", target ? "there" : "above", name));
    call.Target = receiver;
    call.Callee = receiver->FindMethod(name);
    return call;
}

void Bindings::Read(const Node& node, const ReadContext& context) {
    Calls.clear();
    for (const Node& text : node.As<std::vector<Node>>()) Calls.push_back(Parse(text, context));
}

void Bindings::Remap(const CloneMap& copies) {
    // Callee needs no change, because a Method belongs to the component's type and not to one
    // instance.
    for (Call& call : Calls) call.Target.Remap(copies);
}

void Bindings::Invoke(const Argument& argument) const {
    for (const Call& call : Calls) {
        const Argument& given = call.Constant ? call.Constant : argument;
        if (const Handle<Component> receiver = call.Target.As<Component>()) {
            // Each call is guarded separately, so one that throws an exception does not keep the
            // later ones from running.
            Guarded(receiver.Get(), [&] { call.Callee->Invoke(*receiver, given); });
        } else if (const Handle<Object> object = call.Target.As<Object>()) {
            Guarded(nullptr, [&] { object->SetActive(given.To<bool>()); });
        }
    }
}

}  // namespace engine
