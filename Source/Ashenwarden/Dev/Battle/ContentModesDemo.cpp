/*
 * Plays a content stage from the enter to the follow-up level in the running engine, and repeats
 * such runs to set the claimed damage beside the offline server's reach. A run waits for the
 * login, sends the enter, looks for a new game mode of the expected class, plays until the leave
 * is answered and then waits for the level to change. Each wait steps the engine loop itself and
 * has a frame limit, so a command returns only when its run is over. The mode can vanish during
 * any stepped frame, so it is held weakly and its outcome is copied into the result as the run
 * goes. The reach command silences the run's own report and works from that result and from a
 * damage listener installed for each run.
 */
#include "Ashenwarden/Dev/Battle/ContentModesDemo.h"

#include <cstdlib>

#include "Ashenwarden/Battle/BattleRiskManager.h"
#include "Ashenwarden/Battle/BattleStageManager.h"
#include "Ashenwarden/Battle/DamageLogListener.h"
#include "Ashenwarden/Battle/LoginGameMode.h"
#include "Ashenwarden/Battle/Modes/ContentGameModes.h"
#include "Ashenwarden/Battle/WeatherManager.h"
#include "Ashenwarden/Character/QVPlayerCharacter.h"
#include "Ashenwarden/Core/QVConvertUtil.h"
#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Core/QVHitRecords.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Server/Offline/OfflineDamageReach.h"
#include "Ashenwarden/Server/Offline/OfflineServer.h"
#include "Ashenwarden/Server/ProxyOffline.h"
#include "Ashenwarden/Server/ServerMgr.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/Table/StagesTable.h"
#include "Engine/Framework/EngineLoop.h"
#include "Engine/Framework/World.h"

const TCHAR* const AwContentModesDemo::ContentHelp = TEXT(
	"qv.Dev.Content <raid|treasure|awaken|gold|worldboss|defence|pvp|advancement> [seconds, the stage's time limit + 30]: enters the content "
	"stage through the dungeon enter, plays it in its content mode and prints the leave, the answer and where the player is after it");

namespace
{
	// The fixed step ties frame counts to game time: 600 frames are 10 s and 3600 frames a minute,
	// however long they really take.
	constexpr float FrameSeconds = 1.0f / 60.0f;

	// ModeClass holds the StaticClass function, not its result, so the class is looked up when a
	// run asks for it and not when the table is built. A Ticket of None means that no ticket count
	// is printed.
	struct FContentKind
	{
		const TCHAR* Name;
		int32 StageID;
		UClass* (*ModeClass)();
		EMoneyKind Ticket;
	};

	// For the raid and the awaken stage the player's current stage goes before the table's. A
	// current stage of 0 counts as none, so the raid then falls back to 100101.
	int32 ContentStageID(const FString& Name, const FContentKind& Kind)
	{
		const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
		if (PlayerData && Name == TEXT("raid") && PlayerData->Subjugation_GetCurrentStageID() != 0)
		{
			return PlayerData->Subjugation_GetCurrentStageID();
		}
		if (PlayerData && Name == TEXT("awaken") && PlayerData->Awaken_GetCurrentStageID() != 0)
		{
			return PlayerData->Awaken_GetCurrentStageID();
		}
		return Kind.StageID;
	}

	// Null stands for both no world and a world whose mode is not a battle mode, such as the
	// login.
	ABattleGameMode* RunningMode(FEngineLoop& Loop)
	{
		UWorld* World = Loop.GetWorld();
		return World ? World->GetAuthGameMode<ABattleGameMode>() : nullptr;
	}

	FString History(const ABattleGameMode& Mode)
	{
		FString Text;
		for (EBattleGameState State : Mode.GetStateHistory())
		{
			Text += (Text.IsEmpty() ? TEXT("") : TEXT(" > ")) + EnumToString(State);
		}
		return Text;
	}

	FString Details(const ABattleGameMode& Mode)
	{
		FString Text;
		auto Boss = [](const AQVCharacter* Character)
		{
			return Character ? FString::Printf(TEXT("%s %d%s"), *Character->GetName(), Character->GetCharacterID(), Character->IsDead() ? TEXT(" dead") : TEXT(""))
							 : FString(TEXT("none"));
		};
		if (const ASubjugationGameModeBase* Raid = Cast<ASubjugationGameModeBase>(&Mode))
		{
			Text = TEXT("boss ") + Boss(Raid->GetBossCharacter());
		}
		else if (const AAwakenGameMode* Awaken = Cast<AAwakenGameMode>(&Mode))
		{
			Text = TEXT("boss ") + Boss(Awaken->GetBossCharacter());
		}
		else if (const AGoldGameMode* Gold = Cast<AGoldGameMode>(&Mode))
		{
			Text = FString::Printf(TEXT("boss %s, damage %s, phase %d (%s to %s), run ends past %s"), *Boss(Gold->GetBossCharacter()),
				*Gold->GetAccTotalDamage().ToString(), Gold->GetCurPhase(), *Gold->GetBoss_StartHp().ToString(), *Gold->GetBoss_MaxHp().ToString(),
				*Gold->GetLastTargetDmg().ToString());
		}
		else if (const AWorldBossGameMode* World = Cast<AWorldBossGameMode>(&Mode))
		{
			Text = FString::Printf(TEXT("boss %s, damage %s, phase %d, bar %s of %s"), *Boss(World->GetBossCharacter()), *World->GetTotalDamage().ToString(),
				World->GetCurPhase(), *World->GetBoss_CurHpCalc().ToString(), *World->GetBoss_MaxHp().ToString());
		}
		else if (const ADefenceGameMode* Defence = Cast<ADefenceGameMode>(&Mode))
		{
			Text = TEXT("symbol ") + Boss(Defence->GetSymbolCharacter());
		}
		else if (const ADuelGameModeBase* Duel = Cast<ADuelGameModeBase>(&Mode))
		{
			Text = TEXT("opponent ") + Boss(Duel->GetOpponentPlayerCharacter());
		}
		const ABattleRiskManager* Risks = Mode.GetRiskManager();
		// -1 marks a level without a weather manager, which keeps the flashes out of the text,
		// while a manager that has not flashed yet prints 0. With several managers the last one
		// visited counts.
		int32 Flashes = -1;
		for (TActorIterator<AWeatherManager> It(Mode.GetWorld()); It; ++It)
		{
			Flashes = It->GetFlashCount();
		}
		Text += FString::Printf(TEXT(", %d danger areas"), Risks ? Risks->GetRiskDataList().Num() : 0);
		if (Flashes >= 0)
		{
			Text += FString::Printf(TEXT(", %d lightning flashes"), Flashes);
		}
		return Text;
	}
}

void AwContentModesDemo::ContentCommand(const TArray<FString>& Args, TFunction<void(const FString& Line)> Report)
{
	// 0 tells RunContent to work out the time from the stage. A number typed by the user is
	// clamped to 1 to 900, so a typed 0 plays one second and does not select the stage's own time.
	const float Seconds = Args.Num() >= 2 && Args[1].IsNumeric() ? FMath::Clamp(FCString::Atof(*Args[1]), 1.0f, 900.0f) : 0.0f;
	RunContent(Args.IsEmpty() ? FString() : Args[0], Seconds, Report);
}

// With Claim set, a leave with that damage is sent as soon as the mode is playing; with null, the
// mode is left to send its own. Early returns hand back a result filled only as far as the run
// got, so callers should look at Leaves and Answer before using the claim.
AwContentModesDemo::FContentRunResult AwContentModesDemo::RunContent(
	const FString& InName, float InSeconds, const TFunction<void(const FString& Line)>& Report, const FBigInteger* Claim)
{
	FContentRunResult Result;
	static const FContentKind Kinds[] = {
		{TEXT("raid"), 100101, &ARaidGameMode::StaticClass, EMoneyKind::TICKET_RAID_DUNGEON},
		{TEXT("treasure"), 700000, &ATreasureGameMode::StaticClass, EMoneyKind::None},
		{TEXT("awaken"), 800001, &AAwakenGameMode::StaticClass, EMoneyKind::TICKET_AWAKEN_DUNGEON},
		{TEXT("gold"), 400000, &AGoldGameMode::StaticClass, EMoneyKind::TICKET_GOLD_DUNGEON},
		{TEXT("worldboss"), 200000, &AWorldBossGameMode::StaticClass, EMoneyKind::TICKET_DRAGON_RAID},
		{TEXT("defence"), 500001, &ADefenceGameMode::StaticClass, EMoneyKind::TICKET_DEFENSE_DUNGEON},
		{TEXT("pvp"), AwContentMode::PvpStageID, &APVPGameMode::StaticClass, EMoneyKind::TICKET_PVP},
		{TEXT("advancement"), AwContentMode::AdvancementStageID, &AAdvancementGameMode::StaticClass, EMoneyKind::None},
	};
	FEngineLoop* Loop = FEngineLoop::Get();
	UBattleStageManager* Stages = UBattleStageManager::_Instance.Get();
	const FString Name = InName.ToLower();
	const FContentKind* Kind = nullptr;
	for (const FContentKind& Each : Kinds)
	{
		Kind = Name == Each.Name ? &Each : Kind;
	}
	if (!Loop || !Loop->GetWorld() || !Stages || !Kind)
	{
		Report(Kind ? FString(TEXT("no engine or stage manager is running")) : FString(ContentHelp));
		return Result;
	}
	// The login goes first: the dungeon enter needs the server's login.
	for (int32 Frame = 0; Frame < 3600; ++Frame)
	{
		// The world is fetched anew each frame, since a stepped frame may have travelled to
		// another one. The wait ends once the login reaches UserDataSetting or the mode is no
		// longer the login.
		const ALoginGameMode* Login = Loop->GetWorld() ? Loop->GetWorld()->GetAuthGameMode<ALoginGameMode>() : nullptr;
		if (!Login || Login->GetLoginModeSate() >= ELoginModeState::UserDataSetting)
		{
			break;
		}
		Loop->RunFrames(1, FrameSeconds);
	}
	// The stage is chosen after the login wait because it may come from the player's data.
	const int32 StageID = ContentStageID(Name, *Kind);
	Result.StageID = StageID;
	const FGameData* Record = UClientDataManager::GetGameData();
	const int32 StoryStage = Record ? Record->ContentInfo_.LastPlayStageID : 0;
	UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	if (PlayerData && Kind->Ticket != EMoneyKind::None)
	{
		QVUnitCount Held;
		PlayerData->Money_GetCount(Held, Kind->Ticket);
		Report(FString::Printf(TEXT("%s: stage %d, %lld tickets held, story stage %d to return to"), Kind->Name, StageID, static_cast<long long>(Held.ToInt64Saturated()), StoryStage));
	}
	else
	{
		Report(FString::Printf(TEXT("%s: stage %d, story stage %d to return to"), Kind->Name, StageID, StoryStage));
	}
	// Taken before the enter is sent, so that a mode of the same class that is already running is
	// not mistaken for the new one. The pointer is only compared, never followed, because its mode
	// may be gone by then.
	const ABattleGameMode* Before = RunningMode(*Loop);
	const FContentSetting Setting = PlayerData ? PlayerData->GetContentSetting(UQVConvertUtil::Convert_StageID_To_StageTypeIndex(StageID)) : FContentSetting();
	Stages->SendDungeonEnter(StageID, Setting.SkillEquipIndex, Setting.SkillAddAbilityIndex, Setting.AdvancementAddAbilityIndex);

	// The answer sets the stage and the level opens with the content's game mode.
	ABattleGameMode* Mode = nullptr;
	for (int32 Frame = 0; Frame < 600 && !Mode; ++Frame)
	{
		Loop->RunFrames(1, FrameSeconds);
		ABattleGameMode* Running = RunningMode(*Loop);
		// Three things must hold: a battle mode runs, it is not the earlier one, and it is of the
		// content's class or derived from it.
		Mode = Running && Running != Before && Running->IsA(Kind->ModeClass()) ? Running : nullptr;
	}
	if (!Mode)
	{
		const ABattleGameMode* Running = RunningMode(*Loop);
		Report(FString::Printf(TEXT("the content mode did not open (the world runs %s, %s)"), Running ? *Running->GetClass()->GetName() : TEXT("no battle mode"),
			*Loop->GetLastTravelError()));
		return Result;
	}
	Result.ModeClass = Mode->GetClass()->GetName();
	// From here on the mode is reached through the weak pointer once frames have been stepped,
	// since a level change destroys it.
	TWeakObjectPtr<ABattleGameMode> Weak(Mode);
	const FStageRow* Row = GetBattleStageServices().GetStageRow();
	Report(FString::Printf(TEXT("level %s, mode %s: %s; %s"), *Loop->GetWorld()->GetName(), *Mode->GetClass()->GetName(), *Mode->Describe(), *Details(*Mode)));
	// The 30 s on top leave room for the leave and its answer after the time limit. A limit of 120
	// plays up to 150 s, and without a stage row 60 + 30 = 90 s is used.
	const float Seconds = InSeconds > 0.0f ? InSeconds : (Row ? float(Row->TimeLimit) : 60.0f) + 30.0f;
	// Plays until the leave's answer came (or the run ended without one).
	int32 Frames = 0;
	const int32 MaxFrames = int32(Seconds / FrameSeconds);
	// Four things end the play: the frame limit, the mode going away, an answer other than
	// Waiting, and the End state, which covers a run that finishes without an answer.
	for (; Frames < MaxFrames && Weak.IsValid() && Weak->GetLastLeaveAnswer() == EBattleGameState::Waiting
		   && Weak->GetBattleGameState() != EBattleGameState::End;
		 ++Frames)
	{
		// Asking for a leave count of 0 keeps the claim from being sent again once a leave has
		// been counted, and keeps it out if the mode has already sent one itself.
		if (Claim && Weak->GetLeaveCount() == 0 && Weak->GetBattleGameState() == EBattleGameState::Playing)
		{
			Weak->SendDungeonLeave(StageID, 1, *Claim);
		}
		Loop->RunFrames(1, FrameSeconds);
		// A refused leave takes the player back to the story at once: what it sent and heard is kept.
		if (Weak.IsValid() && Weak->GetLeaveCount() > 0)
		{
			Result.Leaves = Weak->GetLeaveCount();
			Result.Answer = Weak->GetLastLeaveAnswer();
			Result.Claimed = Weak->GetLastLeaveDamage();
			Result.LeaveResult = Weak->GetLastLeaveResult();
		}
	}
	// The mode is gone, so what the loop copied after its last valid frame is all that is known of
	// the leave. The state history is not among those copies and is not filled here.
	if (!Weak.IsValid())
	{
		Report(FString::Printf(TEXT("the level changed after %.1f s: now %s"), double(Frames * FrameSeconds), Loop->GetWorld() ? *Loop->GetWorld()->GetName() : TEXT("none")));
		Result.FollowUpLevel = Loop->GetWorld() ? Loop->GetWorld()->GetName() : FString();
		Result.FollowUpStage = AwContentMode::CurrentStageID();
		return Result;
	}
	Result.Leaves = Weak->GetLeaveCount();
	Result.Answer = Weak->GetLastLeaveAnswer();
	Result.Claimed = Weak->GetLastLeaveDamage();
	Result.LeaveResult = Weak->GetLastLeaveResult();
	Result.States = Weak->GetStateHistory();
	Report(FString::Printf(TEXT("after %.1f s: %s; %s"), double(Frames * FrameSeconds), *Weak->Describe(), *Details(*Weak)));
	Report(FString::Printf(TEXT("%d leave(s) sent; answer %s; states %s"), Weak->GetLeaveCount(),
		Weak->GetLastLeaveAnswer() == EBattleGameState::Waiting ? TEXT("none") : *EnumToString(Weak->GetLastLeaveAnswer()), *History(*Weak)));
	// The answer's follow-up: the next run of the repeat, or the story stage.
	for (int32 Frame = 0; Frame < 600 && Weak.IsValid(); ++Frame)
	{
		Loop->RunFrames(1, FrameSeconds);
	}
	const ABattleGameMode* After = RunningMode(*Loop);
	Result.FollowUpLevel = Loop->GetWorld() ? Loop->GetWorld()->GetName() : FString();
	Result.FollowUpStage = AwContentMode::CurrentStageID();
	Report(FString::Printf(TEXT("follow-up: level %s, mode %s, stage %d"), *Result.FollowUpLevel, After ? *After->GetClass()->GetName() : TEXT("none"),
		Result.FollowUpStage));
	return Result;
}

const TCHAR* const AwContentModesDemo::ReachHelp = TEXT(
	"qv.Dev.Reach <gold|worldboss> [runs, 5] [past]: plays the runs one after another as qv.Dev.Content does (a ticket topped up on both sides "
	"when none is held), each run's claim beside the reach the in-process offline server holds it to and the hits the run landed beside the "
	"reach's, then the mean and luckiest claims, the "
	"reach over the mean, the refusals and the reach's hit, hits and each hit's outcomes; with past, each leave claims one more than the reach");

namespace
{
	// A big number's size, for the shares and ratios of a report.
	double AsDouble(const FBigInteger& Value) { return std::strtod(Value.ToString().GetStd().c_str(), nullptr); }

	// The hits the hero's side lands while a run plays (each passed on to whoever listened before; a
	// dodged hit never reaches the damage log): how many, by the hero and by its souls, and of which
	// kind.
	struct FRunHits : IQVDamageLogListener
	{
		// This reads the installed listener at construction, so the object has to be made before
		// it is installed itself. In the other order it would find itself here and pass each hit
		// to itself without end.
		IQVDamageLogListener* Before = TQVServices<IQVDamageLogListener>::GetInstalled();
		// Hits by anything on the team that is not a soul are counted here, a pet's included.
		int64 Hero = 0;
		int64 Souls = 0;
		int64 Critical = 0;
		int64 Fatal = 0;
		int64 Super = 0;

		// The earlier listener is served first and gets each event, also those that the filter
		// below leaves out of the count.
		void OnDamageLogged(AQVCharacter* Attacker, const FDamageParam& Param, const QVUnitInt& Damage) override
		{
			if (Before)
			{
				Before->OnDamageLogged(Attacker, Param, Damage);
			}
			if (Param.AttackerStatus.TeamID != 1 || Param.DamageType == EDamageType::Heal || Param.bDoge || Param.bBlocking)
			{
				return;
			}
			(Param.AttackerStatus.CharacterCategory == ECharacterCategory::Soul ? Souls : Hero) += 1;
			// A fatal hit is kept out of the criticals and a super-critical one out of the fatals.
			// A hit carrying all three flags therefore adds 1 to Super and nothing to the other
			// two.
			Critical += Param.bCritical && !Param.bFatal ? 1 : 0;
			Fatal += Param.bFatal && !Param.bSuperCritical ? 1 : 0;
			Super += Param.bSuperCritical ? 1 : 0;
		}
		// "77 hits landed (hero 16, souls 61): 9 critical, 1 fatal, 0 super-critical"
		FString Describe() const
		{
			return FString::Printf(TEXT("%lld hits landed (hero %lld, souls %lld): %lld critical, %lld fatal, %lld super-critical"),
				static_cast<long long>(Hero + Souls), static_cast<long long>(Hero), static_cast<long long>(Souls), static_cast<long long>(Critical),
				static_cast<long long>(Fatal), static_cast<long long>(Super));
		}
	};
}

// Each run compares the reach worked out before it with the damage its leave claimed, and the
// totals cover only runs whose leave was answered. The command needs the offline server in this
// process, because it reads that server's player data and changes its record.
void AwContentModesDemo::ReachCommand(const TArray<FString>& Args, TFunction<void(const FString& Line)> Report)
{
	const FString Name = Args.IsEmpty() ? FString() : Args[0].ToLower();
	const int32 Runs = Args.Num() >= 2 && Args[1].IsNumeric() ? FMath::Clamp(FCString::Atoi(*Args[1]), 1, 100) : 5;
	const bool bGold = Name == TEXT("gold");
	// "past": each run's leave claims one more than the reach as soon as the run plays.
	const bool bPast = Args.Num() >= 3 && Args[2].ToLower() == TEXT("past");
	UServerMgr* ServerMgr = UServerMgr::_Instance.Get();
	UProxyOffline* Proxy = ServerMgr ? Cast<UProxyOffline>(ServerMgr->GetServerProxy()) : nullptr;
	FOfflineServer* Server = Proxy ? Proxy->GetServer() : nullptr;
	UQVPlayerDataManager* ServerData = Server ? Server->GetPlayerDataManager() : nullptr;
	UTableManager* Tables = UTableManager::_Instance.Get();
	FGameData* Record = UClientDataManager::GetGameData();
	if ((!bGold && Name != TEXT("worldboss")) || !ServerData || !Tables || !Record)
	{
		Report(ServerData ? FString(ReachHelp) : FString(TEXT("no in-process offline server")));
		return;
	}
	// RunContent picks the stage by name from its own table, so these numbers have to agree with
	// the gold and worldboss rows there; otherwise the reach would belong to another stage than
	// the one played.
	const int32 StageID = bGold ? 400000 : 200000;
	const int32 Type = bGold ? 3 : 4;
	const EMoneyKind Ticket = bGold ? EMoneyKind::TICKET_GOLD_DUNGEON : EMoneyKind::TICKET_DRAGON_RAID;
	FBigInteger Sum;
	FBigInteger Luckiest;
	FBigInteger Reach;
	int32 Played = 0;
	int32 Refused = 0;
	for (int32 Run = 1; Run <= Runs; ++Run)
	{
		// The client's and the server's record are separate, so each is checked by itself. A count
		// of 0 becomes 1 and a count of 3 stays 3. This is repeated before each run, as the run
		// before may have used the ticket up.
		for (FGameData* Side : {Record, &Server->MutableRecord()})
		{
			if (Side->PlayerInfo_.Money.GetMoney(Ticket) < QVUnitCount(int64(1)))
			{
				Side->PlayerInfo_.Money.SetMoney(Ticket, QVUnitCount(int64(1)));
			}
		}
		// The reach is taken before the run, so the claim is measured against the player's state
		// at the start and not against anything the run changed.
		const FOfflineDamageReach Before = FOfflineDamageReach::OfStage(*ServerData, *Tables, StageID, Type);
		// One more than the reach is the smallest whole claim beyond it: a reach of 1000 gives
		// 1001.
		const FBigInteger Past = Before.Damage + FBigInteger(1);
		FRunHits RunHits;
		FContentRunResult Result;
		{
			// The inner block ends the listening as soon as the run is over, so the earlier
			// listener is back before the counts are printed. RunHits is declared outside because
			// it must outlive the scope that refers to it.
			TScopedQVServices<IQVDamageLogListener> Listening(RunHits);
			Result = RunContent(Name, 0.0f, [](const FString&) {}, bPast ? &Past : nullptr);
		}
		// A run without an answered leave has no claim to judge. It is reported and left out of
		// Played, and so out of the mean.
		if (Result.Leaves == 0 || Result.Answer == EBattleGameState::Waiting)
		{
			Report(FString::Printf(TEXT("run %d: no leave was answered (%s)"), Run, Result.ModeClass.IsEmpty() ? TEXT("the mode did not open") : *Result.ModeClass));
			continue;
		}
		++Played;
		// A leave result of 0 means paid and any other value refused. Refused claims still enter
		// the sum and the luckiest.
		const bool bRefused = Result.LeaveResult != 0;
		Refused += bRefused ? 1 : 0;
		Sum = Sum + Result.Claimed;
		Luckiest = Luckiest < Result.Claimed ? Result.Claimed : Luckiest;
		// The reach may differ from run to run; the largest is kept for the closing comparison.
		Reach = Reach < Before.Damage ? Before.Damage : Reach;
		// A reach of 0 gives a share of 0 instead of a division by zero.
		const double Share = Before.Damage > FBigInteger(0) ? AsDouble(Result.Claimed) / AsDouble(Before.Damage) : 0.0;
		double Land = 0.0;
		// The chances of the outcomes are added up as the part of the hits that lands. With
		// chances of 0.6 and 0.3, 100 hits give 90 landing on average.
		for (const FOfflineDamageReach::FOutcome& Outcome : Before.Outcomes)
		{
			Land += Outcome.Chance;
		}
		Report(FString::Printf(TEXT("run %d: claims %s of a reach of %s (%.4f of it; criticals x%.2f): %s; then level %s, stage %d; %s, of the "
									"reach's %.0f hits, %.0f landing on average"),
			Run, *Result.Claimed.ToString(), *Before.Damage.ToString(), Share, Before.CriticalFactor, bRefused ? TEXT("refused") : TEXT("paid"),
			*Result.FollowUpLevel, Result.FollowUpStage, *RunHits.Describe(), Before.Hits, Before.Hits * Land));
	}
	// Without an answered run there is nothing to sum up, and the mean below would divide by zero.
	if (Played == 0)
	{
		return;
	}
	// Worked out again after the last run, so these figures can differ from the reach printed
	// beside an earlier run.
	const FOfflineDamageReach Now = FOfflineDamageReach::OfStage(*ServerData, *Tables, StageID, Type);
	FString Odds;
	for (const FOfflineDamageReach::FOutcome& Outcome : Now.Outcomes)
	{
		// Two outcomes come out as, for example, "0.8 at x1, 0.2 at x2.5".
		Odds += FString::Printf(TEXT("%s%.4g at x%.4g"), Odds.IsEmpty() ? TEXT("") : TEXT(", "), Outcome.Chance, Outcome.Multiplier);
	}
	Report(FString::Printf(TEXT("the reach: %s a hit, %.0f hits of %.1f weights, each hit's outcomes %s"), *FBigInteger(Now.PerHit).ToString(), Now.Hits,
		Now.WeightedHits, *Odds));
	// Claims of 300 and 500 against a reach of 1000 give a mean of 400, a reach of 2.50 times the
	// mean and a luckiest claim of 0.5000 of the reach. Both ratios fall back to 0 when their
	// divisor is 0.
	const double Mean = AsDouble(Sum) / double(Played);
	Report(FString::Printf(TEXT("%d runs: mean claim %.0f, luckiest %s; the reach %s is %.2f times the mean, the luckiest %.4f of it; %d refused"), Played, Mean,
		*Luckiest.ToString(), *Reach.ToString(), Mean > 0.0 ? AsDouble(Reach) / Mean : 0.0, Reach > FBigInteger(0) ? AsDouble(Luckiest) / AsDouble(Reach) : 0.0,
		Refused));
}
