#pragma once

#include <functional>
#include <string>

#include "engine/scene/component.h"

namespace ui {
class Image;
class Text;
}

namespace platform {

/// A page that a stand-in shows over the whole game. The templates are in content/templates/stand_ins/.
class StandInSheet : public engine::Component {
public:
    /// Empty when the template cannot be made.
    static engine::Handle<StandInSheet> Open(const std::string& name);

    std::function<void()> Confirmed;
    /// By the close button or the back key; the sheet is gone by then.
    std::function<void()> Dismissed;

    void SetSubject(const std::string& text);
    void SetFigure(const std::string& text);
    /// A line below the subject; a sheet without one ignores it.
    void SetDetail(const std::string& text);
    /// A sprite by name; an empty name keeps the template's own picture.
    void SetPicture(const std::string& sprite);
    /// Counts down in the figure, then swaps the part named Waiting for the one named Finished.
    void CountDown(int seconds, std::function<void()> finished);
    void Close();

    void OnClickConfirm();
    void OnClickClose();

private:
    void Update() override;
    engine::Routine RunCountdown(int seconds, std::function<void()> finished);

    engine::OptionalHandle<ui::Text> Subject, Detail;
    engine::Handle<ui::Text> Figure;
    engine::OptionalHandle<ui::Image> Picture;
    engine::OptionalHandle<engine::Object> Waiting;
    engine::OptionalHandle<engine::Object> Finished;
    FIELDS(Subject, Detail, Figure, Picture, Waiting, Finished)
    METHODS(OnClickConfirm, OnClickClose)
};

}  // namespace platform
