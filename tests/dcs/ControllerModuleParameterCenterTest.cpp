/*
 * Checks the defaults of a PID parameter record and the center that finds such records by tag. The
 * center files pointers to records its callers own, under tags compared without regard to case, so
 * a record has to be taken out before it is destroyed. GetModuleParameterCenter gives out the
 * center of the stores made last.
 */
#include "dcs/ControllerModuleParameterCenter.h"
#include "dcs/HaldrinStores.h"
#include "tests/support/ArchiveBytes.h"

#include <gtest/gtest.h>

namespace {

PIDModuleParameters Record(const char* tag)
{
    PIDModuleParameters record;
    record.Tag = tag;
    return record;
}

} // namespace

TEST(PIDModuleParameters, NewRecordHasTheFaceplateDefaults)
{
    const PIDModuleParameters record;
    EXPECT_EQ(record.PVHigh, 100.0);
    EXPECT_EQ(record.OPHigh, 100.0);
    EXPECT_EQ(record.PVLow, 0.0);
    EXPECT_EQ(record.Mode, 1);
    EXPECT_EQ(record.ActionSign, 0);
    EXPECT_FALSE(record.SPLinked);
    EXPECT_EQ(record.SettingsChanged, 0);
    EXPECT_TRUE(record.Tag.IsEmpty());
}

TEST(ControllerModuleParameterCenter, FindsTagsWithoutRegardToCaseAndIgnoresEmptyTags)
{
    CControllerModuleParameterCenter center;
    PIDModuleParameters fic = Record("FIC101");
    PIDModuleParameters untagged;
    center.AddModuleParameter(&fic);
    // A record with an empty tag and a null pointer are both passed over, so the count stays at 1.
    center.AddModuleParameter(&untagged);
    center.AddModuleParameter(nullptr);
    EXPECT_EQ(center.GetCount(), 1);
    EXPECT_EQ(center.GetPIDModuleParameterFromDCS("fic101"), &fic);
    EXPECT_EQ(center.GetPIDModuleParameterFromDCS(""), nullptr);
    EXPECT_EQ(center.GetPIDModuleParameterFromDCS("TIC101"), nullptr);

    // Two faceplates whose tags differ only in case: the one filed last wins.
    PIDModuleParameters lower = Record("fic101");
    // "fic101" and "FIC101" are one key: the new pointer replaces the old, the count stays 1 and
    // the first record can no longer be found.
    center.AddModuleParameter(&lower);
    EXPECT_EQ(center.GetPIDModuleParameterFromDCS("FIC101"), &lower);
    EXPECT_EQ(center.GetCount(), 1);

    center.RemoveModuleParameter("Fic101");
    // Removing a tag that is not filed does nothing.
    center.RemoveModuleParameter("absent");
    EXPECT_EQ(center.GetCount(), 0);
}

TEST(ControllerModuleParameterCenter, RenameRemovesTheOldKeyOnlyWhenItNamesTheRecord)
{
    CControllerModuleParameterCenter center;
    PIDModuleParameters first = Record("PIC1");
    PIDModuleParameters other = Record("LIC2");
    center.AddModuleParameter(&first);
    center.AddModuleParameter(&other);

    // A faceplate that had no tag: filed under the new one, nothing removed.
    PIDModuleParameters fresh = Record("TIC3");
    center.UpdateModuleParameterWithDCSName("", &fresh);
    EXPECT_EQ(center.GetCount(), 3);
    EXPECT_EQ(center.GetPIDModuleParameterFromDCS("tic3"), &fresh);

    // Renaming "fresh" from a tag another faceplate holds keeps that one.
    fresh.Tag = "TIC4";
    // The caller changes Tag first and passes the old name, since the record is filed under the
    // tag it holds now. "LIC2" leads to another record, so that entry must stay.
    center.UpdateModuleParameterWithDCSName("LIC2", &fresh);
    EXPECT_EQ(center.GetPIDModuleParameterFromDCS("LIC2"), &other);

    first.Tag = "PIC9";
    // The old name matches "PIC1" in spite of its case, and that entry does name this record, so
    // it goes.
    center.UpdateModuleParameterWithDCSName("pic1", &first);
    EXPECT_EQ(center.GetPIDModuleParameterFromDCS("PIC1"), nullptr);
    EXPECT_EQ(center.GetPIDModuleParameterFromDCS("PIC9"), &first);
}

TEST(ControllerModuleParameterCenter, AGoneRecordIsNeverHandedOut)
{
    CControllerModuleParameterCenter center;
    PIDModuleParameters kept = Record("A");
    {
        auto gone = std::make_unique<PIDModuleParameters>(Record("B"));
        center.AddModuleParameter(gone.get());
        center.AddModuleParameter(&kept);
        // Removal goes by the record's address and must come before the closing brace frees it,
        // because the center holds a plain pointer.
        center.RemoveModuleParameterRecord(gone.get());
    }
    EXPECT_EQ(center.GetPIDModuleParameterFromDCS("B"), nullptr);
    EXPECT_EQ(center.GetPIDModuleParameterFromDCS("A"), &kept);
}

TEST(ControllerModuleParameterCenter, ArchiveHoldsNothing)
{
    CControllerModuleParameterCenter center;
    PIDModuleParameters record = Record("FIC1");
    center.AddModuleParameter(&record);
    // Serialize writes no bytes at all, so an archive does not carry the filed tags over.
    EXPECT_TRUE(StoreBytes([&](CArchive& ar) { center.Serialize(ar); }).empty());
}

TEST(ModuleParameterCenter, BelongsToTheModuleStoresAndIsNullWithoutThem)
{
    EXPECT_EQ(GetModuleParameterCenter(), nullptr);
    {
        CHaldrinStores first;
        ASSERT_NE(GetModuleParameterCenter(), nullptr);
        EXPECT_EQ(GetModuleParameterCenter(), first.GetParameterCenter());
        {
            // A later module's center is the one the control logic sees.
            CHaldrinStores second;
            EXPECT_EQ(GetModuleParameterCenter(), second.GetParameterCenter());
        }
        // The end of the later stores does not bring the earlier center back: the result is null
        // although "first" is still alive, so callers must be ready for null.
        EXPECT_EQ(GetModuleParameterCenter(), nullptr);
    }
    EXPECT_EQ(GetModuleParameterCenter(), nullptr);
}
