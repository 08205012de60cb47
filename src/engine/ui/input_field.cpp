/*
 * Keeps one line of text as whole characters with a cursor among them, and edits it from the
 * frame's input. While editing, each update applies typed characters, then editing keys, to a copy
 * that goes back through SetText. Show then brings the label, placeholder and caret into line. The
 * cursor must never pass the end of the text, since inserting and erasing rely on it.
 */
#include "engine/ui/input_field.h"

#include "engine/scene/device.h"
#include "engine/scene/input.h"
#include "engine/scene/time.h"
#include "engine/ui/queries.h"
#include "engine/ui/text/utf8.h"

namespace ui {

REGISTER_COMPONENT(InputField)

std::string InputField::GetText() const {
    return EncodeUtf8(Characters);
}

void InputField::SetText(std::string_view text) {
    const std::u32string before = Characters;
    SetTextSilently(text);
    if (Characters != before) OnChange(GetText());
}

void InputField::SetTextSilently(std::string_view text) {
    // Decoding comes first so that Limit counts characters, not bytes, and no character is cut in
    // two.
    Characters = DecodeUtf8(text).substr(0, Limit);
    Cursor = std::min(Cursor, Characters.size());
    Show();
}

void InputField::OnCloned(const engine::Component& original) {
    const auto& field = static_cast<const InputField&>(original);
    // Neither of these is among the FIELDS, so they are copied by hand.
    Characters = field.Characters;
    Cursor = field.Cursor;
}

void InputField::BeginEditing() {
    Editing = engine::Device::Get().WantsTextEntry = true;
    Cursor = Characters.size();
}

void InputField::StopEditing() {
    // The device's flag is lowered only by a field that was editing, so hiding an idle field
    // leaves another's text entry alone.
    if (std::exchange(Editing, false)) engine::Device::Get().WantsTextEntry = false;
}

void InputField::OnDisable() {
    StopEditing();
}

void InputField::Update() {
    if (Editing) Edit();
    Show();
}

void InputField::Edit() {
    const engine::Input& input = engine::Input::Get();
    // Working on a copy means that many keys in one frame fire OnChange at most once.
    std::u32string text = Characters;
    for (const char32_t typed : DecodeUtf8(input.Typed())) {
        if (typed >= U' ' && std::ssize(text) < Limit) text.insert(Cursor++, 1, typed);
    }
    bool done = std::ranges::any_of(input.Touches(), [this](const engine::Touch& touch) {
        return touch.Phase == engine::TouchPhase::Began && TopmostAt(touch.Position) != &Owner();
    });
    for (const engine::EditKey key : input.Edits()) {
        switch (key) {
            case engine::EditKey::Backspace:
                if (Cursor > 0) text.erase(--Cursor, 1);
                break;
            case engine::EditKey::Delete: text.erase(Cursor, 1); break;
            case engine::EditKey::Left: Cursor -= Cursor > 0; break;
            case engine::EditKey::Right: Cursor += Cursor < text.size(); break;
            case engine::EditKey::Home: Cursor = 0; break;
            case engine::EditKey::End: Cursor = text.size(); break;
            case engine::EditKey::Enter: done = true; break;
        }
    }
    SetText(EncodeUtf8(text));
    if (!done) return;
    // OnChange has already fired by now. Editing ends before OnEndEdit, so a listener may begin it
    // again.
    StopEditing();
    OnEndEdit(GetText());
}

void InputField::Show() {
    Label->Rich = false;
    Label->SetText(GetText());
    if (Placeholder) Placeholder->SetActive(Characters.empty() && !Editing);
    if (!Caret) return;
    // The caret blinks by real time, on for the first 0.6 of each second.
    Caret->Owner().SetActive(Editing && std::fmod(engine::Time::RealNow(), 1) < 0.6);
    Caret->Owner().SetLocalPosition({Label->PenAt(Cursor).x, Caret->Owner().LocalPosition().y, 0});
}

}  // namespace ui
