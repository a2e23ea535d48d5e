// The hidden main dialog with its settings reset, and a snapshot of every control the settings touch.
#pragma once

#include "tests/app/ChainFixture.h"

#include <map>
#include <string>

namespace chaintest {

using Snapshot = std::map<std::string, std::string>;

class SettingsDialog : public ChainTest {
protected:
    void SetUp() override;

    // Every control the settings touch, and the border colour.
    Snapshot Controls();
    std::string Text(int id);
    bool Checked(int id);
    LRESULT List(int id);
    LRESULT Slider(int id);
    // Every option away from its reset value; crop 0 chooses stretching, 1 to 3 cropping with
    // anchor crop - 1.
    void SetEverything(int crop);
    std::string File(const char* name = "settings.oxs") { return scratch.Path(name); }
};

} // namespace chaintest
