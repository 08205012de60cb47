#include "kdtool/script.h"
#include "platform/room/client.h"
#include "platform/room/link.h"

namespace kdtool {
namespace {

/// Whether this game's messages are held back from its player on.
bool Withholding = false;

bool IsPlayerCreation(const std::string& bytes) {
    const std::optional<rooms::Request> request = rooms::DecodeRequest(bytes);
    const auto* creation = request ? std::get_if<rooms::CreateObject>(&*request) : nullptr;
    return creation && creation->Path.ends_with("/PLAYER");
}

/// Stands in for an opponent whose game hangs as it sends its player: he stays in the room, but from then on nothing of
/// his reaches it, until he is released. His own game plays on meanwhile. What was held back then goes out in its
/// order, as the relay wants it.
class WithholdingLink : public platform::RoomLink {
public:
    explicit WithholdingLink(std::unique_ptr<RoomLink> real) : Real(std::move(real)) {}

    void Send(std::string bytes) override {
        Release();
        if (Withholding && (!Held.empty() || IsPlayerCreation(bytes))) return Held.push_back(std::move(bytes));
        Real->Send(std::move(bytes));
    }
    std::optional<std::string> Receive() override {
        Release();
        return Real->Receive();
    }
    bool IsLost() override { return Real->IsLost(); }
    bool RefusedServerKey() override { return Real->RefusedServerKey(); }

private:
    void Release() {
        if (Withholding) return;
        for (std::string& bytes : std::exchange(Held, {})) Real->Send(std::move(bytes));
    }

    std::unique_ptr<RoomLink> Real;
    std::vector<std::string> Held;
};

/// The connections made from now on go through one.
void Withhold(Session&, const Words&) {
    static bool installed = false;
    Withholding = true;
    if (std::exchange(installed, true)) return;
    auto& dial = platform::RoomClient::Get().Dial;
    dial = [real = dial] { return std::make_unique<WithholdingLink>(real()); };
}

const Register<Command> commands{
    {"withhold_player", "", "In a duel: from its player on, nothing that this game sends reaches the room", Withhold},
    {"release_player", "", "Sends what has been held back, and holds nothing back any more",
     [](Session&, const Words&) { Withholding = false; }},
};

}  // namespace
}  // namespace kdtool
