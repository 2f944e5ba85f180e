// The game's own battle content: the tables load without a problem, and they carry what a story
// stage, a boss and the raid need (monsters with their looks, AI and skills, the hero's basic
// attack, drops); the story and the PvP ladder climb step by step, and each soul looks like its kind.
#include <tuple>

#include "Support/ContentFixture.h"

#include "Ashenwarden/Table/BattleDataTableRows_Character.h"
#include "Ashenwarden/Table/BattleDataTableRows_Stage.h"
#include "Ashenwarden/Table/CharactersTable.h"
#include "Ashenwarden/Table/MonsterDropTable.h"
#include "Ashenwarden/Table/RaidPortalsTable.h"
#include "Ashenwarden/Table/SkillsTable.h"
#include "Ashenwarden/Table/SoulsInfoTable.h"
#include "Ashenwarden/Table/StagesMonsterTable.h"
#include "Ashenwarden/Table/StagesTable.h"
#include "Ashenwarden/Table/TableContainer.h"
#include "Ashenwarden/Table/TestOpponentPlayersTable.h"
#include "Ashenwarden/Table/WeaponsTable.h"

namespace
{
	class FBattleContentTest : public FGameContentTest
	{
	};

	// A step of a climb: no lower than the one before and at most a tenth higher (one more unit for
	// the rounding of small values), so that no stage stands as a wall and none falls back.
	bool IsGradualStep(const FBigInteger& Before, const FBigInteger& After)
	{
		return After >= Before && After * FBigInteger(10) <= Before * FBigInteger(11) + FBigInteger(10);
	}

	const TCHAR* const BattleAssets[] = {TEXT("Characters"), TEXT("Weapons"), TEXT("Avatars"), TEXT("Skills"), TEXT("CharacterBuff"),
		TEXT("Mesmerized"), TEXT("Stages"), TEXT("StagesHP"), TEXT("StageMonster"), TEXT("RaidPortals"), TEXT("MonsterDrop")};
	const TCHAR* const BattleDataTables[] = {TEXT("DT_Characters"), TEXT("DT_AIController"), TEXT("DT_Skills"), TEXT("DT_Weapons"),
		TEXT("DT_BattleStage"), TEXT("DT_Mesmerized"), TEXT("DT_CharacterBuff"), TEXT("DT_StageEnvironment"), TEXT("DT_DeathAction"),
		TEXT("DT_CorpseFragment"), TEXT("DT_DefaultHitEffect"), TEXT("DT_DropItems"), TEXT("DT_MonsterInfo"), TEXT("DT_Armors"),
		TEXT("DT_Costume"), TEXT("DT_InstanceDamage"), TEXT("DT_CharacterTeamPreset")};
}

TEST_F(FBattleContentTest, EveryBattleTableLoadsCleanAndIsPopulated)
{
	ASSERT_NO_FATAL_FAILURE(ExpectTablesLoadClean(BattleAssets));
	TMap<FName, const FDataTableAsset*> DataTables;
	for (const FDataTableAsset* Asset : FTableAssetLoader::LoadDataTablesInPath(UTableManager::DataTablePath()))
	{
		DataTables.Add(Asset->AssetName, Asset);
	}
	for (const TCHAR* Name : BattleDataTables)
	{
		const FDataTableAsset* const* Asset = DataTables.Find(FName(Name));
		ASSERT_TRUE(Asset) << Name;
		ASSERT_TRUE((*Asset)->Table.IsValid()) << Name;
		EXPECT_NE((*Asset)->Table->GetRowStruct(), nullptr) << Name;
		EXPECT_GT((*Asset)->Table->Num(), 0) << Name;
		EXPECT_EQ((*Asset)->Errors.Num() + (*Asset)->Warnings.Num(), 0) << Name << ": " << *FString::Join((*Asset)->Errors, TEXT("\n"))
			<< *FString::Join((*Asset)->Warnings, TEXT("\n"));
	}
	const USkillsTable* Skills = Manager->GetTableContainer().SkillTable.Get();
	ASSERT_NE(Skills, nullptr);
	EXPECT_TRUE(const_cast<USkillsTable*>(Skills)->CheckData());
	// Every script column says something in the skill script (the clean load above means no entry
	// was dropped): each gives hit, crowd-control or buff records.
	int32 Columns = 0;
	for (const TPair<int32, FSkillRow>& Row : Skills->Tables)
	{
		for (const TPair<int32, FSkillScriptData>& Script : Row.Value.ScriptData)
		{
			EXPECT_FALSE(Script.Value == FSkillScriptData()) << Row.Key << " action " << Script.Key;
			++Columns;
		}
	}
	EXPECT_GT(Columns, 0);
}

TEST_F(FBattleContentTest, EveryCharacterHasItsLooksAIAndSkills)
{
	const UCharactersTable* Characters = Manager->GetCharacterTable();
	ASSERT_NE(Characters, nullptr);
	for (const FCharacterRow* Row : Characters->GetTableList())
	{
		// Assets load from the KeyName row, the mesh placement comes from the Name row.
		EXPECT_NE(Manager->CharacterDataTable_Find(Row->KeyName), nullptr) << Row->ID;
		EXPECT_NE(Manager->CharacterDataTable_Find(Row->Name), nullptr) << Row->ID;
		if (!Row->AIName.IsNone())
		{
			EXPECT_NE(Manager->AIControllerDataTable_Find(Row->AIName), nullptr) << Row->ID;
		}
		for (const int32 SkillID : Row->SkillIDs)
		{
			const FSkillRow* Skill = Manager->SkillTable_Find_BySkillID(SkillID, 1);
			ASSERT_NE(Skill, nullptr) << Row->ID << " skill " << SkillID;
			const FSkillDTRow* Looks = Manager->SkillDataTable_Find(Skill->DataName);
			ASSERT_NE(Looks, nullptr) << SkillID;
			// The skill screens' icon.
			EXPECT_NE(TSoftObjectPtr<UPaperSprite>(Looks->Sprite).LoadSynchronous(), nullptr) << SkillID << " " << *Looks->Sprite;
		}
		for (const int32 WeaponID : Row->WeaponItemIDs)
		{
			const FWeaponRow* Weapon = Manager->WeaponTable_Find(WeaponID);
			ASSERT_NE(Weapon, nullptr) << Row->ID;
			const FWeaponDTRow* Looks = Manager->WeaponDataTable_Find(Weapon->Name);
			ASSERT_NE(Looks, nullptr) << WeaponID;
			EXPECT_FALSE(Looks->NamesBothMeshes()) << WeaponID;
		}
	}
	// The hero's basic attack.
	const FSkillRow* Basic = Manager->SkillTable_Find_BySkillID(11, 1);
	ASSERT_NE(Basic, nullptr);
	EXPECT_EQ(Basic->SkillType, ESkillType::DefaultAttack);
	EXPECT_TRUE(Manager->CharacterTable_Find(1)->SkillIDs.Contains(11));
	EXPECT_EQ(Manager->SkillTable_GetMaxAwakenLevel(201), 3);
	EXPECT_NE(Manager->FindSkillID_ByPassiveSkill(EPassiveSkill::AttackPower_P), 0);
	// Every portrait a character row names is a sprite of the content.
	for (const FCharacterRow* Row : Characters->GetTableList())
	{
		for (const TSoftObjectPtr<UPaperSprite>* Portrait : {&Row->Sprite, &Row->BigImageAsset})
		{
			if (!Portrait->IsNull())
			{
				EXPECT_NE(Portrait->LoadSynchronous(), nullptr) << Row->ID << " " << *Portrait->ToString();
			}
		}
	}
	EXPECT_NE(Manager->CharacterTable_GetSprite(1).Get(), nullptr);
	EXPECT_NE(Manager->CharacterTable_GetBigImage(1).Get(), nullptr);
}

TEST_F(FBattleContentTest, StoryStagesBossesAndRaidsRunOnTheContent)
{
	// The authored chapters: every stage has three monster groups, every fifth a boss.
	for (int32 Chapter = 1; Chapter <= 8; ++Chapter)
	{
		for (int32 Step = 1; Step <= 50; ++Step)
		{
			const int32 ID = Chapter * 100 + Step;
			const FStageRow* Row = Manager->StageTable_FindOrAdd(ID);
			ASSERT_NE(Row, nullptr) << ID;
			EXPECT_EQ(Row->StageType, EBattleKind::StoryStage) << ID;
			EXPECT_EQ(Row->StageMonsters.Num(), 3) << ID;
			EXPECT_FALSE(Row->HP.isZero()) << ID;
			EXPECT_EQ(Row->BossMonster.MonsterID != 0, Step % 5 == 0) << ID;
			EXPECT_NE(Manager->StageTable_FindOrAdd(Row->NextStageID), nullptr) << ID;
		}
	}
	EXPECT_EQ(Manager->GetNumGeneratedStages(), 1);
	EXPECT_NE(Manager->BattleStageDataTable_Find(101), nullptr);
	EXPECT_NE(Manager->StageEnvironmentDataTable_Find(FName("Story_1")), nullptr);

	// Generated chapters up to the last one: monsters, a boss every fifth stage, growing health.
	FBigInteger Previous;
	for (const int32 ID : {901, 905, 1250, 4025, 33333, 77735, 99950})
	{
		const FStageRow* Row = Manager->StageTable_FindOrAdd(ID);
		ASSERT_NE(Row, nullptr) << ID;
		EXPECT_EQ(Row->StageMonsters.Num(), 3) << ID;
		EXPECT_EQ(Row->BossMonster.MonsterID != 0, ID % 5 == 0) << ID;
		EXPECT_GT(Row->HP, Previous) << ID;
		EXPECT_NE(Row->Reward_BootyItemID == 0, ID % 5 == 0) << ID;
		Previous = Row->HP;
		for (const FStageMonster& Monster : Row->StageMonsters)
		{
			const FCharacterRow* Character = Manager->CharacterTable_Find(Monster.MonsterID);
			ASSERT_NE(Character, nullptr) << ID;
			EXPECT_NE(Manager->CharacterDataTable_Find(Character->KeyName), nullptr) << ID;
		}
	}

	// The last generated stage: step 0 of chapter 1000, the chapter's base values.
	ASSERT_NE(Manager->StageTable_FindOrAdd(100000), nullptr);
	EXPECT_EQ(Manager->StageTable_FindOrAdd(100001), nullptr);

	// The other stage kinds and the raid.
	ASSERT_NE(Manager->StageTable_GetList_ByStageType(EBattleKind::DefenceStage), nullptr);
	ASSERT_NE(Manager->StageTable_GetList_ByStageType(EBattleKind::AwakenStage), nullptr);
	// The raid: chapters 1 and 2 with 5 and 2 stages, chapters 3 to 8 with two stages in each
	// difficulty, and chapter 8's normal difficulty to its tenth stage.
	EXPECT_EQ(Manager->StageTable_GetList_ByStageType(EBattleKind::RaidStage)->Num(), 7 + 6 * 4 + 8);
	EXPECT_EQ(Manager->BattleRaid_All().Num(), 8 + 7 + 6 * 4 + 8);
	const FRaidPortalRow* Raid = Manager->BattleRaid_FindByStageID(110102);
	ASSERT_NE(Raid, nullptr);
	EXPECT_EQ(Raid->Difficult, 1);
	EXPECT_NE(Raid->BossCharacterID, 0);

	// Every kind of drop a story kill can give, and the chance buffs with their factors.
	for (const EMonsterDropKind Kind : {EMonsterDropKind::Weapon, EMonsterDropKind::Accessory, EMonsterDropKind::Soul, EMonsterDropKind::Armor,
			 EMonsterDropKind::Booty, EMonsterDropKind::Exp, EMonsterDropKind::Gold, EMonsterDropKind::Abrasive})
	{
		EXPECT_NE(Manager->MonsterDrop_Find(Kind), nullptr) << *EnumToString(Kind);
	}
	EXPECT_EQ(Manager->MonsterDrop_Find(EMonsterDropKind::Weapon)->UseBuffChanceUP_Value, 2.0f);
}

TEST_F(FBattleContentTest, TheStoryClimbsStepByStepIntoTheGeneratedChapters)
{
	// Along the story's own order, from the first stage through the eight authored chapters into the
	// first generated one: the monsters' health and their blows grow a little at every stage.
	const FStageRow* Row = Manager->StageTable_FindOrAdd(101);
	ASSERT_NE(Row, nullptr);
	int32 Stages = 1;
	while (Row->ID < 905)
	{
		const FStageRow* Next = Manager->StageTable_FindOrAdd(Row->NextStageID);
		ASSERT_NE(Next, nullptr) << Row->ID;
		EXPECT_TRUE(IsGradualStep(Row->HP, Next->HP)) << Row->ID << " -> " << Next->ID << ": health " << *Row->HP.ToString() << " -> "
													  << *Next->HP.ToString();
		EXPECT_TRUE(IsGradualStep(Row->MagicDamage, Next->MagicDamage))
			<< Row->ID << " -> " << Next->ID << ": magic " << *Row->MagicDamage.ToString() << " -> " << *Next->MagicDamage.ToString();
		Row = Next;
		++Stages;
	}
	EXPECT_EQ(Stages, 8 * 50 + 5);

	// Every chapter change of the generated story, up to its last chapter (999; story ids end at 100000):
	// the next chapter's first stage is a little stronger than the chapter's last, never weaker
	// (the chapter rows' starts against their own growth).
	for (int32 Chapter = 9; Chapter < 999; ++Chapter)
	{
		const FStageRow* Last = Manager->StageTable_FindOrAdd(Chapter * 100 + 50);
		ASSERT_NE(Last, nullptr) << Chapter;
		ASSERT_EQ(Last->NextStageID, (Chapter + 1) * 100 + 1) << Chapter;
		const FStageRow* First = Manager->StageTable_FindOrAdd(Last->NextStageID);
		ASSERT_NE(First, nullptr) << Chapter;
		EXPECT_TRUE(IsGradualStep(Last->HP, First->HP)) << Last->ID << " -> " << First->ID << ": health " << *Last->HP.ToString() << " -> "
														<< *First->HP.ToString();
		EXPECT_TRUE(IsGradualStep(Last->MagicDamage, First->MagicDamage))
			<< Last->ID << " -> " << First->ID << ": magic " << *Last->MagicDamage.ToString() << " -> " << *First->MagicDamage.ToString();
	}
}

TEST_F(FBattleContentTest, EveryStageTheStoryMakesHasItsRangesAndItsChaptersLight)
{
	// The story runs steps 1 to 50 of chapters 1 to 999 (the stage after 99950 is past the last
	// generated one). Each stage has its spawn and patrol ranges, each chapter its light and fog;
	// a generated chapter takes those of the authored chapter whose theme it plays (chapter 9 is a
	// forest like chapter 1, chapter 16 a death valley like chapter 8).
	const FStageRow* LastStage = Manager->StageTable_FindOrAdd(99950);
	ASSERT_NE(LastStage, nullptr);
	EXPECT_EQ(Manager->StageTable_FindOrAdd(LastStage->NextStageID), nullptr);
	for (int32 Chapter = 1; Chapter <= 999; ++Chapter)
	{
		const int32 Theme = UStagesMonsterTable::ChapterLevel(Chapter);
		const FStageEnvironmentDTRow* Light = Manager->StageEnvironmentDataTable_Find(FName(*FString::Printf(TEXT("Story_%d"), Chapter)));
		const FStageEnvironmentDTRow* ThemeLight = Manager->StageEnvironmentDataTable_Find(FName(*FString::Printf(TEXT("Story_%d"), Theme)));
		ASSERT_TRUE(Light && ThemeLight) << Chapter;
		EXPECT_EQ(Light->UseLight, ThemeLight->UseLight) << Chapter;
		EXPECT_EQ(Light->UseFog, ThemeLight->UseFog) << Chapter;
		const FBattleStageDTRow* ThemeRanges = Manager->BattleStageDataTable_Find(Theme * 100 + 1);
		ASSERT_NE(ThemeRanges, nullptr) << Chapter;
		for (int32 Step = 1; Step <= 50; ++Step)
		{
			const FBattleStageDTRow* Ranges = Manager->BattleStageDataTable_Find(Chapter * 100 + Step);
			ASSERT_NE(Ranges, nullptr) << Chapter * 100 + Step;
			EXPECT_EQ(Ranges->MONSTER_SPAWN_RANGE, ThemeRanges->MONSTER_SPAWN_RANGE) << Chapter * 100 + Step;
			EXPECT_EQ(Ranges->MONSTER_PATROL_RANGE, ThemeRanges->MONSTER_PATROL_RANGE) << Chapter * 100 + Step;
		}
	}
}

TEST_F(FBattleContentTest, ThePvpLadderRisesOneStepAtATime)
{
	// The player meets the rank one above the bottom first (the row count less one) and climbs one
	// rank a victory up to rank 1: every rank is stronger than the one below it, by less than double.
	const UTestOpponentPlayersTable* Ladder = Manager->GetTableContainer().TestOpponentPlayersTable.Get();
	ASSERT_NE(Ladder, nullptr);
	const int32 Ranks = Ladder->GetRankMap().Num();
	ASSERT_GE(Ranks, 10);
	const FTestOpponentPlayerRow* First = Manager->TestOpponentPlayer_GetNextRank(100000000);
	ASSERT_NE(First, nullptr);
	EXPECT_EQ(First->ID, Ranks - 1);
	for (int32 Rank = Ranks - 1; Rank >= 1; --Rank)
	{
		const FTestOpponentPlayerRow* Below = Ladder->GetRankMap().Find(Rank + 1);
		const FTestOpponentPlayerRow* Above = Ladder->GetRankMap().Find(Rank);
		ASSERT_TRUE(Below && Above) << Rank;
		for (const auto& [Name, Low, High] : {std::tuple{"health", Below->HP, Above->HP}, std::tuple{"attack", Below->AttackPower, Above->AttackPower},
				 std::tuple{"magic", Below->MagicPower, Above->MagicPower}})
		{
			EXPECT_GT(High, Low) << "rank " << Rank << " " << Name;
			EXPECT_LT(High, Low * FBigInteger(2)) << "rank " << Rank << " " << Name << ": " << *Low.ToString() << " -> " << *High.ToString();
		}
		EXPECT_GE(Above->Level, Below->Level) << Rank;
	}
}

TEST_F(FBattleContentTest, EverySoulLooksAndIsNamedLikeItsKind)
{
	// The souls of one kind (each grade of it) are one spirit; two kinds are two spirits.
	TMap<int32, FName> NameOfKind;
	for (const TPair<int32, FSoulInfoRow>& Soul : Manager->SoulInfo_All())
	{
		const FCharacterRow* Character = Manager->CharacterTable_Find(Soul.Value.CharacterID);
		ASSERT_NE(Character, nullptr) << Soul.Key;
		const FName* Known = NameOfKind.Find(Soul.Value.Kind);
		if (!Known)
		{
			for (const TPair<int32, FName>& Other : NameOfKind)
			{
				EXPECT_NE(Other.Value, Character->Name) << "soul " << Soul.Key << " of kind " << Soul.Value.Kind << " is the spirit of kind " << Other.Key;
			}
			NameOfKind.Add(Soul.Value.Kind, Character->Name);
		}
		else
		{
			EXPECT_EQ(*Known, Character->Name) << "soul " << Soul.Key << " of kind " << Soul.Value.Kind;
		}
	}
	EXPECT_EQ(NameOfKind.Num(), 4);
}
