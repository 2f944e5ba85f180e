/*
 * Adds text dumps and console commands that drive the equipment, summon, pet, costume, treasure,
 * rune and artifact controllers without their screens. Register ties both to the functions in the
 * inner namespace: the Dump functions only print through the FPrint they are given, while the
 * Command functions act and report through Say. Commands that need the server send a request and
 * finish in its reply, which looks the controllers up again and usually dumps the result.
 * GLastSummonKind is the one piece of state kept here, and the equipment view reads it to choose
 * its summon cards.
 */
#include "Ashenwarden/Dev/UI/EquipCtrlDemo.h"

#include <cstdio>

#include "Ashenwarden/Dev/UI/CtrlDump.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Server/QVSDataConvert.h"
#include "Ashenwarden/Server/ServerMgr.h"
#include "Ashenwarden/Table/BattleDataTableRows_Character.h"
#include "Ashenwarden/Table/SummonTables.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/AllUpgrade/WL_EquipAllUpgrade.h"
#include "Ashenwarden/UI/Ctrl_PopupHistory.h"
#include "Ashenwarden/UI/UIManager.h"
#include "Ashenwarden/UI/Controller/Ctrl_Accessory.h"
#include "Ashenwarden/UI/Controller/Ctrl_Artifact.h"
#include "Ashenwarden/UI/Controller/Ctrl_Rune.h"
#include "Ashenwarden/UI/Controller/Ctrl_Treasure.h"
#include "Ashenwarden/UI/Controller/Ctrl_Belt.h"
#include "Ashenwarden/UI/Controller/Ctrl_Class.h"
#include "Ashenwarden/UI/Controller/Ctrl_Costume.h"
#include "Ashenwarden/UI/Controller/Ctrl_Pet.h"
#include "Ashenwarden/UI/Controller/Ctrl_Glove.h"
#include "Ashenwarden/UI/Controller/Ctrl_Soul.h"
#include "Ashenwarden/UI/Controller/Ctrl_SummonAccessory.h"
#include "Ashenwarden/UI/Controller/Ctrl_SummonBelt.h"
#include "Ashenwarden/UI/Controller/Ctrl_SummonClass.h"
#include "Ashenwarden/UI/Controller/Ctrl_SummonGlove.h"
#include "Ashenwarden/UI/Controller/Ctrl_SummonArtifact.h"
#include "Ashenwarden/UI/Controller/Ctrl_SummonPrize.h"
#include "Ashenwarden/UI/Controller/Ctrl_SummonSoul.h"
#include "Ashenwarden/UI/Controller/Ctrl_SummonWeapon.h"
#include "Ashenwarden/UI/Controller/Ctrl_Weapon.h"
#include "Engine/Config/ConsoleManager.h"

namespace AwEquipCtrlDemo
{
	namespace
	{
		using FPrint = AwCtrlDump::FPrint;

		// Pairs the word typed on the console with the summon kind it stands for.
		struct FFamily
		{
			const TCHAR* Name;
			ESummonItemKind Kind;
		};
		// Read by FindFamily for the command arguments and by Register for the dump sections, so a
		// new row takes effect in both. It also needs a case in EquipCtrl and SummonCtrl, or the
		// lookups for it return null.
		constexpr FFamily Families[] = {
			{TEXT("weapon"), ESummonItemKind::Weapon},
			{TEXT("class"), ESummonItemKind::Class},
			{TEXT("accessory"), ESummonItemKind::Accessory},
			{TEXT("glove"), ESummonItemKind::Glove},
			{TEXT("belt"), ESummonItemKind::Belt},
			{TEXT("soul"), ESummonItemKind::Soul},
			{TEXT("artifact"), ESummonItemKind::Artifact},
		};

		// Asked for at each use instead of being kept, so a reply that arrives later works with
		// the manager of that moment. It can be null, and the callers check for that.
		UClientDataManager* Client() { return UClientDataManager::_Instance.Get(); }
		// Written by SummonCommand just before it sends, read through LastSummonKind. The starting
		// value gives the view a family to show before the first summon.
		ESummonItemKind GLastSummonKind = ESummonItemKind::Weapon;

		// Compares without regard to case. Out is untouched when nothing matches, so a default set
		// by the caller survives.
		bool FindFamily(const FString& Name, ESummonItemKind& Out)
		{
			for (const FFamily& Family : Families)
			{
				if (Name.Equals(Family.Name, ESearchCase::IgnoreCase))
				{
					Out = Family.Kind;
					return true;
				}
			}
			return false;
		}

		// Returns null without a client data manager and also for a kind that has no controller of
		// this type, such as Artifact. Callers need only the one null check for both.
		UCtrl_Def_Equip* EquipCtrl(ESummonItemKind Kind)
		{
			UClientDataManager* C = Client();
			if (!C)
			{
				return nullptr;
			}
			switch (Kind)
			{
			case ESummonItemKind::Weapon: return C->CtrlWeapon.Get();
			case ESummonItemKind::Class: return C->CtrlClass.Get();
			case ESummonItemKind::Accessory: return C->CtrlAccessory.Get();
			case ESummonItemKind::Glove: return C->CtrlGlove.Get();
			case ESummonItemKind::Belt: return C->CtrlBelt.Get();
			case ESummonItemKind::Soul: return C->CtrlSoul.Get();
			default: return nullptr;
			}
		}

		// Unlike EquipCtrl this one covers Artifact too. The member for Class is named
		// CtrlSummonArmor.
		UCtrl_Def_Summon* SummonCtrl(ESummonItemKind Kind)
		{
			UClientDataManager* C = Client();
			if (!C)
			{
				return nullptr;
			}
			switch (Kind)
			{
			case ESummonItemKind::Weapon: return C->CtrlSummonWeapon.Get();
			case ESummonItemKind::Class: return C->CtrlSummonArmor.Get();
			case ESummonItemKind::Accessory: return C->CtrlSummonAccessory.Get();
			case ESummonItemKind::Glove: return C->CtrlSummonGlove.Get();
			case ESummonItemKind::Belt: return C->CtrlSummonBelt.Get();
			case ESummonItemKind::Soul: return C->CtrlSummonSoul.Get();
			case ESummonItemKind::Artifact: return C->CtrlSummonArtifact.Get();
			default: return nullptr;
			}
		}

		// One record as a list row reads it.
		FString RecordLine(UData_EquipBase* R)
		{
			if (!R)
			{
				return TEXT("(none)");
			}
			FString Line = FString::Printf(TEXT("%d %-12s grade %-13s Lv.%d x%d need %d mark %d%s"), R->GetID(), *R->GetFTextName().ToString(),
				*EnumToString(R->GetObjectGrade()), R->GetLevel(), R->GetCount(), R->GetUpgradeNeedCount(), R->IsSelect(),
				R->IsEquipping() ? TEXT(" [equipped]") : TEXT(""));
			if (const UData_Soul* Soul = Cast<UData_Soul>(R))
			{
				Line += FString::Printf(TEXT(" | kind %d grade %d"), Soul->GetKind(), Soul->GetGrade());
			}
			// Only weapons get their first attribute on the line, as a whole number.
			if (R->GetEquipType() == EEquipType::Weapon)
			{
				Line += FString::Printf(TEXT(" | %s %.0f"), *R->GetAttrWeaponExp_Text(0).ToString(), R->GetValueWeaponAttr(0, false));
			}
			return Line;
		}

		void DumpFamily(ESummonItemKind Kind, const TArray<FString>& Args, const FPrint& Print)
		{
			UCtrl_Def_Equip* Ctrl = EquipCtrl(Kind);
			if (!Ctrl)
			{
				Print(TEXT("no controller (the client data manager builds it after login)"));
				return;
			}
			// Atoi gives 0 for text that is no number, and 0 stands for no filter, so both a
			// missing and an unreadable id list the whole family.
			const int32 Only = Args.Num() > 0 ? FCString::Atoi(*Args[0]) : 0;
			const TArray<UData_EquipBase*> Records = Ctrl->GetDataEquips();
			Print(FString::Printf(TEXT("%d records"), Records.Num()));
			for (UData_EquipBase* R : Records)
			{
				// A null record is printed as "(none)" in the full list but is passed over when an
				// id is asked for.
				if (Only == 0 || (R && R->GetID() == Only))
				{
					Print(RecordLine(R));
				}
			}
		}

		void DumpSummon(const TArray<FString>& Args, const FPrint& Print)
		{
			ESummonItemKind Kind = ESummonItemKind::Weapon;
			// Without an argument the Weapon default stands. A word that is given but unknown ends
			// in the usage line instead of silently falling back to weapons.
			if (Args.Num() > 0 && !FindFamily(Args[0], Kind))
			{
				Print(TEXT("usage: ctrl.dump summon <weapon|class|accessory|glove|belt>"));
				return;
			}
			UCtrl_Def_Summon* Ctrl = SummonCtrl(Kind);
			if (!Ctrl)
			{
				Print(TEXT("no summon controller"));
				return;
			}
			int32 Cards = 0;
			// Counts the cards first by reading until null, because the heading with the total is
			// printed before the cards. The loop below can then use each record without a null
			// check.
			while (Ctrl->GetDataEquip(Cards))
			{
				++Cards;
			}
			Print(FString::Printf(TEXT("%s summon: %d cards"), *EnumToString(Kind), Cards));
			for (int32 i = 0; i < Cards; ++i)
			{
				UData_EquipBase* R = Ctrl->GetDataEquip(i);
				Print(FString::Printf(TEXT("  #%d %d %s x%d"), i, R->GetID(), *R->GetFTextName().ToString(), R->GetSummonCount()));
			}
			for (UData_ObjItem* Item : Ctrl->GetBonusMoney())
			{
				Print(FString::Printf(TEXT("  bonus %d %s x%lld"), Item->GetItemID(), *Item->GetFTextName().ToString(), (long long)Item->GetCount64()));
			}
		}

		void DumpPrizes(const TArray<FString>& Args, const FPrint& Print)
		{
			UClientDataManager* C = Client();
			UCtrl_SummonPrize* Prizes = C ? C->CtrlSummonPrize.Get() : nullptr;
			if (!Prizes)
			{
				Print(TEXT("no summon prize controller"));
				return;
			}
			for (const auto& Pair : Prizes->Data_SummonPrizes)
			{
				const UData_SummonPrize* P = Pair.Value.Get();
				const int32 Level = P->GetSummonLevel();
				FString Buttons;
				for (ESummonKind Button : P->SummonKinds_)
				{
					// Asks the same TrySummon check that SummonCommand makes before sending, so
					// the dump shows beforehand which buttons the command would refuse and with
					// what code.
					Buttons += FString::Printf(TEXT(" %s=%s"), *EnumToString(Button), *EnumToString(P->TrySummon(Button)));
				}
				// The pair in brackets is the summon count for the current level and for the next
				// one, to be read against the counter that follows.
				Print(FString::Printf(TEXT("%-9s level %d (%d..%d) count %d bonus %s fast %s auto %s:%s"), *EnumToString(P->Select_SummonItemKind_), Level,
					P->GetCount_Per_SummonLevel(Level), P->GetCount_Per_SummonLevel(Level + 1), P->GetCount_CurrentSummonCount(),
					P->bUseBonusItem_ ? TEXT("yes") : TEXT("no"), P->GetFlag_FastSummon() ? TEXT("on") : TEXT("off"),
					P->GetFlag_AutoSummon() ? TEXT("on") : TEXT("off"), *Buttons));
			}
		}

		// "id:count,id:count" of a summon answer, in the listed order.
		template <typename TValue>
		TMap<int32, TValue> ReadPairs(const TSharedPtr<FJsonObject>& Payload, const TCHAR* Field)
		{
			// Text such as "101:2,205:1" becomes 101 -> 2 and 205 -> 1. If an id is listed twice,
			// the later count replaces the earlier one.
			TMap<int32, TValue> Out;
			FString Text;
			// A missing payload or field gives an empty map, so a caller can pass on the result
			// without testing the payload first.
			if (!Payload || !Payload->TryGetStringField(Field, Text))
			{
				return Out;
			}
			for (const FString& Entry : UQVSDataConvert::GetStringArrayByString(Text, TEXT(",")))
			{
				const TArray<FString> Parts = UQVSDataConvert::GetStringArrayByString(Entry, TEXT(":"));
				// An entry that does not split into exactly an id and a count is skipped, and the
				// rest are still read.
				if (Parts.Num() == 2)
				{
					// The count is read as 64 bits and then narrowed to TValue: the summon results
					// use int32, the bonus money int64.
					Out.Add(UQVSDataConvert::ReadInt32(Parts[0].GetStd()), TValue(UQVSDataConvert::ReadInt64(Parts[1].GetStd())));
				}
			}
			return Out;
		}

		// Prints one line to standard output. It matches FPrint, so the commands also pass it to
		// AwCtrlDump::Run and the dump lands in the same place as their own messages.
		void Say(const FString& Line) { std::printf("  ctrl: %s\n", *Line); }

		void SummonCommand(const TArray<FString>& Args)
		{
			ESummonItemKind Kind = ESummonItemKind::None;
			ESummonKind Button = ESummonKind::None;
			// The argument count is tested first, since the two lookups after it read Args[0] and
			// Args[1].
			if (Args.Num() < 2 || !FindFamily(Args[0], Kind) || !StringToEnum(Args[1], Button))
			{
				Say(TEXT("usage: ctrl.summon <weapon|class|accessory|glove|belt> <summon kind, e.g. WEAPON_30>"));
				return;
			}
			UClientDataManager* C = Client();
			UData_SummonPrize* Prize = C && C->CtrlSummonPrize ? C->CtrlSummonPrize->Find_Data_SummonPrize(Kind) : nullptr;
			UServerMgr* Server = UServerMgr::_Instance.Get();
			const UTableManager* Tables = UTableManager::_Instance.Get();
			const FSummonInfoRow* Row = Tables ? Tables->Summon_Find(Button) : nullptr;
			// The button must have a row in the summon table and also be among the family's own
			// buttons. A valid button of another family is therefore refused here, before any
			// request is sent.
			if (!Prize || !Server || !Row || !Prize->SummonKinds_.Contains(Button))
			{
				Say(FString::Printf(TEXT("summon %s %s: no such offer"), *EnumToString(Kind), *EnumToString(Button)));
				return;
			}
			// The check is printed in either case, so a refusal shows its code next to the price.
			// Only Success goes on to the server.
			const ECommonErrCode Check = Prize->TrySummon(Button);
			Say(FString::Printf(TEXT("summon %s %s: offer %d pieces for %d %s, check %s"), *EnumToString(Kind), *EnumToString(Button), Row->Count, Row->Price,
				*EnumToString(Row->MoneyKind), *EnumToString(Check)));
			if (Check != ECommonErrCode::Success)
			{
				return;
			}
			// Copied out of the table row so that the reply below carries a plain number and no
			// pointer into the table.
			const int32 Count = Row->Count;
			// Set before sending, so the view turns to this family at once. Until the answer is
			// taken, or if it fails, the view shows whatever cards that controller already held.
			GLastSummonKind = Kind;
			// The lambda may run long after this function has returned, so it captures only values
			// and finds the controller again by kind.
			Server->send_Summon(Kind, Button, FServerResponseDelegate::CreateLambda([Kind, Count, Button](int32 Errors, const TSharedPtr<FJsonObject>& Payload) {
				Say(FString::Printf(TEXT("summon answered %d"), Errors));
				UCtrl_Def_Summon* Ctrl = SummonCtrl(Kind);
				// On an error code nothing is taken over: cards, bonus lists and the ad timer stay
				// as they were.
				if (Errors != 0 || !Ctrl)
				{
					return;
				}
				// Must come before the dump at the end, which reads the cards back from this
				// controller.
				Ctrl->TakeAnswer(ReadPairs<int64>(Payload, TEXT("bonus_money")), ReadPairs<int32>(Payload, TEXT("results")), Count);
				// As the summon run screen does with the answer: the family's bonus items waiting and
				// bonus summon progress go into the record (they feed the prize gauges and the claim).
				if (Payload)
				{
					UServerMgr::TakeSummonBonusLists(*Payload);
				}
				UClientDataManager* C = Client();
				// Only a summon made through an ad button restarts the ad waiting time, and only
				// once the server has accepted it.
				if (UData_SummonPrize* Prize = C && C->CtrlSummonPrize ? C->CtrlSummonPrize->Find_Data_SummonPrize(Kind) : nullptr;
					Prize && UData_SummonPrize::IsAdSummonType(Button))
				{
					Prize->Reset_ADSummonEndTime(true);
				}
				// The enum's own text serves as the family word here, so it has to match the name
				// in Families. FindFamily ignores case.
				AwCtrlDump::Run({TEXT("summon"), FString(EnumToString(Kind)).ToLower()}, &Say);
			}));
		}

		void AllUpgradeCommand(const TArray<FString>& Args)
		{
			ESummonItemKind Kind = ESummonItemKind::None;
			if (Args.Num() < 2 || !FindFamily(Args[0], Kind))
			{
				Say(TEXT("usage: ctrl.allupgrade <weapon|class|accessory|glove|belt> <target id> [merge|popup]"));
				return;
			}
			UCtrl_Def_Equip* Ctrl = EquipCtrl(Kind);
			const int32 TargetID = FCString::Atoi(*Args[1]);
			UData_EquipBase* Target = nullptr;
			// Without a controller this loops over an empty array and Target stays null. The
			// return below thus covers that case too, and Ctrl can be used freely after it.
			for (UData_EquipBase* R : Ctrl ? Ctrl->GetDataEquips() : TArray<UData_EquipBase*>())
			{
				Target = R && R->GetID() == TargetID ? R : Target;
			}
			if (!Target)
			{
				Say(FString::Printf(TEXT("allupgrade: no %s record %d"), *Args[0], TargetID));
				return;
			}
			const bool bMerge = Args.Num() > 2 && Args[2].Equals(TEXT("merge"), ESearchCase::IgnoreCase);
			// Taken before anything is merged, so the printed line shows the expected gain beside
			// the count held now.
			const int32 Yield = Ctrl->CheckAllUpgrade(Target, false);
			// Marks the target in the controller even when only a preview was asked for, so the
			// mark shows up in a later dump or view.
			Ctrl->SetSelect(Target, true);
			Say(FString::Printf(TEXT("allupgrade %s to %d: preview +%d (holds %d)"), *Args[0], TargetID, Yield, Target->GetCount()));
			if (Args.Num() > 2 && Args[2].Equals(TEXT("popup"), ESearchCase::IgnoreCase))
			{
				// The all-upgrade popup over the family, as the bag's and the aide's all-buttons open it
				// (both screens keep those buttons collapsed).
				UUIManager* UI = UUIManager::_Instance.Get();
				UBaseUIWidget* Top = UI && UI->Ctrl_PopupHistory ? UI->Ctrl_PopupHistory->GetWidget(-1) : nullptr;
				UWL_EquipAllUpgrade* Popup = UI ? Cast<UWL_EquipAllUpgrade>(UI->MakeDefaultWidget(UWL_EquipAllUpgrade::GetResourcePath(), Top, 0)) : nullptr;
				if (Popup)
				{
					// The popup is told which family it works on only here, after it has been
					// made.
					Popup->SetCtrlEquipData(Ctrl);
				}
				Say(Popup ? FString::Printf(TEXT("allupgrade popup: %s"), *Popup->GetName()) : FString(TEXT("allupgrade popup: could not be made")));
				// The popup branch ends here, so the command itself merges nothing in this mode.
				return;
			}
			// The plain form stops after the preview. Only the word merge goes on to change the
			// counts.
			if (!bMerge)
			{
				return;
			}
			// Kept because the merge changes the count in place. With 3 held before and 8 after,
			// the line below prints "now holds 8 (+5)".
			const int32 Before = Target->GetCount();
			Ctrl->TryAllUpgrade(Target);
			Say(FString::Printf(TEXT("allupgrade merged: %d now holds %d (+%d)"), TargetID, Target->GetCount(), Target->GetCount() - Before));
			// The merge has already happened in the client's records by now. The idle sync is what
			// carries it to the server, and if it cannot go out at this moment the next one takes
			// it along.
			if (UServerMgr* Server = UServerMgr::_Instance.Get())
			{
				Say(Server->send_IdleSync() ? TEXT("idle sync sent") : TEXT("idle sync not sent now (the next one carries the merge)"));
			}
		}

		void DumpArtifacts(const TArray<FString>& Args, const FPrint& Print)
		{
			UClientDataManager* C = Client();
			if (!C || !C->CtrlArtifact)
			{
				Print(TEXT("no artifact controller"));
				return;
			}
			const int32 Only = Args.Num() > 0 ? FCString::Atoi(*Args[0]) : 0;
			Print(FString::Printf(TEXT("%d artifacts, %d can level up"), C->CtrlArtifact->GetData_Artifacts().Num(), C->CtrlArtifact->GetData_EnableArtifacts().Num()));
			for (const TObjectPtr<UData_Artifact>& A : C->CtrlArtifact->GetData_Artifacts())
			{
				// As in the family dumps, an id of 0 means no filter. Null entries are skipped
				// here, so fewer lines than the printed total can appear.
				if (A && (Only == 0 || A->GetID() == Only))
				{
					// The last column reads "open" once the artifact's condition is met, and
					// otherwise gives the condition's text.
					Print(FString::Printf(TEXT("%d %s x%d |%s| %s%s %s"), A->GetID(), *A->GetFTextName().ToString(), A->GetCount(), *A->GetFTextExp1().ToString(),
						*A->GetFTextExp2().ToString(), *A->GetFTextExp2_1().ToString(), A->IsCondition() ? TEXT("open") : *A->GetFTextCondition().ToString()));
				}
			}
		}

		void DumpRunes(const TArray<FString>& Args, const FPrint& Print)
		{
			UClientDataManager* C = Client();
			if (!C || !C->CtrlRune)
			{
				Print(TEXT("no rune controller"));
				return;
			}
			const int32 Only = Args.Num() > 0 ? FCString::Atoi(*Args[0]) : 0;
			Print(FString::Printf(TEXT("%d runes, %d held"), C->CtrlRune->DataRunes.Num(), C->CtrlRune->GetHaveRunes().Num()));
			for (const TObjectPtr<UData_Rune>& R : C->CtrlRune->DataRunes)
			{
				if (R && (Only == 0 || R->GetID() == Only))
				{
					// The two stat values around the arrow are the present one and the one after
					// the next level.
					Print(FString::Printf(TEXT("%d %s Lv.%d (%d..%d)%s %s %s -> %s success %s cost %lld"), R->GetID(), *R->GetFTextName().ToString(), R->GetLevel(),
						R->GetLevelStart(), R->GetLevelMax(), R->IsHave() ? TEXT(" held") : TEXT(""), *R->GetFTextStatName().ToString(), *R->GetFStringStat(false),
						*R->GetFStringStat(true), *R->GetFStringSuccessPercent(), (long long)R->GetLevelupCost()));
				}
			}
		}

		void ArtifactLevelUpCommand(const TArray<FString>& Args)
		{
			UClientDataManager* C = Client();
			// With an id the artifact is looked up directly, and the loop below gets an empty
			// array, so an unknown id is never replaced by some other artifact.
			UData_Artifact* A = C && C->CtrlArtifact && Args.Num() > 0 ? C->CtrlArtifact->FindArtifact(FCString::Atoi(*Args[0])) : nullptr;
			// Without an id: the first artifact that holds a copy to apply.
			for (UData_Artifact* Each : C && C->CtrlArtifact && Args.Num() == 0 ? C->CtrlArtifact->GetData_EnableArtifacts() : TArray<UData_Artifact*>())
			{
				// Once A is set it stays, which makes this the first match in the list.
				A = !A && Each->GetCount() >= Each->GetCount_NeedToNextLevelup() ? Each : A;
			}
			UServerMgr* Server = UServerMgr::_Instance.Get();
			if (!A || !Server)
			{
				Say(TEXT("usage: ctrl.artifact.levelup [artifact id] (no artifact holds a copy to apply)"));
				return;
			}
			// The check reads what the player holds now, not a flag of the last listing.
			if (!A->CanLevelup() || A->GetCount() < A->GetCount_NeedToNextLevelup())
			{
				Say(FString::Printf(TEXT("artifact %d: cannot level up (copies %d, %s)"), A->GetID(), A->GetCount(), A->CanLevelup() ? TEXT("open") : TEXT("locked or at its maximum")));
				return;
			}
			// The reply carries the id and not the pointer, and the dump it runs finds the
			// artifact by that id.
			const int32 ID = A->GetID();
			Server->send_LevelUpArtifact(ID, FServerResponseDelegate::CreateLambda([ID](int32 Errors, const TSharedPtr<FJsonObject>&) {
				Say(FString::Printf(TEXT("artifact level-up answered %d"), Errors));
				AwCtrlDump::Run({TEXT("artifact"), FString::FromInt(ID)}, &Say);
			}));
		}

		void RuneLevelUpCommand(const TArray<FString>& Args)
		{
			UClientDataManager* C = Client();
			UData_Rune* R = C && C->CtrlRune && Args.Num() > 0 ? C->CtrlRune->GetDataRuneByItemID(FCString::Atoi(*Args[0])) : nullptr;
			UQVPlayerDataManager* Data = UQVPlayerDataManager::Get();
			if (!R || !Data)
			{
				Say(TEXT("usage: ctrl.rune.levelup <rune id> [levels]"));
				return;
			}
			if (!R->IsHave())
			{
				Say(FString::Printf(TEXT("rune %d: not held"), R->GetID()));
				return;
			}
			// At least one and at most a hundred levels a call: "0" or unreadable text gives 1,
			// "500" gives 100.
			const int32 Times = Args.Num() > 1 ? FMath::Clamp(FCString::Atoi(*Args[1]), 1, 100) : 1;
			int32 Done = 0;
			int32 Code = 0;
			// CanLevelUp is asked again in each round because every added level can change the
			// answer, for instance when the maximum is reached. The loop then ends early and Done
			// stays below Times.
			for (int32 i = 0; i < Times && R->CanLevelUp(); ++i)
			{
				Code = R->AddLevel();
				// Only AddLevel_Done counts as a level. Code keeps the last result for the
				// message, or stays 0 when no round ran.
				Done += Code == UQVPlayerDataManager::AddLevel_Done ? 1 : 0;
			}
			// The levels are added locally first and sent once for the whole batch. When none was
			// added there is nothing to send.
			if (Done > 0)
			{
				Data->SendLevelUp_Rune();
			}
			Say(FString::Printf(TEXT("rune %d: %d of %d levels added (last code %d)"), R->GetID(), Done, Times, Code));
			AwCtrlDump::Run({TEXT("rune"), FString::FromInt(R->GetID())}, &Say);
		}

		void DumpTreasures(const TArray<FString>& Args, const FPrint& Print)
		{
			UClientDataManager* C = Client();
			UCtrl_Treasure* T = C ? C->Ctrl_Treasure.Get() : nullptr;
			if (!T)
			{
				Print(TEXT("no treasure controller"));
				return;
			}
			for (const TArray<TObjectPtr<UData_Treasure>>* Kind : {&T->TreasureRings_, &T->TreasureNecklaces_, &T->TreasureEarrings_})
			{
				for (const TObjectPtr<UData_Treasure>& R : *Kind)
				{
					// Held and free are separate numbers: the free count is what can still go into
					// a merge group.
					Print(FString::Printf(TEXT("%d %-12s grade %d Lv.%d held %d free %d%s"), R->GetID(), *R->GetFTextName().ToString(), R->GetGrade(), R->GetLevel(),
						R->GetHeldCount(), R->GetCount(), R->IsEquipping() ? TEXT(" [equipped]") : TEXT("")));
				}
			}
			int32 Index = 0;
			for (const FMergeSources& Group : T->Merge_Get())
			{
				FString IDs;
				for (const UData_Treasure* Source : Group.Sources)
				{
					// An empty place in a merge group is printed as 0, so a group that is not full
					// can be recognised by its zeros.
					IDs += FString::Printf(TEXT(" %d"), Source ? Source->GetID() : 0);
				}
				Print(FString::Printf(TEXT("merge group %d: grade %d,%s"), Index++, Group.Grade, *IDs));
			}
		}

		void DumpPets(const TArray<FString>& Args, const FPrint& Print)
		{
			UClientDataManager* C = Client();
			UCtrl_Pet* Pets = C ? C->CtrlPet.Get() : nullptr;
			if (!Pets)
			{
				Print(TEXT("no pet controller"));
				return;
			}
			// The heading always counts all pets held, even when an id narrows the lines below to
			// one pet.
			const int32 Only = Args.Num() > 0 ? FCString::Atoi(*Args[0]) : 0;
			const TArray<UData_Pet*> Have = Pets->GetHavePets();
			const UData_Pet* Equipped = Pets->GetEquipPet();
			Print(FString::Printf(TEXT("%d pets, equipped %d"), Have.Num(), Equipped ? Equipped->GetID() : 0));
			for (const UData_Pet* P : Have)
			{
				if (Only != 0 && P->GetID() != Only)
				{
					continue;
				}
				FString Stats;
				// Each slot can hold a stat that works while the pet is equipped and another that
				// works through owning it. They are tested apart, so one slot may add two entries,
				// one or none.
				for (int32 Line = 0; Line < UPetsTable::NumStatSlots; ++Line)
				{
					if (P->GetStat(Line) != EPetStat::None)
					{
						Stats += FString::Printf(TEXT(" | equip %s %.1f -> %.1f"), *UData_Pet::GetFTextStat(P->GetStat(Line), Line, P->GetID()).ToString(),
							P->GetEquip(Line, false, true), P->GetEquip(Line, true, true));
					}
					if (P->GetPossessStat(Line) != EPetStat::None)
					{
						Stats += FString::Printf(TEXT(" | own %s %.1f"), *UData_Pet::GetFTextStat(P->GetPossessStat(Line), Line, P->GetID()).ToString(),
							P->GetPossess(Line, false, true));
					}
				}
				// The success chance is a fraction and is scaled for printing, so 0.35 shows as
				// 35%.
				Print(FString::Printf(TEXT("%d %-14s %s/%d cost %lld awaken cost %lld %s %.0f%% exp %d/%d satiety %d/%d%s%s"), P->GetID(), *P->GetFTextName().ToString(),
					*P->GetFTextLevel().ToString(), P->GetLevelMax(), (long long)P->GetLevelUpCost(), (long long)P->GetAwakenLevelUpCost(),
					*P->GetProbabilityOfSuccessName().ToString(), P->GetProbabilityOfSuccess() * 100.0f, P->GetCurrentExperience(), P->GetMaxExperience(),
					P->GetCurrentSatiety(), P->GetMaxSatiety(), P->IsEquipping() ? TEXT(" [equipped]") : TEXT(""), *Stats));
			}
		}

		void DumpCostumes(const TArray<FString>& Args, const FPrint& Print)
		{
			UClientDataManager* C = Client();
			UCtrl_Costume* Costumes = C ? C->CtrlCostume.Get() : nullptr;
			if (!Costumes)
			{
				Print(TEXT("no costume controller"));
				return;
			}
			for (ECostumeKind Kind : {ECostumeKind::Weapon, ECostumeKind::Hair, ECostumeKind::Dress, ECostumeKind::Accessories})
			{
				const TArray<TObjectPtr<UData_Costume>>& Records = *Costumes->GetKindArray(Kind);
				// The worn costumes are indexed by the kind's number. The index test covers an
				// array that is too short, and a kind with nothing worn prints 0.
				const UData_Costume* Worn = Costumes->equipCostume.IsValidIndex(int32(Kind)) ? Costumes->equipCostume[int32(Kind)].Get() : nullptr;
				Print(FString::Printf(TEXT("%s: %d costumes, worn %d"), *EnumToString(Kind), Records.Num(), Worn ? Worn->GetID() : 0));
				for (const TObjectPtr<UData_Costume>& R : Records)
				{
					const FCostumeInfoDTRow* Row = R->GetRow();
					Print(FString::Printf(TEXT("  %d %-18s %s%s"), R->GetID(), Row ? *Row->NameKor : TEXT("NoName"), R->GetHaveState() ? TEXT("held") : TEXT("not held"),
						R->IsEquip() ? TEXT(" [worn]") : TEXT("")));
				}
			}
		}

		void TreasureMergeCommand(const TArray<FString>& Args)
		{
			UClientDataManager* C = Client();
			UCtrl_Treasure* T = C ? C->Ctrl_Treasure.Get() : nullptr;
			UServerMgr* Server = UServerMgr::_Instance.Get();
			if (!T || !Server)
			{
				Say(TEXT("no treasure controller"));
				return;
			}
			// Changes the controller's own tab selection, and it stays at All after the command.
			T->BagTreasureTabSelect_ = EBagTreasureTab::All;
			// Fills the merge groups and has to run before the full groups are read below.
			T->Merge_AutoRegister();
			TArray<UServerMgr::FMergeTreasureGroup> Groups;
			for (const TPair<int32, TArray<int32>>& Group : T->Merge_GetFullGroups())
			{
				Groups.Add(UServerMgr::FMergeTreasureGroup{Group.Key, Group.Value});
			}
			// Dumped before the empty test, so the groups can be seen even when none is full and
			// nothing is sent.
			AwCtrlDump::Run({TEXT("treasure")}, &Say);
			if (Groups.IsEmpty())
			{
				Say(TEXT("treasure merge: no full group of four free copies"));
				return;
			}
			Server->send_MergeTreasure(Groups, FServerResponseDelegate::CreateLambda([](int32 Errors, const TSharedPtr<FJsonObject>&) {
				Say(FString::Printf(TEXT("treasure merge answered %d"), Errors));
				UClientDataManager* C = Client();
				if (UCtrl_Treasure* T = C ? C->Ctrl_Treasure.Get() : nullptr)
				{
					// Called for a failed answer too, with false, so the controller learns of
					// either outcome. The dump after it then shows the state that results.
					T->TakeMergeAnswer(Errors == 0);
				}
				AwCtrlDump::Run({TEXT("treasure")}, &Say);
			}));
		}

		void SoulMountCommand(const TArray<FString>& Args)
		{
			UClientDataManager* C = Client();
			// Every cause of a missing soul, be it no manager, no controller, no argument or an
			// unknown id, ends in the same usage line.
			UData_Soul* Soul = C && C->CtrlSoul && Args.Num() > 0 ? C->CtrlSoul->GetDataSoul(FCString::Atoi(*Args[0])) : nullptr;
			if (!Soul)
			{
				Say(TEXT("usage: ctrl.soul.mount <soul id> [release]"));
				return;
			}
			if (Args.Num() > 1 && Args[1].Equals(TEXT("release"), ESearchCase::IgnoreCase))
			{
				Soul->SetRelease();
			}
			else
			{
				// SetEquipping reports whether the soul was mounted, while the release above has
				// no result to print. The dump that follows shows the state in both cases.
				Say(Soul->SetEquipping() ? TEXT("mounted") : TEXT("refused (not held, or over the equip cost)"));
			}
			AwCtrlDump::Run({TEXT("soul"), FString::FromInt(Soul->GetID())}, &Say);
		}

		void PrizeClaimCommand(const TArray<FString>& Args)
		{
			ESummonItemKind Kind = ESummonItemKind::None;
			if (Args.Num() < 2 || !FindFamily(Args[0], Kind))
			{
				Say(TEXT("usage: ctrl.prize.claim <weapon|class|accessory|glove|belt> <step>"));
				return;
			}
			// Text that is no number becomes step 0.
			const int32 Step = FCString::Atoi(*Args[1]);
			UQVPlayerDataManager* Data = UQVPlayerDataManager::Get();
			UServerMgr* Server = UServerMgr::_Instance.Get();
			if (!Data || !Server)
			{
				Say(TEXT("prize: no player data"));
				return;
			}
			// Read before the request and captured by the reply, so both messages speak of the
			// same item whatever the claim changes in the record.
			const int32 ItemID = Data->Summon_GetBonusItemID(Kind, Step);
			Say(FString::Printf(TEXT("prize %s step %d: item %d, claimable %d, progress %d of %d"), *Args[0], Step, ItemID, Data->Summon_GetBonusItemCount(Kind, Step),
				Data->Summon_GetBonusCount(Kind, Step), UQVPlayerDataManager::Summon_MaxBonusCount(Kind, Step)));
			// The claim goes out whatever claimable count was just printed. The server's code in
			// the reply tells whether it was accepted.
			Server->send_SummonGetBonusItem(Kind, Step, FServerResponseDelegate::CreateLambda([Kind, Step, ItemID](int32 Errors, const TSharedPtr<FJsonObject>&) {
				// The player data is fetched again when the answer arrives. If it is gone, Held
				// keeps its initial value and the claimable count prints as 0.
				UQVPlayerDataManager* Data = UQVPlayerDataManager::Get();
				QVUnitCount Held;
				if (Data)
				{
					Data->Item_GetCount(Held, ItemID);
				}
				Say(FString::Printf(TEXT("prize claim answered %d; item %d held %s, claimable now %d"), Errors, ItemID, *Held.ToJsonString(),
					Data ? Data->Summon_GetBonusItemCount(Kind, Step) : 0));
			}));
		}
	}

	// This and SummonController open up what the inner namespace keeps private, so the equipment
	// view can list the cards of the last summon.
	ESummonItemKind LastSummonKind()
	{
		return GLastSummonKind;
	}

	UCtrl_Def_Summon* SummonController(ESummonItemKind Kind)
	{
		return SummonCtrl(Kind);
	}

	// Until this has run, neither the sections nor the commands exist.
	void Register()
	{
		for (const FFamily& Family : Families)
		{
			const ESummonItemKind Kind = Family.Kind;
			// The lambda holds Kind by value, because it is called long after this loop is over.
			AwCtrlDump::AddSection(FString(Family.Name), FString::Printf(TEXT("[id]: the %s records in grade order (id, name, grade, level, count, need, mark, equipped)"), Family.Name),
				[Kind](const TArray<FString>& Args, const FPrint& Print) { DumpFamily(Kind, Args, Print); });
		}
		AwCtrlDump::AddSection(TEXT("summon"), TEXT("[family]: the last summon's cards in reveal order and its bonus items"), &DumpSummon);
		AwCtrlDump::AddSection(TEXT("artifact"), TEXT("[id]: the artifacts in table order (name with level, copies, description, success chance, condition)"), &DumpArtifacts);
		AwCtrlDump::AddSection(TEXT("rune"), TEXT("[id]: the runes in table order (name, level band, held, stat now and next, success chance, cost)"), &DumpRunes);
		AwCtrlDump::AddSection(TEXT("treasure"), TEXT("the treasures by kind (grade, level, held, free for merging, equipped) and the merge groups"), &DumpTreasures);
		AwCtrlDump::AddSection(TEXT("pet"), TEXT("[id]: the owned pets in the record's order (name, level, costs, chance, experience, satiety, equipped, stat lines)"), &DumpPets);
		AwCtrlDump::AddSection(TEXT("costume"), TEXT("the costumes by kind in table order (held, worn) and the worn one of each kind"), &DumpCostumes);
		AwCtrlDump::AddSection(TEXT("prizes"), TEXT("the store's summon offers: level, thresholds, counter, each button's check"), &DumpPrizes);

		// The commands are function statics: they are made on the first call, not again on a later
		// one, and stay registered until the program ends. A plain local would be destroyed on
		// return and take its command with it.
		static FAutoConsoleCommand GSummon(TEXT("ctrl.summon"), TEXT("ctrl.summon <family> <summon kind>: checks the offer, summons and reveals the answer"),
			FConsoleCommandWithArgsDelegate::CreateStatic(&SummonCommand));
		static FAutoConsoleCommand GAllUpgrade(TEXT("ctrl.allupgrade"), TEXT("ctrl.allupgrade <family> <target id> [merge|popup]: the all-upgrade preview, or the merge and the idle sync, or the all-upgrade popup over the family"),
			FConsoleCommandWithArgsDelegate::CreateStatic(&AllUpgradeCommand));
		static FAutoConsoleCommand GSoulMount(TEXT("ctrl.soul.mount"), TEXT("ctrl.soul.mount <soul id> [release]: mounts a soul in its kind's slot, or releases it"),
			FConsoleCommandWithArgsDelegate::CreateStatic(&SoulMountCommand));
		static FAutoConsoleCommand GArtifactLevelUp(TEXT("ctrl.artifact.levelup"), TEXT("ctrl.artifact.levelup <artifact id>: applies a held copy to the artifact (2100)"),
			FConsoleCommandWithArgsDelegate::CreateStatic(&ArtifactLevelUpCommand));
		static FAutoConsoleCommand GRuneLevelUp(TEXT("ctrl.rune.levelup"), TEXT("ctrl.rune.levelup <rune id> [levels]: levels a held rune against its cost, sent with the rune level-ups"),
			FConsoleCommandWithArgsDelegate::CreateStatic(&RuneLevelUpCommand));
		static FAutoConsoleCommand GTreasureMerge(TEXT("ctrl.treasure.merge"), TEXT("ctrl.treasure.merge: fills the merge groups from the free copies and sends the full ones (2120)"),
			FConsoleCommandWithArgsDelegate::CreateStatic(&TreasureMergeCommand));
		static FAutoConsoleCommand GPrizeClaim(TEXT("ctrl.prize.claim"), TEXT("ctrl.prize.claim <family> <step>: claims the summon bonus item of a step"),
			FConsoleCommandWithArgsDelegate::CreateStatic(&PrizeClaimCommand));
	}
}
