#include <fcntl.h>
#include <linux/magic.h>
#include <malloc.h>
#include <sys/prctl.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <csignal>
#include <chrono>
#include <filesystem>
#include <fstream>

#include "battle/director/director.h"
#include "battle/player/player.h"
#include "enemies/move_points.h"
#include "enemies/zombie/zombie.h"
#include "engine/core/strings.h"
#include "engine/render/frame.h"
#include "engine/scene/time.h"
#include "kdtool/account.h"
#include "kdtool/battle/battle.h"
#include "kdtool/duel/connect_flood.h"
#include "kdtool/duel/relay_load.h"
#include "kdtool/duel/server_process.h"
#include "kdtool/leaderboard_load.h"
#include "kdtool/script.h"
#include "kdtool/subcommand.h"

namespace kdtool {
namespace {

constexpr int Stage = 2;
constexpr int Walker = 11;
constexpr float WarmUpSeconds = 6;
constexpr float MeasuredSeconds = 10;
constexpr int MeasuredStretches = 5;
constexpr int SimulationTurns = 3;  ///< Fights of each size.
constexpr int SavingTurns = 5, SavingStretches = 3;
constexpr float SecondsBetweenKills = 0.3f;  ///< A ragdoll lies for 3 s, so this keeps ten on the ground.
constexpr int FewRelayedMatches = 250, ManyRelayedMatches = 1000;
constexpr int WorldServers = 3;
/// Forged connection requests, in bytes a second: the rate to withstand, and ten times as much, which is more than the
/// server's places could hold for the time that the library itself would keep each.
constexpr int Flood = 20'000, HeavyFlood = 200'000;
constexpr auto FloodBefore = std::chrono::seconds(6);  ///< Long enough for the requests that the server holds to be new.
constexpr int FloodedJoins = 20;
constexpr int OtherWorkCores = 4;
/// New games calling a full server, while its matches are measured for this long (their calls, and the last to come).
constexpr double RefusalsPerSecond = 2000, RefusingSeconds = 6;
/// Forged requests that the server must withstand without holding anyone out, from a victim's own address or from a
/// million others: 100,000 a second.
constexpr int ForgedFlood = 5'600'000;
constexpr auto ForgedMeasured = std::chrono::seconds(5);
constexpr auto JoinLimit = std::chrono::seconds(2);
constexpr int DrawnFrames = 120;
constexpr int FramesInTurn = 10;  ///< The game and the floor take turns, so that both meet the same load.
constexpr float LobbySeconds = 1;  ///< Less than anyone takes to choose a stage.
constexpr int FirstTrip = 5, LastTrip = 50;
constexpr int BoardPlayers = 1'000'000;

template <class Work>
double Milliseconds(Work&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double MemoryMegabytes(std::string_view field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with(field)) return std::stod(line.substr(field.size())) / 1024;
    }
    Fail("the system does not report {}", field);
}

/// With as many decimals as asked for.
void ReportFine(std::string_view name, double value, int decimals) {
    const double scale = std::pow(10, decimals);
    fmt::print("{}: {:g}\n", name, std::round(value * scale) / scale);
    std::fflush(stdout);
}

void Report(std::string_view name, double value) {
    ReportFine(name, value, 1);
}

double CpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

double Median(std::vector<double> values) {
    std::ranges::sort(values);
    return values[values.size() / 2];
}

/// Wall and process CPU time of frames, in milliseconds.
struct FrameTimes {
    std::vector<double> Wall, Cpu;
};

/// kdfloor, in a process of its own: the same number of triangles, drawn as cheaply as the device allows.
class Floor {
public:
    Floor(int triangles, engine::Vec2 size) {
        int toFloor[2], fromFloor[2];
        if (pipe2(toFloor, O_CLOEXEC) != 0 || pipe2(fromFloor, O_CLOEXEC) != 0) Fail("cannot start the floor");
        const std::string program = std::filesystem::canonical("/proc/self/exe").parent_path() / "kdfloor";
        Process = StartChild(program,
                             {"kdfloor", "--triangles", std::to_string(triangles), "--width",
                              std::to_string(int(size.x)), "--height", std::to_string(int(size.y))},
                             fromFloor[1], toFloor[0]);
        close(toFloor[0]);
        close(fromFloor[1]);
        Requests = fdopen(toFloor[1], "w");
        Answers = fdopen(fromFloor[0], "r");
        if (int drawn = 0; std::fscanf(Answers, "triangles %d", &drawn) != 1) Fail("the floor does not start");
    }
    ~Floor() {
        std::fclose(Requests);
        std::fclose(Answers);
        KillProcess(Process);
    }
    Floor(const Floor&) = delete;
    Floor& operator=(const Floor&) = delete;

    void Draw(int frames, FrameTimes& times) {
        fmt::print(Requests, "{}\n", frames);
        std::fflush(Requests);
        for (int frame = 0; frame < frames; ++frame) {
            double wall = 0, cpu = 0;
            if (std::fscanf(Answers, "%lf %lf", &wall, &cpu) != 2) Fail("the floor has stopped");
            times.Wall.push_back(wall);
            times.Cpu.push_back(cpu);
        }
    }

private:
    pid_t Process = 0;
    FILE* Requests = nullptr;
    FILE* Answers = nullptr;
};

std::string framePicture;  ///< Where the drawing measure leaves its last frame, if anywhere.

render::Image Draw(const Session& session) {
    return render::CaptureFrame(static_cast<int>(session.ScreenSize.x), static_cast<int>(session.ScreenSize.y));
}

void PrepareAccount(Session& session) {
    RunLine(session, "set_setting GraphicQuility 0");
    RunLine(session, "veteran");
}

/// A fight without end: the player cannot die, and the crowd is kept at one size.
class EndlessFight {
public:
    EndlessFight(Session& session, int crowd, bool withRagdolls)
        : Game(session), Crowd(crowd), WithRagdolls(withRagdolls) {
        EnterStage(session, Stage);
        const auto inPlay = [&] {
            Player.Act();
            return Director().GamePlay_State == GAMEPLAY_STATE::GAME_PLAY;
        };
        if (!session.StepUntil(inPlay, 30)) Fail("the fight does not begin");
        Battle = Director();
        Battle->Stage_Clear_Kill_Count = std::numeric_limits<int>::max();
        Run(WarmUpSeconds);
    }

    void Step() {
        PLAYER_Script& player = *Battle->Player_Script;
        player.Player_HP_Now = player.Player_HP_Max = 1'000'000;
        auto living = Battle->Zombies();
        std::erase_if(living, [](const auto& zombie) { return zombie->Zombie_HP_NOW <= 0; });
        if (std::ssize(living) < Crowd) Spawn();
        SinceKill += engine::Time::Delta();
        if (WithRagdolls && SinceKill >= SecondsBetweenKills && !living.empty()) Kill(*living.front());
        Game.Step();
    }

    void Run(float seconds) {
        for (int frame = 0; frame < seconds * Game.Options.FrameRate; ++frame) Step();
    }

    AutoPlayer Player;

private:
    void Spawn() {
        const NumberedPoints& points = Battle->Zombie_Move_Point_Script_Area_A->Walk_Move_Data_Dic;
        const auto row = std::make_shared<ZOMBIE_RESPAWN_DATA>();
        row->ZombieIDX = Walker;
        row->Respawn_Condition_Type = ZOMBIE_RESPAWN_CONDITION_TYPE::KILL_COUNT;
        row->Respawn_Point_Index = std::next(points.begin(), Battle->Zombie_ID % std::ssize(points))->first;
        Battle->Zombie_Respawn_Data_Area_A.push_back(row);
        Battle->Zombie_Make_Condition_Check();
    }

    void Kill(ZOMBIE_Script& zombie) {
        SinceKill = 0;
        ZOMBIE_HIT_DATA hit;
        hit.Hit_Player_Script = Battle->Player_Script;
        hit.Weapon_Type = WEAPON_TYPE::GRENADE;
        hit.Damage_Value = zombie.Zombie_HP_NOW;
        zombie.Zombie_Damage_Operation(hit);
        Battle->Zombie_Die_Operation_Check = true;
    }

    Session& Game;
    int Crowd;
    bool WithRagdolls;
    engine::Handle<GAMEPLAY_Script> Battle;
    float SinceKill = 0;
};

double ThreadCpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

/// One measured stretch of a fight, on its own so that a profiler can count the measured stretches alone.
[[gnu::noinline]] void RunStretch(EndlessFight& fight) {
    fight.Run(MeasuredSeconds);
    asm volatile("");
}

void MeasureSimulation(const SessionOptions& options) {
    // The median of the stretches of a few fights of each size, fought by turns, each in a session of its own, so that
    // a moment when the machine is busy elsewhere does not count. On a machine that is itself virtual, the speed of one
    // fight also depends on where the host puts the processors that it runs on, which moves every few seconds and can
    // change one fight against the next by half; fights spread over the whole run see those places alike.
    // The game thread's own processor time is given too, since a busy machine stretches the wall time far more.
    const auto measureFight = [&](int crowd, FrameTimes& stretches) {
        Session session(options);
        PrepareAccount(session);
        EndlessFight fight(session, crowd, true);
        for (int stretch = 0; stretch < MeasuredStretches; ++stretch) {
            const double cpu = ThreadCpuMilliseconds();
            stretches.Wall.push_back(Milliseconds([&] { RunStretch(fight); }));
            stretches.Cpu.push_back(ThreadCpuMilliseconds() - cpu);
        }
    };
    const bool fewOnly = getenv("SIMSPEED_FEW") != nullptr;
    FrameTimes few, many;
    for (int turn = 0; turn < SimulationTurns; ++turn) {
        measureFight(30, few);
        if (!fewOnly) measureFight(120, many);
    }
    Report("sim_speed", MeasuredSeconds * 1000 / Median(few.Wall));
    Report("sim_speed_cpu", MeasuredSeconds * 1000 / Median(few.Cpu));
    if (fewOnly) return;
    Report("sim_growth", Median(many.Wall) / Median(few.Wall));
    Report("sim_growth_cpu", Median(many.Cpu) / Median(few.Cpu));
}

/// The step of a battle with kills, the profile on the disk of the folder that the bench runs in, and again in memory:
/// a kill asks for a save, which the step must not wait for.
void MeasureSaving(const SessionOptions& options) {
    const auto isInMemory = [](const std::string& folder) {
        struct statfs system {};
        if (statfs(folder.c_str(), &system) != 0) Fail("cannot read the file system of {}", folder);
        return system.f_type == TMPFS_MAGIC || system.f_type == RAMFS_MAGIC;
    };
    // Stretches of one fight, and of another in the other folder, by turns: the median of each, so that a moment when
    // the machine is busy elsewhere counts for neither.
    const auto addStretches = [&](const std::string& folder, std::vector<double>& stretches) {
        std::string profile = folder + "/kdtool-saving-XXXXXX";
        if (!mkdtemp(profile.data())) Fail("cannot make a folder in {}", folder);
        SessionOptions here = options;
        here.Profile = profile + "/first";
        {
            Session session(here);
            PrepareAccount(session);
            EndlessFight fight(session, 30, true);
            for (int stretch = 0; stretch < SavingStretches; ++stretch) {
                stretches.push_back(Milliseconds([&] { fight.Run(MeasuredSeconds); }) /
                                    (MeasuredSeconds * options.FrameRate));
            }
        }
        std::filesystem::remove_all(profile);
    };
    const auto median = [](std::vector<double> stretches) {
        std::ranges::sort(stretches);
        return stretches[stretches.size() / 2];
    };
    const std::string disk = std::filesystem::current_path(), memory = "/dev/shm";
    if (isInMemory(disk)) Fail("{} is in memory: run the bench from a folder on a disk", disk);
    if (!isInMemory(memory)) Fail("{} is not in memory", memory);
    std::vector<double> diskStretches, memoryStretches;
    for (int turn = 0; turn < SavingTurns; ++turn) {
        addStretches(disk, diskStretches);
        addStretches(memory, memoryStretches);
    }
    const double onDisk = median(diskStretches), inMemory = median(memoryStretches);
    Report("kill_step_us_disk", onDisk * 1000);
    Report("kill_step_us_tmpfs", inMemory * 1000);
    Report("kill_step_disk_over_tmpfs_percent", (onDisk / inMemory - 1) * 100);
}

void MeasureDrawing(const SessionOptions& options) {
    Session session(options);
    PrepareAccount(session);
    EndlessFight fight(session, 20, false);
    Draw(session);
    Floor floor(render::LastFrame().Triangles, session.ScreenSize);
    FrameTimes frames, floorFrames;
    render::FrameStatistics most;
    for (int frame = 0; frame < DrawnFrames; ++frame) {
        if (frame % FramesInTurn == 0) floor.Draw(FramesInTurn, floorFrames);
        fight.Player.Act();
        const double cpu = CpuMilliseconds();
        frames.Wall.push_back(Milliseconds([&] {
            fight.Step();
            render::DrawOffscreen(int(session.ScreenSize.x), int(session.ScreenSize.y));
        }));
        frames.Cpu.push_back(CpuMilliseconds() - cpu);
        most.DrawCalls = std::max(most.DrawCalls, render::LastFrame().DrawCalls);
        most.Triangles = std::max(most.Triangles, render::LastFrame().Triangles);
    }
    for (const auto& [name, times] : {std::pair{"frame", &frames}, {"floor", &floorFrames}}) {
        Report(fmt::format("{}_ms", name), Median(times->Wall));
        Report(fmt::format("{}_cpu_ms", name), Median(times->Cpu));
    }
    fmt::print("frame_to_floor: {:.2f}\nframe_to_floor_cpu: {:.2f}\n", Median(frames.Wall) / Median(floorFrames.Wall),
               Median(frames.Cpu) / Median(floorFrames.Cpu));
    if (!framePicture.empty() && !render::SavePng(Draw(session), framePicture)) Fail("cannot write {}", framePicture);
    Report("draw_calls", most.DrawCalls);
    Report("triangles", most.Triangles);
}

/// The work from the request to the first drawn frame. The cover's fades take game time only, which is not counted.
/// Between the two, the lobby is in view for a moment, as it is while a player chooses a stage.
void MeasureLoading(const SessionOptions& options) {
    Session session(options);
    PrepareAccount(session);
    Draw(session);
    Report("lobby_load_ms", Milliseconds([&] { EnterLobby(session), Draw(session); }));
    session.StepFor(LobbySeconds);
    Report("stage_load_ms", Milliseconds([&] { EnterStage(session, Stage), Draw(session); }));
}

void MeasureRoundTrips(const SessionOptions& options) {
    Session session(options);
    PrepareAccount(session);
    double early = 0;
    for (int trip = 1; trip <= LastTrip; ++trip) {
        EnterStage(session, Stage);
        PlayOut(session, {}, WarmUpSeconds);
        Draw(session);
        EnterLobby(session);
        Draw(session);
        malloc_trim(0);
        if (trip == FirstTrip) early = MemoryMegabytes("VmRSS:");
    }
    Report("rss_mb", MemoryMegabytes("VmHWM:"));
    Report("rss_growth_percent", (MemoryMegabytes("VmRSS:") / early - 1) * 100);
}

/// Processes that keep that many of the machine's cores busy with other work, for as long as this lives.
class BusyCores {
public:
    explicit BusyCores(int cores) {
        for (int core = 0; core < cores; ++core) {
            const pid_t child = fork();
            if (child < 0) Fail("cannot start a busy process");
            if (child == 0) {
                prctl(PR_SET_PDEATHSIG, SIGKILL);
                volatile unsigned long spin = 0;
                for (;;) spin = spin + 1;
            }
            Children.push_back(child);
        }
    }
    ~BusyCores() {
        for (pid_t& child : Children) KillProcess(child);
    }
    BusyCores(const BusyCores&) = delete;
    BusyCores& operator=(const BusyCores&) = delete;

private:
    std::vector<pid_t> Children;
};

void MeasureRelay(const SessionOptions&) {
    const RelayLoad few = MeasureRelayLoad(FewRelayedMatches);
    Report("relay_p99_ms", few.P99Ms);
    ReportFine("relay_server_datagrams_per_message", few.ServerDatagramsPerMessage, 2);
    ReportFine("relay_server_acknowledgements_alone_per_message", few.ServerAcknowledgementsAlonePerMessage, 2);
    ReportFine("relay_client_datagrams_per_message", few.ClientDatagramsPerMessage, 2);
    Report("relay_client_resends", few.ClientResends);
    Report("relay_load_cores", few.LoadCores);
    Report("relay_server_cores", few.ServerCores);
    ReportFine("relay_load_us_per_message", few.LoadMicrosecondsPerMessage, 2);
    ReportFine("relay_server_us_per_message", few.ServerMicrosecondsPerMessage, 2);
    const RelayLoad many = MeasureRelayLoad(ManyRelayedMatches);
    Report("relay_p99_ms_1000", many.P99Ms);
    Report("relay_dropped_1000", many.Dropped);
    Report("relay_refused_1000", many.Refused);
    ReportFine("relay_server_datagrams_per_message_1000", many.ServerDatagramsPerMessage, 2);
    ReportFine("relay_server_acknowledgements_alone_per_message_1000", many.ServerAcknowledgementsAlonePerMessage, 2);
    ReportFine("relay_client_datagrams_per_message_1000", many.ClientDatagramsPerMessage, 2);
    Report("relay_client_resends_1000", many.ClientResends);
    Report("relay_load_cores_1000", many.LoadCores);
    Report("relay_server_cores_1000", many.ServerCores);
    ReportFine("relay_load_us_per_message_1000", many.LoadMicrosecondsPerMessage, 2);
    ReportFine("relay_server_us_per_message_1000", many.ServerMicrosecondsPerMessage, 2);
    Report("relay_rss_mb_1000", many.ResidentMb);
    Report("relay_rss_mb_after_close", many.AfterCloseMb);
    for (const auto& [name, rate] :
         {std::pair{"relay_flood_joins_of_20", Flood}, {"relay_heavy_flood_joins_of_20", HeavyFlood}}) {
        const ServerProcess server;
        const ConnectFlood flood(server.Port(), rate);
        std::this_thread::sleep_for(FloodBefore);
        Report(name, JoinsWithin(server.Port(), FloodedJoins, JoinLimit));
    }
    const auto refusing = [](const std::string& suffix) {
        const RelayLoad full = MeasureRelayLoad(ManyRelayedMatches, RefusalsPerSecond);
        Report("relay_p99_ms_1000_refusing" + suffix, full.P99Ms);
        Report("relay_dropped_1000_refusing" + suffix, full.Dropped);
        Report("relay_refusals_per_second" + suffix, full.RefusedCalls / RefusingSeconds);
        Report("relay_let_in_while_full" + suffix, full.LetInCalls);
        Report("relay_places_left_1000_refusing" + suffix, full.PlacesLeft);
    };
    refusing("");
    {
        const BusyCores busy(OtherWorkCores);
        const RelayLoad crowded = MeasureRelayLoad(ManyRelayedMatches);
        Report("relay_p99_ms_1000_busy_4", crowded.P99Ms);
        Report("relay_dropped_1000_busy_4", crowded.Dropped);
        refusing("_busy_4");
    }
}

void MeasureAdmission(const SessionOptions&) {
    for (const auto& [name, from] : {std::pair{"relay_forged_from_others", ConnectFlood::Forged::Others},
                                     {"relay_forged_from_players", ConnectFlood::Forged::Players}}) {
        ServerProcess server;
        const ConnectFlood flood(server.Port(), ForgedFlood, from);
        std::this_thread::sleep_for(std::chrono::seconds(1));
        const double before = server.ProcessorSeconds();
        std::this_thread::sleep_for(ForgedMeasured);
        Report(fmt::format("{}_cores", name), (server.ProcessorSeconds() - before) / ForgedMeasured.count());
        Report(fmt::format("{}_joins_of_20", name), JoinsWithin(server.Port(), FloodedJoins, JoinLimit, from));
    }
}

void MeasureWorld(const SessionOptions&) {
    const RelayLoad world = MeasureWorldLoad(WorldServers, ManyRelayedMatches);
    Report("world_p99_ms_3x1000", world.P99Ms);
    Report("world_dropped_3x1000", world.Dropped);
    Report("world_refused_3x1000", world.Refused);
    Report("world_load_cores_3x1000", world.LoadCores);
    Report("world_server_cores_3x1000", world.ServerCores);
    Report("world_rss_mb_1000", world.ResidentMb);
}

void MeasureBoard(const SessionOptions&) {
    MeasureLeaderboard(BoardPlayers, Report);
    MeasureSiegedLeaderboard(Report);
}

void RunBench(const Invocation& invocation) {
    framePicture = invocation.Values.at("--picture");
    // Loading comes first, while nothing is cached.
    const std::pair<std::string_view, void (*)(const SessionOptions&)> measures[] = {{"loading", MeasureLoading},
                                                                                     {"simulation", MeasureSimulation},
                                                                                     {"saving", MeasureSaving},
                                                                                     {"drawing", MeasureDrawing},
                                                                                     {"memory", MeasureRoundTrips},
                                                                                     {"relay", MeasureRelay},
                                                                                     {"world", MeasureWorld},
                                                                                     {"admission", MeasureAdmission},
                                                                                     {"leaderboard", MeasureBoard}};
    for (const auto& [name, measure] : measures) {
        if (engine::MatchesPattern(name, invocation.Values.at("--only"))) measure(invocation.Session);
    }
}

const Register<Subcommand> subcommand{{"bench",
                                       "Measures speed and memory, and prints a \"name: value\" line for each figure",
                                       {{"--only",
                                         "loading, simulation, saving, drawing, memory, relay, admission, world or leaderboard",
                                         "*"},
                                        {"--picture", "a PNG of the last frame that the drawing measure draws", ""}},
                                       RunBench}};

}  // namespace
}  // namespace kdtool
