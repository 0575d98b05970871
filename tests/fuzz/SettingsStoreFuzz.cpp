// A hostile settings.db: the bytes are the file. The store opens it (or moves it aside), and the
// game's typed reads of every progress key return values in their ranges.
#include "FuzzSupport.h"

#include "core/NbrDePartie.h"
#include "core/Progression.h"
#include "core/SettingsKeys.h"
#include "core/StoredInt.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/SettingsStore.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    namespace fs = std::filesystem;
    // In memory when it can be: a file is written and opened for every input.
    static const fs::path dir =
        (fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path()) /
        ("bc-fuzz-store-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path db = dir / "settings.db";
    {
        std::ofstream out(db, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    {
        bc::LogCapture quiet;
        bc::Engine engine(std::make_unique<bc::SettingsStore>(db));
        using namespace bc::SettingsKeys;
        const int level = bc::Progression::Level();
        if (level < 1 || level > bc::Progression::c_MaxLevel) std::abort();
        if (bc::Progression::LevelInsideWorld() < 1 || bc::Progression::World() < 1) std::abort();
        if (bc::NbrDePartie::Get() < 0) std::abort();
        for (const char* key : {CumulatedStars, Money, TotalMoney, BestScore, ScoreCumulated})
            if (bc::StoredInt::Read(key, 0, 0) < 0) std::abort();
        // The plain typed reads of everything else the game keeps.
        bc::SettingsStore& s = engine.settings();
        for (const char* key : {SkinWasCollected, CollectedSkin, UsedPitStop})
            (void)s.GetString(key);
        for (const char* key :
             {DebugGoalRatioStar1, DebugGoalRatioStar2, DebugGoalRatioStar3, DebugVitesseOscilatte})
            (void)s.GetFloat(key, 1);
        for (const char* key : {SwitchSon, SwitchVibrate, LastRankCelebrated, DebugNbrStep})
            (void)s.GetInt(key, 1);
        (void)s.HasKey(FeverAlreadyUsedOneTime);
        // And it can still save.
        bc::Progression::SetLevel(level);
        s.Commit();
    }
    fs::remove_all(dir);
    return 0;
}
