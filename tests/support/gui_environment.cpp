// One toolkit application for all tests of a window test binary, opened on
// the X server the test runs under.
#include <gtest/gtest.h>

#include "app/desktop_font.h"
#include "gui_support.h"

namespace {

class ToolkitEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    static int argc = 1;
    static char name[] = "morvane-test";
    static char* argv[] = {name, nullptr};
    auto* app = new FX::FXApp("Morvane", "FOX Morvane");
    app->init(argc, argv);
    fitNormalFontToDesktop(app);  // as the program starts
    app->create();
    setTestApp(app);
  }
  void TearDown() override {
    delete testApp();
    setTestApp(nullptr);
  }
};

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new ToolkitEnvironment);

}  // namespace
