// kdtool monkey: random play, to find what no script thought of.

#include <deque>

#include "battle/director/director.h"
#include "engine/scene/device.h"
#include "engine/scene/input.h"
#include "engine/ui/button.h"
#include "engine/ui/pointer.h"
#include "engine/ui/queries.h"
#include "game/game_manager.h"
#include "game/save/saving.h"
#include "kdtool/finger.h"
#include "kdtool/script.h"
#include "kdtool/subcommand.h"
#include "platform/stand_in/stand_ins.h"

namespace kdtool {
namespace {

/// Longer than any time-out of a service.
constexpr float LongestLockSeconds = 60;
/// How often it looks for a control that a finger can reach, in game seconds: it is the dearest check.
constexpr float ReachCheckSeconds = 1;
constexpr size_t StepsRemembered = 25;

// Plays weighted random steps through a session while Watch checks the game after every frame.
// Choices are drawn from one random stream seeded with the session's seed. A failed check throws
// out of whatever step is being played and ends Play; the trail then tells what led there. Played
// is the common clock of the play length, the reach check and the lock limit.
class Monkey {
public:
    explicit Monkey(Session& session) : Game(session), Dice(session.Options.Seed) {
        Game.Watcher = [this] { Watch(); };
    }
    // The watcher holds this object's address, so it has to be taken back before the monkey goes;
    // the session lives on.
    ~Monkey() { Game.Watcher = nullptr; }

    // Played moves on only in Watch, so frames spent within a step count too, and the last step
    // may run past the given time.
    void Play(float seconds) {
        while (Played < seconds) {
            (this->*Choose())();
            Game.StepFor(Dice.Range(0.f, 0.5f));
            if (std::exchange(engine::Device::Get().WantsQuit, false)) Restart();
        }
        // One more restart, so that the state at the end of play is read back as well.
        Restart();
    }

    /// Its last steps, oldest first.
    std::deque<std::string> Trail;

private:
    using Action = void (Monkey::*)();

    // The weights add up to 1000, so each is a chance in thousandths. A roll of 705 falls to 45
    // after TapControl, to 5 after TapTwice and to -35 at TapAnywhere, which is chosen. Whoever
    // changes one weight must balance it with another.
    Action Choose() {
        constexpr std::pair<Action, int> Weights[] = {
            {&Monkey::TapControl, 660}, {&Monkey::TapTwice, 40},   {&Monkey::TapAnywhere, 40},
            {&Monkey::Swipe, 40},       {&Monkey::PressBack, 110}, {&Monkey::Fight, 60},
            {&Monkey::Type, 15},        {&Monkey::LoseFocus, 10},  {&Monkey::MoveClock, 8},
            {&Monkey::FailService, 15}, {&Monkey::Restart, 2}};
        int roll = Dice.Range(0, 1000);
        for (const auto& [action, weight] : Weights) {
            if ((roll -= weight) < 0) return action;
        }
        return &Monkey::TapControl;
    }

    void Note(std::string step) {
        Trail.push_back(std::move(step));
        if (Trail.size() > StepsRemembered) Trail.pop_front();
    }

    // Noted before it runs, so that a line that fails is the last of the trail.
    void Run(const std::string& line) {
        Note(line);
        RunLine(Game, line);
    }

    // The list must not be empty. The result refers into it, so with a temporary list it has to be
    // used within the same expression, as Type and MoveClock do.
    template <class T>
    const T& OneOf(const std::vector<T>& choices) {
        return choices[Dice.Bits() % choices.size()];
    }

    static std::vector<engine::Handle<ui::Control>> Controls() {
        std::vector<engine::Handle<ui::Control>> controls;
        for (engine::Object* root : engine::RootObjects()) {
            std::ranges::copy(root->GetAllInChildren<ui::Control>(), std::back_inserter(controls));
        }
        return controls;
    }

    // Draws at random and drops what cannot be reached until a control can be, so the costly hit
    // test runs no more often than needed. Empty when there is no reachable control.
    std::optional<engine::Vec2> SomeControl() {
        std::vector<engine::Handle<ui::Control>> controls = Controls();
        while (!controls.empty()) {
            // A copy, because the erase below shifts the list that OneOf refers into.
            const auto control = OneOf(controls);
            if (const auto point = ui::ReachablePoint(control->Owner())) {
                Note("tap " + control->Owner().Path());
                return point;
            }
            std::erase(controls, control);
        }
        return {};
    }

    /// A finger can reach a control that does something.
    static bool CanGoOn() {
        return std::ranges::any_of(Controls(), [](const engine::Handle<ui::Control>& control) {
            // The cast gives null for a control that is not a button; such a control counts
            // whenever it can be reached, while a button must also be interactable.
            const auto* button = dynamic_cast<const ui::Button*>(control.Get());
            return (!button || button->Interactable) && ui::ReachablePoint(control->Owner());
        });
    }

    void TapControl() {
        if (const auto point = SomeControl()) Tap(Game, *point);
    }

    // Both taps go to the point found at first, even if the first one changes what lies there.
    void TapTwice() {
        const auto point = SomeControl();
        if (!point) return;
        Note("(twice)");
        Tap(Game, *point);
        Tap(Game, *point);
    }

    std::string SomePoint() { return fmt::format("{:.2f} {:.2f}", Dice.Value(), Dice.Value()); }
    void TapAnywhere() { Run("tap_at " + SomePoint()); }
    void Swipe() { Run(fmt::format("swipe {} {}", SomePoint(), SomePoint())); }
    void PressBack() { Run("back"); }
    void Type() { Run("type " + OneOf<std::string>({"Ab3", "<color=red>", "생존자", "{0}", "ZZ9ZZ9"})); }
    void MoveClock() { Run("clock " + OneOf<std::string>({"5m", "2h", "1d", "9d", "-3h"})); }

    void Fight() {
        // Without a director that has its player there is nothing to fight, and the step passes
        // unnoted.
        const auto director = engine::FindComponent<GAMEPLAY_Script>();
        if (director && director->Player_Script) Run(fmt::format("fight {}", Dice.Range(5, 90)));
    }

    void LoseFocus() {
        Run("pause");
        Game.StepFor(Dice.Range(0.f, 2.f));
        Run("resume");
    }

    void FailService() {
        const bool mend = Dice.Range(0, 3) == 0;
        Run(mend ? "outage_over"
                 : fmt::format("outage {}", engine::EnumName(OneOf(engine::EnumValues<platform::Fault>()))));
    }

    // Ends the game in one of two ways and launches it again; the save is judged only after the
    // launch, when it has been read.
    void Restart() {
        Run(Dice.Range(0, 2) == 0 ? "kill" : "quit");
        Run("launch");
        if (!GameManager::instance().SaveTroubles.empty()) Fail("the saved game could not be read back");
    }

    /// After every frame, so that nothing slips by between two steps of the monkey, such as within a fight.
    void Watch() {
        // Counts frames and not real time: at 60 frames a second, 60 calls add one second.
        Played += 1.0 / Game.Options.FrameRate;
        // There may be no hub at the moment; the account is then skipped, but the input is still
        // checked.
        const engine::Handle<GameManager> hub = GameManager::Existing();
        if (hub) CheckAccount(*hub);
        CheckInput(hub.Get());
    }

    static void CheckAccount(const GameManager& hub) {
        for (const eItemType item : engine::EnumValues<eItemType>()) {
            if (hub.GetItemAmount(item) < 0) Fail("the balance of {} is negative", engine::EnumName(item));
        }
    }

    /// Locked while the hub's lock or scene cover is up, or while a finger reaches nothing that takes it, as under a
    /// cover that was left on.
    void CheckInput(const GameManager* hub) {
        // Between two checks the last result stands, so it can be about a second old; the hub's
        // own locks are looked at every frame.
        if (Played >= NextReachCheck) {
            NextReachCheck = Played + ReachCheckSeconds;
            Unreachable = !CanGoOn();
        }
        const bool locked = Unreachable || (hub && (hub->isLockedScreen || hub->isSceneBlinded));
        // Any unlocked frame starts the count again. If the last one was at 100 s, the failure
        // comes just after 160 s.
        if (!locked) UnlockedAt = Played;
        if (Played - UnlockedAt > LongestLockSeconds) Fail("the input stays locked");
    }

    Session& Game;
    engine::RandomStream Dice;
    double Played = 0;  ///< Game seconds.
    double UnlockedAt = 0;
    double NextReachCheck = 0;
    bool Unreachable = false;
};

void RunMonkey(const Invocation& invocation) {
    Session session(invocation.Session);
    const std::string& stages = invocation.Values.at("--cleared");
    // Before the launch, so that the game starts with that account in place.
    if (stages != "0") RunLine(session, "veteran " + stages);
    session.Launch();

    // Made outside the try block, so that its trail is still there when a failure is caught.
    Monkey monkey(session);
    try {
        monkey.Play(60 * std::stof(invocation.Values.at("--minutes")));
    } catch (const std::exception& failure) {
        Fail("{}\nafter:\n  {}", failure.what(), fmt::join(monkey.Trail, "\n  "));
    }
    fmt::print("no findings\n");
}

const Register<Subcommand> subcommand{
    {"monkey",
     "Plays at random: taps, back keys, pauses, clock jumps, restarts and service failures",
     {{"--minutes", "Of game time", "10"}, {"--cleared", "Begin as a rich account with this many stages cleared", "0"}},
     RunMonkey}};

}  // namespace
}  // namespace kdtool
