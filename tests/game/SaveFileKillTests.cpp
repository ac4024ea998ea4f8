// A process that saves in a loop is killed at random moments, hundreds of times: every file left
// behind must load, and must be one of the records that process meant to write. (A kill loses
// nothing in the operating system's cache, so this tries the temporary file and the rename, not a
// power cut.)
#include "Assets/Scripts/SaveFile.h"

#include "GameDataSamples.h"
#include "platform/core/Log.h"
#include "platform/storage/FileStore.h"
#include "tests/storage/TempFolder.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

namespace {
// The record a saver writes as its serial-th save: the serial is its coin count, its size varies.
GameData Numbered(int32_t _serial) {
    GameData d = GameDataSamples::Machine((_serial * 37) % 900, static_cast<uint32_t>(_serial));
    d.coinsRemaining = _serial;
    return d;
}

[[noreturn]] void SaveForever(const std::string& _folder, int32_t _firstSerial) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL); // never outlive the test
    Log::SetQuiet(true);
    for (int32_t serial = _firstSerial; serial < _firstSerial + 100000; ++serial)
        SaveFile::Save(_folder, Numbered(serial));
    ::_exit(0);
}
} // namespace

TEST(SaveFileKillTest, ASaverKilledAtAnyMomentLeavesAWholeSave) {
    Log::SetQuiet(true);
    TempFolder dir;
    const std::string folder = dir / "data";
    std::mt19937 random(20261223);
    constexpr int rounds = 300;
    // A whole save is there before the first kill, as on a device that has played before; so
    // every round must load, however slow the saver is (a sanitizer build is several times slower).
    ASSERT_TRUE(SaveFile::Save(folder, Numbered(1)));
    int loaded = 0, killedMidWrite = 0;
    for (int round = 0; round < rounds; ++round) {
        const pid_t saver = ::fork();
        ASSERT_GE(saver, 0);
        if (saver == 0) SaveForever(folder, (round + 1) * 100000);
        ::usleep(static_cast<useconds_t>(random() % 12000));
        ::kill(saver, SIGKILL);
        int status = 0;
        ::waitpid(saver, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saver stopped on its own";

        if (FileStore::Exists(folder + "/GameData.json.tmp")) ++killedMidWrite;
        const SaveFile::LoadResult result = SaveFile::Load(folder);
        ASSERT_EQ(result.status, SaveFile::LoadStatus::Loaded)
            << "round " << round << ": " << SaveFile::Describe(result.status);
        ASSERT_EQ(result.data, Numbered(result.data.coinsRemaining)) << "round " << round;
        ++loaded;
    }
    EXPECT_EQ(loaded, rounds);
    // Some kills must have landed inside a write, or the test proved nothing.
    EXPECT_GT(killedMidWrite, 0);
    std::printf("[ kills    ] %d kills, %d during a write, %d saves loaded\n", rounds, killedMidWrite,
                loaded);
}
