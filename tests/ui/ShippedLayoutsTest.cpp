// Every layout file the game ships reads into a tree with the launch's
// search paths, with every picture found and no option the reader ignores.
#include <string>

#include "engine/platform/FileUtils.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Widget.h"
#include "support/GLTestContext.h"
#include "support/LogCapture.h"

using namespace tin;

namespace {

class ShippedLayouts : public tin::test::GLTest {};

TEST_F(ShippedLayouts, ReadCleanly) {
    FileUtils* files = FileUtils::getInstance();
    std::string oldRoot = files->getResourceRoot();
    std::vector<std::string> oldPaths = files->getSearchPaths();
    files->setResourceRoot(TIN_RESOURCES_DIR);
    files->setSearchPaths({"layouts", "animation", "sound", "layouts/choose-1", "config", "fonts"});
    for (const char* name : {"play.json", "choose-1.json", "choose-2.json", "rq.json", "save.json",
                             "setting.json", "popup.json", "loading.json"}) {
        tin::test::LogCapture log;
        ui::Widget* root = ui::LayoutReader::widgetFromJsonFile(name);
        EXPECT_NE(root, nullptr) << name << ": " << ui::LayoutReader::getLastError();
        for (const auto& line : log.lines()) {
            EXPECT_LT(line.level, LogLevel::Warn) << name << ": " << line.message;
        }
    }
    files->setResourceRoot(oldRoot);
    files->setSearchPaths(oldPaths);
}

}  // namespace
