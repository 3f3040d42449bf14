// Reading the brush catalog and the colour list, and the texts they hold.
#include <cstdio>
#include <cstdlib>

#include "Model/TNBrushManager.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/platform/FileUtils.h"

namespace {

// Positions in the colour list, counted from 0. The highest is 21, so the list needs 22 colours
// for the gold pen to get all of its own; loadCatalog() leaves out those beyond the end.
constexpr int kGoldPenColorIndices[] = {0, 2, 6, 7, 10, 12, 14, 16, 18, 19, 20, 21};

// A leading decimal integer ("12abc" is 12, "x" is 0), kept to a byte.
int leadingByte(const std::string& text) {
    // strtol skips leading spaces and stops at the first character that is no digit. The result is
    // clamped, so "300" gives 255 and "-5" gives 0.
    const long value = std::strtol(text.c_str(), nullptr, 10);
    return value < 0 ? 0 : value > 255 ? 255 : static_cast<int>(value);
}

// The text before the first space and the text after it; without a space
// both are the whole text.
std::pair<std::string, std::string> splitAtSpace(const std::string& text) {
    const size_t space = text.find(' ');
    if (space == std::string::npos) return {text, text};
    return {text.substr(0, space), text.substr(space + 1)};
}

// The pointer leads into `dict` and is good only as long as the dictionary lives; nullptr means
// the key is absent.
const tin::Value* find(const tin::ValueMap& dict, const char* key) {
    auto it = dict.find(key);
    return it == dict.end() ? nullptr : &it->second;
}

// Starts from the defaults of BrushStroke and overwrites what the dictionary holds. A missing
// "Size" or "Offset" is read as an empty text, which getPointFromString() turns into (0, 0).
BrushManager::BrushStroke brushFrom(const tin::ValueMap& dict) {
    BrushManager::BrushStroke brush;
    if (const tin::Value* v = find(dict, "Name")) brush.name = v->asString();
    brush.kind = BrushManager::kindOfName(brush.name);
    const tin::Vec2 size =
        BrushManager::getPointFromString(find(dict, "Size") ? dict.at("Size").asString() : "");
    brush.size = tin::Size(size.x, size.y);
    brush.offset = BrushManager::getPointFromString(find(dict, "Offset") ? dict.at("Offset").asString() : "");
    if (const tin::Value* v = find(dict, "BrushIndex")) brush.brushIndex = v->asString();
    if (const tin::Value* v = find(dict, "Density")) {
        brush.density = v->asFloat();
        const tin::Value* opacity = find(dict, "Opacity");
        // The catalog gives opacity in percent and the brush keeps it on a scale to 255: 40
        // becomes 102. "Opacity" is read only beside a "Density"; without one, both keep their
        // defaults.
        brush.opacity = opacity ? opacity->asFloat() * 255.0f / 100.0f : 0.0f;
        if (!opacity)
            TIN_LOGW("brush", "brush \"%s\" has no \"Opacity\": it paints nothing", brush.name.c_str());
    }
    if (const tin::Value* v = find(dict, "StepMax")) {
        // "StepMax" alone decides that a brush is not solid; a "StepMin" without it is ignored.
        brush.stepMax = v->asFloat();
        brush.solid = false;
        const tin::Value* stepMin = find(dict, "StepMin");
        brush.stepMin = stepMin ? stepMin->asFloat() : 0.0f;
    }
    if (const tin::Value* v = find(dict, "Color")) brush.color = v->asBool();
    if (const tin::Value* v = find(dict, "Select")) brush.select = v->asBool();
    if (const tin::Value* v = find(dict, "OriginalColor"))
        brush.originalColor = BrushManager::getColorFromString(v->asString());
    if (const tin::Value* v = find(dict, "Changes"))
        brush.changes = BrushManager::getChangesFromString(v->asString());
    return brush;
}

}  // namespace

// Splits off one number at a time: "255 128 0" gives red 255, then green 128 and blue 0. Since a
// text without a space fills both halves, "128" alone gives a grey with 128 in all three, and "255
// 128" uses 128 for green and blue. Alpha is always 1.
tin::Color4F BrushManager::getColorFromString(const std::string& text) {
    const auto [red, rest] = splitAtSpace(text);
    const auto [green, blue] = splitAtSpace(rest);
    return tin::Color4F(leadingByte(red) / 255.0f, leadingByte(green) / 255.0f, leadingByte(blue) / 255.0f,
                        1.0f);
}

// Gives three texts whatever the input: "a" becomes a, a, a, and in "a b c d" the third is "c d".
std::vector<std::string> BrushManager::getChangesFromString(const std::string& text) {
    const auto [first, rest] = splitAtSpace(text);
    const auto [second, third] = splitAtSpace(rest);
    return {first, second, third};
}

tin::Vec2 BrushManager::getPointFromString(const std::string& text) {
    float x = 0, y = 0;
    // Both numbers must be read, otherwise the point is (0, 0) even if x was found. Spaces around
    // the numbers are allowed, as in "{ 12 , 34 }".
    if (std::sscanf(text.c_str(), " { %f , %f }", &x, &y) != 2) return tin::Vec2(0, 0);
    return tin::Vec2(x, y);
}

void BrushManager::loadCatalog() {
    tin::FileUtils* files = tin::FileUtils::getInstance();
    const tin::ValueVector brushes = files->getValueVectorFromFile(kBrushFile);
    const tin::ValueVector colours = files->getValueVectorFromFile(kColorFile);
    // Both lists are needed: if either is empty, nothing at all is filled in, the pattern choices
    // included.
    if (brushes.empty() || colours.empty()) {
        TIN_LOGE("brush", "no brushes or no colours (%s: %zu, %s: %zu): the catalog stays empty", kBrushFile,
                 brushes.size(), kColorFile, colours.size());
        return;
    }
    for (size_t i = 0; i < brushes.size(); ++i) {
        if (brushes[i].getType() != tin::Value::Type::Map) {
            TIN_LOGW("brush", "%s: entry %zu is not a dictionary; skipped", kBrushFile, i);
            // Brushes are addressed by their position in m_brushes, so a skipped entry moves those
            // after it down by one. The same holds for the colours below.
            continue;
        }
        m_brushes.push_back(brushFrom(brushes[i].asValueMap()));
    }
    for (size_t i = 0; i < colours.size(); ++i) {
        if (colours[i].getType() != tin::Value::Type::String) {
            TIN_LOGW("brush", "%s: entry %zu is not a string; skipped", kColorFile, i);
            continue;
        }
        m_colors.push_back(getColorFromString(colours[i].asString()));
    }
    for (int index : kGoldPenColorIndices) {
        if (index < static_cast<int>(m_colors.size())) {
            m_goldPenColors.push_back(m_colors[static_cast<size_t>(index)]);
        } else {
            TIN_LOGW("brush", "%s has no colour %d for the gold pen", kColorFile, index);
        }
    }
    for (int n = 1; n <= kPatternChoices; ++n)
        m_patternSelects.push_back("game/pattern_select/pattern_sel" + std::to_string(n) + ".png");
}
