/*
 * Checks the page key arithmetic and the life cycle of the DCS stores: publishing, saving, loading
 * and failing to load. While a CHaldrinStores object lives, its managers are reached through the
 * class-wide CHaldrinState. Load fills the managers but returns the page number and alarm switch
 * in a HaldrinStoredState, and these reach the module state only through ApplyStoredState.
 */
#include "dcs/DCSAlarmReacordManager.h"
#include "dcs/DCSPageKey.h"
#include "dcs/HaldrinStores.h"
#include "dcs/StepGuideManager.h"
#include "dcs/UINameManager.h"
#include "tests/dcs/HaldrinTestState.h"
#include "tests/support/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <cstdint>

TEST(DCSPageKey, SectionsAndPages)
{
    // The key is section times 10 plus page, both counted from zero, so 2 and 3 give 23. The
    // highest key, 59, is the last page of the sixth section.
    EXPECT_EQ(DCSPageKey(2, 3), 23);
    EXPECT_EQ(DCSSectionIndexOf(23), 2);
    EXPECT_EQ(DCSPageIndexOf(23), 3);
    EXPECT_EQ(DCSSectionIndexOf(59), 5);
    EXPECT_FALSE(IsDCSPageKey(60));
    EXPECT_FALSE(IsDCSPageKey(-1));

    ScopedHaldrinState state;
    CHaldrinState::SetActiveSectionNumber(2);
    CHaldrinState::SetActiveDocNumber(3);
    // The view id is the page key of the active section and page, built from the two numbers set
    // above.
    EXPECT_EQ(CHaldrinState::GetActiveFormViewId(), 23);
    EXPECT_EQ(CHaldrinState::GetActiveSectionNumber(), 2);
}

TEST(HaldrinStores, PublishedWhileTheyLive)
{
    {
        CHaldrinStores stores;
        EXPECT_EQ(CHaldrinState::GetAlarmRecordManager(), stores.GetAlarmRecordManager());
        EXPECT_EQ(CHaldrinState::GetStepGuideManager(), stores.GetStepGuideManager());
        EXPECT_EQ(CHaldrinState::GetUINameManager(), stores.GetUINameManager());
        EXPECT_EQ(stores.GetUINameManager()->GetUIName(0), "Unit1");
    }
    // The destructor must clear the published pointers, or later callers would reach managers that
    // are gone.
    EXPECT_EQ(CHaldrinState::GetAlarmRecordManager(), nullptr);
    EXPECT_EQ(CHaldrinState::GetStepGuideManager(), nullptr);
    EXPECT_EQ(CHaldrinState::GetUINameManager(), nullptr);
}

TEST(HaldrinStores, RoundTripLeavesTheModuleStateToTheCaller)
{
    ScopedHaldrinState state;
    CHaldrinState::SetActiveDocNumber(6);
    CHaldrinState::SetAlarmEnable(1);
    std::vector<BYTE> bytes;
    {
        // The inner scope ends this object before the loaded one is created, so the published
        // managers checked further down can only be those of the second object.
        CHaldrinStores stores;
        stores.GetUINameManager()->SetSectionName("精馏", 1);
        (*stores.GetStepGuideManager()->GetStepList(11))[1] = {1, "开泵", false};
        stores.GetAlarmRecordManager()->AddAlarmRecord(11, "P1", "", kDCSAlarmKind);
        bytes = StoreBytes([&](CArchive& ar) { stores.Store(ar); });
    }
    // Both values now differ from the stored ones, so a Load that wrote the module state itself
    // would be noticed.
    CHaldrinState::SetActiveDocNumber(0);
    CHaldrinState::SetAlarmEnable(0);

    CHaldrinStores loaded;
    HaldrinStoredState stored;
    LoadBytes(bytes, [&](CArchive& ar) {
        stored = loaded.Load(ar);
        EXPECT_EQ(ar.GetBytesLeft(), 0u);
    });
    EXPECT_FALSE(stored.olderLayout);
    // The page number is stored one higher than the active page: page 6 comes back as 7 here, and
    // ApplyStoredState turns it into 6 again.
    EXPECT_EQ(stored.activeDocNumber, 7);
    EXPECT_EQ(stored.alarmEnable, 1);
    EXPECT_EQ(CHaldrinState::GetAlarmEnable(), 0) << "applied only once the pages were read";
    CHaldrinStores::ApplyStoredState(stored);
    EXPECT_EQ(CHaldrinState::GetActiveDocNumber(), 6);
    EXPECT_EQ(CHaldrinState::GetAlarmEnable(), 1);

    EXPECT_EQ(CHaldrinState::GetUINameManager(), loaded.GetUINameManager());
    EXPECT_EQ(loaded.GetUINameManager()->GetSectionName(1), "精馏");
    EXPECT_EQ(loaded.GetStepGuideManager()->GetStepList(11)->size(), 1u);
    EXPECT_EQ(loaded.GetAlarmRecordManager()->GetPageRecords(11).size(), 1u);
}

TEST(HaldrinStores, OlderLayoutHasNoVersionWordBeforeThePageNumber)
{
    const auto bytes = StoreBytes([](CArchive& ar) {
        ar << std::int32_t{0} << std::int32_t{1};  // alarm store of 10 pages
        for (int page = 0; page < 10; ++page)
            ar << std::int32_t{0};
        ar << std::int32_t{0};  // step guides of 10 pages
        for (int page = 0; page < 10; ++page)
            ar << std::int32_t{0};
        ar << std::int32_t{0};  // names of version 0
        for (int key = 0; key < 10; ++key)
            ar << CString("P");
        // The record ends with the page number and the alarm switch straight after the names. The
        // load has to recognise this form and still use up every byte.
        ar << std::int32_t{3} << std::int32_t{1};
    });
    CHaldrinStores loaded;
    HaldrinStoredState stored;
    LoadBytes(bytes, [&](CArchive& ar) {
        stored = loaded.Load(ar);
        EXPECT_EQ(ar.GetBytesLeft(), 0u);
    });
    EXPECT_TRUE(stored.olderLayout);
    EXPECT_EQ(stored.activeDocNumber, 3);
    EXPECT_EQ(stored.alarmEnable, 1);
}

TEST(HaldrinStores, DamagedPartKeepsTheStores)
{
    CHaldrinStores stores;
    stores.GetUINameManager()->SetUIName("原名", 0);
    CUINameManager* names = stores.GetUINameManager();
    auto bytes = StoreBytes([&](CArchive& ar) { stores.Store(ar); });
    // Losing two bytes damages only the end of the record, so the parts before it can be read in
    // full and the failure comes late.
    bytes.resize(bytes.size() - 2);
    EXPECT_THROW(LoadBytes(bytes, [&](CArchive& ar) { stores.Load(ar); }), CArchiveException);
    // The stored bytes hold the same name, so the unchanged pointer is what shows that the manager
    // was not replaced by a half-loaded one.
    EXPECT_EQ(stores.GetUINameManager(), names);
    EXPECT_EQ(names->GetUIName(0), "原名");
}
