/*
 * Prints the other player's profile, the collection and the monster book from the live
 * controllers, and offers console commands that request a profile, register a booty or open a
 * picture screen. The sections write through the print function they are given, the commands
 * through Say to standard output. Whatever reads a controller first passes Client(), which holds
 * it back until the UI data exists. Asking for a profile and showing it are separate steps: the
 * command only sends the request, and the section prints whatever record the client data manager
 * has cached by then.
 */
#include "Ashenwarden/Dev/UI/PictureBookDev.h"

#include <cstdio>

#include "Ashenwarden/Dev/UI/CtrlDump.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Server/ServerMgr.h"
#include "Ashenwarden/Table/BootiesTable.h"
#include "Ashenwarden/Table/Collection_EquipTable.h"
#include "Ashenwarden/UI/Controller/Ctrl_Collection.h"
#include "Ashenwarden/UI/Controller/Ctrl_MonsterPicture.h"
#include "Ashenwarden/UI/Controller/Data_OtherPlayerInfo.h"
#include "Ashenwarden/UI/MainMenu/Picture/WL_Picture.h"
#include "Ashenwarden/UI/UIManager.h"
#include "Engine/Config/ConsoleManager.h"
#include "Engine/Object/Enum.h"

namespace AwPictureBookDev
{
	namespace
	{
		using FPrint = AwCtrlDump::FPrint;

		// Has the shape of an FPrint, so the commands also hand it to Client() and
		// AwCtrlDump::Run, and what those print gets the same prefix.
		void Say(const FString& Line) { std::printf("  picture book: %s\n", *Line); }

		// Returns null after printing the reason, so the sections return without a message of
		// their own. A manager whose bInitUIData is still unset counts as none, since its
		// controllers may not be there yet.
		UClientDataManager* Client(const FPrint& Print)
		{
			UClientDataManager* Manager = UClientDataManager::_Instance.Get();
			if (!Manager || !Manager->bInitUIData)
			{
				Print(TEXT("  no controllers yet (they are built when the first battle level after login starts)"));
				return nullptr;
			}
			return Manager;
		}

		// 0 stands for "no id": the collection section then lists everything, while
		// ctrl.collection.reg refuses it. Text that is no number also becomes 0, so "ctrl.dump
		// collection abc" is not filtered.
		int32 IdFilter(const TArray<FString>& Args) { return Args.Num() > 0 ? FCString::Atoi(*Args[0]) : 0; }

		// Gathers the ids of all the slots into one list first, then looks each up in the received
		// record, so one loop prints worn items, souls, booties, runes and artifacts alike.
		void DumpUserInfo(const TArray<FString>&, const FPrint& Print)
		{
			UClientDataManager* Manager = Client(Print);
			UData_OtherPlayerInfo* Record = Manager ? Manager->Cache_OtherPlayerInfo.Get() : nullptr;
			// Tested apart from the record: Client() has already explained a missing manager,
			// whereas a missing record still needs its own message.
			if (!Manager)
			{
				return;
			}
			if (!Record)
			{
				Print(TEXT("  no other player's info received yet"));
				return;
			}
			const FOtherPlayerInfo& P = Record->GetOtherPlayerInfo();
			Print(FString::Printf(TEXT("  \"%s\" level %d advancement %d awaken %d occupation %d pvp %d dungeons %d/%d/%d"), *P.NickName, P.Level,
				P.AdvancementLevel, P.AwakenLevel, P.LastOccupationStage, P.PVPScore, P.DefenceDungeonMaxGrade, P.GoldDungeonMaxGrade, P.DragonRaidMaxGrade));
			// The popup's slots: the worn items, the souls, then the booties, runes and artifacts.
			const FEquipInfo& E = P.EquipInfo_;
			TArray<int32> Slots = {E.Equip_WeaponItemID, E.Equip_AccessoryItemID, E.Equip_ArmorItemID, E.Equip_BeltItemID, E.Equip_GloveItemID, E.Equip_PetID};
			Slots.Append(E.Equip_SoulIDs);
			for (const auto& Pair : P.BootyInfos) Slots.Add(Pair.Key);
			for (const auto& Pair : P.RuneInfos) Slots.Add(Pair.Key);
			for (const auto& Pair : P.ArtifactInfos) Slots.Add(Pair.Key);
			for (const int32 ID : Slots)
			{
				// An id with no item record is printed as a blank slot; an id of 0 without a
				// record prints nothing. The order of the lines is the order in which the ids were
				// added above.
				const UData_Item* Item = Record->GetItemData(ID, false);
				if (Item)
				{
					Print(FString::Printf(TEXT("  item %d %s grade %d level %d awaken %d count %lld"), Item->ItemID_, *EnumToString(Item->Category_), Item->Grade_,
						Item->Level_, Item->AwakenLevel_, static_cast<long long>(Item->Count_)));
				}
				else if (ID != 0)
				{
					Print(FString::Printf(TEXT("  item %d (blank slot)"), ID));
				}
			}
			// The skill list: the basic attack first, then the selected slot list's other skills.
			if (const UData_BSkill_View* Basic = Record->GetSkillData(11, true))
			{
				Print(FString::Printf(TEXT("  skill %d level %d awaken %d"), Basic->SkillInfo.ID, Basic->SkillInfo.Level, Basic->SkillInfo.AwakenLevel));
			}
			for (const int32 ID : E.ActiveSkillSlot1_)
			{
				// Skill 11 was printed ahead of the list, so it is passed over here to keep it
				// from appearing twice: slots 11, 205 and 11 look up 205 alone.
				const UData_BSkill_View* Skill = ID != 11 ? Record->GetSkillData(ID, false) : nullptr;
				if (Skill)
				{
					Print(FString::Printf(TEXT("  skill %d level %d awaken %d"), Skill->SkillInfo.ID, Skill->SkillInfo.Level, Skill->SkillInfo.AwakenLevel));
				}
			}
		}

		// The id filter applies to booties and equipment sets alike, so a number used by both
		// prints both. The line with the totals comes first whatever the filter; the stat factors
		// at the end appear only without one.
		void DumpCollection(const TArray<FString>& Args, const FPrint& Print)
		{
			UClientDataManager* Manager = Client(Print);
			UCtrl_Collection* Collection = Manager ? Manager->CtrlCollection.Get() : nullptr;
			if (!Manager)
			{
				return;
			}
			if (!Collection)
			{
				Print(TEXT("  no collection controller (CtrlCollection)"));
				return;
			}
			const int32 Only = IdFilter(Args);
			Print(FString::Printf(TEXT("  booties held %s, exchange %s"), *Collection->GetAllBootyCount().ToString(), *Collection->GetBootyChangeMoney().ToString()));
			for (UData_Collection_Booty* Booty : Collection->GetDataCollection_Booty())
			{
				if (!Booty || (Only != 0 && Booty->GetID() != Only))
				{
					continue;
				}
				// The mark asks CanLevelup(true), that is, with sapphire allowed to pay the rest.
				// A marked booty can therefore still be refused by ctrl.collection.reg when the
				// word "sapphire" is left out. The strings behind each * are temporaries that last
				// until the whole Print call ends, so their pointers must not be stored for later.
				Print(FString::Printf(TEXT("  booty %d \"%s\" level %d/%d \"%s\" \"%s\" need %s cost %s \"%s\" next \"%s\"%s"), Booty->GetID(),
					*Booty->GetFTextName().ToString(), Booty->GetLevel(), Booty->GetMaxLevel(), *Booty->GetFTextLevel().ToString(),
					*Booty->GetFTextCount().ToString(), *Booty->GetNeedCount().ToString(), *Booty->GetNeedCost().ToString(),
					*Booty->GetFTextEffect(false).ToString(), *Booty->GetFTextEffect(true).ToString(), Booty->CanLevelup(true) ? TEXT(" [can register]") : TEXT("")));
			}
			for (const ECollection_EquipMainCategory Category :
				 {ECollection_EquipMainCategory::EquipSet, ECollection_EquipMainCategory::ClassSet, ECollection_EquipMainCategory::SoulSet})
			{
				for (UData_Collection_Equip* Set : Collection->GetDataCollection_EquipList(Category))
				{
					// The members, stats and awaken level are all read from EquipRow_, so a set
					// without a table row is skipped before anything dereferences it.
					if (!Set || !Set->EquipRow_ || (Only != 0 && Set->GetID() != Only))
					{
						continue;
					}
					FString Members, Stats;
					for (const int32 ID : Set->EquipRow_->CollectionList)
					{
						// The comma goes before each id except the first: 101, 102 and 103 become
						// "101,102,103".
						Members += FString::Printf(TEXT("%s%d"), Members.IsEmpty() ? TEXT("") : TEXT(","), ID);
					}
					const FCollection_EquipInfoRow& Row = *Set->EquipRow_;
					// Types and values are parallel lists paired by index; stopping at the shorter
					// one keeps an entry without a partner from being read out of range.
					for (int32 i = 0; i < Row.StatTypeList.Num() && i < Row.StatValueList.Num(); ++i)
					{
						Stats += FString::Printf(TEXT(" %s+%lld%%"), *EnumToString(Row.StatTypeList[i]), static_cast<long long>(Row.StatValueList[i]));
					}
					Print(FString::Printf(TEXT("  %s %d members [%s] awaken %d%s %s"), *EnumToString(Category), Set->GetID(), *Members, Row.AwakenLevel, *Stats,
						Set->IsCollectionActivate() ? TEXT("ACTIVE") : TEXT("inactive")));
				}
			}
			if (const UQVPlayerDataManager* Data = UQVPlayerDataManager::Get(); Data && Only == 0)
			{
				FString Factors;
				// Value 0 of the enum is left out and Max is only the end mark, so the loop covers
				// 1 to Max - 1 and takes in a new stat added before Max by itself.
				for (int32 Stat = 1; Stat < int32(ECollectionEquip_Stat::Max); ++Stat)
				{
					const ECollectionEquip_Stat S = ECollectionEquip_Stat(Stat);
					Factors += FString::Printf(TEXT(" %s x%lld"), *EnumToString(S), static_cast<long long>(Data->Collection_Equip_GetStat_Percent(S).GetInt64()));
				}
				Print(FString::Printf(TEXT("  factors%s; attack %s, combat power %s"), *Factors, *Data->GetAttackPower().ToString(ENumberViewType::None),
					*Data->GetCombatPower().ToString(ENumberViewType::None)));
			}
		}

		// The filter is a monster's whole shown name, ignoring case, not a part of it or an id.
		// Only the first argument is compared, so a name with a space has to arrive as one
		// argument.
		void DumpMonsters(const TArray<FString>& Args, const FPrint& Print)
		{
			UClientDataManager* Manager = Client(Print);
			UCtrl_MonsterPicture* Book = Manager ? Manager->CtrlMonsterPicture.Get() : nullptr;
			if (!Manager)
			{
				return;
			}
			if (!Book)
			{
				Print(TEXT("  no monster book (CtrlMonsterPicture)"));
				return;
			}
			const FString Only = Args.Num() > 0 ? Args[0] : FString();
			// This is the size of the whole book; the filter and null entries do not lower it.
			Print(FString::Printf(TEXT("  %d monsters"), Book->ArrayMonster.Num()));
			for (UData_Monster* Monster : Book->ArrayMonster)
			{
				if (!Monster || (!Only.IsEmpty() && !Monster->GetFTextName().ToString().Equals(Only, ESearchCase::IgnoreCase)))
				{
					continue;
				}
				// The neighbours are asked of the book, not of the filtered output, so a single
				// monster picked by name still shows who stands before and after it. A missing
				// neighbour prints as "-".
				const UData_Monster* Before = Book->GetBefoMonster(Monster);
				const UData_Monster* After = Book->GetNextMonster(Monster);
				Print(FString::Printf(TEXT("  \"%s\" attack %s hp %s exp %s gold %s booty \"%s\" abrasive %s soul stones %s equipment \"%s\" \"%s\" [%s|%s]"),
					*Monster->GetFTextName().ToString(), *Monster->GetFTextAttack().ToString(), *Monster->GetFTextHP().ToString(), *Monster->GetFTextExp().ToString(),
					*Monster->GetFTextGold().ToString(), *Monster->GetFTextBooty().ToString(), *Monster->GetFTextAbrasive().ToString(),
					*Monster->GetFTextSoulStone().ToString(), *Monster->GetFTextEquip1().ToString(), *Monster->GetFTextEquip2().ToString(),
					Before ? *Before->GetFTextName().ToString() : TEXT("-"), After ? *After->GetFTextName().ToString() : TEXT("-")));
			}
		}

		void UserInfoCommand(const TArray<FString>& Args)
		{
			UServerMgr* Server = UServerMgr::_Instance.Get();
			ERankContent Content = ERankContent::STAGE_STORY;
			// The second argument is parsed only if present, so leaving it out keeps STAGE_STORY.
			// A name StringToEnum does not know gives the usage line rather than a request for the
			// default ranking.
			if (Args.Num() < 1 || (Args.Num() > 1 && !StringToEnum(Args[1], Content)))
			{
				Say(TEXT("usage: ctrl.userinfo <nickname> [ranking content]"));
				return;
			}
			if (!Server)
			{
				Say(TEXT("no server manager"));
				return;
			}
			Say(FString::Printf(TEXT("asking for \"%s\" (%s)"), *Args[0], *EnumToString(Content)));
			// Nothing here waits for the answer; "ctrl.dump userinfo" shows the profile once it
			// has been received, and an earlier one until then.
			Server->send_GetOtherPlayerInfo(Args[0], Content);
		}

		// Works in a fixed order: find the booty, check it, level it up in the player data, queue
		// it for the server, then print its new state. Each step returns early on failure, so a
		// refused registration sends nothing.
		void RegisterCommand(const TArray<FString>& Args)
		{
			UClientDataManager* Manager = Client(&Say);
			UQVPlayerDataManager* Data = UQVPlayerDataManager::Get();
			const int32 ID = IdFilter(Args);
			if (!Manager || !Data || ID == 0)
			{
				Say(TEXT("usage: ctrl.collection.reg <booty id> [sapphire]"));
				return;
			}
			UData_Collection_Booty* Booty = nullptr;
			if (UCtrl_Collection* Collection = Manager->CtrlCollection.Get())
			{
				for (UData_Collection_Booty* Candidate : Collection->GetDataCollection_Booty())
				{
					// The loop does not stop at a match, so if two records shared the id the last
					// one would be used; null records leave the earlier find in place.
					Booty = Candidate && Candidate->GetID() == ID ? Candidate : Booty;
				}
			}
			if (!Booty)
			{
				Say(FString::Printf(TEXT("no booty %d in the collection"), ID));
				return;
			}
			const bool bSapphire = Args.Num() > 1 && Args[1].Equals(TEXT("sapphire"), ESearchCase::IgnoreCase);
			// The change itself is part of this condition: Booty_LevelUp runs only after
			// CanLevelup agrees, with the same sapphire choice, and a refusal by either ends in
			// the one message below. That message lists the possible causes side by side: the
			// count held against the count needed, the sapphire, and an idle sync still out.
			if (!Booty->CanLevelup(bSapphire) || !Data->Booty_LevelUp(ID, bSapphire))
			{
				QVUnitCount Sapphire;
				Data->Money_GetCount(Sapphire, EMoneyKind::SAPPHIRE);
				Say(FString::Printf(TEXT("booty %d: registration refused (held %s of %s, sapphire %s%s%s)"), ID, *Booty->GetCurrCount().ToString(),
					*Booty->GetNeedCount().ToString(), *Sapphire.ToJsonString(), bSapphire ? TEXT(" pays the rest") : TEXT(" not used"),
					Data->Common_CanChange() ? TEXT("") : TEXT("; an idle sync is out")));
				return;
			}
			Data->SendBooty_Reg(ID);
			Say(FString::Printf(TEXT("booty %d registered: level %d, sent with the idle sync"), ID, Booty->GetLevel()));
			// Reuses the collection section with the id as its filter, so the printed state comes
			// from the same code as ctrl.dump and leaves out the factors.
			AwCtrlDump::Run({TEXT("collection"), FString::FromInt(ID)}, &Say);
		}

		// Opens the booty list or the monster book above the picture book (or alone), as the picture
		// book's title bar does.
		void OpenCommand(const TArray<FString>& Args)
		{
			const FString What = Args.Num() > 0 ? Args[0] : FString();
			UUIManager* UI = UUIManager::_Instance.Get();
			// Null when the picture book is not open (or there is no UI manager); the chosen
			// screen is then opened without an opener.
			UBaseUIWidget* Opener = UI ? UI->GetPopupWidgetByName(FName(UWL_Picture::PopupName)) : nullptr;
			UBaseUIWidget* Opened = nullptr;
			if (What.Equals(TEXT("booty"), ESearchCase::IgnoreCase))
			{
				Opened = UWL_Picture::OpenBootyList(Opener);
			}
			else if (What.Equals(TEXT("monsters"), ESearchCase::IgnoreCase))
			{
				Opened = UWL_Picture::OpenMonsterBook(Opener);
			}
			else
			{
				Say(TEXT("usage: ui.picture <booty|monsters>"));
				return;
			}
			Say(Opened ? FString::Printf(TEXT("%s opened: %s"), *Opened->GetClass()->GetName(), *Opened->DescribeForDump())
					   : FString::Printf(TEXT("%s: the screen could not be made"), *What));
		}
	}

	// The commands are function-local statics: they are constructed when this first runs, a later
	// call does not construct them again, and they stay registered until the program ends.
	void Register()
	{
		AwCtrlDump::AddSection(TEXT("userinfo"), TEXT("the other player's profile last received, its item slots and skills"), &DumpUserInfo);
		AwCtrlDump::AddSection(TEXT("collection"), TEXT("[id]: the booties (level, texts, need and cost) and the equipment sets (members, stats, activation), the factors"),
			&DumpCollection);
		AwCtrlDump::AddSection(TEXT("monsterbook"), TEXT("[name]: the monster records as the detail shows them, with their neighbours"), &DumpMonsters);
		static FAutoConsoleCommand GUserInfo(TEXT("ctrl.userinfo"), TEXT("ctrl.userinfo <nickname> [ranking content]: asks the server for a player's profile (5030)"),
			FConsoleCommandWithArgsDelegate::CreateStatic(&UserInfoCommand));
		static FAutoConsoleCommand GCollectionReg(TEXT("ctrl.collection.reg"),
			TEXT("ctrl.collection.reg <booty id> [sapphire]: registers a booty (one collection level) and sends it with the idle sync"),
			FConsoleCommandWithArgsDelegate::CreateStatic(&RegisterCommand));
		static FAutoConsoleCommand GPictureOpen(TEXT("ui.picture"),
			TEXT("ui.picture <booty|monsters>: opens the booty list or the monster book, as the picture book's title bar does"),
			FConsoleCommandWithArgsDelegate::CreateStatic(&OpenCommand));
	}
}
