/*
 * Prints the crafting, mission-pass, assignment and guide-quest records as ctrl.dump sections, and
 * acts on them through ctrl commands. Sections write to the printer their caller passes in,
 * commands to standard output through Say. Both look their controller up on the client data at
 * each run, so before it exists they print one line and stop. A command checks the record's state
 * first and then hands the request to the player data, which sends it. Register makes all of this
 * reachable from the console.
 */
#include "Ashenwarden/Dev/UI/MissionCtrlDev.h"

#include <cstdio>

#include "Ashenwarden/Dev/UI/CtrlDump.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/UI/Controller/Ctrl_Assignment.h"
#include "Ashenwarden/UI/Controller/Ctrl_GuideQuest.h"
#include "Ashenwarden/UI/Controller/Ctrl_Making.h"
#include "Ashenwarden/UI/Controller/Ctrl_MissionPass.h"
#include "Engine/Config/ConsoleManager.h"
#include "Engine/Object/Enum.h"

namespace AwMissionCtrlDev
{
	namespace
	{
		using FPrint = AwCtrlDump::FPrint;

		void Say(const FString& Line) { std::printf("  ctrl: %s\n", *Line); }

		UClientDataManager* Client() { return UClientDataManager::_Instance.Get(); }

		// ---- Crafting -------------------------------------------------------------------------------

		FString HeldText(const UQVPlayerDataManager& PlayerData, int32 ItemID)
		{
			QVUnitCount Held(int64(0));
			PlayerData.Item_GetCount(Held, ItemID);
			return Held.ToJsonString();
		}

		// Prints one recipe as one line. A need reads item, held/needed: " 12 40/100" means that
		// 40 of the 100 needed of item 12 are held. The locked text depends on IsCondition and
		// "can craft" on CanCraft, each asked separately.
		void MakingLine(const UData_Making& Recipe, const UQVPlayerDataManager& PlayerData, const FPrint& Print)
		{
			FString Needs;
			for (int32 Index = 0; Index < Recipe.GetNeedItemNum(); ++Index)
			{
				Needs += FString::Printf(TEXT(" %d %s/%lld"), Recipe.GetNeedItemID(Index), *HeldText(PlayerData, Recipe.GetNeedItemID(Index)),
					(long long)Recipe.GetNeedItem_NeedCount(Index));
			}
			// The strings built inside the conditional expressions are temporaries. They live
			// until the end of this whole statement, which keeps the pointers handed to Printf
			// valid; moving one into a pointer variable beforehand would leave it dangling.
			Print(FString::Printf(TEXT("recipe %d %s makes %d (held %s) \"%s\" \"%s\" needs%s%s%s"), Recipe.GetID(), *EnumToString(Recipe.GetMakingKind()),
				Recipe.GetItemID(), *HeldText(PlayerData, Recipe.GetItemID()), *Recipe.GetFTextName().ToString(), *Recipe.GetFTextExp1().ToString(), *Needs,
				Recipe.IsCondition() ? TEXT("") : *(TEXT(" locked \"") + Recipe.GetFTextCondition().ToString() + TEXT("\"")),
				Recipe.CanCraft() ? TEXT(" can craft") : TEXT("")));
		}

		void MakingSection(const TArray<FString>& Args, const FPrint& Print)
		{
			UClientDataManager* C = Client();
			const UCtrl_Making* Recipes = C ? C->CtrlMaking.Get() : nullptr;
			const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
			if (!Recipes || !PlayerData)
			{
				Print(TEXT("no crafting controller (CtrlMaking)"));
				return;
			}
			// Without an argument both kinds are listed, in this order. A named kind replaces the
			// list, and an unknown name ends the section before any recipe is printed.
			TArray<ECraftKind> Kinds = {ECraftKind::Item, ECraftKind::Rune};
			if (Args.Num() > 0)
			{
				ECraftKind Kind = ECraftKind::None;
				if (!StringToEnum(Args[0], Kind))
				{
					Print(FString::Printf(TEXT("unknown craft kind '%s'"), *Args[0]));
					return;
				}
				Kinds = {Kind};
			}
			for (ECraftKind Kind : Kinds)
			{
				const TArray<UData_Making*> List = Recipes->GetDataMakings(Kind);
				Print(FString::Printf(TEXT("%s: %d recipes"), *EnumToString(Kind), List.Num()));
				for (const UData_Making* Recipe : List)
				{
					MakingLine(*Recipe, *PlayerData, Print);
				}
			}
		}

		// What the crafting panel's button does: the check again, then the craft asked of the player data.
		void CraftCommand(const TArray<FString>& Args)
		{
			UClientDataManager* C = Client();
			const UCtrl_Making* Recipes = C ? C->CtrlMaking.Get() : nullptr;
			UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
			// Text that is not a number is looked up as id 0. A missing controller, a missing
			// argument and an unknown id all leave Recipe null and end in the usage line.
			const UData_Making* Recipe = Recipes && Args.Num() > 0 ? Recipes->FindDataMaking(FCString::Atoi(*Args[0])) : nullptr;
			if (!Recipe || !PlayerData)
			{
				Say(TEXT("usage: ctrl.craft <recipe id> (after the login)"));
				return;
			}
			if (!Recipe->IsCondition() || !Recipe->CanCraft())
			{
				// The condition comes first in the message: the materials are named as the reason
				// only when the condition is met, so a recipe that fails both tests shows the
				// condition's text.
				Say(FString::Printf(TEXT("craft %d refused: %s"), Recipe->GetID(),
					Recipe->IsCondition() ? TEXT("the materials are not held") : *Recipe->GetFTextCondition().ToString()));
				return;
			}
			// Nothing here waits for an answer, so the line below reports a request and not a
			// finished craft.
			PlayerData->SendCraft(Recipe->GetID());
			Say(FString::Printf(TEXT("craft %d sent with the idle sync"), Recipe->GetID()));
		}

		// ---- Mission passes ---------------------------------------------------------------------------

		UCtrl_MissionPass* Passes()
		{
			UClientDataManager* C = Client();
			return C ? C->CtrlMissionPass.Get() : nullptr;
		}

		// "missionpass [free kind] [page]": a track's free and pass records side by side, as a pass
		// page shows them; without a kind one line per track.
		void MissionPassSection(const TArray<FString>& Args, const FPrint& Print)
		{
			UCtrl_MissionPass* Controller = Passes();
			if (!Controller)
			{
				Print(TEXT("no mission-pass controller (CtrlMissionPass)"));
				return;
			}
			EMissionKind Free = EMissionKind::None;
			if (Args.Num() == 0)
			{
				for (const auto& Pair : Controller->GetKinds())
				{
					Print(FString::Printf(TEXT("%s: %d missions, %d pages, passes held %d"), *EnumToString(Pair.Key), Pair.Value.MissionPasses.Num(),
						Controller->GetTabCountPerMissionCount(Pair.Key), Controller->GetNeedPassCount(Pair.Key)));
				}
				return;
			}
			// Kinds pair up by number: a free track has an odd value and its pass track the next
			// one. A kind of value 5 is accepted and pairs with 6, while 4 is refused. The
			// remainder is tested only after the name has been parsed.
			if (!StringToEnum(Args[0], Free) || int32(Free) % 2 != 1)
			{
				Print(FString::Printf(TEXT("unknown free mission kind '%s'"), *Args[0]));
				return;
			}
			const EMissionKind Paid = EMissionKind(int32(Free) + 1);
			const int32 Page = Args.Num() > 1 ? FCString::Atoi(*Args[1]) : 0;
			TArray<FData_MissionPass*> FreeList;
			TArray<FData_MissionPass*> PaidList;
			// A kind with more than one mission to a page is fetched by page, with the same page
			// for both tracks so that their rows line up. Otherwise the whole track is taken and
			// the page number appears only in the heading.
			if (Controller->GetCountPerPage(Free) > 1)
			{
				FreeList = Controller->GetMissionsByMissionKind(Free, Page);
				PaidList = Controller->GetMissionsByMissionKind(Paid, Page);
			}
			else
			{
				for (auto [Kind, List] : {std::pair{Free, &FreeList}, std::pair{Paid, &PaidList}})
				{
					if (TArray<FData_MissionPass>* Track = Controller->GetMissionsByMissionKind(Kind))
					{
						// Taken by reference because its address is stored; a copy would leave the
						// list pointing at a loop variable that is gone. The pointers lead into
						// the controller's own array, so they must not outlive a change to it.
						// Here they are used only within this call.
						for (FData_MissionPass& Record : *Track)
						{
							List->Add(&Record);
						}
					}
				}
			}
			// The pass's price text as the pass tab's buy button shows it (its first level).
			const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
			const FString Price = PlayerData ? PlayerData->Payment_GetPrice(Free, 1).ToString() : FString(TEXT("0"));
			Print(FString::Printf(TEXT("%s page %d of %d: %d missions, passes held %d, pass price \"%s\""), *EnumToString(Free), Page,
				Controller->GetTabCountPerMissionCount(Free), FreeList.Num(), Controller->GetNeedPassCount(Paid), *Price));
			// Free and pass records are matched by position and not by mission id. With 5 free and
			// 3 pass records, the rows at index 3 and 4 end in "pass none"; the number of rows
			// follows the free list.
			for (int32 Index = 0; Index < FreeList.Num(); ++Index)
			{
				const FData_MissionPass& A = *FreeList[Index];
				const FData_MissionPass* B = PaidList.IsValidIndex(Index) ? PaidList[Index] : nullptr;
				Print(FString::Printf(TEXT("mission %d goal \"%s\" free %d x%s %s | pass %s"), A.MissionID_, *A.GetTextGoal().ToString(), A.GetRewardItemID(),
					*A.GetName().ToString(), *EnumToString(A.GetMissionState()),
					B ? *FString::Printf(TEXT("%d x%s %s needs %s %d%s"), B->GetRewardItemID(), *B->GetName().ToString(), *EnumToString(B->GetMissionState()),
							*EnumToString(B->GetNeedPass()), B->NeedPassValue_, B->GetPassFree() ? TEXT(" open") : TEXT(" locked"))
					  : TEXT("none")));
			}
		}

		// What a pass reward box does on a tap: the claim (the pass checked against what is held),
		// then the queued claims sent.
		void MissionPassClaimCommand(const TArray<FString>& Args)
		{
			UCtrl_MissionPass* Controller = Passes();
			UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
			EMissionKind Kind = EMissionKind::None;
			// The argument count is tested before Args[0] is read. Unlike the section above, this
			// takes the kind of either track, free or pass.
			if (!Controller || !PlayerData || Args.Num() < 2 || !StringToEnum(Args[0], Kind))
			{
				Say(TEXT("usage: ctrl.pass.claim <mission kind> <mission id> (after the login)"));
				return;
			}
			const int32 ID = FCString::Atoi(*Args[1]);
			// Runs before the record is looked up, so that the state and the pointer taken below
			// come after whatever it changes in the tracks.
			PlayerData->MissionPasses_Process();
			TArray<FData_MissionPass>* Track = Controller->GetMissionsByMissionKind(Kind);
			// Points at the record inside the controller's array, not at a copy, so SetFinish
			// works on the real record and the last message can read its new state.
			FData_MissionPass* Record = Track ? Track->FindByPredicate([ID](const FData_MissionPass& R) { return R.MissionID_ == ID; }) : nullptr;
			if (!Record)
			{
				Say(FString::Printf(TEXT("pass claim: no mission %d on %s"), ID, *EnumToString(Kind)));
				return;
			}
			// Kept from before the claim, since SetFinish can change the state and both messages
			// below report the earlier one.
			const EMissionState Before = Record->GetMissionState();
			// A result of 0 means the claim was accepted; any other ends the command before
			// anything is sent. The argument is true only for a record that needs a pass. When a
			// record already at Complete is refused, the message gives the pass as the reason.
			if (Record->SetFinish(Record->GetNeedPass() != EMoneyKind::None) != 0)
			{
				Say(FString::Printf(TEXT("pass claim %s %d refused: %s%s"), *EnumToString(Kind), ID, *EnumToString(Before),
					Before == EMissionState::Complete ? TEXT(", the pass is not held") : TEXT("")));
				return;
			}
			PlayerData->SendMissionPass();
			Say(FString::Printf(TEXT("pass claim %s %d: %s -> %s, sent with the idle sync"), *EnumToString(Kind), ID, *EnumToString(Before),
				*EnumToString(Record->GetMissionState())));
		}

		// ---- Assignments ----------------------------------------------------------------------------

		void AssignmentSection(const TArray<FString>& Args, const FPrint& Print)
		{
			UClientDataManager* C = Client();
			const UCtrl_Assignment* Assignments = C ? C->CtrlAssignment.Get() : nullptr;
			if (!Assignments)
			{
				Print(TEXT("no assignment controller (CtrlAssignment)"));
				return;
			}
			// Lowered so that "Daily" matches "daily". An empty filter lets both lists through,
			// and a word that names neither prints nothing at all.
			const FString Only = Args.Num() > 0 ? Args[0].ToLower() : FString();
			auto List = [&](const TCHAR* Name, const TArray<TObjectPtr<UData_Assignment>>& Records) {
				if (!Only.IsEmpty() && Only != Name)
				{
					return;
				}
				Print(FString::Printf(TEXT("%s: %d assignments"), Name, Records.Num()));
				for (const TObjectPtr<UData_Assignment>& Record : Records)
				{
					// The part after the plus sign, the additional reward, appears only when its
					// count is at least 1.
					Print(FString::Printf(TEXT("assignment %d %s \"%s\" %s (%.2f) %s reward %d x%lld%s"), Record->GetID(), *EnumToString(Record->GetKind()),
						*Record->GetFTextExp().ToString(), *Record->GetFTextAssignmentPercent().ToString(), Record->GetAssignmentPercent(),
						*EnumToString(Record->GetState()), Record->GetRewardItemID(), static_cast<long long>(Record->GetRewardCount()),
						Record->GetAddRewardCount() >= 1 ? *FString::Printf(TEXT(" + %d \"%s\""), Record->GetAddRewardItemID(),
							*Record->GetFTextAddRewardExp().ToString()) : TEXT("")));
				}
			};
			List(TEXT("loop"), Assignments->GetLoopAssignments());
			List(TEXT("daily"), Assignments->GetDailyAssignments());
		}

		// What the assignment row's button does: the claim asked of the server with the idle sync,
		// only while the player data says the goal is reached (not a flag of an earlier listing).
		void AssignmentClaimCommand(const TArray<FString>& Args)
		{
			UClientDataManager* C = Client();
			const UCtrl_Assignment* Assignments = C ? C->CtrlAssignment.Get() : nullptr;
			UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
			const UData_Assignment* Record = Assignments && Args.Num() > 0 ? Assignments->FindAssignment(FCString::Atoi(*Args[0])) : nullptr;
			if (!Record || !PlayerData)
			{
				Say(TEXT("usage: ctrl.assignment.claim <assignment id> (after the login)"));
				return;
			}
			// Read once, so that the test and the refusal speak of the same value. The final
			// message asks the record again, to show the state after the request was handed over.
			const EAssignmentState State = Record->GetState();
			if (State != EAssignmentState::CanTake)
			{
				Say(FString::Printf(TEXT("assignment %d not claimable: %s %s"), Record->GetID(), *EnumToString(State),
					*Record->GetFTextAssignmentPercent().ToString()));
				return;
			}
			PlayerData->SendAssignmentsReq({Record->GetID()});
			Say(FString::Printf(TEXT("assignment %d claim sent with the idle sync; now %s %s"), Record->GetID(), *EnumToString(Record->GetState()),
				*Record->GetFTextAssignmentPercent().ToString()));
		}

		// ---- Guide quest ----------------------------------------------------------------------------

		void GuideQuestSection(const TArray<FString>&, const FPrint& Print)
		{
			UClientDataManager* C = Client();
			UCtrl_GuideQuest* Quest = C ? C->CtrlGuideQuest.Get() : nullptr;
			UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
			if (!Quest || !PlayerData)
			{
				Print(TEXT("no guide quest controller (CtrlGuideQuest)"));
				return;
			}
			const FGameData& Record = PlayerData->GetGameData();
			// The id and loop count come from the player's saved record, the step text from the
			// player data, and the state, text, reward and parameters from the controller. A
			// mismatch between them on this line therefore shows the two sides disagreeing.
			Print(FString::Printf(TEXT("quest %d loop %d %s \"%s\" step \"%s\" reward %d x%lld params \"%s\" \"%s\""), Record.GuideQuest_.ID,
				Record.GuideQuest_.LoopCount, *EnumToString(Quest->GetQuestState()), *Quest->GetFTextQuestExp().ToString(),
				*PlayerData->GuideQuest_GetStepString(), Quest->GetRewardItemID(), static_cast<long long>(Quest->GetRewardItemCount()),
				*Quest->GetParam(0), *Quest->GetParam(1)));
		}

		// What the HUD's quest panel does in a frame and on a tap.
		void GuideQuestCommand(const TArray<FString>&)
		{
			UClientDataManager* C = Client();
			UCtrl_GuideQuest* Quest = C ? C->CtrlGuideQuest.Get() : nullptr;
			UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
			if (!Quest || !PlayerData)
			{
				Say(TEXT("guide quest: no controller (log in first)"));
				return;
			}
			// A reference, because the claim below resets CompleteCount in the player data itself,
			// and the id has to be read again after the step.
			FGameData& Record = PlayerData->GetGameData();
			const EGuideQuestState Before = Quest->GetQuestState();
			// One run takes at most one step: a met goal moves on here, and claiming it takes a
			// second run. A quest in a state other than these two goes straight to the last line
			// with nothing done.
			if (Before == EGuideQuestState::Progressing)
			{
				if (!PlayerData->GuideQuest_IsComplete())
				{
					Say(FString::Printf(TEXT("guide quest %d: goal not met %s"), Record.GuideQuest_.ID, *PlayerData->GuideQuest_GetStepString()));
					return;
				}
				Quest->SetNextQuestState();
			}
			else if (Before == EGuideQuestState::Complete)
			{
				// Tested before the state is advanced, because the claim travels with an idle
				// sync. Advancing first could leave the quest moved on while its claim had not
				// been sent.
				if (!PlayerData->CanSendIdleSync())
				{
					Say(TEXT("guide quest: an idle sync is under way, tap later"));
					return;
				}
				if (Quest->SetNextQuestState())
				{
					// The id is read after the step has moved it to the next quest, so one is
					// taken off to name the finished one: an id of 13 now means that 12 is
					// claimed.
					const int32 Finished = Record.GuideQuest_.ID - 1;
					PlayerData->SendGuideQuestID(Finished);
					// The count belonged to the finished quest; left as it was, it would carry
					// over to the next one.
					Record.GuideQuest_.CompleteCount = 0;
					Say(FString::Printf(TEXT("guide quest %d claimed, sent with the idle sync"), Finished));
				}
			}
			Say(FString::Printf(TEXT("guide quest %s -> %s, quest id %d"), *EnumToString(Before), *EnumToString(Quest->GetQuestState()),
				Record.GuideQuest_.ID));
		}
	}

	void Register()
	{
		// The console commands are function-local statics, built on the first call and kept until
		// the program ends, whereas each AddSection line runs on every call. Register is therefore
		// meant to be called once.
		AwCtrlDump::AddSection(TEXT("making"), TEXT("making [Item|Rune]: the crafting recipes of a kind as the crafting panel lists them"), &MakingSection);
		static FAutoConsoleCommand GCraft(TEXT("ctrl.craft"), TEXT("ctrl.craft <recipe id>: crafts a recipe as the crafting panel's button does"),
			FConsoleCommandWithArgsDelegate::CreateStatic(&CraftCommand));
		AwCtrlDump::AddSection(TEXT("missionpass"), TEXT("missionpass [free kind] [page]: the mission-pass tracks, or one track's page with its pass records"),
			&MissionPassSection);
		static FAutoConsoleCommand GPassClaim(TEXT("ctrl.pass.claim"),
			TEXT("ctrl.pass.claim <mission kind> <mission id>: claims a mission-pass step as its reward box does"),
			FConsoleCommandWithArgsDelegate::CreateStatic(&MissionPassClaimCommand));
		AwCtrlDump::AddSection(TEXT("assignment"), TEXT("assignment [loop|daily]: the assignments as the assignment screen lists them"), &AssignmentSection);
		static FAutoConsoleCommand GAssignmentClaim(TEXT("ctrl.assignment.claim"),
			TEXT("ctrl.assignment.claim <assignment id>: claims a reached assignment as its row's button does"),
			FConsoleCommandWithArgsDelegate::CreateStatic(&AssignmentClaimCommand));
		AwCtrlDump::AddSection(TEXT("guidequest"), TEXT("guidequest: the HUD's guide quest (id, state, text, step, reward)"), &GuideQuestSection);
		static FAutoConsoleCommand GGuideQuest(TEXT("ctrl.guidequest"),
			TEXT("ctrl.guidequest: one HUD step of the guide quest: a met goal becomes Complete, a Complete quest is claimed"),
			FConsoleCommandWithArgsDelegate::CreateStatic(&GuideQuestCommand));
	}
}
