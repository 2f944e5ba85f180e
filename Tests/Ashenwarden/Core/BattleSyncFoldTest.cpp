// Folding two idle-sync batches (a kept batch the server never applied under the changes made
// since): each field kind's rule, every field covered, and the kept-batch life of FIdleSyncBatches.
#include <gtest/gtest.h>

#include <limits>

#include "Ashenwarden/Core/QVBattleSyncData.h"
#include "RecordFiller.h"

namespace
{
	// One rule of the fold: Older and Newer each fill an empty batch, and Check reads the older
	// batch after the newer one was folded into it. A new rule needs only another entry in
	// FoldCases.
	struct FFoldCase
	{
		const char* Name;
		TFunction<void(FBattleSyncData&)> Older;
		TFunction<void(FBattleSyncData&)> Newer;
		TFunction<void(const FBattleSyncData&)> Check;
	};

	TArray<FFoldCase> FoldCases()
	{
		TArray<FFoldCase> Cases;
		Cases.Add({"kills and drops add per id, older ids first",
			[](FBattleSyncData& B) { B.KillMonsterInfo.Add(501, 100); B.AddWeapons.Add(1001, 2); },
			[](FBattleSyncData& B) { B.KillMonsterInfo.Add(502, 1); B.KillMonsterInfo.Add(501, 3); B.AddWeapons.Add(1001, 1); },
			[](const FBattleSyncData& B)
			{
				EXPECT_EQ(B.KillMonsterInfo.FindRef(501), 103);
				EXPECT_EQ(B.KillMonsterInfo.FindRef(502), 1);
				// The newer batch recorded 502 before 501, so a fold that began from the newer
				// entries would list 502 first. The older entry has to keep its place and only
				// grow, 100 + 3.
				EXPECT_EQ(B.KillMonsterInfo.begin()->Key, 501);
				EXPECT_EQ(B.AddWeapons.FindRef(1001), 3);
			}});
		// Both sums pass the limit of their type: max - 1 + 5 for the int64 count and max + 1 for
		// the int32 one. A plain signed addition would overflow there, so the fold has to stop at
		// the maximum.
		Cases.Add({"counts saturate instead of wrapping",
			[](FBattleSyncData& B) { B.KillMonsterInfo.Add(501, std::numeric_limits<int64>::max() - 1); B.Awaken_AddLevelUp = std::numeric_limits<int32>::max(); },
			[](FBattleSyncData& B) { B.KillMonsterInfo.Add(501, 5); B.Awaken_AddLevelUp = 1; },
			[](const FBattleSyncData& B)
			{
				EXPECT_EQ(B.KillMonsterInfo.FindRef(501), std::numeric_limits<int64>::max());
				EXPECT_EQ(B.Awaken_AddLevelUp, std::numeric_limits<int32>::max());
			}});
		Cases.Add({"seconds, experience and money add",
			[](FBattleSyncData& B) { B.StepSeconds = 180; B.CharacterExp = FBigInteger(40); B.AddMoney(EMoneyKind::GOLD, QVUnitCount(1000)); },
			[](FBattleSyncData& B) { B.StepSeconds = 7; B.CharacterExp = FBigInteger(2); B.AddMoney(EMoneyKind::GOLD, QVUnitCount(5)); B.AddMoney(EMoneyKind::SAPPHIRE, QVUnitCount(1)); },
			[](const FBattleSyncData& B)
			{
				EXPECT_EQ(B.StepSeconds, 187);
				EXPECT_EQ(B.CharacterExp, FBigInteger(42));
				EXPECT_EQ(B.GetMoney(EMoneyKind::GOLD), QVUnitCount(1005));
				// Sapphire exists only in the newer batch, so a money kind the older one lacks
				// must be created by the fold.
				EXPECT_EQ(B.GetMoney(EMoneyKind::SAPPHIRE), QVUnitCount(1));
			}});
		Cases.Add({"level-up steps and spends add, Info takes the newer state",
			[](FBattleSyncData& B)
			{
				B.LevelUpWeapons.Add(1001, FLevelUpInfo{1001, 1, 10, 0});
				B.LevelUpWeaponsInfo.Add(1001, FLevelUpInfo{1001, 1, 20, 0});
				B.LevelUpWeapons_Spend.Add(int32(EMoneyKind::GOLD), FBigInteger(500));
				B.LevelUpStats.Add(EEnhanceLevel(1), 4);
			},
			[](FBattleSyncData& B)
			{
				B.LevelUpWeapons.Add(1001, FLevelUpInfo{1001, 0, 2, 1});
				B.LevelUpWeaponsInfo.Add(1001, FLevelUpInfo{1001, 1, 22, 0});
				B.LevelUpWeapons_Spend.Add(int32(EMoneyKind::GOLD), FBigInteger(60));
				B.LevelUpStats.Add(EEnhanceLevel(1), 1);
			},
			[](const FBattleSyncData& B)
			{
				// The id stays and the other three numbers add up one by one: 1 + 0, 10 + 2, 0 +
				// 1. The Info entry on the next line is a state instead, so it must read 22 and
				// not 20 + 22.
				EXPECT_EQ(B.LevelUpWeapons.FindRef(1001), (FLevelUpInfo{1001, 1, 12, 1}));
				EXPECT_EQ(B.LevelUpWeaponsInfo.FindRef(1001), (FLevelUpInfo{1001, 1, 22, 0}));
				EXPECT_EQ(B.LevelUpWeapons_Spend.FindRef(int32(EMoneyKind::GOLD)), FBigInteger(560));
				EXPECT_EQ(B.LevelUpStats.FindRef(EEnhanceLevel(1)), 5);
			}});
		// Zero is a real value here: switching auto skill off or taking the pet off must win over
		// the older 1 and 801. "Not changed" therefore can't be told by testing for zero.
		Cases.Add({"state fields take the newer value",
			[](FBattleSyncData& B) { B.StageID = 1001; B.AutoSkillOn = 1; B.EquipWeaponItemID = 1003; B.EquipPetID = 801; B.SelectSkillSlot = 2; },
			[](FBattleSyncData& B) { B.StageID = 1002; B.AutoSkillOn = 0; B.EquipWeaponItemID = 1004; B.EquipPetID = 0; B.SelectSkillSlot = 0; },
			[](const FBattleSyncData& B)
			{
				EXPECT_EQ(B.StageID, 1002);
				EXPECT_EQ(B.AutoSkillOn, 0);
				EXPECT_EQ(B.EquipWeaponItemID, 1004);
				EXPECT_EQ(B.EquipPetID, 0);
				EXPECT_EQ(B.SelectSkillSlot, 0);
			}});
		// The counterpart of the case above: the newer batch is left as constructed. AutoSkillOn
		// and EquipPetID hold 0 in the older batch, so copying an "unchanged" marker over them
		// would show up here.
		Cases.Add({"an unchanged newer state keeps the older value",
			[](FBattleSyncData& B)
			{
				B.StageID = 1001; B.OpenOfflineStageID = 1001; B.AutoSkillOn = 0; B.EquipPetID = 0; B.GuideQuestID = 12;
				B.RatingComplete = 1; B.SkillAddAbility.SelectGroup = 2;
			},
			[](FBattleSyncData&) {},
			[](const FBattleSyncData& B)
			{
				EXPECT_EQ(B.StageID, 1001);
				EXPECT_EQ(B.OpenOfflineStageID, 1001);
				EXPECT_EQ(B.AutoSkillOn, 0);
				EXPECT_EQ(B.EquipPetID, 0);
				EXPECT_EQ(B.GuideQuestID, 12);
				EXPECT_EQ(B.RatingComplete, 1);
				EXPECT_EQ(B.SkillAddAbility.SelectGroup, 2);
			}});
		// A soul slot is a state, so the newer 0 replaces 2306 in slot 2 while slot 1, which the
		// newer batch doesn't mention, keeps 2305. A purchase is an act, so the counts add: 3 + 1
		// = 4.
		Cases.Add({"worn souls: the newer entry per key; sapphire purchases: summed per booty",
			[](FBattleSyncData& B) { B.EquipSoulIDs.Add(1, 2305); B.EquipSoulIDs.Add(2, 2306); B.BoughtBootyWithSapphire.Add(60001, 3); },
			[](FBattleSyncData& B) { B.EquipSoulIDs.Add(2, 0); B.BoughtBootyWithSapphire.Add(60001, 1); B.BoughtBootyWithSapphire.Add(60002, 2); },
			[](const FBattleSyncData& B)
			{
				EXPECT_EQ(B.EquipSoulIDs.FindRef(1), 2305);
				EXPECT_EQ(B.EquipSoulIDs.FindRef(2), 0);
				EXPECT_EQ(B.BoughtBootyWithSapphire.FindRef(60001), 4) << "both purchases were paid for on the device";
				EXPECT_EQ(B.BoughtBootyWithSapphire.FindRef(60002), 2);
			}});
		Cases.Add({"assignments each once, acts appended",
			[](FBattleSyncData& B) { B.AssignmentsReq = {5, 7}; B.CraftIDs = {3}; B.ItemUse.Add(FItemCount(3001, QVUnitCount(2))); B.UsedItems.Add(FItemCount(3005, QVUnitCount(1))); B.BootyRegs = {6001}; },
			[](FBattleSyncData& B) { B.AssignmentsReq = {7, 9}; B.CraftIDs = {3}; B.ItemUse.Add(FItemCount(3001, QVUnitCount(1))); B.UsedItems.Add(FItemCount(3005, QVUnitCount(1))); B.BootyRegs = {6001}; },
			[](const FBattleSyncData& B)
			{
				// 7 is in both batches and appears once, in its older place, with the new 9 after
				// it. The craft and booty lists below keep their repeats, because the same id
				// twice means it was done twice.
				EXPECT_EQ(B.AssignmentsReq, (TArray<int32>{5, 7, 9}));
				EXPECT_EQ(B.CraftIDs, (TArray<int32>{3, 3}));
				// Two uses of item 3001 stay two entries and are not merged into one entry of 3.
				EXPECT_EQ(B.ItemUse.Num(), 2);
				EXPECT_EQ(B.UsedItems.Num(), 2) << "a use made on the device is never lost in a fold";
				EXPECT_EQ(B.BootyRegs, (TArray<int32>{6001, 6001}));
			}});
		Cases.Add({"mission-pass takes and rerolled slots: one entry per key, newer state",
			[](FBattleSyncData& B)
			{
				B.MissionPass_TakeItem(10, true, EMissionState(1));
				B.MissionPass_TakeItem(11, true, EMissionState(1));
				B.SkillAddAbility.AddAbilityInfos.Add(FAddAbilityInfo{0, 1, EAddAbilityKind(1), 1.5f, 1, false});
				B.SkillAddAbility.UsedDice = 4;
			},
			[](FBattleSyncData& B)
			{
				B.MissionPass_TakeItem(10, true, EMissionState(2));
				B.MissionPass_TakeItem(10, false, EMissionState(1));
				B.SkillAddAbility.AddAbilityInfos.Add(FAddAbilityInfo{0, 1, EAddAbilityKind(2), 3.0f, 2, true});
				B.SkillAddAbility.UsedDice = 2;
			},
			[](const FBattleSyncData& B)
			{
				ASSERT_EQ(B.MissionPassInfos.Num(), 3);
				// The key is the id together with the bool. The newer (10, true) overwrites the
				// entry at index 0 without moving it, while (10, false) is another key and lands
				// at the end, after 11.
				EXPECT_EQ(B.MissionPassInfos[0], (FMissionPassInfo{10, true, EMissionState(2)}));
				EXPECT_EQ(B.MissionPassInfos[1].ID, 11);
				EXPECT_EQ(B.MissionPassInfos[2], (FMissionPassInfo{10, false, EMissionState(1)}));
				ASSERT_EQ(B.SkillAddAbility.AddAbilityInfos.Num(), 1);
				EXPECT_EQ(B.SkillAddAbility.AddAbilityInfos[0].GradeIndex, 2);
				// Dice are spent, so they add up (4 + 2) even though the rerolled slot itself is
				// replaced.
				EXPECT_EQ(B.SkillAddAbility.UsedDice, 6);
			}});
		Cases.Add({"replaced lists: the newer one when it carries one",
			[](FBattleSyncData& B) { B.EquipSkill(1, {101, 102}); B.EquipTreasureItemIDs = {50101}; },
			[](FBattleSyncData& B) { B.EquipSkill(2, {103}); },
			[](const FBattleSyncData& B)
			{
				// The newer skill list replaces the older one whole: skills 101 and 102 are gone,
				// not merged with 103. The newer batch carries no treasure list, so the older one
				// survives.
				ASSERT_EQ(B.EquipSkills.Num(), 1);
				EXPECT_EQ(B.EquipSkills[0], (FEquipSkillInfo{2, 103, 0}));
				EXPECT_EQ(B.EquipTreasureItemIDs, (TArray<int32>{50101}));
			}});
		Cases.Add({"flags stay set; snapshot and limited-time fields only when the newer took them",
			[](FBattleSyncData& B)
			{
				B.BootyRegAll = true;
				B.PlayerStatus.bChange = true;
				B.PlayerStatus.MP = 40;
				B.LimitedTimeProductShowing_Set({}, {1, 2}, {}, 30);
			},
			[](FBattleSyncData& B) { B.Achievements_TakeAll = true; B.PlayerStatus.MP = 99; },
			[](const FBattleSyncData& B)
			{
				EXPECT_TRUE(B.BootyRegAll);
				EXPECT_TRUE(B.Achievements_TakeAll);
				EXPECT_EQ(B.PlayerStatus.MP, 40);
				EXPECT_TRUE(B.LimitedTimeProduct_Change);
				EXPECT_EQ(B.LimitedTimeLastPurchaseLevel, 30);
			}});
		return Cases;
	}

	TEST(BattleSyncFold, RulesPerFieldKind)
	{
		// Each case gets two new batches, so nothing leaks from one rule into the next, and the
		// trace puts the case name into a failure message.
		for (const FFoldCase& Case : FoldCases())
		{
			SCOPED_TRACE(Case.Name);
			FBattleSyncData Older;
			FBattleSyncData Newer;
			Case.Older(Older);
			Case.Newer(Newer);
			Older.FoldNewer(Newer);
			// An ASSERT that fails inside Check returns from that lambda only, so the remaining
			// cases still run.
			Case.Check(Older);
		}
	}

	// A field the fold forgets, or overwrites without looking at its marker, shows here: an empty
	// side must leave the other side exactly as it was.
	TEST(BattleSyncFold, EveryFieldAgainstAnEmptyBatch)
	{
		FBattleSyncData Filled;
		FRecordFiller().Fill(Filled);
		// If the filler left the batch at its defaults, both comparisons below would hold for any
		// fold, so that is ruled out first.
		ASSERT_FALSE(Filled == FBattleSyncData());

		FBattleSyncData IntoEmpty;
		IntoEmpty.FoldNewer(Filled);
		EXPECT_TRUE(IntoEmpty == Filled) << "a newer batch folded onto an empty one must come out whole";

		FBattleSyncData Kept = Filled;
		FBattleSyncData Untouched;
		// A reset keeps the slot, so the batch gathered after a send carries it on.
		Untouched.PvpSkillSlot = Filled.PvpSkillSlot;
		Kept.FoldNewer(Untouched);
		EXPECT_TRUE(Kept == Filled) << "an empty newer batch must change nothing";
	}

	// Walks one FIdleSyncBatches through its states: gathering, sent and kept, failed and folded
	// back, sent twice without an answer, and finally dropped. Each step starts from the state the
	// previous one left, so the order matters.
	TEST(BattleSyncFold, KeptBatchLife)
	{
		FIdleSyncBatches Batches;
		Batches.Batch().AddKillMonster(501);
		Batches.Batch().PvpSkillSlot = 3;
		Batches.Batch().PlayerStatus.CombatPower = FBigInteger(777);

		// Sending keeps the written batch and starts an empty one that carries the kept fields.
		Batches.KeepSent();
		ASSERT_NE(Batches.Kept(), nullptr);
		EXPECT_EQ(Batches.Kept()->KillMonsterInfo.FindRef(501), 1);
		// The kill must be in the kept batch only. Were it still in the gathering batch too, the
		// later fold would count it twice.
		EXPECT_EQ(Batches.Batch().KillMonsterInfo.Num(), 0);
		EXPECT_EQ(Batches.Batch().PvpSkillSlot, 3);
		EXPECT_EQ(Batches.Batch().PlayerStatus.CombatPower, FBigInteger(777));

		// A failure folds it back under what came since.
		Batches.Batch().AddKillMonster(501);
		Batches.Batch().AddKillMonster(502);
		Batches.FoldKeptBack();
		EXPECT_EQ(Batches.Kept(), nullptr);
		// One kill from the kept batch plus one made after the send. Kept() is null again, so
		// folding back also releases the kept batch.
		EXPECT_EQ(Batches.Batch().KillMonsterInfo.FindRef(501), 2);
		EXPECT_EQ(Batches.Batch().KillMonsterInfo.FindRef(502), 1);

		// A new send after an unanswered one carries both; success drops it.
		Batches.KeepSent();
		Batches.Batch().AddKillMonster(503);
		Batches.KeepSent();
		ASSERT_NE(Batches.Kept(), nullptr);
		// The second KeepSent runs while 501 and 502 are still kept. It has to fold 503 into them
		// rather than replace them, which gives three ids.
		EXPECT_EQ(Batches.Kept()->KillMonsterInfo.Num(), 3);
		EXPECT_EQ(Batches.Batch().KillMonsterInfo.Num(), 0);
		Batches.DropKept();
		EXPECT_EQ(Batches.Kept(), nullptr);
		// With nothing kept, folding back must do nothing. The dropped kills would reappear here
		// if the drop had only hidden them.
		Batches.FoldKeptBack();
		EXPECT_EQ(Batches.Batch().KillMonsterInfo.Num(), 0);
		// The emptied slot comes back empty as the next gathering batch.
		Batches.KeepSent();
		EXPECT_EQ(Batches.Batch().KillMonsterInfo.Num(), 0);
	}
}
