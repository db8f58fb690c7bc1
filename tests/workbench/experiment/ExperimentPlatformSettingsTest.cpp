/*
 * Checks that settings start from defaults, are overridden by a file and then by environment
 * variables. The path of the file itself comes from an environment variable, so that has to be set
 * before Load() is called.
 */
#include "workbench/experiment/ExperimentPlatformSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

// Sets a variable for the length of a scope and removes it at the end, without bringing back an
// earlier value. It keeps the pointer and not a copy of the name, so the name must outlive the
// object, as the literals used here do.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : m_name(name) { setenv(name, value, 1); }
    ~ScopedVariable() { unsetenv(m_name); }

private:
    const char* m_name;
};

} // namespace

TEST(ExperimentPlatformSettings, FileThenEnvironmentOverDefaults)
{
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "velmora-platform-test.conf";
    std::ofstream(file) << "# the course platform\n"
                           "  address = https://platform.example.org/ \n"
                           "issuer_id=123456\n"
                           "unknown = ignored\n"
                           "no equals sign\n";
    ScopedVariable chosenFile("VELMORA_PLATFORM_CONFIG", file.c_str());
    ScopedVariable issuer("VELMORA_PLATFORM_ISSUER_ID", "654321");

    const CExperimentPlatformSettings settings = CExperimentPlatformSettings::Load();
    EXPECT_EQ(settings.address, "https://platform.example.org/");
    EXPECT_EQ(settings.issuerId, "654321");
    EXPECT_EQ(settings.caFile, "");
    // The address ends in a slash and the path starts with one; the joined URL keeps a single
    // slash.
    EXPECT_EQ(settings.UrlOf("/Ferolin/login"), "https://platform.example.org/Ferolin/login");
    std::filesystem::remove(file);
}

TEST(ExperimentPlatformSettings, DefaultsWithoutFileOrEnvironment)
{
    ScopedVariable chosenFile("VELMORA_PLATFORM_CONFIG", "/nonexistent/platform.conf");
    const CExperimentPlatformSettings settings = CExperimentPlatformSettings::Load();
    EXPECT_EQ(settings.address, CExperimentPlatformSettings::kDefaultAddress);
    EXPECT_EQ(settings.issuerId, "100001");
    EXPECT_EQ(settings.timeouts.connect.count(), 10000);
    EXPECT_EQ(settings.timeouts.whole.count(), 30000);
    EXPECT_EQ(settings.UrlOf("/Ferolin/UploadFile"), "http://127.0.0.1:8765/Ferolin/UploadFile");
}
