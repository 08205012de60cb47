/*
 * Lets the player type a new name, filters it on every change and stores it on confirmation.
 * NickName holds the filtered text, and Show keeps the input field equal to it. Confirming sets
 * the name, saves it, broadcasts the change and closes the popup, in that order, so listeners read
 * the new name.
 */
#include "data/game_const.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text/utf8.h"
#include "game/lobby.h"
#include "game/save/game_data.h"
#include "game/save/saving.h"
#include "lobby/ui_base.h"

namespace {

// Both ends belong to the block: 0x21 to 0x7E takes in the exclamation mark and the tilde but not
// the space, 0x20.
struct Block {
    char32_t First, Last;

    bool Holds(char32_t character) const { return First <= character && character <= Last; }
};

/// Visible Basic Latin, hiragana with katakana, ideographs and Hangul syllables.
constexpr std::array<Block, 4> NameBlocks{{{0x21, 0x7E}, {0x3040, 0x30FF}, {0x4E00, 0x9FFF}, {0xAC00, 0xD7AF}}};
/// Single jamo, of which a syllable is composed while it is typed.
constexpr std::array<Block, 2> JamoBlocks{{{0x1100, 0x11FF}, {0x3130, 0x318F}}};

// Works on decoded characters, since erasing single bytes could cut a UTF-8 sequence in two.
std::string FilterName(const std::string& name, bool keepJamo) {
    std::u32string characters = ui::DecodeUtf8(name);
    std::erase_if(characters, [&](char32_t character) {
        const auto holds = [&](const Block& block) { return block.Holds(character); };
        return !std::ranges::any_of(NameBlocks, holds) && !(keepJamo && std::ranges::any_of(JamoBlocks, holds));
    });
    return ui::EncodeUtf8(characters);
}

}  // namespace

class ChangeNamePopup : public UIBase {
public:
    void SetUI() override { Show(GameData().PlayerData.Name); }

private:
    void Show(std::string name) {
        NickName = std::move(name);
        // Set silently, so that the correction does not come back in as another change.
        if (NameInput->GetText() != NickName) NameInput->SetTextSilently(NickName);
    }

    void OnValueChangeName(const std::string& name) { Show(FilterName(name, true)); }
    // Typing is over, so leftover jamo go: U+AC00 followed by U+3131 becomes U+AC00 alone.
    void OnEndEditName(const std::string& name) { Show(FilterName(name, false)); }

    void OnClickChangeName() {
        // An empty name is not accepted, and the popup stays open.
        if (NickName.empty()) return;
        GameData().PlayerData.Name = NickName;
        Saving().SaveGameData();
        HubLobby().Broadcast(GameConst::OnChangePlayerName);
        OnClickCloseBtn();
    }

    engine::Handle<ui::InputField> NameInput;
    FIELDS(NameInput)
    METHODS(OnValueChangeName, OnEndEditName, OnClickChangeName)

    std::string NickName;
};

REGISTER_COMPONENT(ChangeNamePopup, UIBase)
