#pragma once

#include <memory>
#include <vector>

namespace audio {

class Mixer;

/// Where the game is heard, for as long as this object lives. Without one the game runs silent and behaves the same.
class Output {
public:
    enum class Kind {
        Speakers,  ///< The default sound device; silent when there is none.
        Loopback,  ///< No device: the mix is made on demand by Record().
    };

    /// The loudness of a stretch of the mix: root mean square for each ear, and the largest sample (1 is full scale).
    struct Levels {
        float Left = 0;
        float Right = 0;
        float Peak = 0;
    };

    explicit Output(Kind kind = Kind::Speakers);
    ~Output();

    /// Mixes the next `seconds` of a loopback output.
    Levels Record(float seconds);

private:
    std::unique_ptr<Mixer> Open;
};

}  // namespace audio
