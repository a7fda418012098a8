#include "tools/schiffli/web/finding_place.h"
#include "tools/schiffli/web/page_design.h"
#include "tools/schiffli/web/page_machine.h"
#include "tools/schiffli/web/page_picture.h"
#include "tools/schiffli/web/page_session.h"

#include <emscripten/bind.h>

#include <cstdint>

namespace {

// The numbers of the last picture drawn, as a view into the module's memory
// that is good until the next drawing.
emscripten::val pictureNumbers() {
    const PictureRecord* picture = Session().picture.get();
    if (!picture)
        return emscripten::val::null();
    const std::vector<float>& numbers = picture->Numbers();
    return emscripten::val(emscripten::typed_memory_view(numbers.size(), numbers.data()));
}

// Offsets come as the script's numbers, exact to well past any file's size;
// that of a finding about the whole design is past them all.
std::string findingPlace(double offset) {
    const bool inFile = offset >= 0 && offset < 9007199254740992.0;
    return FindingPlace(inFile ? std::uint64_t(offset) : UINT64_MAX);
}

} // namespace

EMSCRIPTEN_BINDINGS(schiffli_page) {
    emscripten::function("openFile", &OpenFile);
    emscripten::function("checkOpenFile", &CheckOpenFile);
    emscripten::function("findingPlace", &findingPlace);
    emscripten::function("convertOpenFile", &ConvertOpenFile);
    emscripten::function("checkSettings", &CheckSettings);
    emscripten::function("settingsInEffect", &SettingsInEffect);
    emscripten::function("drawOpenDesign", &DrawOpenDesign);
    emscripten::function("stitchOutAt", &StitchOutAt);
    emscripten::function("stepStitchOut", &StepStitchOut);
    emscripten::function("chooseMachine", &ChooseMachine);
    emscripten::function("fitOpenDesign", &FitOpenDesign);
    emscripten::function("drawFabricPreview", &DrawFabricPreview);
    emscripten::function("pictureNumbers", &pictureNumbers);
}
