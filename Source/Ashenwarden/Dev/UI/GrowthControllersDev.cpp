#include "Ashenwarden/Dev/UI/GrowthControllersDev.h"

#include "Ashenwarden/Dev/UI/CtrlDump.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/UI/Controller/Ctrl_Advancement.h"
#include "Ashenwarden/UI/Controller/Ctrl_BSkill.h"
#include "Ashenwarden/UI/Controller/Ctrl_Portal.h"

namespace AwGrowthControllersDev
{
	namespace
	{
		UClientDataManager* Client(const AwCtrlDump::FPrint& Print)
		{
			UClientDataManager* Manager = UClientDataManager::_Instance.Get();
			if (!Manager || !Manager->bInitUIData)
			{
				Print(TEXT("  no controllers yet (they are built when the first battle level after login starts)"));
				return nullptr;
			}
			return Manager;
		}

		// An id filter from the section's words; 0 for none.
		int32 IdFilter(const TArray<FString>& Args)
		{
			return Args.Num() > 0 ? FCString::Atoi(*Args[0]) : 0;
		}

		void DumpSkills(const TArray<FString>& Args, const AwCtrlDump::FPrint& Print)
		{
			UClientDataManager* Manager = Client(Print);
			UCtrl_BSkill* Controller = Manager ? Manager->CtrlBSkill.Get() : nullptr;
			if (!Manager)
			{
				return;
			}
			if (!Controller)
			{
				Print(TEXT("  no active-skill controller"));
				return;
			}
			const int32 Only = IdFilter(Args);
			Print(FString::Printf(TEXT("  total skill level %d"), Controller->GetAllBSkillLevel()));
			for (UData_BSkill* Data : Controller->GetDataBSkills(true))
			{
				if (Only != 0 && Data->GetSkillID() != Only)
				{
					continue;
				}
				EDamageType Type = EDamageType::None;
				const FString Damage = Data->GetDamageType_Text(Type).ToString();
				Print(FString::Printf(TEXT("  %d \"%s\" level %d/%d awaken %d/%d %s%s%s%s"), Data->GetSkillID(), *Data->GetName_Text(true).ToString(),
					Data->GetSkillLevel(), Data->GetMaxLevel(), Data->GetSkillAwakenLevel(), Data->GetSKillAwakenLevel_Max(), Damage.IsEmpty() ? TEXT("-") : *Damage,
					Data->IsCanUse() ? TEXT(" learned") : TEXT(""), Data->IsEquip(-1) ? TEXT(" equipped") : TEXT(""),
					Data->IsMaxLevel() && Data->IsCanUse() ? TEXT(" [MAX]") : TEXT("")));
			}
		}

		void DumpAdvancement(const TArray<FString>& Args, const AwCtrlDump::FPrint& Print)
		{
			UClientDataManager* Manager = Client(Print);
			UCtrl_Advancement* Controller = Manager ? Manager->CtrlAdvancement.Get() : nullptr;
			if (!Manager)
			{
				return;
			}
			if (!Controller)
			{
				Print(TEXT("  no advancement controller"));
				return;
			}
			const UData_Advancement* Current = Controller->GetCurrentAdvancement();
			Print(FString::Printf(TEXT("  current %s"), Current ? *Current->GetFTextName(false).ToString() : TEXT("none")));
			const int32 Only = IdFilter(Args);
			// The whole ladder is long (the import adds steps per chapter): by default the steps up to
			// ten past the current one.
			const int32 Last = (Current ? Current->GetID() : 0) + 10;
			for (UData_Advancement* Data : Controller->GetDataAdvancementAll())
			{
				if ((Only != 0 && Data->GetID() != Only) || (Only == 0 && Data->GetID() > Last))
				{
					continue;
				}
				Print(FString::Printf(TEXT("  %d \"%s\" \"%s\" %s"), Data->GetID(), *Data->GetFTextName(true).ToString(), *Data->GetFTextAttrValue().ToString(),
					*EnumToString(Data->GetState())));
			}
		}

		void DumpStory(const TArray<FString>& Args, const AwCtrlDump::FPrint& Print)
		{
			UClientDataManager* Manager = Client(Print);
			UCtrl_Portal* Controller = Manager ? Manager->CtrlPortal.Get() : nullptr;
			if (!Manager)
			{
				return;
			}
			if (!Controller)
			{
				Print(TEXT("  no story portal controller"));
				return;
			}
			// As the story tab: the chapter of the cursor, or the one asked for.
			if (Args.Num() > 0)
			{
				Controller->SetChapter(FCString::Atoi(*Args[0]));
			}
			else if (Controller->GetBuiltChapter() == 0)
			{
				Controller->InitChapterCursor();
			}
			const int32 Chapter = Controller->GetChapterID();
			const TArray<UData_Portal*> List = Controller->GetDataPortal();
			Print(FString::Printf(TEXT("  chapter %d (%s), %d stages, cursor at %d, to conquer at %d"), Chapter,
				*Controller->GetSprite(Chapter).GetAssetName(), List.Num(), Controller->GetCursorIndex(EBattleKind::StoryStage, List),
				Controller->GetOccupationIndex(EBattleKind::StoryStage, List)));
			for (const UData_Portal* Data : List)
			{
				const bool bOpen = Data->CanGotoStage() && !Data->IsOccupation();
				Print(FString::Printf(TEXT("  %d \"%s\" booty %d \"%s\" stars %d monsters %d %s%s"), Data->GetStageID(), *Data->GetFTextName().ToString(),
					Data->GetBootyItemID(), *Data->GetFTextBootyName().ToString(), Data->GetStageRank(), Data->PortalInfo.Monsters.Num(),
					bOpen ? TEXT("occupied") : TEXT("unoccupied"), Data->IsCursor() ? TEXT(" [current]") : TEXT("")));
			}
		}
	}

	void Register()
	{
		AwCtrlDump::AddSection(TEXT("story"), TEXT("the story chapter on display as the story tab lists it [chapter]"), DumpStory);
		AwCtrlDump::AddSection(TEXT("skills"), TEXT("the active skills as the skills tab lists them [skill id]"), DumpSkills);
		AwCtrlDump::AddSection(TEXT("advancement"), TEXT("the class advancement ladder with each step's state [step]"), DumpAdvancement);
	}
}
