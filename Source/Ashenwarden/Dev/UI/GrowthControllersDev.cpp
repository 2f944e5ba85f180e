/*
 * Shows and drives the player's growth controllers from the console. One half is a set of dump
 * sections that print what a controller holds; the other is the qv.Dev.Ctrl command, whose first
 * word picks a handler that runs controller or player-data operations and prints the outcome. Both
 * halves need the client data manager with its UI data built. The exception is the records action,
 * which compares the client's record with the in-process offline server's, after an idle sync when
 * one can be sent. Handlers return false when they refuse or fail.
 */
#include "Ashenwarden/Dev/UI/GrowthControllersDev.h"

#include <cstdio>
#include <limits>

#include "Ashenwarden/Dev/UI/CtrlDump.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/Controller/Ctrl_ActionReward.h"
#include "Ashenwarden/UI/Controller/Ctrl_ConditionData.h"
#include "Ashenwarden/UI/Controller/Ctrl_SkillHotKey.h"
#include "Ashenwarden/UI/HUD/HUDWidgets.h"
#include "Ashenwarden/UI/MainUI.h"
#include "Engine/Config/ConsoleManager.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/UI/Controller/Ctrl_Advancement.h"
#include "Ashenwarden/UI/Controller/Ctrl_BSkill.h"
#include "Ashenwarden/UI/Controller/Ctrl_Portal.h"
#include "Ashenwarden/UI/Controller/Ctrl_Expendable.h"
#include "Ashenwarden/UI/Controller/Ctrl_HotKey.h"
#include "Ashenwarden/UI/Controller/Ctrl_InfoView.h"
#include "Ashenwarden/UI/Controller/Ctrl_Money.h"
#include "Ashenwarden/UI/Controller/Ctrl_Passive.h"
#include "Ashenwarden/UI/Controller/Ctrl_Stats.h"
#include "Ashenwarden/UI/Controller/Ctrl_RaidPortal.h"
#include "Ashenwarden/Core/QVUnitInt.h"
#include "Ashenwarden/Table/MoniesTable.h"
#include "Ashenwarden/Server/Offline/OfflineServer.h"
#include "Ashenwarden/Server/ProxyOffline.h"
#include "Ashenwarden/Server/ServerMgr.h"
#include "Engine/Json/JsonObjectConverter.h"
#include "Engine/Json/JsonSerializer.h"

namespace AwGrowthControllersDev
{
	namespace
	{
		// The common gate of the dump sections. It prints its own message before returning null,
		// so a section that gets null returns at once without a word, and only a missing
		// controller under a live manager gets the section's own message.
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
			// A word that does not start with a number also gives 0, so "abc" lists everything
			// just as no word does.
			return Args.Num() > 0 ? FCString::Atoi(*Args[0]) : 0;
		}

		void DumpSkills(const TArray<FString>& Args, const AwCtrlDump::FPrint& Print)
		{
			UClientDataManager* Manager = Client(Print);
			// Tested in two steps below: a null Manager has been reported by Client already, a
			// null Controller has not. The other sections follow the same pattern.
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
				// GetDamageType_Text wants a variable for the type; only the returned text is
				// printed, and an empty one becomes a dash.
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
			// With the current step 12 the list ends at step 22, and with no current step at 10. A
			// step asked for by id skips that limit, so step 40 can be shown from step 12, and
			// then it is the only one printed.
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
				// This section is not a pure read. The chapter is set on the live controller and
				// stays set for whoever uses it next; without a word the cursor is initialised
				// only while no chapter has been built, so a chapter built earlier is left as it
				// is.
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

	namespace
	{
		// "<slot>:<item id>" of the consumable hot keys 1 to 3.
		FString ConsumableSlotsText(const UCtrl_HotKey& HotKeys)
		{
			// Starts at slot 1 and separates from the second entry on, so three slots with one
			// item on the second read "1:0 2:5001 3:0". An empty slot gives 0, the same value that
			// the consumable action takes to clear one.
			FString Text;
			for (int32 Slot = 1; Slot < UCtrl_HotKey::SlotNum; ++Slot)
			{
				const UData_Expendable* Data = HotKeys.GetHotKeyData(Slot);
				Text += FString::Printf(TEXT("%s%d:%d"), Slot == 1 ? TEXT("") : TEXT(" "), Slot, Data ? Data->GetItemID() : 0);
			}
			return Text;
		}

		void DumpConsumables(const TArray<FString>& Args, const AwCtrlDump::FPrint& Print)
		{
			UClientDataManager* Manager = Client(Print);
			UCtrl_Expendable* Controller = Manager ? Manager->CtrlExpendable.Get() : nullptr;
			if (!Manager)
			{
				return;
			}
			if (!Controller)
			{
				Print(TEXT("  no consumable controller"));
				return;
			}
			const int32 Only = IdFilter(Args);
			const UCtrl_HotKey* HotKeys = Manager->CtrlHotKey.Get();
			Print(FString::Printf(TEXT("  hot keys %s; held %d of %d (red dot %s)"), HotKeys ? *ConsumableSlotsText(*HotKeys) : TEXT("none"),
				Controller->GetHaveExpendables().Num(), Controller->ArrayExpendable.Num(), Controller->GetHaveExpendables().IsEmpty() ? TEXT("off") : TEXT("on")));
			// As the bag's consumables tab: the held ones; with an id, that record whatever is held.
			const TArray<UData_Expendable*> List = Only != 0 ? TArray<UData_Expendable*>{Controller->GetDataExpendable_ByItemID(Only)} : Controller->GetHaveExpendables();
			for (const UData_Expendable* Data : List)
			{
				// Reached with null when the id asked for has no record: the lookup's null is then
				// the single entry of the list, which is why the message can print Only.
				if (!Data)
				{
					Print(FString::Printf(TEXT("  %d: no consumable record"), Only));
					continue;
				}
				Print(FString::Printf(TEXT("  %d \"%s\" x%d value %d %s \"%s\""), Data->GetItemID(), *Data->GetFTextName().ToString(), Data->GetCount(), Data->GetValue(),
					*EnumToString(Data->GetExpendableType()), *Data->GetFTextExp().ToString()));
			}
		}

		void DumpStats(const TArray<FString>& Args, const AwCtrlDump::FPrint& Print)
		{
			UClientDataManager* Manager = Client(Print);
			UCtrl_Stats* Controller = Manager ? Manager->CtrlStats.Get() : nullptr;
			if (!Manager)
			{
				return;
			}
			if (!Controller)
			{
				Print(TEXT("  no stats controller"));
				return;
			}
			const int32 Only = IdFilter(Args);
			// As the stats tab: name, level, the value now and after one more level, the gold of it.
			for (const UData_Stats* Data : Controller->GetDataStats())
			{
				if (Only != 0 && Data->GetID() != Only)
				{
					continue;
				}
				FBigInteger Cost;
				// Prices one further level. When it returns false Cost is not printed and a dash
				// stands in its place.
				const bool bPriced = Data->GetNeedCoin(Cost, 1);
				const FString Condition = Data->GetFTextCondition().ToString();
				Print(FString::Printf(TEXT("  %d %s \"%s\" %s %s -> %s gold %s%s%s"), Data->GetID(), *EnumToString(Data->GetEnhanceLevel()), *Data->GetFTextName().ToString(),
					*Data->GetFTextLevel().ToString(), *Data->GetFTextAttrValue(0).ToString(), *Data->GetFTextAttrValue(1).ToString(),
					bPriced ? *QVUnitInt(Cost).ToString(ENumberViewType::Unit) : TEXT("-"), Data->IsMaxLevel() ? TEXT(" [MAX]") : TEXT(""),
					Condition.IsEmpty() ? TEXT("") : *FString::Printf(TEXT(" locked: %s"), *Condition)));
			}
		}

		void DumpPassives(const TArray<FString>& Args, const AwCtrlDump::FPrint& Print)
		{
			UClientDataManager* Manager = Client(Print);
			UCtrl_Passive* Controller = Manager ? Manager->CtrlPassive.Get() : nullptr;
			if (!Manager)
			{
				return;
			}
			if (!Controller)
			{
				Print(TEXT("  no passive controller"));
				return;
			}
			const int32 Only = IdFilter(Args);
			for (const UData_Passive* Data : Controller->GetDataPassiveAll(true))
			{
				if (Only != 0 && Data->GetSkillID() != Only)
				{
					continue;
				}
				Print(FString::Printf(TEXT("  %d \"%s\" %s/%d awaken %d/%d %s %s \"%s\"%s%s"), Data->GetSkillID(), *Data->GetName_Text(false).ToString(),
					*Data->GetFTextLevel().ToString(), Data->GetMaxLevel(), Data->GetSkillAwakenLevel(), Data->GetSKillAwakenLevel_Max(),
					*EnumToString(Data->GetPassiveSkillType()), *Data->GetFTextAttrValue().ToString(), *Data->GetFTextAttrName().ToString(),
					Data->IsCanUse() ? TEXT(" learned") : TEXT(""), Data->IsMaxLevel() ? TEXT(" [MAX]") : TEXT("")));
			}
		}

		// The set a word names: "skill" (the default) or "advancement".
		bool IsAdvancementSet(const TArray<FString>& Args, int32 Index)
		{
			// Only the first three letters count, in either case, so "adv" and "Advancement" both
			// match. A missing word or any other word gives false, which the callers take as the
			// skill set.
			return Args.IsValidIndex(Index) && Args[Index].StartsWith(TEXT("adv"), ESearchCase::IgnoreCase);
		}

		void PrintLines(const TCHAR* Set, int32 Group, int32 Dice, const TArray<UData_AddAbility*>& Lines, const AwCtrlDump::FPrint& Print)
		{
			Print(FString::Printf(TEXT("  %s set, group %d shown, %d lines, a roll costs %d dice"), Set, Group, Lines.Num(), Dice));
			for (const UData_AddAbility* Data : Lines)
			{
				if (!Data->IsAwake())
				{
					Print(FString::Printf(TEXT("  %d closed, opens at %s"), Data->GetIndex(), *Data->GetFStringLevel()));
					// The list stops at the first closed line, which tells where it opens; the
					// lines after it are not printed.
					break;
				}
				const FAddAbility* Line = Data->GetAddAbility();
				const FString Text = Data->GetFTextAbilityExp().ToString();
				// An open line may have no ability yet: a null Line prints grade 0, and an empty
				// text prints as not rolled.
				Print(FString::Printf(TEXT("  %d \"%s\" grade %d progress %.2f%s%s"), Data->GetIndex(), Text.IsEmpty() ? TEXT("not rolled") : *Text,
					Line ? Line->GradeIndex : 0, double(Data->GetAbilityProgressPercent()), Data->IsLock() ? TEXT(" locked") : TEXT(""),
					Data->IsMax(false) ? TEXT(" [MAX]") : TEXT("")));
			}
		}

		void DumpAddAbility(const TArray<FString>& Args, const AwCtrlDump::FPrint& Print)
		{
			UClientDataManager* Manager = Client(Print);
			if (!Manager)
			{
				return;
			}
			// The group is the second word, so the set has to be named to give one, as in "skill
			// 2". -1 stands for no group given and picks the overload without a group.
			const int32 Group = Args.IsValidIndex(1) ? FCString::Atoi(*Args[1]) : -1;
			if (IsAdvancementSet(Args, 0))
			{
				// A missing controller prints nothing here, for either set.
				if (UCtrl_Advancement* Steps = Manager->CtrlAdvancement.Get())
				{
					const TArray<UData_AddAbility*> Lines = Group >= 0 ? Steps->GetArray_AddAbility(Group) : Steps->GetArray_AddAbility();
					PrintLines(TEXT("advancement"), Steps->GetTabCursor_AddAbility(), Steps->GetSelectCount_AddAbility(), Lines, Print);
				}
				return;
			}
			if (UCtrl_BSkill* Skills = Manager->CtrlBSkill.Get())
			{
				const TArray<UData_AddAbility*> Lines = Group >= 0 ? Skills->GetArray_AddAbility(Group) : Skills->GetArray_AddAbility();
				PrintLines(TEXT("skill"), Skills->GetTabCursor_AddAbility(), Skills->GetSelectCount_AddAbility(), Lines, Print);
			}
		}

		void DumpRaid(const TArray<FString>& Args, const AwCtrlDump::FPrint& Print)
		{
			UClientDataManager* Manager = Client(Print);
			UCtrl_RaidPortal* Controller = Manager ? Manager->CtrlBattleGrow.Get() : nullptr;
			if (!Manager)
			{
				return;
			}
			if (!Controller)
			{
				Print(TEXT("  no raid portal controller"));
				return;
			}
			// As the raid tab: the cursors are put on the player's raid stage when none is set; with a
			// chapter number that chapter is shown.
			if (!Controller->GetCursor(true))
			{
				Controller->InitChapterCursor();
			}
			if (Args.Num() > 0)
			{
				// Moves the live cursor to the record of the wanted chapter, and with it the
				// stages listed further down. A number that matches no chapter leaves the cursor
				// where it was.
				for (UData_RaidPortal* Data : Controller->GetDataPortal(EBattleKind::RaidChapter))
				{
					if (Data->GetChapter() == FCString::Atoi(*Args[0]))
					{
						Controller->SetCursor(Data);
					}
				}
			}
			// Read only after the cursor has been placed, as is the cursor itself in the stage
			// loop below, so the dump describes the selection that is now in force.
			const int32 Difficult = Controller->GetSelectDifficult();
			Print(FString::Printf(TEXT("  chapter of the player %d, difficulty %d, %d records"), Controller->GetChapterID(), Difficult, Controller->ArrayPortal.Num()));
			for (const UData_RaidPortal* Data : Controller->GetDataPortal(EBattleKind::RaidChapter))
			{
				Print(FString::Printf(TEXT("  chapter %d \"%s\" %s%s%s"), Data->GetChapter(), *Data->GetFTextName().ToString(), *Data->GetUPaperSprite().GetAssetName(),
					Data->IsCursor() ? TEXT(" [shown]") : TEXT(""), Data->IsPlaying() ? TEXT(" [playing]") : TEXT("")));
			}
			for (const UData_RaidPortal* Data : Controller->GetDataPortalUtilNotKind(Controller->GetCursor(true), EBattleKind::RaidStage, Difficult))
			{
				Print(FString::Printf(TEXT("  stage %d \"%s\" boss \"%s\" reward %d x%lld %s%s%s"), Data->GetStageID(), *Data->GetFTextName().ToString(),
					*Data->GetFStringBossName().ToString(), Data->GetRewardID(0), static_cast<long long>(Data->GetRewardCount(0)),
					Data->IsStageLock() ? TEXT("locked") : TEXT("open"), Data->IsCursor() ? TEXT(" [cursor]") : TEXT(""), Data->IsPlaying() ? TEXT(" [playing]") : TEXT("")));
			}
		}

		void DumpMoney(const TArray<FString>& Args, const AwCtrlDump::FPrint& Print)
		{
			UClientDataManager* Manager = Client(Print);
			UCtrl_Money* Controller = Manager ? Manager->Ctrl_Money.Get() : nullptr;
			if (!Manager)
			{
				return;
			}
			if (!Controller)
			{
				Print(TEXT("  no money controller"));
				return;
			}
			const UQVPlayerDataManager* PlayerData = Manager->GetPlayerDataManager();
			auto Tab = [&](const TCHAR* Name, const TArray<TObjectPtr<UData_Money>>& Records) {
				Print(FString::Printf(TEXT("  %s tab, %d kinds"), Name, Records.Num()));
				for (const UData_Money* Data : Records)
				{
					// Stays at its default when there is no player data. A record without a table
					// row is shown with id 0.
					QVUnitCount Held;
					const int32 ItemID = Data->MoneyRow_ ? Data->MoneyRow_->ID : 0;
					if (PlayerData)
					{
						PlayerData->Item_GetCount(Held, ItemID);
					}
					Print(FString::Printf(TEXT("  %d %s \"%s\" held %s \"%s\""), ItemID, *EnumToString(Data->MoneyKind_), *Data->GetItemName().ToString(),
						*QVUnitInt(Held).ToString(ENumberViewType::Unit), *Data->GetItemDesc().ToString()));
				}
			};
			Tab(TEXT("money"), Controller->Array_MoneyType_Datas_);
			Tab(TEXT("ticket"), Controller->Array_TicketType_Datas_);
		}

		void DumpInfoView(const TArray<FString>& Args, const AwCtrlDump::FPrint& Print)
		{
			UClientDataManager* Manager = Client(Print);
			const UCtrl_InfoView* Controller = Manager ? Manager->CtrlInfoView.Get() : nullptr;
			if (!Manager)
			{
				return;
			}
			if (!Controller)
			{
				Print(TEXT("  no info-view controller"));
				return;
			}
			Print(FString::Printf(TEXT("  HP %s/%s MP %lld/%lld, %d coin slots"), *Controller->GetHP().ToString(), *Controller->GetMaxHP().ToString(),
				static_cast<long long>(Controller->GetMP()), static_cast<long long>(Controller->GetMaxMP()), Controller->CoinValues.Num()));
			// The index in CoinValues is the EMoneyKind value, so the cast names the slot. Zero
			// amounts are left out, and the count of slots above tells how many there are in all.
			for (int32 Kind = 0; Kind < Controller->CoinValues.Num(); ++Kind)
			{
				if (!Controller->CoinValues[Kind].IsZero())
				{
					Print(FString::Printf(TEXT("  coin %d %s: %s"), Kind, *EnumToString(EMoneyKind(Kind)), *Controller->CoinValues[Kind].ToString(ENumberViewType::Unit)));
				}
			}
		}
	}

	namespace
	{
		FString ItemsText(const TArray<FItemCount>& Items)
		{
			// The separator is added only when something is in the text already, so no comma leads
			// or trails. An empty list becomes "nothing", which keeps the printed sentences
			// readable.
			FString Text;
			for (const FItemCount& Item : Items)
			{
				Text += FString::Printf(TEXT("%s%d x%s"), Text.IsEmpty() ? TEXT("") : TEXT(", "), Item.ItemID, *Item.Count.ToJsonString());
			}
			return Text.IsEmpty() ? FString(TEXT("nothing")) : Text;
		}

		// The reward collector: its mode, grade and popup state, what it holds now (items and
		// records) and the popups it opened, the last few.
		void DumpReward(const TArray<FString>& Args, const AwCtrlDump::FPrint& Print)
		{
			UClientDataManager* Manager = Client(Print);
			UCtrl_ActionReward* Collector = Manager ? Manager->CtrlActionReward.Get() : nullptr;
			if (!Manager)
			{
				return;
			}
			if (!Collector)
			{
				Print(TEXT("  no reward collector"));
				return;
			}
			Print(FString::Printf(TEXT("  mode %s, grade %d, popup state %s, pvp rank %d -> %d"), *EnumToString(Collector->GetReactionType()),
				Collector->GetGrade(), *EnumToString(Collector->GetCurRewardPopup()), Collector->PvpOldRank_, Collector->PvpRank_));
			Print(FString::Printf(TEXT("  collected: %s"), *ItemsText(Collector->GetRewardItems())));
			const int32 Shown = Collector->Opened.Num();
			Print(FString::Printf(TEXT("  popups opened: %d"), Shown));
			// Shows at most the last five. With 7 opened the loop starts at 2 and prints #3 to #7;
			// with 3 opened, 3 - 5 is raised to 0 and all three are printed.
			for (int32 i = FMath::Max(0, Shown - 5); i < Shown; ++i)
			{
				const UCtrl_ActionReward::FOpening& Opening = Collector->Opened[i];
				// An opening is one record for two sorts of popup: a content result is described
				// by its kind and outcome, the others by their state and day count.
				const bool bContent = Opening.Widget == TEXT("WL_ContentResult");
				Print(FString::Printf(TEXT("  #%d %s layer %d %s grade %d: %s"), i + 1, *Opening.Widget, Opening.Layer,
					bContent ? *FString::Printf(TEXT("%s %s"), *EnumToString(Opening.Kind), Opening.bVictory ? TEXT("victory") : TEXT("defeat"))
							 : *FString::Printf(TEXT("%s days %d"), *EnumToString(Opening.State), Opening.DaysAway),
					Opening.Grade, *ItemsText(Opening.Items)));
			}
		}

		// The condition texts in row order ("0", "1", ...): id, English and Korean.
		void DumpConditions(const TArray<FString>& Args, const AwCtrlDump::FPrint& Print)
		{
			UClientDataManager* Manager = Client(Print);
			const UCtrl_ConditionData* Conditions = Manager ? Manager->CtrlConditionData.Get() : nullptr;
			if (!Manager)
			{
				return;
			}
			if (!Conditions)
			{
				Print(TEXT("  no condition data"));
				return;
			}
			Print(FString::Printf(TEXT("  %d condition rows%s"), Conditions->GetRows().Num(), Conditions->DT_ConditionInfoTable ? TEXT("") : TEXT(" (no table)")));
			for (int32 i = 0; i < Conditions->GetRows().Num(); ++i)
			{
				// A null row is passed over but still uses up its index, so the printed number
				// remains the row's position.
				if (const FConditionInfoDTRow* Row = Conditions->GetRows()[i])
				{
					Print(FString::Printf(TEXT("  %d: id %d \"%s\" / \"%s\""), i, Row->nID, *Row->ExpEng, *Row->ExpKor));
				}
			}
		}
	}

	// Serves twice: as the help text of the console command and as the answer to an unknown or
	// missing action. The usage lines of the handlers are separate texts, so a change in an
	// action's words has to be made in both places.
	const TCHAR* CtrlHelp = TEXT("qv.Dev.Ctrl hotkey <skill id> <slot 0-8> | group <0-3> | learn <skill id> | train <skill id> | stat <stat kind> [levels] | passive <skill id> | roll <skill|advancement> | lock <skill|advancement> <line> | consumable <item id> <slot 1-3> | use <slot 1-3> | reward <item:count>[,item:count...] [common|action|popup [days]] | result | records");

	namespace
	{
		// "<id> ..." of the nine slots, and what the HUD's skill bar shows.
		FString SlotsText(const UCtrl_SkillHotKey& HotKeys)
		{
			FString Text;
			for (int32 Slot = 0; Slot < UCtrl_SkillHotKey::SlotNum; ++Slot)
			{
				Text += FString::Printf(TEXT("%s%d"), Slot == 0 ? TEXT("") : TEXT(" "), HotKeys.GetSkillID(Slot));
			}
			return Text;
		}

		// A whole number of the word, or false.
		bool ParseInt(const FString& Word, int64& Out)
		{
			// Accepts digits with an optional minus sign in front and nothing else: "-12" passes;
			// "12a", "+5" and an empty word do not. Out keeps its old value on these refusals,
			// which lets a caller preset a default.
			if (Word.IsEmpty())
			{
				return false;
			}
			for (int32 Index = 0; Index < Word.Len(); ++Index)
			{
				const TCHAR C = Word[Index];
				if (!(C >= '0' && C <= '9') && !(Index == 0 && C == '-'))
				{
					return false;
				}
			}
			Out = FCString::Atoi64(*Word);
			// At most 18 characters are accepted, because 18 digits fit an int64 whatever they
			// are, while the largest int64 has 19. Out has been written by now even for a longer
			// word, so the result has to be tested before Out is used.
			return Word.Len() <= 18;
		}

		bool HotKey(UClientDataManager& Manager, const TArray<FString>& Args, const TFunction<void(const FString&)>& Print)
		{
			UCtrl_SkillHotKey* HotKeys = Manager.CtrlSkillHotKey.Get();
			UCtrl_BSkill* Skills = Manager.CtrlBSkill.Get();
			int64 SkillID = 0;
			int64 Slot = 0;
			// Words count from 1 here, since Args[0] is the action itself. The order of the ||
			// chain matters: Args.Num() is tested before Args[1] and Args[2] are read.
			if (!HotKeys || !Skills || Args.Num() < 3 || !ParseInt(Args[1], SkillID) || !ParseInt(Args[2], Slot))
			{
				Print(TEXT("usage: qv.Dev.Ctrl hotkey <skill id> <slot 0-8>"));
				return false;
			}
			UMainUI* Main = Cast<UMainUI>(Manager.pMainIU.Get());
			if (Main && Main->ws_SkillHotKey)
			{
				// The HUD's bar registers itself as it would when it is built.
				HotKeys->SetWS_SkillHotKey(Main->ws_SkillHotKey.Get());
			}
			UData_BSkill* Skill = Skills->FindBSkill(int32(SkillID));
			if (!Skill || !Skill->IsCanUse())
			{
				Print(FString::Printf(TEXT("skill %d is no learned active skill"), int32(SkillID)));
				return false;
			}
			// The range test stands first, so the controller is not called with a slot outside 0
			// to SlotNum - 1; its own refusal gives the same message.
			if (Slot < 0 || Slot >= UCtrl_SkillHotKey::SlotNum || !HotKeys->SetSkillHotKeyData(Skill, int32(Slot)))
			{
				Print(FString::Printf(TEXT("slot %d refused"), int32(Slot)));
				return false;
			}
			// Read back from the client's record after the change, to print the stored slots of
			// the selected group beside the controller's own. Without a record the stored list
			// stays empty and the group reads 0.
			const FGameData* Record = UClientDataManager::GetGameData();
			FString Stored;
			if (Record)
			{
				for (int32 ID : Record->EquipInfo_.GetSelectedActiveSkillSlots())
				{
					Stored += FString::Printf(TEXT("%s%d"), Stored.IsEmpty() ? TEXT("") : TEXT(" "), ID);
				}
			}
			Print(FString::Printf(TEXT("skill %d on slot %d; slots %s; stored group %d: %s; HUD bar %s"), int32(SkillID), int32(Slot), *SlotsText(*HotKeys),
				Record ? Record->EquipInfo_.Select_ActiveSkillSlot : 0, *Stored, Main && Main->ws_SkillHotKey ? TEXT("follows") : TEXT("not shown")));
			return true;
		}

		bool Group(UClientDataManager& Manager, const TArray<FString>& Args, const TFunction<void(const FString&)>& Print)
		{
			UCtrl_SkillHotKey* HotKeys = Manager.CtrlSkillHotKey.Get();
			int64 Group = 0;
			// MaxGroup is the highest valid group, not a count, hence > here where the slot tests
			// use >=.
			if (!HotKeys || Args.Num() < 2 || !ParseInt(Args[1], Group) || Group < 0 || Group > UWS_SkillHotKey::MaxGroup)
			{
				Print(TEXT("usage: qv.Dev.Ctrl group <0-3>"));
				return false;
			}
			HotKeys->SelectSkillSlotGroup(int32(Group), false);
			Print(FString::Printf(TEXT("slot group %d; slots %s"), int32(Group), *SlotsText(*HotKeys)));
			return true;
		}

		// An active skill learnt (its first awakening) as the skill detail's learn button does: the
		// awakening test first, then the awakening and the idle sync's skill batch.
		bool Learn(UClientDataManager& Manager, const TArray<FString>& Args, const TFunction<void(const FString&)>& Print)
		{
			UCtrl_BSkill* Skills = Manager.CtrlBSkill.Get();
			UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
			int64 SkillID = 0;
			// Gives null for a missing controller, a missing or malformed id and an id that no
			// active skill has; all of them end in the usage line.
			UData_BSkill* Skill = Skills && Args.Num() >= 2 && ParseInt(Args[1], SkillID) ? Skills->FindBSkill(int32(SkillID)) : nullptr;
			if (!Skill || !PlayerData)
			{
				Print(TEXT("usage: qv.Dev.Ctrl learn <active skill id>"));
				return false;
			}
			// Only the first awakening is done here. Without this test a learned skill would go on
			// to the awakening check and could gain a further level.
			if (Skill->IsCanUse())
			{
				Print(FString::Printf(TEXT("skill %d is learned already (awaken %d)"), int32(SkillID), Skill->GetSkillAwakenLevel()));
				return false;
			}
			const ECommonErrCode Code = PlayerData->Skill_IsAbleToAwakeLevelUp2(int32(SkillID));
			// The || fixes the order: the awaken level is added only once the check has returned
			// Success. A result of 0 or less from that call counts as a failure too.
			if (Code != ECommonErrCode::Success || PlayerData->Common_AddAwakenLevel(EEquipType::Skill, int32(SkillID), 1) <= 0)
			{
				Print(FString::Printf(TEXT("skill %d not learned (%s)"), int32(SkillID), *EnumToString(Code)));
				return false;
			}
			PlayerData->SendLevelUp_Skill();
			Print(FString::Printf(TEXT("skill %d learned: awaken %d, level %d"), int32(SkillID), Skill->GetSkillAwakenLevel(), Skill->GetSkillLevel()));
			return true;
		}

		bool Train(UClientDataManager& Manager, const TArray<FString>& Args, const TFunction<void(const FString&)>& Print)
		{
			UCtrl_BSkill* Skills = Manager.CtrlBSkill.Get();
			int64 SkillID = 0;
			UData_BSkill* Skill = Skills && Args.Num() >= 2 && ParseInt(Args[1], SkillID) ? Skills->FindBSkill(int32(SkillID)) : nullptr;
			if (!Skill)
			{
				Print(TEXT("usage: qv.Dev.Ctrl train <active skill id>"));
				return false;
			}
			// Skill is asked for its level again after the call, so the value before has to be
			// kept here.
			const int32 Before = Skill->GetSkillLevel();
			const bool bDone = Skill->AddLevelUp();
			Print(FString::Printf(TEXT("skill %d level %d -> %d%s"), int32(SkillID), Before, Skill->GetSkillLevel(), bDone ? TEXT("") : TEXT(" (refused)")));
			return bDone;
		}

		// A stat trained for gold as the stats tab's level-up button does.
		bool Stat(UClientDataManager& Manager, const TArray<FString>& Args, const TFunction<void(const FString&)>& Print)
		{
			UCtrl_Stats* Controller = Manager.CtrlStats.Get();
			const UEnum* Kinds = StaticEnum<EEnhanceLevel>();
			// GetValueByNameString gives INDEX_NONE for an unknown name, the same value set for a
			// missing enum or word, so one test below covers all three.
			const int64 KindValue = Kinds && Args.Num() >= 2 ? Kinds->GetValueByNameString(Args[1]) : INDEX_NONE;
			// Stays 1 when no third word is given. A given one must be a number from 1 to 1000, or
			// nothing is trained.
			int64 Levels = 1;
			if (!Controller || KindValue == INDEX_NONE || (Args.Num() >= 3 && (!ParseInt(Args[2], Levels) || Levels < 1 || Levels > 1000)))
			{
				Print(TEXT("usage: qv.Dev.Ctrl stat <stat kind, e.g. AttackPower> [levels 1-1000]"));
				return false;
			}
			const UData_Stats* Data = Controller->FindStats(EEnhanceLevel(KindValue));
			if (!Data)
			{
				Print(FString::Printf(TEXT("stat %s is not offered"), *Args[1]));
				return false;
			}
			const UQVPlayerDataManager* PlayerData = Manager.GetPlayerDataManager();
			// Item 6002 is counted before and after the training to give the two gold figures of
			// the printed line. Without player data both counts keep their default.
			QVUnitCount GoldBefore;
			QVUnitCount GoldAfter;
			if (PlayerData)
			{
				PlayerData->Item_GetCount(GoldBefore, 6002);
			}
			const FString Before = Data->GetFTextLevel().ToString();
			const bool bDone = Data->AddLevel(int32(Levels));
			if (PlayerData)
			{
				PlayerData->Item_GetCount(GoldAfter, 6002);
			}
			Print(FString::Printf(TEXT("stat %s %s -> %s, value %s, gold %s -> %s%s"), *Args[1], *Before, *Data->GetFTextLevel().ToString(),
				*Data->GetFTextAttrValue(0).ToString(), *GoldBefore.ToString(ENumberViewType::None), *GoldAfter.ToString(ENumberViewType::None),
				bDone ? TEXT("") : TEXT(" (refused)")));
			return bDone;
		}

		bool Passive(UClientDataManager& Manager, const TArray<FString>& Args, const TFunction<void(const FString&)>& Print)
		{
			UCtrl_Passive* Controller = Manager.CtrlPassive.Get();
			int64 SkillID = 0;
			// The id is held to 1 to MAX_int32 before the cast, since a larger int64 would wrap to
			// some other id: 4294967297 would become 1.
			const UData_Passive* Data = Controller && Args.Num() >= 2 && ParseInt(Args[1], SkillID) && SkillID > 0 && SkillID <= MAX_int32
				? Controller->FindDataPassive(int32(SkillID))
				: nullptr;
			if (!Data)
			{
				Print(TEXT("usage: qv.Dev.Ctrl passive <passive skill id>"));
				return false;
			}
			const FString Before = Data->GetFTextLevel().ToString();
			// AddLevelUp is reached only for a learned passive. The line below asks IsCanUse again
			// to tell a refusal from a passive that is not learned.
			const bool bDone = Data->IsCanUse() && Data->AddLevelUp(1);
			Print(FString::Printf(TEXT("passive %d %s -> %s, value %s%s"), Data->GetSkillID(), *Before, *Data->GetFTextLevel().ToString(),
				*Data->GetFTextAttrValue().ToString(), bDone ? TEXT("") : (Data->IsCanUse() ? TEXT(" (refused)") : TEXT(" (not learned)"))));
			return bDone;
		}

		// A roll of the shown group of a set with dice, as the added-ability screen's roll button: the
		// dice of the roll held, the open free lines rolled, the dice spent and recorded for the sync.
		bool Roll(UClientDataManager& Manager, const TArray<FString>& Args, const TFunction<void(const FString&)>& Print)
		{
			UQVPlayerDataManager* PlayerData = Manager.GetPlayerDataManager();
			const bool bAdvancement = IsAdvancementSet(Args, 1);
			UCtrl_Advancement* Steps = Manager.CtrlAdvancement.Get();
			UCtrl_BSkill* Skills = Manager.CtrlBSkill.Get();
			// Only the controller of the chosen set has to exist. The later ternaries rely on this
			// test when they dereference Steps or Skills.
			if (!PlayerData || (bAdvancement ? !Steps : !Skills))
			{
				Print(TEXT("usage: qv.Dev.Ctrl roll <skill|advancement>"));
				return false;
			}
			const int32 Dice = bAdvancement ? Steps->GetSelectCount_AddAbility() : Skills->GetSelectCount_AddAbility();
			QVUnitCount Held;
			PlayerData->Item_GetCount(Held, UQVPlayerDataManager::AddAbilityDiceItemID);
			// Checked before anything is rolled, because the payment comes after the roll. A price
			// below 1 is refused as well.
			if (Dice < 1 || Held < QVUnitCount(int64(Dice)))
			{
				Print(FString::Printf(TEXT("%s roll refused: it costs %d dice, %s held"), bAdvancement ? TEXT("advancement") : TEXT("skill"), Dice,
					*Held.ToString(ENumberViewType::None)));
				return false;
			}
			const bool bRolled = bAdvancement ? Steps->ResetRandom() : Skills->ResetRandom();
			// Dice are paid only for a roll that took place. With a price of 3 and 10 held, a
			// group without a free line leaves all 10 in place.
			if (bRolled)
			{
				// Two separate records are kept: the item count goes down, and the used dice are
				// noted for the set that was rolled. Leaving out either would let the dice held
				// and the dice reported as used drift apart.
				PlayerData->Item_Use(UQVPlayerDataManager::AddAbilityDiceItemID, Dice, TEXT("add_ability"));
				if (bAdvancement)
				{
					PlayerData->Advancement_AddAbility_UsedDice(Dice);
				}
				else
				{
					PlayerData->Skill_AddAbility_UsedDice(Dice);
				}
			}
			QVUnitCount Left;
			PlayerData->Item_GetCount(Left, UQVPlayerDataManager::AddAbilityDiceItemID);
			Print(FString::Printf(TEXT("%s group rolled for %d dice (%s left)%s"), bAdvancement ? TEXT("advancement") : TEXT("skill"), Dice,
				*Left.ToString(ENumberViewType::None), bRolled ? TEXT("") : TEXT(": no line free to roll")));
			return bRolled;
		}

		bool Lock(UClientDataManager& Manager, const TArray<FString>& Args, const TFunction<void(const FString&)>& Print)
		{
			const bool bAdvancement = IsAdvancementSet(Args, 1);
			UCtrl_Advancement* Steps = Manager.CtrlAdvancement.Get();
			UCtrl_BSkill* Skills = Manager.CtrlBSkill.Get();
			int64 Line = 0;
			if ((bAdvancement ? !Steps : !Skills) || Args.Num() < 3 || !ParseInt(Args[2], Line))
			{
				Print(TEXT("usage: qv.Dev.Ctrl lock <skill|advancement> <line>"));
				return false;
			}
			const TArray<UData_AddAbility*> Lines = bAdvancement ? Steps->GetArray_AddAbility() : Skills->GetArray_AddAbility();
			// Compared as int64 and cast only when in range, as a line such as 4294967296 would
			// turn into 0 in an int32 and hit the first line.
			const UData_AddAbility* Data = Line >= 0 && Line < Lines.Num() ? Lines[int32(Line)] : nullptr;
			if (!Data || !Data->IsAwake())
			{
				Print(FString::Printf(TEXT("line %lld is not open"), static_cast<long long>(Line)));
				return false;
			}
			// ToggleLock returns the state after the change, so the same command locks a line and
			// unlocks it again. Either outcome counts as success.
			const bool bLocked = Data->ToggleLock();
			Print(FString::Printf(TEXT("%s line %d %s: \"%s\""), bAdvancement ? TEXT("advancement") : TEXT("skill"), Data->GetIndex(),
				bLocked ? TEXT("locked") : TEXT("unlocked"), *Data->GetFTextAbilityExp().ToString()));
			return true;
		}

		// A consumable put on a hot-key slot as the bag's slot button does: the client record's
		// consumable slot list, then the hot keys reloaded from it. 0 empties the slot.
		bool Consumable(UClientDataManager& Manager, const TArray<FString>& Args, const TFunction<void(const FString&)>& Print)
		{
			UCtrl_HotKey* HotKeys = Manager.CtrlHotKey.Get();
			const UCtrl_Expendable* Expendables = Manager.CtrlExpendable.Get();
			FGameData* Record = UClientDataManager::GetGameData();
			int64 ItemID = 0;
			int64 Slot = 0;
			if (!HotKeys || !Expendables || !Record || Args.Num() < 3 || !ParseInt(Args[1], ItemID) || !ParseInt(Args[2], Slot))
			{
				Print(TEXT("usage: qv.Dev.Ctrl consumable <item id> <slot 1-3>"));
				return false;
			}
			// Slot 0 is refused although the stored list has a place for it; the bar's slots are 1
			// to SlotNum - 1.
			if (Slot < 1 || Slot >= UCtrl_HotKey::SlotNum)
			{
				Print(FString::Printf(TEXT("slot %lld refused: the bar has slots 1 to 3"), static_cast<long long>(Slot)));
				return false;
			}
			// Item 0 goes past the lookup because it clears the slot. Another id has to fit an
			// int32 and have a consumable record.
			if (ItemID != 0 && (ItemID > MAX_int32 || ItemID < 0 || !Expendables->GetDataExpendable_ByItemID(int32(ItemID))))
			{
				Print(FString::Printf(TEXT("item %lld is no consumable"), static_cast<long long>(ItemID)));
				return false;
			}
			TArray<int32>& Stored = Record->EquipInfo_.ExpendableSlot_;
			// Stored refers to the client's live record, and its list may be shorter than the bar,
			// even empty. It is filled with 0 up to SlotNum entries, without which the index below
			// could lie past its end; with slots 1 to 3 an empty list becomes four zeros.
			while (Stored.Num() < UCtrl_HotKey::SlotNum)
			{
				Stored.Add(0);
			}
			Stored[int32(Slot)] = int32(ItemID);
			// The write above changed only the record. Without this reload the hot keys printed
			// next would not reflect it.
			HotKeys->LoadHotkeyData();
			Print(FString::Printf(TEXT("consumable %d on slot %d; hot keys %s"), int32(ItemID), int32(Slot), *ConsumableSlotsText(*HotKeys)));
			return true;
		}

		// A tap on a consumable hot key: one of its item used, the slot's count read again.
		bool Use(UClientDataManager& Manager, const TArray<FString>& Args, const TFunction<void(const FString&)>& Print)
		{
			UCtrl_HotKey* HotKeys = Manager.CtrlHotKey.Get();
			int64 Slot = 0;
			if (!HotKeys || Args.Num() < 2 || !ParseInt(Args[1], Slot))
			{
				Print(TEXT("usage: qv.Dev.Ctrl use <slot 1-3>"));
				return false;
			}
			const UData_Expendable* Data = Slot >= 1 && Slot < UCtrl_HotKey::SlotNum ? HotKeys->GetHotKeyData(int32(Slot)) : nullptr;
			if (!Data)
			{
				Print(FString::Printf(TEXT("slot %lld holds no consumable"), static_cast<long long>(Slot)));
				return false;
			}
			const int32 Before = Data->GetCount();
			const bool bUsed = Data->BeUsed(true, TEXT("expendable"));
			Print(FString::Printf(TEXT("slot %d: %d \"%s\" %s, held %d -> %d"), int32(Slot), Data->GetItemID(), *Data->GetFTextName().ToString(),
				bUsed ? TEXT("used") : TEXT("none held"), Before, Data->GetCount()));
			return bUsed;
		}

		// Shows the last content result again, as it was shown (the content runs close theirs before
		// the command returns), for a look or a picture.
		bool ReplayResult(UClientDataManager& Manager, const TFunction<void(const FString&)>& Print)
		{
			UCtrl_ActionReward* Collector = Manager.CtrlActionReward.Get();
			const UCtrl_ActionReward::FOpening* Last = nullptr;
			if (Collector)
			{
				// Runs to the end without stopping, so the latest content result wins; other
				// popups opened after it do not hide it.
				for (const UCtrl_ActionReward::FOpening& Opening : Collector->Opened)
				{
					Last = Opening.Widget == TEXT("WL_ContentResult") ? &Opening : Last;
				}
			}
			if (!Last)
			{
				Print(TEXT("no content result was shown yet"));
				return false;
			}
			// A copy, not a reference: Last points into the collector's Opened list, and the calls
			// below work on that same collector and may change the list.
			const UCtrl_ActionReward::FOpening Shown = *Last;
			// Emptied first so that items collected since then do not mix with the replayed ones.
			// Items and grade have to be in place before Result_Content shows them.
			Collector->Reset(ERewardActionType::All);
			for (const FItemCount& Item : Shown.Items)
			{
				Collector->AddItem(Item.ItemID, Item.Count);
			}
			Collector->SetGrade(Shown.Grade);
			Collector->Result_Content(Shown.bVictory, Shown.Kind, FSimpleDelegate(), FSimpleDelegate());
			Print(FString::Printf(TEXT("content result %s %s again: %d items, grade %d"), *EnumToString(Shown.Kind), Shown.bVictory ? TEXT("victory") : TEXT("defeat"),
				Shown.Items.Num(), Shown.Grade));
			return true;
		}

		bool Reward(UClientDataManager& Manager, const TArray<FString>& Args, const TFunction<void(const FString&)>& Print)
		{
			UCtrl_ActionReward* Collector = Manager.CtrlActionReward.Get();
			UQVPlayerDataManager* PlayerData = Manager.GetPlayerDataManager();
			if (!Collector || !PlayerData || Args.Num() < 2)
			{
				Print(TEXT("usage: qv.Dev.Ctrl reward <item:count>[,item:count...]"));
				return false;
			}
			// Every entry must parse and name a known item with a count above 0, or nothing is granted.
			TArray<TPair<int32, int64>> Entries;
			TArray<FString> Parts;
			// Empty parts are dropped, so "3001:5,,3005:2," gives two entries.
			Args[1].ParseIntoArray(Parts, TEXT(","), true);
			for (const FString& Part : Parts)
			{
				FString Id;
				FString Count;
				int64 ItemID = 0;
				int64 Amount = 0;
				// The tests run from left to right: the split fills Id and Count, the parses fill
				// the numbers, and the id is bounded before it is cast for the table lookup.
				// "3001:0" fails on the count, "3001" on the split.
				if (!Part.Split(TEXT(":"), &Id, &Count) || !ParseInt(Id, ItemID) || !ParseInt(Count, Amount) || Amount <= 0 || ItemID <= 0 ||
					ItemID > std::numeric_limits<int32>::max() || !UTableManager::_Instance.Get() || !UTableManager::_Instance->ItemTable_Find(int32(ItemID)))
				{
					Print(FString::Printf(TEXT("'%s' is no item:count of a known item; nothing granted"), *Part));
					return false;
				}
				Entries.Add(TPair<int32, int64>(int32(ItemID), Amount));
			}
			// What the player gains comes with the server's answers (the content runs, the mail, the
			// shop); this shows a collection through the collector and its popup without changing the
			// player data, so that the client and the server records stay the same. The third word
			// picks the show: common (the common reward popup, the default), action (an acquisition,
			// cleared after), or popup <days> (the reward popup of a monthly delivery with its days).
			const FString Show = Args.Num() > 2 ? Args[2].ToLower() : FString(TEXT("common"));
			int64 Days = -1;
			// The words are checked before the collector is touched, so a wrong one leaves its
			// contents alone. Days is parsed only for popup; without a fourth word it stays -1.
			if ((Show != TEXT("common") && Show != TEXT("action") && Show != TEXT("popup")) || (Show == TEXT("popup") && Args.Num() > 3 && !ParseInt(Args[3], Days)))
			{
				Print(TEXT("usage: qv.Dev.Ctrl reward <item:count>[,item:count...] [common|action|popup [days]]"));
				return false;
			}
			Collector->Reset(ERewardActionType::All);
			TArray<FItemCount> Items;
			for (const TPair<int32, int64>& Entry : Entries)
			{
				Items.Add(FItemCount(Entry.Key, QVUnitCount(Entry.Value)));
			}
			Collector->AddItem(Items);
			// Taken before the show, because the action show clears the collector; the last line
			// prints what is left after it.
			const FString Collected = ItemsText(Collector->GetRewardItems());
			const TCHAR* Widget = TEXT("WL_CommonReward");
			if (Show == TEXT("action"))
			{
				Widget = TEXT("WL_RewardAll2");
				Collector->Result_Action();
			}
			else if (Show == TEXT("popup"))
			{
				Widget = TEXT("WL_RewardAll2");
				// Days is clamped before the cast: 20000 is passed on as 9999, and -5 as -1, the
				// value for no days given.
				Collector->Result_Popup(ERewardPopup::Monthly_Dungeon, int32(FMath::Clamp<int64>(Days, -1, 9999)));
			}
			else
			{
				Collector->Result_CommonPopup(ERewardPopup::RewardAcquisition, -1);
			}
			Print(FString::Printf(TEXT("collected %s and shown in %s (the player data is not changed); popups opened %d, left in the collector: %s"),
				*Collected, Widget, Collector->Opened.Num(), *ItemsText(Collector->GetRewardItems())));
			// An item word made of commas alone passes the loop without an entry, and this is
			// where it turns into a failure.
			return !Items.IsEmpty();
		}
	}

	namespace
	{
		// One reflected value as its JSON text.
		FString ValueText(const TSharedPtr<FJsonValue>& Value)
		{
			// The value is wrapped in an object because the serializer call takes one. The wrapper
			// is then cut off: {"v": is 5 characters and the closing brace 1, so {"v":12} with 8
			// characters gives Mid(5, 2), which is "12".
			const TSharedPtr<FJsonObject> Holder = MakeShared<FJsonObject>();
			Holder->SetField(TEXT("v"), Value);
			const FString Text = FJsonSerializer::ToCondensedString(Holder);
			// {"v":...}
			return Text.Mid(5, Text.Len() - 6);
		}

		// The clear grade of every content of the record (each content record with a ClearGrade).
		FString ClearGrades(const FContentInfo& Content)
		{
			TArray<FString> Grades;
			// Goes through the struct's reflected members, so a content record that gains a
			// ClearGrade shows up without a change here. Members that are no object or have no
			// such field are passed over.
			const TSharedPtr<FJsonObject> Fields = FJsonObjectConverter::StructToJsonObject(Content);
			for (const auto& Member : Fields->Values)
			{
				const TSharedPtr<FJsonObject> Record = Member.Value ? Member.Value->AsObject() : nullptr;
				if (Record && Record->HasField(TEXT("ClearGrade")))
				{
					Grades.Add(Member.Key + TEXT(" ") + ValueText(Record->TryGetField(TEXT("ClearGrade"))));
				}
			}
			return FString::Join(Grades, TEXT(", "));
		}

		// The growth fields of a record as text, one entry a field, so that the client's record and
		// the offline server's can be set side by side.
		TArray<TPair<FString, FString>> GrowthFields(const FGameData& Record)
		{
			// Entries are added unconditionally and in a fixed order, because CompareRecords pairs
			// the two lists by position. An entry left out for one record only would set unlike
			// fields side by side, so a value that is absent is written as empty text or 0
			// instead.
			TArray<TPair<FString, FString>> Fields;
			const FEquipInfo& Equip = Record.EquipInfo_;
			FString Loadout = FString::Printf(TEXT("set %d:"), Equip.Select_ActiveSkillSlot);
			for (int32 Group = 0; Group < 4; ++Group)
			{
				TArray<FString> Slots;
				for (int32 SkillID : Equip.GetActiveSkillSlots(Group))
				{
					Slots.Add(FString::FromInt(SkillID));
				}
				Loadout += FString::Printf(TEXT(" [%s]"), *FString::Join(Slots, TEXT(",")));
			}
			Fields.Add({TEXT("loadout"), Loadout});
			// An entry at level 0 and awaken level 0 is a skill not held: the client makes such entries
			// when a screen asks about a skill (and a passive reset leaves them), the server need not.
			TArray<int32> SkillIDs;
			for (const auto& Pair : Record.SkillInfos_)
			{
				if (Pair.Value.Level != 0 || Pair.Value.AwakenLevel != 0)
				{
					SkillIDs.Add(Pair.Key);
				}
			}
			// The map's order depends on how it was filled, so two records with the same skills
			// could list them differently. Sorted ids make equal contents give equal texts.
			SkillIDs.Sort();
			TArray<FString> Skills;
			for (int32 SkillID : SkillIDs)
			{
				const FSkillInfo& Skill = Record.SkillInfos_[SkillID];
				Skills.Add(FString::Printf(TEXT("%d Lv.%d/A%d"), SkillID, Skill.Level, Skill.AwakenLevel));
			}
			Fields.Add({TEXT("skills"), FString::Join(Skills, TEXT(", "))});
			TArray<FString> Stats;
			// Only levels other than 0 are written, as index:level, so index 3 at level 12 reads
			// "3:12". Lists of different length agree if the surplus entries are 0.
			for (int32 i = 0; i < Record.StatLevelInfo_.EnhanceLevel_.Num(); ++i)
			{
				if (Record.StatLevelInfo_.EnhanceLevel_[i] != 0)
				{
					Stats.Add(FString::Printf(TEXT("%d:%d"), i, Record.StatLevelInfo_.EnhanceLevel_[i]));
				}
			}
			Fields.Add({TEXT("stat levels"), FString::Join(Stats, TEXT(", "))});
			Fields.Add({TEXT("skill lines"), FJsonSerializer::ToCondensedString(FJsonObjectConverter::StructToJsonObject(Record.SkillAddAbilityGroups_))});
			Fields.Add({TEXT("advancement lines"),
				FJsonSerializer::ToCondensedString(FJsonObjectConverter::StructToJsonObject(Record.AdvancementFAddAbilityGroups_))});
			Fields.Add({TEXT("advancement level"), FString::FromInt(Record.ContentInfo_.AdvancementLevel)});
			for (const int32 ItemID : {3001, 3005})
			{
				// An item without an entry is written as 0 and so agrees with an entry whose count
				// is 0.
				const FInventoryItemInfo* Item = Record.InventoryItemInfo_.Find(ItemID);
				Fields.Add({FString::Printf(TEXT("item %d"), ItemID), FString::Printf(TEXT("%lld"), static_cast<long long>(Item ? Item->ItemCount : 0))});
			}
			Fields.Add({TEXT("gold"), Record.PlayerInfo_.Money.GetMoney(EMoneyKind::GOLD).GetBigCount().ToString()});
			Fields.Add({TEXT("awakening stones"), Record.PlayerInfo_.Money.GetMoney(EMoneyKind::AWAKENING_STONE).GetBigCount().ToString()});
			TArray<FString> Tickets;
			for (const EMoneyKind Kind : {EMoneyKind::TICKET_RAID_DUNGEON, EMoneyKind::TICKET_DRAGON_RAID, EMoneyKind::TICKET_GOLD_DUNGEON,
					 EMoneyKind::TICKET_TOWER_DUNGEON, EMoneyKind::TICKET_PVP, EMoneyKind::TICKET_DEFENSE_DUNGEON, EMoneyKind::TICKET_AWAKEN_DUNGEON})
			{
				Tickets.Add(FString::Printf(TEXT("%s %s"), *EnumToString(Kind), *Record.PlayerInfo_.Money.GetMoney(Kind).GetBigCount().ToString()));
			}
			Fields.Add({TEXT("tickets"), FString::Join(Tickets, TEXT(", "))});
			Fields.Add({TEXT("clear grades"), ClearGrades(Record.ContentInfo_)});
			return Fields;
		}

		// A content record as JSON, each summon family's bonus lists at their four steps: a shorter
		// list holds 0 at the steps it lacks, and the record grows it so at its first use.
		TSharedPtr<FJsonObject> ContentAsRead(FContentInfo Content)
		{
			for (const ESummonItemKind Kind : {ESummonItemKind::Weapon, ESummonItemKind::Accessory, ESummonItemKind::Class,
					 ESummonItemKind::Glove, ESummonItemKind::Belt})
			{
				// Called for their effect, not their result: each grows the family's list to its
				// four steps. Content is a by-value copy, so neither the client's nor the server's
				// record is altered by a comparison.
				Content.GetBonusItemCount(Kind, 0);
				Content.GetBonusSummonCount(Kind, 0);
			}
			return FJsonObjectConverter::StructToJsonObject(Content);
		}

		// One content field of both sides. The server's value is its record as its whole-record
		// answer gives it to the game (what a login or refresh would leave in the client's record).
		// A field the server holds at a value of its own that the answer does not give (it reads as
		// the reader's default or as another value) is a difference too: the next login would lose it.
		struct FContentField
		{
			FString Name;
			FString Client;
			// The value the client would read out of the server's answer; Held is what the
			// server's record itself has.
			FString Server;
			FString Held;
			bool bLeftOut = false;
			// A left-out field is not the same even when the client matches the answer, since then
			// both lack the server's value.
			bool Same() const { return !bLeftOut && Client == Server; }
		};

		TArray<FContentField> ContentFields(const FContentInfo& Client, FOfflineServer& Server, TArray<FString>& OutServerOwn)
		{
			TArray<FContentField> Fields;
			TSharedPtr<FJsonObject> Answer;
			UServerMgr::FWholeRecord Read;
			// If the answer cannot be parsed Read stays as constructed, and the fields are then
			// judged against those values.
			if (FJsonSerializer::DeserializeObject(Server.RecordAnswerText(), Answer) && Answer)
			{
				UServerMgr::ReadWholeRecord(*Answer, Read);
			}
			// An answer with an empty player_info and nothing else: reading it shows which values
			// the reader fills in by itself for fields that are not sent.
			const TSharedPtr<FJsonObject> Nothing = MakeShared<FJsonObject>();
			Nothing->SetObjectField(TEXT("player_info"), MakeShared<FJsonObject>());
			UServerMgr::FWholeRecord Empty;
			UServerMgr::ReadWholeRecord(*Nothing, Empty);
			// Four forms of one struct, made the same way: the client's record, the server's
			// record, the server's record after its answer has been read, and the reader's
			// defaults. As they share one type, a key found in Held exists in the other three.
			const TSharedPtr<FJsonObject> Mine = ContentAsRead(Client);
			const TSharedPtr<FJsonObject> Held = ContentAsRead(Server.GetRecord().ContentInfo_);
			const TSharedPtr<FJsonObject> Taken = ContentAsRead(Read.Record.ContentInfo_);
			const TSharedPtr<FJsonObject> Default = ContentAsRead(Empty.Record.ContentInfo_);
			for (const auto& Member : Held->Values)
			{
				// These belong to the server alone; they are reported by name and not compared.
				if (FOfflineServer::OwnContentFields().Contains(Member.Key))
				{
					OutServerOwn.Add(Member.Key);
					continue;
				}
				FContentField& Field = Fields.AddDefaulted_GetRef();
				Field.Name = Member.Key;
				Field.Held = ValueText(Member.Value);
				Field.Server = ValueText(Taken->TryGetField(Member.Key));
				Field.Client = ValueText(Mine->TryGetField(Member.Key));
				// Left out means that the answer changed the value and the value was not just the
				// default. Held 5, read as 0, default 0: left out. Held 0, read as 0: not, as
				// nothing was lost. Held 0, read as 2, default 0: not either, and the ordinary
				// comparison of client and answer decides.
				Field.bLeftOut = Field.Held != Field.Server && Field.Held != ValueText(Default->TryGetField(Member.Key));
			}
			return Fields;
		}

		// The client's growth fields beside the in-process offline server's: "same" or both texts;
		// then every content field, those that agree named on one line, each other on its own. Every
		// field that differs counts against the verdict.
		bool CompareRecords(const TFunction<void(const FString&)>& Print)
		{
			const FGameData* Client = UClientDataManager::GetGameData();
			const UServerMgr* Server = UServerMgr::_Instance.Get();
			const UProxyOffline* Offline = Server ? Cast<UProxyOffline>(Server->GetServerProxy()) : nullptr;
			FOfflineServer* InProcess = Offline ? Offline->GetServer() : nullptr;
			if (!Client || !InProcess || InProcess->GetDatabaseSlot().IsEmpty())
			{
				Print(TEXT("records: the client's record and an offline server in process are needed"));
				return false;
			}
			const TArray<TPair<FString, FString>> Mine = GrowthFields(*Client);
			const TArray<TPair<FString, FString>> Theirs = GrowthFields(InProcess->GetRecord());
			int32 Differ = 0;
			constexpr int32 MaxChars = 160;
			// Shortens the printed text only: 157 characters and three dots make 160. The
			// comparisons use the full texts, so two values reported as different may look alike
			// in the print.
			const auto Cut = [](const FString& Text) { return Text.Len() > MaxChars ? Text.Left(MaxChars - 3) + TEXT("...") : Text; };
			for (int32 i = 0; i < Mine.Num(); ++i)
			{
				if (Mine[i].Value == Theirs[i].Value)
				{
					Print(FString::Printf(TEXT("records: %s same: %s"), *Mine[i].Key, *Cut(Mine[i].Value)));
					continue;
				}
				++Differ;
				Print(FString::Printf(TEXT("records: %s differ: client %s / server %s"), *Mine[i].Key, *Cut(Mine[i].Value), *Cut(Theirs[i].Value)));
			}
			TArray<FString> ServerOwn;
			const TArray<FContentField> Content = ContentFields(Client->ContentInfo_, *InProcess, ServerOwn);
			TArray<FString> SameContent;
			TArray<FString> LeftOut;
			for (const FContentField& Field : Content)
			{
				if (Field.Same())
				{
					SameContent.Add(Field.Name);
					continue;
				}
				// Counted before the two sorts of difference are told apart, so a left-out field
				// weighs on the verdict too.
				++Differ;
				if (Field.bLeftOut)
				{
					LeftOut.Add(Field.Name);
					Print(FString::Printf(TEXT("records: content %s the record answer does not carry: the server holds %s, its answer gives %s, the client holds %s"),
						*Field.Name, *Cut(Field.Held), *Cut(Field.Server), *Cut(Field.Client)));
					continue;
				}
				Print(FString::Printf(TEXT("records: content %s differ: client %s / server %s"), *Field.Name, *Cut(Field.Client), *Cut(Field.Server)));
			}
			Print(FString::Printf(TEXT("records: content same: %d of %d fields: %s"), SameContent.Num(), Content.Num(),
				*Cut(FString::Join(SameContent, TEXT(", ")))));
			Print(FString::Printf(TEXT("records: content the record answer does not carry: %s"), *FString::Join(LeftOut, TEXT(", "))));
			Print(FString::Printf(TEXT("records: content the server keeps for itself: %s"), *Cut(FString::Join(ServerOwn, TEXT(", ")))));
			// Differ covers the content fields as well as the growth fields; the fields the server
			// keeps for itself do not enter it.
			Print(Differ == 0 ? FString(TEXT("records: client and server agree on every growth field"))
							  : FString::Printf(TEXT("records: %d growth fields differ"), Differ));
			return Differ == 0;
		}
	}

	bool CtrlCommand(const TArray<FString>& Args, const TFunction<void(const FString&)>& Print)
	{
		// Lower-cased, so the action may be typed in any case. Only this word is changed; the
		// handlers get Args as typed.
		const FString First = Args.Num() > 0 ? Args[0].ToLower() : FString();
		if (First == TEXT("records"))
		{
			// Needs no controllers: the two records only. What the client holds and has not sent yet
			// (the kills since the last idle sync) would read as a difference: the records are
			// compared once an idle sync has brought the server up to date.
			UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
			if (PlayerData && PlayerData->CanSendIdleSync())
			{
				// A copy for the callback, because the Print reference may be gone by the time the
				// answer arrives.
				const TFunction<void(const FString&)> Later = Print;
				// The callback compares whatever error code comes back. The true returned below
				// means that a comparison is under way, not that the records agree.
				if (PlayerData->SendIdleSync(FServerResponseDelegate::CreateLambda(
						[Later](int32, const TSharedPtr<FJsonObject>&) { CompareRecords(Later); })))
				{
					return true;
				}
			}
			// Compared at once when there is no player data, no sync can be sent now, or the send
			// is refused.
			return CompareRecords(Print);
		}
		UClientDataManager* Manager = UClientDataManager::_Instance.Get();
		// From here on the controllers are needed. Passing this test lets the handlers take the
		// manager by reference; each still checks its own controllers.
		if (!Manager || !Manager->bInitUIData)
		{
			Print(TEXT("no controllers yet (they are built when the first battle level after login starts)"));
			return false;
		}
		const FString Action = Args.Num() > 0 ? Args[0].ToLower() : FString();
		if (Action == TEXT("hotkey"))
		{
			return HotKey(*Manager, Args, Print);
		}
		if (Action == TEXT("group"))
		{
			return Group(*Manager, Args, Print);
		}
		if (Action == TEXT("learn"))
		{
			return Learn(*Manager, Args, Print);
		}
		if (Action == TEXT("train"))
		{
			return Train(*Manager, Args, Print);
		}
		if (Action == TEXT("stat"))
		{
			return Stat(*Manager, Args, Print);
		}
		if (Action == TEXT("passive"))
		{
			return Passive(*Manager, Args, Print);
		}
		if (Action == TEXT("roll"))
		{
			return Roll(*Manager, Args, Print);
		}
		if (Action == TEXT("lock"))
		{
			return Lock(*Manager, Args, Print);
		}
		if (Action == TEXT("consumable"))
		{
			return Consumable(*Manager, Args, Print);
		}
		if (Action == TEXT("use"))
		{
			return Use(*Manager, Args, Print);
		}
		if (Action == TEXT("result"))
		{
			return ReplayResult(*Manager, Print);
		}
		if (Action == TEXT("reward"))
		{
			return Reward(*Manager, Args, Print);
		}
		Print(CtrlHelp);
		return false;
	}

	void Register()
	{
		// The static builds the command on the first call and keeps it alive after Register
		// returns. Each line is printed with a ctrl: prefix, and the command's result is dropped,
		// so on the console the text is the only report.
		static FAutoConsoleCommand GCtrlCommand(TEXT("qv.Dev.Ctrl"), CtrlHelp, FConsoleCommandWithArgsDelegate::CreateLambda([](const TArray<FString>& Args) {
			CtrlCommand(Args, [](const FString& Line) { std::printf("  ctrl: %s\n", *Line); });
		}));
		// Each section is a name, a help text whose brackets, if it has any, name the optional
		// words, and the function that prints it. Those words reach the function as Args, starting
		// at Args[0], unlike in the command above, where Args[0] is the action.
		AwCtrlDump::AddSection(TEXT("story"), TEXT("the story chapter on display as the story tab lists it [chapter]"), DumpStory);
		AwCtrlDump::AddSection(TEXT("skills"), TEXT("the active skills as the skills tab lists them [skill id]"), DumpSkills);
		AwCtrlDump::AddSection(TEXT("advancement"), TEXT("the class advancement ladder with each step's state [step]"), DumpAdvancement);
		AwCtrlDump::AddSection(TEXT("stats"), TEXT("the stats tab: level, value now and after one level, its gold, the lock [stat id]"), DumpStats);
		AwCtrlDump::AddSection(TEXT("passives"), TEXT("the passive list in its order with levels and values [skill id]"), DumpPassives);
		AwCtrlDump::AddSection(TEXT("addability"), TEXT("the added-ability lines of the shown group [skill|advancement] [group]"), DumpAddAbility);
		AwCtrlDump::AddSection(TEXT("raid"), TEXT("the raid chapters and the shown chapter's stages of the chosen difficulty [chapter]"), DumpRaid);
		AwCtrlDump::AddSection(TEXT("consumables"), TEXT("the consumable hot keys and the held consumables as the bag lists them [item id]"), DumpConsumables);
		AwCtrlDump::AddSection(TEXT("money"), TEXT("the currency popup's money and ticket tabs with the held amounts"), DumpMoney);
		AwCtrlDump::AddSection(TEXT("reward"), TEXT("the reward collector: mode, grade, what it holds and the last popups it opened"), DumpReward);
		AwCtrlDump::AddSection(TEXT("conditions"), TEXT("the condition texts in row order (id, English, Korean)"), DumpConditions);
		AwCtrlDump::AddSection(TEXT("infoview"), TEXT("the HUD info view: HP, MP and the coin amounts the views stored"), DumpInfoView);
	}
}
