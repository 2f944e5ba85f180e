#include "Ashenwarden/Game/QVConsole.h"

#include "Ashenwarden/Battle/LoginGameMode.h"
#include "Ashenwarden/Service/ChattingMgr.h"
#include "Ashenwarden/Service/LoginManager.h"
#include "Ashenwarden/Service/SDKManager.h"
#include "Ashenwarden/Service/Service_AnalyticsMgr.h"
#include "Ashenwarden/Table/QVSkillScript.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "Ashenwarden/Battle/BattleStageManager.h"
#include "Ashenwarden/Battle/Spawn/CombatCoreDump.h"
#include "Ashenwarden/Control/Feedback/FloatingFeedback.h"
#include "Ashenwarden/Character/QVCharacterMovementComponent.h"
#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Game/QVGameInstance.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Server/ServerMgr.h"
#include "Ashenwarden/Server/ProxyOffline.h"
#include "Ashenwarden/Table/ItemsTable.h"
#include "Ashenwarden/Table/StagesTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/QVPSOTool.h"
#include "Ashenwarden/UI/BalanceTest/WS_BalanceTest.h"
#include "Ashenwarden/Editor/QVEditBlueprintLibrary.h"
#include "Engine/Config/ConsoleManager.h"
#include "Engine/Core/Transform.h"
#include "Engine/Framework/GameViewportClient.h"
#include "Engine/Platform/Screenshot.h"

int32 UQVConsole::RagdollTestNum = 1;

namespace
{
	bool HasNumericArgument(const TArray<FString>& Args)
	{
		return Args.Num() >= 1 && Args[0].IsNumeric();
	}
}

uint32 UQVConsole::ArgumentToUnsigned(const FString& Argument)
{
	const float Value = FCString::Atof(*Argument);
	if (std::isnan(Value) || Value <= 0.0f)
	{
		return 0;
	}
	// Too large for the unsigned range (a long run of digits reads as infinity): the largest value.
	if (Value >= 4294967296.0f)
	{
		return 0xffffffffu;
	}
	return uint32(Value);
}

void UQVConsole::CaptureScreenShot(const TArray<FString>& Args)
{
	if (!HasNumericArgument(Args))
	{
		return;
	}
	const uint32 Value = ArgumentToUnsigned(Args[0]);
	if (Value == 0)
	{
		FScreenshotRequest::RequestScreenshot(false);
	}
	else if (Value == 1)
	{
		FScreenshotRequest::RequestScreenshot(true);
	}
}

void UQVConsole::UIRenderEnable(const TArray<FString>& Args)
{
	if (!HasNumericArgument(Args))
	{
		return;
	}
	const uint32 Value = ArgumentToUnsigned(Args[0]);
	UQVGameInstance* Instance = UQVGameInstance::_Instance.Get();
	if (!Instance)
	{
		return;
	}
	UGameViewportClient* Viewport = Instance->GetGameViewportClient();
	if (!Viewport || !Instance->GetFirstLocalPlayerController())
	{
		return;
	}
	Viewport->SetGameLayerManagerVisible(Value != 0);
}

void UQVConsole::RagDollTestSetting(const TArray<FString>& Args)
{
	if (!HasNumericArgument(Args))
	{
		return;
	}
	RagdollTestNum = FCString::Atoi(*Args[0]);
}

void UQVConsole::SaveRenderTarget(const TArray<FString>& Args)
{
}

void UQVConsole::MovementTestSetting(const TArray<FString>& Args)
{
	if (!HasNumericArgument(Args))
	{
		return;
	}
	if (UQVGameInstance* Instance = UQVGameInstance::_Instance.Get())
	{
		Instance->m_MovementTestID = FCString::Atoi(*Args[0]);
	}
	UQVCharacterMovementComponent::SetMovementTestID(FCString::Atoi(*Args[0]));
}

void UQVConsole::AddItem(const TArray<FString>& Args)
{
	UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	if (Args.Num() < 2 || !Args[0].IsNumeric() || !Args[1].IsNumeric() || !PlayerData)
	{
		return;
	}
	const int32 ID = FCString::Atoi(*Args[0]);
	const int32 Count = int32(FMath::Min<uint32>(ArgumentToUnsigned(Args[1]), uint32(std::numeric_limits<int32>::max())));
	// Equipment copies go straight to the record; everything else through the item rules.
	const UTableManager* Tables = UTableManager::_Instance.Get();
	const FItemRow* Row = Tables ? Tables->ItemTable_Find(ID) : nullptr;
	EEquipType Type = EEquipType::None;
	const bool bGiven = Row && UQVPlayerDataManager::EquipTypeOf(Row->Category, Type)
		? PlayerData->Common_AddCount(Type, ID, Count) > 0
		: PlayerData->Item_AddCount(ID, QVUnitCount(Count), TEXT("developer"));
	std::printf("item %d: +%d %s\n", ID, Count, bGiven ? "given" : "refused");
}

void UQVConsole::WeaponAddLevel(const TArray<FString>& Args)
{
	UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	if (!HasNumericArgument(Args) || !PlayerData)
	{
		return;
	}
	const int32 Levels = int32(FMath::Min<uint32>(ArgumentToUnsigned(Args[0]), uint32(std::numeric_limits<int32>::max())));
	const int32 ID = PlayerData->Weapon_GetEquipItemID();
	QVUnitCount Before;
	QVUnitCount After;
	const int32 LevelBefore = PlayerData->Common_GetLevel(EEquipType::Weapon, ID);
	PlayerData->Money_GetCount(Before, EMoneyKind::ABRASIVE);
	const int32 Result = PlayerData->Common_AddLevel(EEquipType::Weapon, ID, Levels);
	PlayerData->Money_GetCount(After, EMoneyKind::ABRASIVE);
	std::printf("weapon %d: +%d levels asked, result %d, level %d -> %d, abrasive %s -> %s\n", ID, Levels, Result,
		LevelBefore, PlayerData->Common_GetLevel(EEquipType::Weapon, ID), *Before.ToString(ENumberViewType::None),
		*After.ToString(ENumberViewType::None));
}

void UQVConsole::AwakenAddLevel(const TArray<FString>& Args)
{
	UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	if (!HasNumericArgument(Args) || !PlayerData)
	{
		return;
	}
	const int32 Levels = int32(FMath::Min<uint32>(ArgumentToUnsigned(Args[0]), uint32(std::numeric_limits<int32>::max())));
	QVUnitCount Before;
	QVUnitCount After;
	const int32 LevelBefore = PlayerData->Awaken_GetLevel();
	PlayerData->Money_GetCount(Before, EMoneyKind::AWAKEN_STONE);
	const ECommonErrCode Result = PlayerData->Awaken_AddLevel(Levels);
	PlayerData->Money_GetCount(After, EMoneyKind::AWAKEN_STONE);
	std::printf("awakening: +%d levels asked, result %d, level %d -> %d, awaken stones %s -> %s\n", Levels, int32(Result),
		LevelBefore, PlayerData->Awaken_GetLevel(), *Before.ToString(ENumberViewType::None), *After.ToString(ENumberViewType::None));
}

void UQVConsole::Kill(const TArray<FString>& Args)
{
	UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	UBattleStageManager* Stages = UBattleStageManager::_Instance.Get();
	if (!HasNumericArgument(Args) || !PlayerData || !Stages)
	{
		return;
	}
	if (!Stages->GetStageRow())
	{
		Stages->InitStage(PlayerData->GetGameData().ContentInfo_.LastPlayStageID);
	}
	const FStageRow* Stage = Stages->GetStageRow();
	const int32 MonsterID = Stage && Stage->StageMonsters.Num() > 0 ? Stage->StageMonsters[0].MonsterID : 0;
	const uint32 Asked = FMath::Min(ArgumentToUnsigned(Args[0]), MaxKillsPerCommand);
	QVUnitCount GoldBefore;
	QVUnitCount GoldAfter;
	PlayerData->Money_GetCount(GoldBefore, EMoneyKind::GOLD);
	const FBigInteger ExpBefore = PlayerData->GetCurrentExp();
	const int32 LevelBefore = PlayerData->GetLevel();
	const FBattleSyncData* Batch = PlayerData->FindIdleSyncBatch();
	auto DropsHeld = [Batch]() {
		int64 N = 0;
		if (Batch)
		{
			for (const TMap<int32, int64>* Drops : {&Batch->AddWeapons, &Batch->AddAccessories, &Batch->AddClasses, &Batch->AddSouls,
					 &Batch->AddBooties, &Batch->AddExpendableItems, &Batch->AddGloves, &Batch->AddBelts})
			{
				for (const auto& Pair : *Drops)
				{
					N = FMath::SaturatingAdd<int64>(N, Pair.Value);
				}
			}
		}
		return N;
	};
	const int64 DropsBefore = DropsHeld();
	uint32 Killed = 0;
	while (Killed < Asked && PlayerData->Monster_Death(FTransform(), 1.0f, MonsterID, true))
	{
		++Killed;
	}
	if (FBattleSyncData* Held = PlayerData->FindIdleSyncBatch(); Held && Killed > 0)
	{
		// Kills beyond what play makes: the server takes them behind the developer switch.
		Held->bDeveloper = true;
	}
	PlayerData->Money_GetCount(GoldAfter, EMoneyKind::GOLD);
	std::printf("stage %d: %u of %u kills, gold %s -> %s, level %d -> %d, exp %s -> %s, %lld items dropped\n",
		Stage ? Stage->ID : 0, Killed, Asked, *GoldBefore.ToString(ENumberViewType::None), *GoldAfter.ToString(ENumberViewType::None),
		LevelBefore, PlayerData->GetLevel(), *ExpBefore.ToString(), *PlayerData->GetCurrentExp().ToString(),
		static_cast<long long>(DropsHeld() - DropsBefore));
}

#if !UE_BUILD_SHIPPING
namespace
{
	FAutoConsoleCommand GScreenShotCommand(TEXT("qv.Util.ScreenShot"),
		TEXT("0 : Only MainCamera Render\n1 : MainCamera Render + UI"),
		FConsoleCommandWithArgsDelegate::CreateStatic(&UQVConsole::CaptureScreenShot));
	FAutoConsoleCommand GUIEnableCommand(TEXT("qv.Util.UIEnable"),
		TEXT("0 : UI Draw Disable\n1 : UI Draw Enable"),
		FConsoleCommandWithArgsDelegate::CreateStatic(&UQVConsole::UIRenderEnable));
	FAutoConsoleCommand GRagdollNumCommand(TEXT("qv.Game.RagdollNum"),
		TEXT("Value Is RagdollNum"),
		FConsoleCommandWithArgsDelegate::CreateStatic(&UQVConsole::RagDollTestSetting));
	FAutoConsoleCommand GRtTexCommand(TEXT("qv.Test.RtTex"),
		TEXT("Value Is TextureOption"),
		FConsoleCommandWithArgsDelegate::CreateStatic(&UQVConsole::SaveRenderTarget));
	FAutoConsoleCommand GMoveCommand(TEXT("qv.Test.Move"),
		TEXT("Value Is MovementTestCode\n0 : Default\n2 : ResolveMove Pass\n3 : SlidingPass4 : CustomMove"),
		FConsoleCommandWithArgsDelegate::CreateStatic(&UQVConsole::MovementTestSetting));
	FAutoConsoleCommand GAddItemCommand(TEXT("qv.Dev.AddItem"),
		TEXT("Gives the second value of the item of the first"),
		FConsoleCommandWithArgsDelegate::CreateStatic(&UQVConsole::AddItem));
	FAutoConsoleCommand GWeaponAddLevelCommand(TEXT("qv.Dev.WeaponAddLevel"),
		TEXT("Levels the equipped weapon by the value against abrasive"),
		FConsoleCommandWithArgsDelegate::CreateStatic(&UQVConsole::WeaponAddLevel));
	FAutoConsoleCommand GAwakenAddLevelCommand(TEXT("qv.Dev.AwakenAddLevel"),
		TEXT("Awakens the player by the value against awaken stones (one roll)"),
		FConsoleCommandWithArgsDelegate::CreateStatic(&UQVConsole::AwakenAddLevel));
	FAutoConsoleCommand GKillCommand(TEXT("qv.Dev.Kill"),
		TEXT("Kills the value of monsters of the current story stage silently and prints the gains"),
		FConsoleCommandWithArgsDelegate::CreateStatic(&UQVConsole::Kill));
	FAutoConsoleCommand GStageCommand(TEXT("qv.Dev.Stage"), UBattleStageManager::ConsoleHelp, FConsoleCommandWithArgsDelegate::CreateLambda(
		[](const TArray<FString>& Args) { UBattleStageManager::Console_Stage(Args, [](const FString& L) { std::printf("  stage: %s\n", *L); }); }));
	FAutoConsoleCommand GLoginBackCommand(TEXT("AndroidBack"), TEXT("AndroidBack: the back key on the title level"),
		FConsoleCommandWithWorldAndArgsDelegate::CreateStatic(&ALoginGameMode::Console_AndroidBack));
	FAutoConsoleCommand GLoginDescribeCommand(TEXT("qv.Login.Describe"), TEXT("qv.Login.Describe: the login's states so far and the server login's answer"),
		FConsoleCommandWithWorldAndArgsDelegate::CreateStatic(&ALoginGameMode::Console_Describe));
#if AW_DEVELOPMENT_TOOLS
	FAutoConsoleCommand GCheatCommand(TEXT("qv.Dev.Cheat"),
		TEXT("qv.Dev.Cheat <function> [arguments]: calls one of the developers' cheat and editor functions and prints the settings"),
		FConsoleCommandWithWorldAndArgsDelegate::CreateStatic(&UQVEditBlueprintLibrary::Console_Cheat));
	FAutoConsoleCommand GBalCommand(TEXT("Bal"), TEXT("Bal: shows or collapses the balance test panel"),
		FConsoleCommandWithArgsDelegate::CreateStatic(&UWS_BalanceTest::Console_Toggle));
	FAutoConsoleCommand GBalanceCommand(TEXT("qv.Dev.Balance"),
		TEXT("qv.Dev.Balance [X1|X5|X10|M10|H1|H6]: presses a button of the balance test panel and prints its texts"),
		FConsoleCommandWithArgsDelegate::CreateStatic(&UWS_BalanceTest::Console_Press));
	FAutoConsoleCommand GPSOToolCommand(TEXT("qv.Dev.PSOTool"), TEXT("qv.Dev.PSOTool [seconds, 120]: runs the shader-cache warm-up walks over the content; prints the progress and what was recorded"),
		FConsoleCommandWithArgsDelegate::CreateStatic(&UQVPSOTool::Console_Run));
#endif
	FAutoConsoleCommand GConsoleListCommand(TEXT("console.list"),
		TEXT("console.list [prefix]: every registered console command and variable, one a line, with the first line of its help"),
		FConsoleCommandWithArgsDelegate::CreateLambda([](const TArray<FString>& Args) {
			IConsoleManager& Console = IConsoleManager::Get();
			for (const FString& Name : Console.GetObjectNames(Args.Num() > 0 ? Args[0] : FString()))
			{
				IConsoleObject* Object = Console.FindConsoleObject(*Name);
				FString Help = Object ? FString(Object->GetHelp()) : FString();
				FString FirstLine;
				if (!Help.Split(TEXT("\n"), &FirstLine, nullptr))
				{
					FirstLine = Help;
				}
				std::printf("  console: %s %s: %s\n", Object && Object->AsVariable() ? "variable" : "command", *Name, *FirstLine);
			}
		}));
	FAutoConsoleCommand GCoreDumpCommand(TEXT("core.dump"), AwCombatCoreDump::DumpHelp, FConsoleCommandWithWorldAndArgsDelegate::CreateLambda(
		[](const TArray<FString>&, UWorld* World) { AwCombatCoreDump::DumpCommand(World, [](const FString& L) { std::printf("  core: %s\n", *L); }); }));
	FAutoConsoleCommand GControlDumpCommand(TEXT("control.dump"),
		TEXT("control.dump: the floating texts live by kind, the health bars, the level-up floaters, corpse fragments, see-through fading and collection values, with their counts since start"),
		FConsoleCommandWithWorldAndArgsDelegate::CreateLambda([](const TArray<FString>& Args, UWorld* World) { FloatingFeedback::ConsoleDump(Args, World); }));
	FAutoConsoleCommand GServerSendCommand(TEXT("qv.Server.Send"),
		TEXT("Sends one ranking, shop, mail, event, refresh or developer request: <action> [values...]; prints the body"),
		FConsoleCommandWithArgsDelegate::CreateStatic(&UServerMgr::Console_SendRequest));
	FAutoConsoleCommand GSkillScriptCommand(TEXT("qv.Dev.SkillScript"), TEXT("qv.Dev.SkillScript <script> [level]: parses an action script and prints its records at the level"),
		FConsoleCommandWithArgsDelegate::CreateLambda([](const TArray<FString>& Args) {
			const FSkillScriptData Data = UQVSkillScript::ParseScript(Args.Num() > 0 ? Args[0] : FString());
			const int32 Level = Args.Num() > 1 ? FCString::Atoi(*Args[1]) : 1;
			for (const FSkillScript_HitData& Hit : Data.HitDataList)
				std::printf("  skill script: %s = %g (%d properties)\n", *EnumToString(Hit.SkillType), UQVSkillScript::GetHitDataValue(Hit, Level), Hit.PropertyMap.Num());
			for (const FMesmerizedInfo& Mes : Data.CreateMesmerizedList(Level))
				std::printf("  skill script: Mes %s p %g t %g\n", *EnumToString(Mes.MesState), Mes.Probability, Mes.RemainTime);
			for (const FCharacterBuffInfo_Probability& Buff : Data.CreateBuffInfoList(Level))
				std::printf("  skill script: Buff %s p %g t %g v %g\n", *EnumToString(Buff.BuffInfo.BuffType), Buff.Probability, Buff.BuffInfo.RemainTime, Buff.BuffInfo.Value);
		}));
	FAutoConsoleCommand GPushDeliverCommand(TEXT("push.deliver"), TEXT("push.deliver <title> [body]: a push message from the cloud; prints whether it is shown"),
		FConsoleCommandWithArgsDelegate::CreateStatic(&USDKManager::Console_DeliverPush));
	FAutoConsoleCommand GAnalyticsDumpCommand(TEXT("analytics.dump"), TEXT("analytics.dump: the retention record and the calls the analytics and attribution services heard"),
		FConsoleCommandWithArgsDelegate::CreateStatic(&UService_AnalyticsMgr::Console_Dump));
	FAutoConsoleCommand GUpdateCheckCommand(TEXT("sdk.updatecheck"), TEXT("sdk.updatecheck [build] [review build]: the login's update decision on the remote configuration"),
		FConsoleCommandWithArgsDelegate::CreateStatic(&USDKManager::Console_UpdateCheck));
	FAutoConsoleCommand GAdsShowCommand(TEXT("ads.show"), TEXT("ads.show: a rewarded ad, then the ad bonus claimed with its proof"), FConsoleCommandWithArgsDelegate::CreateStatic(&USDKManager::Console_ShowAds));
	FAutoConsoleCommand GAdsScriptCommand(TEXT("ads.script"), TEXT("ads.script <reward|click|duplicate|close|fail|timeout> [failed loads]"), FConsoleCommandWithArgsDelegate::CreateStatic(&USDKManager::Console_ScriptAds));
	FAutoConsoleCommand GStoreBuyCommand(TEXT("store.buy"), TEXT("store.buy <product id>: a real-money purchase through the store and the server's receipt check"), FConsoleCommandWithArgsDelegate::CreateStatic(&USDKManager::Console_Buy));
	FAutoConsoleCommand GStoreScriptCommand(TEXT("store.script"), TEXT("store.script <charge|cancel|fail|timeout|duplicate> [delay ms]"), FConsoleCommandWithArgsDelegate::CreateStatic(&USDKManager::Console_ScriptStore));
	FAutoConsoleCommand GChatSendCommand(TEXT("chat.send"), TEXT("chat.send <text...>: the player's line through the chat checks (joins the chat first)"), FConsoleCommandWithArgsDelegate::CreateStatic(&UChattingMgr::Console_Send));
	FAutoConsoleCommand GChatInjectCommand(TEXT("chat.inject"), TEXT("chat.inject <nickname> <ranking> <text...>: a line of a second simulated player"), FConsoleCommandWithArgsDelegate::CreateStatic(&UChattingMgr::Console_Inject));
	FAutoConsoleCommand GChatSocketCommand(TEXT("chat.socket"), TEXT("chat.socket <text...>: one line through the unused socket back-end (recorded, reaches nobody)"), FConsoleCommandWithArgsDelegate::CreateStatic(&UChatObject_Socket::Console_Socket));
	FAutoConsoleCommand GChatDumpCommand(TEXT("chat.dump"), TEXT("chat.dump: the received lines"), FConsoleCommandWithArgsDelegate::CreateStatic(&UChattingMgr::Console_Dump));
	FAutoConsoleCommand GChatConnectCommand(TEXT("chat.connect"), TEXT("chat.connect [channel]: joins the channel (the record's by default)"), FConsoleCommandWithArgsDelegate::CreateStatic(&UChattingMgr::Console_Connect));
	FAutoConsoleCommand GLoginLinkCommand(TEXT("login.link"), TEXT("login.link <google|apple>: links the provider to the signed-in user"), FConsoleCommandWithArgsDelegate::CreateStatic(&ULoginManager::Console_Link));
	FAutoConsoleCommand GLoginLogOutCommand(TEXT("login.logout"), TEXT("login.logout: signs out of the providers and the platform"), FConsoleCommandWithArgsDelegate::CreateStatic(&ULoginManager::Console_LogOut));
	FAutoConsoleCommand GLoginDeleteCommand(TEXT("login.delete"), TEXT("login.delete: deletes the account on the game server, then the platform user"), FConsoleCommandWithArgsDelegate::CreateStatic(&ULoginManager::Console_Delete));
	FAutoConsoleCommand GLoginScriptCommand(TEXT("login.script"), TEXT("login.script <google|apple> <success|cancel|fail|timeout|duplicate> [delay ms]"), FConsoleCommandWithArgsDelegate::CreateStatic(&ULoginManager::Console_Script));
	FAutoConsoleCommand GLoginStatusCommand(TEXT("login.status"), TEXT("login.status: whether a user is signed in and its linked providers"), FConsoleCommandWithArgsDelegate::CreateStatic(&ULoginManager::Console_Status));
	FAutoConsoleCommand GClientDataCommand(TEXT("qv.Dev.ClientData"),
		TEXT("Prints the client data manager: its set-up rows and controllers, the current stage, the events and notices"),
		FConsoleCommandWithArgsDelegate::CreateStatic(&UClientDataManager::Console_Dump));
	FAutoConsoleCommand GOfflineRequestCommand(TEXT("qv.Dev.OfflineRequest"),
		TEXT("Hands the request text (JSON) to the offline server and prints its code and database"),
		FConsoleCommandWithArgsDelegate::CreateStatic(&UProxyOffline::Developer_Request));
}
#endif
