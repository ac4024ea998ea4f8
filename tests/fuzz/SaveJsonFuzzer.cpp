// The JSON reader of the saved record: any text either is refused or reads as a record, and a
// record read, written back and read again writes the very same text.
#include "Assets/Scripts/GameDataJson.h"
#include "FuzzCheck.h"
#include "platform/core/Log.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Log::SetSilent(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* _data, size_t _size) {
    const std::string_view text(reinterpret_cast<const char*>(_data), _size);
    const std::optional<GameData> first = GameDataJson::FromJson(text);
    if (!first) return 0;
    const std::string written = GameDataJson::ToJson(*first);
    const std::optional<GameData> second = GameDataJson::FromJson(written);
    FuzzCheck::Expect(second.has_value(), "a record written back is refused by the reader");
    FuzzCheck::Expect(GameDataJson::ToJson(*second) == written, "a record written back reads as another");
    return 0;
}
