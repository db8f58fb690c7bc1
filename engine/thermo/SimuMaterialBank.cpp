/*
 * Owns the components in a map keyed by material ID and keeps a counter from which new IDs are
 * issued. Defaults, loaded records and merged edits all enter through PutMaterial, except that an
 * edit of a component already present changes that object in place. Loading ends by adding the
 * built-in components that the stored version did not know, and then lifts the counter to the
 * highest ID held. Editing runs on working copies, which reach the bank only after the handler
 * confirms.
 */
#include "engine/thermo/SimuMaterialBank.h"

#include "engine/thermo/BuiltInMaterials.h"
#include "engine/thermo/SimuMaterial.h"
#include "platform/afx/Archive.h"

#include <algorithm>
#include <cstdint>

// The schema number 3 is separate from kBankVersion, the number that Store writes and Load
// compares.
IMPLEMENT_SERIAL(CSimuMaterialBank, CObject, 3)

namespace {

// Goes together with the introduced table in Load: a component added to the built-in ones needs a
// new version here and an entry there.
constexpr std::int32_t kBankVersion = 4;
// The smallest component record: object part, version, two empty texts,
// molecular weight (the functor records come on top).
constexpr std::uint64_t kMinMaterialRecordBytes = 4 + 4 + 1 + 1 + 4 + 1 + 1 + 8;

constexpr UINT kSulfurID = 19;
constexpr UINT kMethoxyPropionicAcidID = 20;
constexpr UINT kHydroquinoneID = 21;
constexpr UINT kCopperID = 22;
constexpr UINT kCopperOxideID = 23;

} // namespace

CSimuMaterialBank::CSimuMaterialBank() = default;

CSimuMaterialBank::~CSimuMaterialBank() = default;

void CSimuMaterialBank::CreateDefaultHenrySets()
{
    m_defaultHenrySets = MakeDefaultHenrySets();
}

void CSimuMaterialBank::CreateDefaultMaterials()
{
    CreateDefaultHenrySets();
    // Covers IDs 1 to 21; the two copper components follow without a Henry lookup.
    for (UINT id = 1; id < kCopperID; ++id) {
        std::unique_ptr<CSimuMaterial> material = MakeBuiltInMaterial(id);
        const auto henrySet = m_defaultHenrySets.find(id);
        if (henrySet != m_defaultHenrySets.end()) {
            // Passes a copy of the set, so the template in m_defaultHenrySets stays complete.
            material->SetHenryCoefficients(henrySet->second);
        }
        PutMaterial(std::move(material));
    }
    AddCopperComponents();
    // The counter holds the last ID in use, so the first one issued afterwards is 24.
    m_nextID = static_cast<int>(kCopperOxideID);
}

void CSimuMaterialBank::AddCopperComponents()
{
    AppendBuiltInMaterial(kCopperID);
    AppendBuiltInMaterial(kCopperOxideID);
}

void CSimuMaterialBank::AppendBuiltInMaterial(UINT materialID)
{
    PutMaterial(MakeBuiltInMaterial(materialID));
}

// Replacing an entry destroys the component that was there, and pointers obtained earlier for that
// ID no longer hold.
void CSimuMaterialBank::PutMaterial(std::unique_ptr<CSimuMaterial> material)
{
    const UINT id = material->GetID();
    m_materials[id] = std::move(material);
}

UINT CSimuMaterialBank::GetHighestMaterialID() const
{
    // The map is sorted by ID, so its last key is the highest; an empty bank gives 0.
    return m_materials.empty() ? 0 : m_materials.rbegin()->first;
}

void CSimuMaterialBank::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        Store(ar);
    } else {
        Load(ar);
    }
}

void CSimuMaterialBank::Store(CArchive& ar)
{
    ar << kBankVersion << static_cast<std::int32_t>(m_nextID) << static_cast<std::int32_t>(m_materials.size());
    for (auto& entry : m_materials) {
        entry.second->Serialize(ar);
    }
}

// Does not empty the map first: a record replaces a component with the same ID and the others
// stay.
void CSimuMaterialBank::Load(CArchive& ar)
{
    std::int32_t version = 0;
    std::int32_t nextID = 0;
    std::int32_t count = 0;
    ar >> version >> nextID >> count;
    // Checks the count against the smallest record, 24 bytes, before any component is built.
    ar.CheckCount(count, kMinMaterialRecordBytes);
    m_nextID = nextID;
    for (std::int32_t i = 0; i < count; ++i) {
        auto material = std::make_unique<CSimuMaterial>();
        material->Serialize(ar);
        PutMaterial(std::move(material));
    }

    // Components introduced after the stored version.
    const struct {
        std::int32_t sinceVersion;
        UINT materialID;
    } introduced[] = {
        {1, kSulfurID}, {2, kMethoxyPropionicAcidID}, {3, kHydroquinoneID}, {4, kCopperID}, {4, kCopperOxideID},
    };
    for (const auto& component : introduced) {
        // A version 2 bank receives hydroquinone, copper and copper oxide (IDs 21 to 23), while a
        // version 4 bank receives nothing.
        if (version < component.sinceVersion) {
            AppendBuiltInMaterial(component.materialID);
            m_nextID = static_cast<int>(component.materialID);
        }
    }
    // A stored component above the built-in ones keeps its ID reserved.
    m_nextID = std::max(m_nextID, static_cast<int>(GetHighestMaterialID()));
}

UINT CSimuMaterialBank::IssueNewMaterialID()
{
    // Steps at least once, then on past occupied IDs: with the counter at 23 and ID 24 taken, 25
    // is issued.
    do {
        ++m_nextID;
    } while (m_materials.contains(static_cast<UINT>(m_nextID)));
    return static_cast<UINT>(m_nextID);
}

void CSimuMaterialBank::DoConfigure()
{
    CThermoDialogHandler* handler = GetThermoDialogHandler();
    if (handler == nullptr) {
        return;
    }
    // The editor works on copies, so a cancelled edit leaves the bank's components as they were.
    MaterialWorkingMap workingCopies;
    for (auto& [id, material] : m_materials) {
        workingCopies[id] = material->MakeWorkingCopy();
    }
    if (handler->EditMaterialBank(workingCopies, *this)) {
        ApplyMaterialMap(workingCopies);
    }
}

void CSimuMaterialBank::ApplyMaterialMap(const MaterialWorkingMap& edited)
{
    for (const auto& entry : edited) {
        if (entry.second) {
            MergeMaterial(*entry.second);
        }
    }
}

void CSimuMaterialBank::MergeMaterial(CSimuMaterial& edited)
{
    const UINT id = edited.GetID();
    if (CSimuMaterial* existing = GetMaterialByID(id)) {
        // Values are taken over in place because compositions elsewhere are keyed by the
        // component's pointer, which must survive an edit.
        existing->TakeValuesFrom(edited);
        return;
    }
    auto added = std::make_unique<CSimuMaterial>();
    added->SetID(id);
    added->TakeValuesFrom(edited);
    PutMaterial(std::move(added));
    m_nextID = std::max(m_nextID, static_cast<int>(id));
}

CSimuMaterial* CSimuMaterialBank::GetMaterialByName(const CString& name) const
{
    for (const auto& entry : m_materials) {
        if (entry.second->GetCaption() == name) {
            return entry.second.get();
        }
    }
    return nullptr;
}

CSimuMaterial* CSimuMaterialBank::GetMaterialByID(UINT materialID) const
{
    const auto found = m_materials.find(materialID);
    return found == m_materials.end() ? nullptr : found->second.get();
}
