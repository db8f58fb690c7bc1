#pragma once

// "Ethernet Communication Configuration": the PLC's address, rack, slot and
// connection type, the two data areas with their tag lists, the analog
// format and the PLC type, on a copy of the link's configuration. "Connect
// Test" tries the entered PLC with a client of its own on a worker thread,
// while the dialog stays usable.

#include "platform/ui/Dialog.h"
#include "plclink/PlcLinkConfig.h"
#include "plclink/PlcLinkSettings.h"

#include <memory>
#include <thread>

class CIPAddressCtrl;
class CS7Client;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class CIECommConfigDlg : public CDialog {
public:
    static constexpr int IDD = 1000;

    CIECommConfigDlg(const CPlcLinkConfig& config, const CPlcLinkSettings& settings, QWidget* parent = nullptr);
    ~CIECommConfigDlg() override;

    // The working copy; after OK the edited configuration.
    const CPlcLinkConfig& GetConfig() const { return m_config; }

    // "Connect Test": starts the test; its report comes in a message box.
    void OnConnectTest();
    bool IsTesting() const { return m_test.joinable(); }
    // "详细配置" of the area written to (input) or read from the PLC.
    void OnDetailConfig(bool toPlc);
    // Takes the entries and checks the data blocks, offsets, counts and
    // the lists' room; stays open with a message otherwise.
    void accept() override;

    CIPAddressCtrl& AddressCtrl() const { return *m_address; }
    QLineEdit& RackEdit() const { return *m_rack; }
    QLineEdit& SlotEdit() const { return *m_slot; }
    QComboBox& ConnectionTypeCombo() const { return *m_connectionType; }
    QComboBox& AsyncModeCombo() const { return *m_asyncMode; }
    QPushButton& ConnectTestButton() const { return *m_connectTest; }
    QPushButton& DisconnectButton() const { return *m_disconnect; }
    QLineEdit& DBEdit(bool toPlc) const { return *m_db[toPlc ? 0 : 1]; }
    QLineEdit& OffsetEdit(bool toPlc) const { return *m_offset[toPlc ? 0 : 1]; }
    QLineEdit& DigitalCountEdit(bool toPlc) const { return *m_digitalCount[toPlc ? 0 : 1]; }
    QLineEdit& AnalogCountEdit(bool toPlc) const { return *m_analogCount[toPlc ? 0 : 1]; }
    QPushButton& DetailButton(bool toPlc) const { return *m_detail[toPlc ? 0 : 1]; }
    QRadioButton& FormatRadio(int format) const { return *m_format[format]; }
    QRadioButton& PlcTypeRadio(int type) const { return *m_plcType[type]; }

private:
    void ShowConfig();
    // The entries into the working copy; false (with a message) when a
    // field of the address is empty or a number field holds no integer.
    bool TakeEntries();
    void OnTestFinished(const CString& report);

    CPlcLinkConfig m_config;
    const CPlcLinkSettings m_settings;
    std::shared_ptr<CS7Client> m_testClient;
    std::thread m_test;

    CIPAddressCtrl* m_address;
    QLineEdit* m_rack;
    QLineEdit* m_slot;
    QComboBox* m_connectionType;
    QComboBox* m_asyncMode;
    QPushButton* m_connectTest;
    QPushButton* m_disconnect;
    QLineEdit* m_db[2];
    QLineEdit* m_offset[2];
    QLineEdit* m_digitalCount[2];
    QLineEdit* m_analogCount[2];
    QPushButton* m_detail[2];
    QRadioButton* m_format[2];
    QRadioButton* m_plcType[2];
};
