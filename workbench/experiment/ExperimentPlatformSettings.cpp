/*
 * Builds the settings in layers: the in-class defaults, then the file's values, then the
 * environment, each overwriting the one before. One table ties file key, variable and member
 * together, so ReadFile and ApplyEnvironment walk the same rows and a new text setting needs one
 * more row. The timeouts have no row and keep their defaults.
 */
#include "workbench/experiment/ExperimentPlatformSettings.h"

#include <cstdlib>
#include <fstream>

namespace {

CString Environment(const char* name)
{
    // getenv gives null for an unset variable; as empty text, unset and set-but-empty look alike,
    // so an empty variable cannot clear a value.
    const char* value = std::getenv(name);
    return value ? value : "";
}

struct SettingKey {
    const char* fileKey;
    const char* variable;
    CString CExperimentPlatformSettings::*member;
};

const SettingKey kKeys[] = {
    {"address", "VELMORA_PLATFORM_ADDRESS", &CExperimentPlatformSettings::address},
    {"issuer_id", "VELMORA_PLATFORM_ISSUER_ID", &CExperimentPlatformSettings::issuerId},
    {"ca_file", "VELMORA_PLATFORM_CA_FILE", &CExperimentPlatformSettings::caFile},
};

} // namespace

CExperimentPlatformSettings CExperimentPlatformSettings::Load()
{
    CExperimentPlatformSettings settings;
    settings.ReadFile(DefaultFilePath());
    settings.ApplyEnvironment();
    return settings;
}

CString CExperimentPlatformSettings::DefaultFilePath()
{
    const CString chosen = Environment("VELMORA_PLATFORM_CONFIG");
    if (!chosen.IsEmpty())
        return chosen;
    const CString configHome = Environment("XDG_CONFIG_HOME");
    if (!configHome.IsEmpty())
        return configHome + "/velmora/platform.conf";
    return Environment("HOME") + "/.config/velmora/platform.conf";
}

bool CExperimentPlatformSettings::ReadFile(const CString& path)
{
    std::ifstream file(path.str());
    if (!file)
        return false;
    std::string text;
    while (std::getline(file, text)) {
        CString line = text;
        line.Trim();
        // Splits at the first "=", so "ca_file = /a=b.pem" gives the value "/a=b.pem".
        const int equals = line.Find('=');
        if (line.IsEmpty() || line.GetAt(0) == '#' || equals < 0)
            continue;
        const CString key = CString(line.Left(equals)).Trim();
        const CString value = CString(line.Mid(equals + 1)).Trim();
        // An unknown key matches no row and is dropped; a repeated key keeps its last value, even
        // an empty one.
        for (const SettingKey& setting : kKeys) {
            if (key == setting.fileKey)
                this->*setting.member = value;
        }
    }
    return true;
}

void CExperimentPlatformSettings::ApplyEnvironment()
{
    for (const SettingKey& setting : kKeys) {
        const CString value = Environment(setting.variable);
        if (!value.IsEmpty())
            this->*setting.member = value;
    }
}

std::string CExperimentPlatformSettings::UrlOf(const char* page) const
{
    CString base = address;
    base.TrimRight();
    while (!base.IsEmpty() && base.Right(1) == "/")
        base = base.Left(base.GetLength() - 1);
    return base.IsEmpty() ? std::string() : base.str() + page;
}
