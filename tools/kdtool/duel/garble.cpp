#include "engine/core/random.h"
#include "kdtool/script.h"
#include "platform/room/client.h"
#include "platform/room/link.h"

namespace kdtool {
namespace {

/// The share of the battle's messages that are falsified on their way in.
float GarbledShare = 0;

/// Stands in for an opponent who lies: his messages stay well-formed, so the relay would pass them on.
class GarblingLink : public platform::RoomLink {
public:
    explicit GarblingLink(std::unique_ptr<RoomLink> real) : Real(std::move(real)) {}

    void Send(std::string bytes) override { Real->Send(std::move(bytes)); }
    bool IsLost() override { return Real->IsLost(); }
    bool RefusedServerKey() override { return Real->RefusedServerKey(); }

    std::optional<std::string> Receive() override {
        std::optional<std::string> bytes = Real->Receive();
        if (!bytes || Luck.Value() >= GarbledShare) return bytes;
        rooms::Notice notice = rooms::DecodeNotice(*bytes).value();
        std::visit([this](auto& message) { Garble(message); }, notice);
        return rooms::EncodeNotice(notice);
    }

private:
    template <class List>
    auto& AnyOf(List& list) {
        return *std::next(std::begin(list), Luck.Range(0, static_cast<int>(std::size(list))));
    }

    /// Half the time it keeps the type, which is harder to tell from the truth.
    void Falsify(rooms::Value& value) {
        static const rooms::Value lies[] = {-1,
                                            0,
                                            2,
                                            7,
                                            16,
                                            99,
                                            100000,
                                            INT32_MAX,
                                            INT32_MIN,
                                            -1.f,
                                            0.f,
                                            9e7f,
                                            3e38f,
                                            true,
                                            false,
                                            std::string("lie"),
                                            engine::Vec3(0),
                                            engine::Vec3(900),
                                            engine::Vec3(3e38f),
                                            engine::Quat(0, 0, 0, 0),
                                            engine::Quat(0, 1, 0, 0)};
        const size_t type = value.index();
        const bool keepsType = Luck.Value() < 0.5f;
        do value = AnyOf(lies);
        while (keepsType && value.index() != type);
    }

    void Garble(rooms::RemoteCall& call) {
        if (call.Arguments.empty() || Luck.Value() < 0.3f) {
            call.Object = Luck.Range(0, call.Object + 2);
        } else {
            Falsify(AnyOf(call.Arguments));
        }
    }
    /// A rejoin replays the two players as they were accepted at the start, so no opponent can falsify them then.
    void Garble(rooms::CreateObject& creation) {
        if (!creation.Path.ends_with("/PLAYER")) Falsify(AnyOf(creation.Data));
    }
    void Garble(rooms::DestroyObject& removal) { removal.Object = Luck.Range(0, removal.Object + 2); }
    void Garble(auto&) {}

    /// What a returning device restores its zombies from.
    void Garble(rooms::Joined& joined) {
        for (auto& [key, value] : joined.Room) {
            if (std::isdigit(key.front()) && !key.ends_with("_Check") && Luck.Value() < 0.03f) Falsify(value);
        }
    }

    std::unique_ptr<RoomLink> Real;
    engine::RandomStream Luck{engine::Random().Bits()};
};

void InstallGarblingLink(Session&, const Words&) {
    auto& dial = platform::RoomClient::Get().Dial;
    dial = [real = dial] { return std::make_unique<GarblingLink>(real()); };
}

const Register<Command> commands{
    {"garbling_link", "", "Lets `garble` act on the connections made from now on", InstallGarblingLink},
    {"garble", "SHARE", "Falsifies that share of what the opponent sends",
     [](Session&, const Words& words) { GarbledShare = words.As<float>(0); }},
};

}  // namespace
}  // namespace kdtool
