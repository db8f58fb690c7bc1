#pragma once

// Where the experiment platform is and how to talk to it. Read from the
// settings file, then overridden by environment variables:
//
//   file (VELMORA_PLATFORM_CONFIG, else $XDG_CONFIG_HOME/velmora/platform.conf,
//   else ~/.config/velmora/platform.conf), lines "key = value", "#" comments:
//     address   = https://platform.example.org   VELMORA_PLATFORM_ADDRESS
//     issuer_id = 100001                         VELMORA_PLATFORM_ISSUER_ID
//     ca_file   = /path/to/authorities.pem       VELMORA_PLATFORM_CA_FILE

#include "platform/afx/String.h"
#include "workbench/experiment/HttpClient.h"

#include <string>

struct CExperimentPlatformSettings {
    // The default address is the one the local stand-in platform listens on.
    static constexpr const char* kDefaultAddress = "http://127.0.0.1:8765";
    static constexpr const char* kDefaultIssuerId = "100001";

    CString address = kDefaultAddress;
    CString issuerId = kDefaultIssuerId;
    // Certificate authorities for HTTPS; empty for the system's own.
    CString caFile;
    CHttpClient::Timeouts timeouts;

    // The settings file, then the environment.
    static CExperimentPlatformSettings Load();
    static CString DefaultFilePath();

    // Applies the keys found in a settings file; false when it cannot be read.
    bool ReadFile(const CString& path);
    void ApplyEnvironment();

    // The address of a platform page, e.g. "/Ferolin/login".
    std::string UrlOf(const char* page) const;
};
