// What the room server reads from its clients, and what a game reads from the room server: a message's bytes as they
// come out of the channel. Checks that the decoders' promises hold: what decodes encodes again to bytes that decode
// to the same, and a call that the relay passes on without taking it apart is the call that the request decodes to.
#include "fuzz_support.h"
#include "server/rooms/messages.h"

using namespace fuzzing;

namespace {

template <class Message>
void RoundTrip(const Message& message, std::string (*encode)(const Message&),
               std::optional<Message> (*decode)(std::string_view)) {
    const std::string bytes = encode(message);
    const std::optional<Message> again = decode(bytes);
    Expect(again.has_value(), "what decoded does not decode once encoded again");
    Expect(encode(*again) == bytes, "what decoded encodes otherwise once decoded again");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes = Text(data, size);

    const std::optional<rooms::Request> request = rooms::DecodeRequest(bytes);
    if (request) RoundTrip(*request, rooms::EncodeRequest, rooms::DecodeRequest);
    const std::optional<rooms::Notice> notice = rooms::DecodeNotice(bytes);
    if (notice) RoundTrip(*notice, rooms::EncodeNotice, rooms::DecodeNotice);

    if (const std::optional<rooms::CallHeading> heading = rooms::ReadCall(bytes)) {
        Expect(request.has_value(), "a call that the relay passes on is no request");
        const auto* call = std::get_if<rooms::RemoteCall>(&*request);
        Expect(call != nullptr, "a call that the relay passes on decodes to another request");
        Expect(call->Object == heading->Object && call->Name.size() == heading->NameSize &&
                   call->Arguments.size() == heading->ArgumentCount,
               "the heading of a call differs from the call");
        std::string passed(bytes);
        constexpr int Seat = 1;
        rooms::MakeCallNotice(passed, Seat);
        rooms::RemoteCall sent = *call;
        sent.Seat = Seat;
        Expect(passed == rooms::EncodeNotice(sent), "a call passed on is not the notice of that call");
    }
    return 0;
}
