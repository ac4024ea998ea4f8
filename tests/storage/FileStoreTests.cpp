/*
 * Exercises FileStore on real files: reading under a size limit, replacing a file whole, making
 * folders, moving a file to a spare name and choosing the user's data folder. The tests that touch
 * the disk each work in their own TempFolder, whose Write and Read do not go through FileStore, so
 * they can check it independently. Refusals show as a status, a false outcome or an empty
 * optional, often with a reason text. The last test changes the process's environment and puts it
 * back.
 */
#include "platform/storage/FileStore.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

using FileStore::ReadStatus;

TEST(ReadWholeFileTest, TellsMissingTooLargeAndUnreadableApart) {
    TempFolder dir;
    // The explicit length keeps the zero byte and what follows; without it the string would end
    // after "one".
    const std::string bytes("one\0two\xff\n", 9);
    TempFolder::Write(dir / "f", bytes);

    auto read = FileStore::ReadWholeFile(dir / "f", 9);
    EXPECT_EQ(read.status, ReadStatus::Read);
    EXPECT_EQ(read.text, bytes); // every byte, none translated
    // The limit is inclusive: nine bytes pass at 9 and fail at 8, and then no partial text is
    // handed back.
    EXPECT_EQ(FileStore::ReadWholeFile(dir / "f", 8).status, ReadStatus::TooLarge);
    EXPECT_TRUE(FileStore::ReadWholeFile(dir / "f", 8).text.empty());

    TempFolder::Write(dir / "empty", "");
    // An empty file fits even a limit of 0 and counts as read, not as missing.
    read = FileStore::ReadWholeFile(dir / "empty", 0);
    EXPECT_EQ(read.status, ReadStatus::Read);
    EXPECT_EQ(read.text, "");

    EXPECT_EQ(FileStore::ReadWholeFile(dir / "none", 100).status, ReadStatus::Missing);
    std::filesystem::create_directory(dir / "folder");
    read = FileStore::ReadWholeFile(dir / "folder", 100);
    EXPECT_EQ(read.status, ReadStatus::Unreadable);
    EXPECT_FALSE(read.reason.empty());
    // A path that runs through a plain file fails with ENOTDIR rather than ENOENT, and must not be
    // taken for a file that is simply absent.
    EXPECT_EQ(FileStore::ReadWholeFile(dir / "f/inside", 100).status,
              ReadStatus::Unreadable); // a file as folder
}

TEST(WriteFileAtomicallyTest, CreatesAndReplacesLeavingNoTemporaryFile) {
    TempFolder dir;
    const std::string path = dir / "save";
    ASSERT_TRUE(FileStore::WriteFileAtomically(path, "first, the longer one"));
    EXPECT_EQ(TempFolder::Read(path), "first, the longer one");
    ASSERT_TRUE(FileStore::WriteFileAtomically(path, "second"));
    EXPECT_EQ(TempFolder::Read(path), "second"); // replaced whole, no tail of the old text
    // Empty text is valid content: it leaves an empty file rather than removing the old one or
    // failing.
    ASSERT_TRUE(FileStore::WriteFileAtomically(path, ""));
    EXPECT_EQ(TempFolder::Read(path), "");
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"save"});
}

TEST(WriteFileAtomicallyTest, AFailureGivesAReasonAndKeepsTheOldContent) {
    TempFolder dir;
    // No folder to write into.
    auto outcome = FileStore::WriteFileAtomically(dir / "missing/save", "x");
    EXPECT_FALSE(outcome);
    EXPECT_FALSE(outcome.reason.empty());
    // The target is a non-empty folder: the rename fails after the temporary file was written.
    std::filesystem::create_directories(dir / "save/inner");
    outcome = FileStore::WriteFileAtomically(dir / "save", "new");
    EXPECT_FALSE(outcome);
    EXPECT_TRUE(std::filesystem::is_directory(dir / "save/inner"));
    // The temporary file is the target's name plus ".tmp", beside the target; a failed rename must
    // clear it away too.
    EXPECT_FALSE(FileStore::Exists(dir / "save.tmp"));
    // A stale temporary file from a killed writer does not get in the way.
    TempFolder::Write(dir / "other", "old");
    // The leftover is longer than "new", so its tail would show in the result if the writer did
    // not start the temporary file afresh.
    TempFolder::Write(dir / "other.tmp", "half-writ");
    ASSERT_TRUE(FileStore::WriteFileAtomically(dir / "other", "new"));
    EXPECT_EQ(TempFolder::Read(dir / "other"), "new");
    EXPECT_FALSE(FileStore::Exists(dir / "other.tmp"));
}

TEST(EnsureFolderTest, CreatesParentsAndRefusesAFileInTheWay) {
    TempFolder dir;
    EXPECT_TRUE(FileStore::EnsureFolder(dir / "a/b/c"));
    EXPECT_TRUE(FileStore::FolderExists(dir / "a/b/c"));
    EXPECT_TRUE(FileStore::EnsureFolder(dir / "a/b/c")); // already there
    TempFolder::Write(dir / "file", "x");
    const auto outcome = FileStore::EnsureFolder(dir / "file");
    EXPECT_FALSE(outcome);
    EXPECT_FALSE(outcome.reason.empty());
    // A plain file is refused as a parent as well as in the place of the folder itself.
    EXPECT_FALSE(FileStore::EnsureFolder(dir / "file/sub"));
    EXPECT_FALSE(FileStore::EnsureFolder(""));
    EXPECT_FALSE(FileStore::FolderExists(dir / "file"));
    EXPECT_TRUE(FileStore::Exists(dir / "file"));
}

TEST(MoveAsideTest, TakesTheFirstFreeNameAndNeverReplacesAnEarlierOne) {
    TempFolder dir;
    const std::string base = dir / "save.bad";
    for (int i = 0; i < 3; ++i) {
        TempFolder::Write(dir / "save", "bytes " + std::to_string(i));
        // The name actually taken is returned: save.bad, then save.bad.1, then save.bad.2. Each
        // move takes "save" away, so the next round writes a new file.
        EXPECT_EQ(FileStore::MoveAside(dir / "save", base), i == 0 ? base : base + "." + std::to_string(i));
    }
    EXPECT_EQ(TempFolder::Read(base), "bytes 0");
    EXPECT_EQ(TempFolder::Read(base + ".1"), "bytes 1");
    EXPECT_EQ(TempFolder::Read(base + ".2"), "bytes 2");
    EXPECT_FALSE(FileStore::Exists(dir / "save"));
    // A gap is filled before going higher.
    std::filesystem::remove(base + ".1");
    TempFolder::Write(dir / "save", "bytes 3");
    // With save.bad and save.bad.2 taken, the search from the bottom stops at .1.
    EXPECT_EQ(FileStore::MoveAside(dir / "save", base), base + ".1");

    std::string reason;
    // With no source file there is no new name to return; the optional last argument receives the
    // reason.
    EXPECT_EQ(FileStore::MoveAside(dir / "nothing", base, &reason), std::nullopt);
    EXPECT_FALSE(reason.empty());
}

TEST(UserDataFolderTest, FollowsXdgThenHome) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    };
    // XDG_DATA_HOME wins when it has text, and an empty value counts as unset. With neither
    // variable the answer is "." alone, without the game's folder name.
    const Case cases[] = {{"/x/data", "/home/p", "/x/data/game"},
                          {"", "/home/p", "/home/p/.local/share/game"},
                          {nullptr, "/home/p", "/home/p/.local/share/game"},
                          {nullptr, nullptr, "."}};
    // Copies the value, because the pointer from getenv may go stale once setenv runs. An unset
    // variable gives nullopt, which keeps it distinct from an empty one.
    auto saved = [](const char* _name) -> std::optional<std::string> {
        const char* v = std::getenv(_name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    auto set = [](const char* _name, const char* _value) {
        if (_value)
            ::setenv(_name, _value, 1);
        else
            ::unsetenv(_name);
    };
    const auto xdg = saved("XDG_DATA_HOME"), home = saved("HOME");
    for (const Case& c : cases) {
        set("XDG_DATA_HOME", c.xdg);
        set("HOME", c.home);
        // A failed EXPECT does not leave the test, so the variables are still restored below; an
        // ASSERT here would skip that.
        EXPECT_EQ(FileStore::UserDataFolder("game"), c.expected);
    }
    set("XDG_DATA_HOME", xdg ? xdg->c_str() : nullptr);
    set("HOME", home ? home->c_str() : nullptr);
}
