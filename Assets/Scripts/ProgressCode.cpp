/*
 * Turns the save in a folder into a code and a code back into a save. Check guards both
 * directions: FromFolder runs it on the file's text before handing it out, and Import runs it
 * before touching the folder. Import then makes the folder, moves the present save aside and
 * writes the new one, in that order, and each early return carries a message for the player.
 */
#include "Assets/Scripts/ProgressCode.h"

#include "Assets/Scripts/GameDataJson.h"
#include "Assets/Scripts/SaveFile.h"
#include "platform/storage/FileStore.h"

#include <cstdio>

namespace {
bool Blank(char _c) {
    return _c == ' ' || _c == '\n' || _c == '\r' || _c == '\t';
}
} // namespace

ProgressCode::Checked ProgressCode::Check(std::string_view _code) {
    Checked result;
    // Blanks are cut from the two ends only; one inside the code stays and goes on to the decoder.
    // The view shrinks, the caller's text does not change.
    while (!_code.empty() && Blank(_code.front()))
        _code.remove_prefix(1);
    while (!_code.empty() && Blank(_code.back()))
        _code.remove_suffix(1);
    if (_code.empty()) {
        result.problem = "There is no progress code.";
        return result;
    }
    // Measured after trimming and before any decoding. A code of exactly MaxFileBytes still
    // passes, the same limit the save file is read with.
    if (_code.size() > SaveFile::MaxFileBytes) {
        result.problem = "That is too long to be a progress code.";
        return result;
    }
    const std::optional<std::string> json = SaveFile::Decrypted(_code);
    if (!json) {
        result.problem = "That is not a progress code of this game.";
        return result;
    }
    std::optional<GameData> data = GameDataJson::FromJson(*json);
    if (!data) {
        result.problem = "That progress code is damaged.";
        return result;
    }
    // The record and the code are set only here, so a result that tests true has both, and a
    // refused one has only its problem.
    result.data = std::move(data);
    result.code = std::string(_code);
    return result;
}

std::optional<std::string> ProgressCode::FromFolder(std::string_view _folder, std::string* _problem) {
    const FileStore::ReadResult read =
        FileStore::ReadWholeFile(SaveFile::PathIn(_folder), SaveFile::MaxFileBytes);
    // A missing, oversized, unreadable or empty file all give this one answer.
    if (read.status != FileStore::ReadStatus::Read || read.text.empty()) {
        if (_problem) *_problem = "There is no saved game to copy yet.";
        return std::nullopt;
    }
    Checked checked = Check(read.text);
    if (!checked) {
        if (_problem) *_problem = "The saved game cannot be read, so it has no progress code.";
        return std::nullopt;
    }
    // This is the trimmed text, not the file's raw text.
    return checked.code;
}

ProgressCode::Imported ProgressCode::Import(std::string_view _folder, std::string_view _code) {
    Imported result;
    const Checked checked = Check(_code);
    if (!checked) {
        result.message = checked.problem + " Your game was not changed.";
        return result;
    }
    const std::string folder(_folder);
    if (const FileStore::Outcome made = FileStore::EnsureFolder(folder); !made) {
        result.message = "The game's folder cannot be made (" + made.reason + "). Your game was not changed.";
        return result;
    }
    const std::string path = SaveFile::PathIn(_folder);
    if (FileStore::Exists(path)) {
        std::string reason;
        // The save is moved, not copied, so from here until the write succeeds no save lies at
        // path. The new name is remembered for the way back.
        const auto aside = FileStore::MoveAside(path, folder + "/" + std::string(ReplacedName), &reason);
        if (!aside) {
            result.message =
                "The current game cannot be kept aside (" + reason + "). Your game was not changed.";
            return result;
        }
        result.keptAside = *aside;
    }
    // The code is written as it came, without being enciphered again.
    if (const FileStore::Outcome written = FileStore::WriteFileAtomically(path, checked.code); !written) {
        // Put the replaced save back where it was.
        if (!result.keptAside.empty() && std::rename(result.keptAside.c_str(), path.c_str()) == 0)
            result.keptAside.clear();
        // keptAside is empty here if the old save went back or there was none; otherwise it still
        // names where that save lies.
        result.message = "The progress code could not be written (" + written.reason + ").";
        return result;
    }
    result.ok = true;
    result.message = "Progress code taken: the game starts again from it.";
    return result;
}
