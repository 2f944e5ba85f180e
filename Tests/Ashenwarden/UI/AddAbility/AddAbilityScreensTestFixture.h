// The added-ability screens' fixture: the growth screens' fixture with the added-ability layouts, a
// record whose total skill level, advancement level and dice the tests set, and the screens opened
// as their buttons open them.
#pragma once

#include <filesystem>

#include "Ashenwarden/UI/Reinforce/ReinforceTestFixture.h"

#include "Ashenwarden/Core/QVBattleSyncData.h"
#include "Ashenwarden/UI/AddAbility/WL_AddAbility.h"
#include "Ashenwarden/UI/Controller/Ctrl_Advancement.h"
#include "Ashenwarden/UI/Controller/Ctrl_BSkill.h"
#include "Ashenwarden/UI/UICommonDef.h"

class FAddAbilityScreensTest : public FReinforceTest
{
protected:
	using K = EAddAbilityKind;
	static constexpr int32 Dice = AwAddAbility::DiceItemID;

	void BeforeBoot() override
	{
		namespace fs = std::filesystem;
		for (const fs::directory_entry& Entry : fs::directory_iterator(AwTest::GameContentDir() / "UI/MainMenu/AddAbility"))
		{
			CopyContent("UI/MainMenu/AddAbility/" + Entry.path().filename().string());
		}
	}

	void SetUp() override
	{
		FReinforceTest::SetUp();
		if (IsSkipped() || HasFatalFailure())
		{
			return;
		}
		Record().SkillInfos_.Reset();
		Record().SkillAddAbilityGroups_ = FAddAbilityGroups();
		Record().AdvancementFAddAbilityGroups_ = FAddAbilityGroups();
		Player()->Advancement_SetLevel(0);
		Client()->CtrlBSkill->Load_AddAbility();
		Client()->CtrlBSkill->GetArray_AddAbility(0);
		Client()->CtrlAdvancement->GetArray_AddAbility(0);
		SetDice(0);
		Batch() = FBattleSyncData();
	}

	static UClientDataManager* Client() { return UClientDataManager::_Instance.Get(); }
	static FBattleSyncData& Batch() { return Client()->GetBattleSyncData(); }

	// One owned skill at the level, so that the total skill level is that level.
	static void SetTotalSkillLevel(int32 Level)
	{
		FSkillInfo Info;
		Info.ID = 201;
		Info.Level = Level;
		Info.AwakenLevel = 1;
		Record().SkillInfos_.Add(201, Info);
		Client()->CtrlBSkill->Load_AddAbility();
	}
	static void SetDice(int64 Count) { ASSERT_TRUE(Player()->Item_SetCount(Dice, QVUnitCount(Count), TEXT("test"))); }
	static int64 HeldDice() { return AwAddAbility::DiceHeld(); }
	// Writes a skill line of the group as the server would.
	static void SetSkillLine(int32 Group, int32 Index, K Kind, int32 Grade, bool bLock)
	{
		Player()->Skill_SetAddAbility(Group, Index, Kind, Player()->AddAbility_GetValue(Kind, Grade), Grade, bLock);
	}
	static const FAddAbility* SkillLine(int32 Group, int32 Index) { return Player()->Skill_GetAddAbility(Group, Index); }

	UWL_AddAbility* OpenScreen(EAddAbilityType Type)
	{
		UWL_AddAbility* Screen = Cast<UWL_AddAbility>(UUICommonDef::MakeUserWidget(Harness.GetWorld(), UWL_AddAbility::GetResourcePath(), 5));
		if (Screen)
		{
			Screen->SetAddAbilityType(Type);
			Harness.RunFrames(2);
		}
		return Screen;
	}

	template <typename TRow>
	static TRow* Row(const UListView& List, int32 Index)
	{
		return List.GetEntryWidgetFromItem<TRow>(List.GetItemAt(Index));
	}
};
