// What a game reads from the room server and, through it, from the other device: a notice's bytes, then what the
// game judges of it before anything of the match sees it. A creation must be one that the protocol allows, a call one
// that the object's kind takes from that sender, and a profile is mended into one that the tables hold. Checks that a
// mended profile stays as it is when it is sent on and read again.
#include "fuzz_support.h"
#include "net/enemy_init_data.h"
#include "net/profile_properties.h"
#include "net/protocol.h"
#include "server/rooms/messages.h"

using namespace fuzzing;

namespace {

constexpr protocol::Kind Kinds[] = {protocol::Kind::Director, protocol::Kind::Player, protocol::Kind::Bomb,
                                    protocol::Kind::Zombie, protocol::Kind::ThrownObject};

void TakeProfile(const rooms::Properties& properties) {
    const rooms::Properties mended = ToProperties(FromProperties(properties));
    Expect(ToProperties(FromProperties(mended)) == mended, "a mended profile changes when it is read again");
}

void Take(const rooms::Notice& notice) {
    if (const auto* creation = std::get_if<rooms::CreateObject>(&notice)) {
        protocol::CheckCreation(creation->Path, creation->Data);
    } else if (const auto* call = std::get_if<rooms::RemoteCall>(&notice)) {
        protocol::EffectBudget effects;
        for (const protocol::Kind kind : Kinds) {
            for (const bool fromOwner : {false, true}) {
                if (protocol::CheckCall(kind, call->Name, call->Arguments, fromOwner) &&
                    protocol::OnlyShows(kind, call->Name)) {
                    effects.Admits(kind, call->Name, 0);
                }
            }
        }
    } else if (const auto* joined = std::get_if<rooms::Joined>(&notice)) {
        for (const rooms::Member& member : joined->Members) TakeProfile(member.Profile);
    } else if (const auto* entered = std::get_if<rooms::MemberEntered>(&notice)) {
        TakeProfile(entered->Newcomer.Profile);
    } else if (const auto* profile = std::get_if<rooms::SetProfile>(&notice)) {
        TakeProfile(profile->Changes);
    } else if (const auto* scene = std::get_if<rooms::LoadScene>(&notice)) {
        protocol::IsArenaScene(scene->Scene);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Log();
    if (const std::optional<rooms::Notice> notice = rooms::DecodeNotice(Text(data, size))) Take(*notice);
    CheckLog();
    return 0;
}
