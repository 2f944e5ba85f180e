// The skills and passives tabs' fixture: the growth screens' fixture with the skills unlocked by
// the player's level, a record whose skills, passives and money the tests set, and the first
// level of skill 203 costing weapon 1003 besides its awakening stones (so that an equipment
// material can be short and merged).
#pragma once

#include <fstream>
#include <sstream>

#include "Ashenwarden/UI/Reinforce/ReinforceTestFixture.h"

#include "Ashenwarden/Table/SkillsTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/Controller/Ctrl_BSkill.h"
#include "Ashenwarden/UI/Controller/Ctrl_Passive.h"
#include "Ashenwarden/UI/Reinforce/WL_BSkillDetail.h"
#include "Ashenwarden/UI/UICommonDef.h"

class FSkillScreensTest : public FReinforceTest
{
protected:
	static constexpr int32 Stone = USkillsTable::AwakenStoneItemID;
	static constexpr int32 MaterialWeapon = 1003;

	// Skill 202 opens only from player level 50 (the others from 5).
	static constexpr int32 LateSkill = 202;

	void BeforeBoot() override
	{
		namespace fs = std::filesystem;
		// The skill icons (a row whose icon does not load is left as it was).
		for (const fs::directory_entry& Entry : fs::directory_iterator(AwTest::GameContentDir() / "Tavik/UI/Skill"))
		{
			CopyContent("Tavik/UI/Skill/" + Entry.path().filename().string());
		}
		const auto Edit = [this](const char* Relative, const std::string& From, const std::string& To) {
			std::ifstream In(AwTest::GameContentDir() / Relative);
			std::stringstream Text;
			Text << In.rdbuf();
			std::string Json = Text.str();
			const size_t At = Json.find(From);
			ASSERT_NE(At, std::string::npos) << Relative;
			Json.replace(At, From.size(), To);
			Harness.WriteFile(std::string("Content/") + Relative, Json);
		};
		Edit("Tavik/Table/jsons/OpenContents.json", "{\"nID\": 4, ",
			"{\"nID\": 9004, \"szOpenContentType\": \"SkillEnable\", \"szSubCategoryName\": \"202\", \"szOpenContent_LimitType\": "
			"\"PlayerLevel\", \"szLimitType_Sub\": \"\", \"nLimitValue\": 50, \"szOverrideStringKey\": \"\", \"Contents_NotOpen\": \"\"}, {\"nID\": 4, ");
	}

	void SetUp() override
	{
		FReinforceTest::SetUp();
		if (IsSkipped() || HasFatalFailure())
		{
			return;
		}
		// A logged-in session, so that the idle sync goes out.
		Harness.GetProxy()->SessionID_ = TEXT("session");
		Harness.GetProxy()->UserID_ = 7;
		// Skills open from player level 5.
		Record().PlayerInfo_.Money.Level = 10;
		Record().SkillInfos_.Reset();
		// The first level of skill 203 costs weapon 1003 besides its stones.
		const FSkillAwakenGroup* Group = UTableManager::_Instance->SkillTable_FindAwakenGroup(203);
		ASSERT_NE(Group, nullptr);
		FSkillRow* First = const_cast<FSkillRow*>(Group->TableMap.Find(1));
		ASSERT_NE(First, nullptr);
		First->AwakenItems.Insert(FUpgradeNeedItem(MaterialWeapon, 1), 0);
	}

	static UClientDataManager* Client() { return UClientDataManager::_Instance.Get(); }
	static UData_BSkill* Skill(int32 Id) { return Client()->CtrlBSkill->FindBSkill(Id); }
	static UData_Passive* Passive(int32 Id) { return Client()->CtrlPassive->FindDataPassive(Id); }

	// Gives the skill at the awaken level and level (awaken level 0: not learned).
	static void Own(int32 Id, int32 AwakenLevel, int32 Level)
	{
		FSkillInfo& Info = Record().SkillInfos_.FindOrAdd(Id);
		Info.ID = Id;
		Info.AwakenLevel = AwakenLevel;
		Info.Level = Level;
	}
	void SetMoney(EMoneyKind Kind, int64 Amount) { ASSERT_TRUE(Player()->Money_SetCount(Kind, QVUnitCount(Amount), TEXT("test"))); }
	static int64 Money(EMoneyKind Kind) { return Player()->Money_GetSaturated(Kind); }

	UWL_BSkillDetail* OpenDetail(UData_BSkill* Shown)
	{
		UWL_BSkillDetail* Detail = Cast<UWL_BSkillDetail>(UI()->MakeDefaultWidget(UWL_BSkillDetail::GetResourcePath(), nullptr, 0));
		if (Detail)
		{
			Detail->SetBSkillInfo(Shown, nullptr);
			Harness.RunFrames(1);
		}
		return Detail;
	}
	int32 CountToasts() const { return UI()->GetToasts().Num(); }

	// Opens the growth menu on the tab (remembered as the last menu opened).
	UWL_Reinforce* OpenMenuOn(int32 Tab)
	{
		UUICommonDef::SetTapCursor(EMainMenuName::Reinforce, Tab);
		LastMenu = OpenMenu();
		return LastMenu;
	}
	void CloseMenu()
	{
		if (LastMenu)
		{
			LastMenu->Close(true);
			LastMenu = nullptr;
		}
		Harness.RunFrames(1);
	}
	UWL_Reinforce* LastMenu = nullptr;
};
