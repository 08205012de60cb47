#pragma once

#include "engine/scene/event.h"
#include "engine/ui/pointer.h"
#include "engine/ui/text.h"

namespace ui {

/// One line of typed text. A tap begins the editing; Enter, a touch elsewhere or hiding it ends that.
class InputField : public Control {
public:
    std::string GetText() const;
    /// Fires OnChange at once, if it changes.
    void SetText(std::string_view text);
    void SetTextSilently(std::string_view text);
    void BeginEditing();

    void OnPointerClick(const PointerEvent&) override { BeginEditing(); }
    /// A clone keeps the text, though not the editing.
    void OnCloned(const engine::Component& original) override;

    engine::Handle<Text> Label;
    engine::OptionalHandle<engine::Object> Placeholder;  ///< Shown while it is empty.
    engine::OptionalHandle<Rect> Caret;                  ///< A child of the label.
    int Limit = 64;                                      ///< Characters.
    engine::Event<const std::string&> OnChange;
    engine::Event<const std::string&> OnEndEdit;

private:
    void OnEnable() override { Show(); }
    void OnDisable() override;
    void Update() override;
    void Edit();
    void StopEditing();
    void Show();

    std::u32string Characters;
    size_t Cursor = 0;
    bool Editing = false;

    FIELDS(Label, Placeholder, Caret, Limit, OnChange, OnEndEdit)
};

}  // namespace ui
