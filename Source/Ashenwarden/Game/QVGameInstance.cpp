/*
 * Runs the game session from start-up to shutdown: Init installs the service seams, lets the base
 * class build the managers, seeds the random streams, loads the shared classes and hooks the
 * application events, and Shutdown takes the seams down again. Between them, Tick advances the UTC
 * clock that Init started from the device. A restart is spread over several calls: ReStartGame
 * binds RestartDelegate and opens the title level, OnWorldChanged runs the delegate when that
 * level's world arrives, and OnWorldInit rebuilds the managers and unbinds it. Music, battle and
 * server-character calls look up their world, actor or manager at the time of the call, because a
 * level change can destroy what they used before.
 */
#include "Ashenwarden/Game/QVGameInstance.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

#include "Ashenwarden/AI/Decorator/BTGameDecorators.h"
#include "Ashenwarden/AI/Task/BTGameTasks.h"
#include "Ashenwarden/Ashenwarden.h"
#include "Ashenwarden/Core/QVAudio.h"
#include "Ashenwarden/Character/QVCharacterUID.h"
#include "Ashenwarden/Character/CharacterStatusComponent.h"
#include "Ashenwarden/Character/QVPlayerCharacter.h"
#include "Ashenwarden/Character/QVServerCharacter.h"
#include "Ashenwarden/Control/Input/BattlePlayerController.h"
#include "Ashenwarden/Control/Input/PreInputProcessor.h"
#include "Ashenwarden/Core/QVCommonData.h"
#include "Ashenwarden/Core/QVGameUtil.h"
#include "Ashenwarden/Game/QVLiveRecordServices.h"
#include "Ashenwarden/Battle/BattleGameMode.h"
#include "Ashenwarden/Game/QVBattleModeHost.h"
#include "Ashenwarden/Game/QVLiveMonsterBattleServices.h"
#include "Ashenwarden/Game/QVLiveAutoGrowUpServices.h"
#include "Ashenwarden/Game/QVLiveDropServices.h"
#include "Ashenwarden/Game/QVUIGameHooks.h"
#include "Ashenwarden/Game/QVManagers.h"
#include "Ashenwarden/Game/QVLoginModeHooks.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/UI/Ctrl_PopupHistory.h"
#include "Ashenwarden/Core/ManagerBase.h"
#include "Ashenwarden/Manager/OptionManager.h"
#include "Ashenwarden/UI/UIManager.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Server/ServerMgr.h"
#include "Ashenwarden/Service/Service_AnalyticsMgr.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/Net_MessageBoxWidget.h"
#include "Engine/Framework/CoreUObjectDelegates.h"
#include "Engine/Framework/EngineSettings.h"
#include "Engine/Framework/GameplayStatics.h"
#include "Engine/Framework/KismetSystemLibrary.h"
#include "Engine/Framework/ShaderPipelineCache.h"
#include "Engine/Framework/SlateApplication.h"
#include "Engine/Framework/World.h"
#include "Engine/Navigation/NavigationSystem.h"
#include "Engine/Config/ConfigCacheIni.h"
#include "Engine/Platform/ApplicationLifecycle.h"
#include "Engine/Platform/PlatformClock.h"
#include "Engine/Runtime/Async.h"
#include "Engine/Text/Internationalization.h"
#include "Engine/UMG/WidgetLayout.h"

// Weak, so it does not keep the instance alive and reads null once the instance is gone; users
// have to check it.
TWeakObjectPtr<UQVGameInstance> UQVGameInstance::_Instance;

// The _C suffix names the class generated from the blueprint, not the blueprint asset itself. A
// path without it would not lead to a class that can be instantiated.
const TCHAR* UQVGameInstance::DefaultAIControllerPath =
	TEXT("/Game/Tavik/Characters/Monster/AI/BP_MonsterAIController.BP_MonsterAIController_C");
const TCHAR* UQVGameInstance::JoyStickWidgetPath = TEXT("WidgetBlueprint'/Game/Tavik/UMG/Touch/BP_Joystick.BP_Joystick_C'");
const TCHAR* UQVGameInstance::HpBarWidgetPath = TEXT("WidgetBlueprint'/Game/Tavik/UMG/WG_HpBar.WG_HpBar_C'");
const TCHAR* UQVGameInstance::SpeechBubbleWidgetPath = TEXT("WidgetBlueprint'/Game/Tavik/UMG/WG_SpeechBubble.WG_SpeechBubble_C'");

// ---- Start-up ----------------------------------------------------------------------------------------

void UQVGameInstance::Init()
{
	// Has to come before Super::Init, which creates the managers: their Initialize may already
	// look for the instance or for one of the services installed below.
	_Instance = this;
	// The layers below reach the game instance and the live managers through their seams.
	TQVServices<IQVGameServices>::Install(this);
	TQVServices<IQVRecordServices>::Install(&GetLiveRecordServices());
	TQVServices<IQVMonsterBattleServices>::Install(&GetLiveMonsterBattleServices());
	TQVServices<IQVDropServices>::Install(&GetLiveDropServices());
	TQVServices<IQVAutoGrowUpServices>::Install(&GetLiveAutoGrowUpServices());
	TQVServices<IQVUIGameHooks>::Install(&FQVUIGameHooks::Get());
	TQVServices<IQVBattleModeHost>::Install(&FQVBattleModeHost::Get());
	FQVManagers::Register();
	// The game's tree nodes, so that the tree assets can name them.
	AwGameAINodes::RegisterDecoratorClasses();
	AwGameAINodes::RegisterTaskClasses();
	FQVLoginModeHooks::Get().StartSession();
	// Creates every manager and runs its Initialize.
	Super::Init();

	// The process-wide random streams: the run's seed when one is set (a reproducible run), else
	// the calendar time in seconds (the device clock).
	SeedRandomStreams();

	// The device settings, command-line overrides included.
	UGameUserSettings::GetGameUserSettings()->ApplySettings(true);

	// The four classes characters and controllers make their widgets and AI from; each stays null
	// when its asset is missing.
	DefaultAIController = UClass::FindClassByAssetPath(DefaultAIControllerPath);
	JoyStickWidgetTemplate = UClass::FindClassByAssetPath(JoyStickWidgetPath);
	// Fallback for a class that the lookup by asset path did not find: the widget layouts are
	// asked for it with the same path. The other two widget templates below are resolved the same
	// way; the AI controller class has no such second step.
	if (!JoyStickWidgetTemplate)
	{
		JoyStickWidgetTemplate = FWidgetLayouts::LoadWidgetClass(JoyStickWidgetPath);
	}
	HpBarWidgetTemplate = UClass::FindClassByAssetPath(HpBarWidgetPath);
	if (!HpBarWidgetTemplate)
	{
		HpBarWidgetTemplate = FWidgetLayouts::LoadWidgetClass(HpBarWidgetPath);
	}
	SpeechBubbleTemplate = UClass::FindClassByAssetPath(SpeechBubbleWidgetPath);
	if (!SpeechBubbleTemplate)
	{
		SpeechBubbleTemplate = FWidgetLayouts::LoadWidgetClass(SpeechBubbleWidgetPath);
	}

	FCoreUObjectDelegates::PreLoadMap.AddUObject(this, &UQVGameInstance::OnPreLoadMap);

	// Second phase of the managers, in the collection's order.
	const TArray<UManagerBase*> Managers = GetSubsystemArray<UManagerBase>();
	// Runs only after Super::Init has initialised the whole collection, so a manager can rely here
	// on the others having been through their Initialize, whatever their order.
	for (UManagerBase* Manager : Managers)
	{
		if (IsValid(Manager))
		{
			Manager->OnPostInitialize();
		}
	}

	// The device's UTC time is only the starting value. Tick adds the frame times to it, and
	// SetServerTime can replace it at any moment, so later readings need not match the device
	// clock.
	ServerTime_ = FDateTime::UtcNow();
	bAutoLogin_BattleConnect_ = false;

	UService_AnalyticsMgr::StartSession();

	// These events may come on another thread, so the background and foreground handlers move
	// their work to the game thread themselves.
	FCoreDelegates::ApplicationWillEnterBackgroundDelegate.AddUObject(this, &UQVGameInstance::OnEnterBackgroundGame);
	FCoreDelegates::ApplicationHasEnteredForegroundDelegate.AddUObject(this, &UQVGameInstance::OnEnterForegroundGame);
	FCoreDelegates::ApplicationWillTerminateDelegate.AddUObject(this, &UQVGameInstance::OnWillTerminate);
}

// Returns an optional so that a seed of 0 stays distinct from no seed at all. A missing config, a
// missing key and a blank value give unset silently; a value that cannot be used gives unset with
// a warning.
TOptional<int32> UQVGameInstance::ReadRunSeed()
{
	FString Text;
	if (!GConfig || !GConfig->GetString(SeedSection, TEXT("Seed"), Text, GGameIni))
	{
		return {};
	}
	Text = Text.TrimStartAndEnd();
	if (Text.IsEmpty())
	{
		return {};
	}
	const std::string Digits = Text.GetStd();
	char* End = nullptr;
	// strtoll sets errno on overflow but does not clear it on success, so an old error left here
	// would make a good number look bad.
	errno = 0;
	const long long Value = std::strtoll(Digits.c_str(), &End, 10);
	// End must have reached the terminator, so "12abc" is refused because parsing stops at the
	// "a". The range test is needed because long long is wider than the seed: 3000000000 parses
	// without an error but exceeds MAX_int32 (2147483647), and the cast below would change it.
	if (errno != 0 || !End || *End != '\0' || Value < MIN_int32 || Value > MAX_int32)
	{
		UE_LOG(LogAshenwarden, Warning, TEXT("Seed of [%s] is not a whole number (%s); the clock seeds the run"), SeedSection, *Text);
		return {};
	}
	return int32(Value);
}

void UQVGameInstance::SeedRandomStreams()
{
	RunSeed_ = ReadRunSeed();
	// Tests whether a seed is set, not its value, so a configured 0 also gives a reproducible run.
	if (RunSeed_.IsSet())
	{
		const int32 Seed = RunSeed_.GetValue();
		FMath::RandInit(Seed);
		FMath::SRandInit(Seed);
		UE_LOG(LogAshenwarden, Display, TEXT("Random streams seeded with %d"), Seed);
		return;
	}
	// Without a seed the engine's stream takes the clock and the C-library style stream keeps its
	// own start.
	FMath::SRandInit(int32(FDateTime::UtcNow().ToUnixTimestamp() & 0x7fffffff));
}

void UQVGameInstance::OnStart()
{
	Super::OnStart();
	const FString Code = UKismetSystemLibrary::GetLocalCurrencyCode();
	// KRW stands in when the platform reports no currency code, so CurrencyCode is not left empty.
	UQVCommonData::CurrencyCode = Code.IsEmpty() ? FString(TEXT("KRW")) : Code;

	// Every touch passes the game's pre-processor, behind those already registered.
	FSlateApplication::Get().UnregisterInputPreProcessor(InputProcessor);
	InputProcessor = MakeShared<FPreInputProcessor>();
	FSlateApplication::Get().RegisterInputPreProcessor(InputProcessor, -1);

	// The pipeline states are precompiled in small batches while the game plays.
	if (FPipelineFileCacheManager::IsPipelineFileCacheEnabled())
	{
		FShaderPipelineCache::SetBatchMode(FShaderPipelineCache::BatchMode::Background);
		FShaderPipelineCache::ResumeBatching();
	}
}

void UQVGameInstance::Shutdown()
{
	// The base class shuts down while the services are still installed, so whatever it tears down
	// can still reach them. IQVGameServices, the first one installed in Init, is the last to go.
	Super::Shutdown();
	UService_AnalyticsMgr::EndSession();
	FSlateApplication::Get().UnregisterInputPreProcessor(InputProcessor);
	FQVLoginModeHooks::Get().EndSession();
	TQVServices<IQVBattleModeHost>::Uninstall(&FQVBattleModeHost::Get());
	TQVServices<IQVUIGameHooks>::Uninstall(&FQVUIGameHooks::Get());
	TQVServices<IQVRecordServices>::Uninstall(&GetLiveRecordServices());
	TQVServices<IQVMonsterBattleServices>::Uninstall(&GetLiveMonsterBattleServices());
	TQVServices<IQVDropServices>::Uninstall(&GetLiveDropServices());
	TQVServices<IQVAutoGrowUpServices>::Uninstall(&GetLiveAutoGrowUpServices());
	TQVServices<IQVGameServices>::Uninstall(this);
}

// ---- The game clock ------------------------------------------------------------------------------------

void UQVGameInstance::Tick(float DeltaTime)
{
	// floor(DeltaTime * 10^7 + 0.5) in double precision. A broken delta (negative, NaN, infinite)
	// leaves the clock alone; a huge one is clamped instead of overflowing.
	const int64 Ticks = FPlatformClock::SecondsToTicks(double(DeltaTime));
	// A tick is 100 nanoseconds, so a frame of 0.5 s adds 5000000 ticks. The test also means that
	// the clock is never moved backwards here.
	if (Ticks > 0)
	{
		ServerTime_ += FTimespan(Ticks);
	}
	// The battle sound limits count per frame in every level, not only where a battle mode ticks.
	UQVGameUtil::PlayBattleSoundStartFrame();
}

bool UQVGameInstance::IsTickable() const
{
	// The class template is an object of this class too. If it ticked, it would start the battle
	// sound frame a second time in each frame.
	return !IsTemplate();
}

TStatId UQVGameInstance::GetStatId() const
{
	RETURN_QUICK_DECLARE_CYCLE_STAT(UQVGameInstance, STATGROUP_Tickables);
}

// ---- World changes and the restart -----------------------------------------------------------------------

void UQVGameInstance::OnWorldChanged(UWorld* OldWorld, UWorld* NewWorld)
{
	// Each level's random points (spawn spots, patrol points) draw from the run's seed.
	if (NewWorld && RunSeed_.IsSet())
	{
		// Each new world gets the same seed again, so a level's points do not depend on which
		// levels were visited before it. A world without a navigation system is passed over.
		if (UNavigationSystemV1* Nav = UNavigationSystemV1::GetCurrent(NewWorld))
		{
			Nav->SetRandomSeed(RunSeed_.GetValue());
		}
	}
	// Everything below is for the arrival at the title level; other worlds, and a change to no
	// world, stop here.
	if (!NewWorld || NewWorld->GetFName() != LoginLevelName)
	{
		return;
	}
	if (UNet_MessageBoxWidget* Box = NetMessageBoxWidget.Get())
	{
		Box->RemoveFromParent();
	}
	// ReStartGame binds this delegate. When the title level is opened in another way, such as by
	// OpenLevel_Lobby, it is normally unbound and the managers are kept.
	if (RestartDelegate.IsBound())
	{
		RestartDelegate.Execute();
	}
}

void UQVGameInstance::OnWorldInit()
{
	if (ManagerCollection)
	{
		// The same collection object is emptied and filled again with this instance as its owner.
		// State that has to outlive a restart must therefore be kept outside the managers, as
		// IdleSyncBatches_ is.
		ManagerCollection->Deinitialize();
		ManagerCollection->Initialize(this);
	}
	// Fetched after the collection was initialised again, so the list holds the new managers; a
	// list taken earlier would hold the old ones.
	const TArray<UManagerBase*> Managers = GetSubsystemArray<UManagerBase>();
	for (UManagerBase* Manager : Managers)
	{
		if (!IsValid(Manager))
		{
			continue;
		}
		// Timers are cleared before OnPostInitialize, so those a manager starts there survive. A
		// timer it started in its Initialize does not, which differs from the first start in Init.
		GetTimerManager().ClearAllTimersForObject(Manager);
		Manager->OnPostInitialize();
	}
	// Makes the rebuild happen once per ReStartGame; left bound, the next visit to the title level
	// would rebuild the managers again.
	RestartDelegate.Unbind();
}

void UQVGameInstance::LoadComplete(const float LoadTime, const FString& MapName)
{
	// A new map starts with no character out of its pool; the list keeps its room for the next.
	FQVCharacterUID::Creative_UID_List.Reset();
}

void UQVGameInstance::ReStartGame()
{
	// Bound before the level is opened, because OnWorldChanged checks the delegate when the title
	// world arrives. The managers stay as they are until then.
	RestartDelegate.BindUObject(this, &UQVGameInstance::OnWorldInit);
	if (GetWorld())
	{
		GetTimerManager().ClearTimer(OnMail_AutoRequestTimerHandle);
		OnMail_AutoRequestTimerHandle.Invalidate();
	}
	UGameplayStatics::OpenLevel(this, LoginLevelName, true, FString());
}

// ---- Levels ---------------------------------------------------------------------------------------------

void UQVGameInstance::OpenLevel(FName LevelName, bool bAbsolute, FString Options)
{
	// The popup history is reached through the UI manager and is emptied before the travel starts,
	// so popups of the old level are not carried into the next one. Without a history the level
	// still opens.
	if (UCtrl_PopupHistory* History = UCtrl_PopupHistory::FindFor(UUIManager::_Instance.Get()))
	{
		History->Restart(nullptr);
	}
	UGameplayStatics::OpenLevel(this, LevelName, bAbsolute, Options);
}

void UQVGameInstance::OpenLevel_Lobby() const
{
	// The lobby is the LoginLevelName level, the same one that ReStartGame opens.
	UGameplayStatics::OpenLevel(this, LoginLevelName, true, FString());
}

void UQVGameInstance::OpenLevel_Scenario() const
{
	UGameplayStatics::OpenLevel(this, ScenarioLevelName, true, FString());
}

void UQVGameInstance::QuitGame()
{
	UWorld* World = GetWorld();
	APlayerController* Player = World ? GetFirstLocalPlayerController(World) : nullptr;
	UKismetSystemLibrary::QuitGame(World, Player, EQuitPreference::Quit, true);
}

bool UQVGameInstance::IsStoryStagePlaying() const
{
	const ABattleGameMode* Mode = BattleGameMode_.Get();
	// A missing mode counts as no story: BattleGameMode_ reads null once the level that owned the
	// mode has gone.
	return Mode && (Mode->GetGameMode() == EGameMode::Battle || Mode->GetGameMode() == EGameMode::OccupationWar);
}

void UQVGameInstance::Update_BattleTeamSet(int32 Slot)
{
	if (UClientDataManager* ClientData = UClientDataManager::_Instance.Get())
	{
		ClientData->Update_BattleTeamSet(Slot);
	}
}

// ---- Background and foreground ------------------------------------------------------------------------

void UQVGameInstance::OnEnterBackgroundGame()
{
	if (!IsInGameThread())
	{
		// The task holds a weak pointer because it runs later: if the instance has been destroyed
		// by then, it does nothing. On the game thread the work is done at once, before this call
		// returns.
		AsyncTask(ENamedThreads::GameThread, [Weak = TWeakObjectPtr<UQVGameInstance>(this)]()
			{
				if (UQVGameInstance* Instance = Weak.Get())
				{
					Instance->RunEnterBackground();
				}
			});
		return;
	}
	RunEnterBackground();
}

void UQVGameInstance::OnEnterForegroundGame()
{
	if (!IsInGameThread())
	{
		AsyncTask(ENamedThreads::GameThread, [Weak = TWeakObjectPtr<UQVGameInstance>(this)]()
			{
				if (UQVGameInstance* Instance = Weak.Get())
				{
					Instance->RunEnterForeground();
				}
			});
		return;
	}
	RunEnterForeground();
}

void UQVGameInstance::RunEnterBackground()
{
	// CurSceneType_ starts as Login, so nothing is scheduled, saved or sent until SetCurSceneType
	// has moved the game past the login scene.
	if (CurSceneType_ == ESceneType::Login)
	{
		return;
	}
	if (UOptionManager* Options = UOptionManager::_Instance.Get())
	{
		// The offline-reward notification is scheduled when the player leaves and cleared by
		// RunEnterForeground on return, so the two calls have to stay paired.
		Options->Push_LocalNotification_OfflineReward_RegisterSchedule();
		Options->SaveOptionData();
	}
	if (UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get())
	{
		// The response delegate is left unbound, so nothing here waits for the server's answer.
		PlayerData->SendIdleSync(FServerResponseDelegate());
	}
}

void UQVGameInstance::RunEnterForeground()
{
	if (CurSceneType_ == ESceneType::Login)
	{
		return;
	}
	if (UOptionManager* Options = UOptionManager::_Instance.Get())
	{
		Options->Push_LocalNotification_OfflineReward_ClearSchedule();
		Options->SaveOptionData();
	}
	if (UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get())
	{
		PlayerData->SendIdleSync(FServerResponseDelegate());
	}
}

// ---- The mail timer ------------------------------------------------------------------------------------

void UQVGameInstance::Start_AutoRequest()
{
	// Setting the handle again replaces the running timer.
	GetTimerManager().SetTimer(OnMail_AutoRequestTimerHandle, this, &UQVGameInstance::AutoRequest_MailList, 300.0f, true, 300.0f);
}

void UQVGameInstance::Stop_AutoRequest()
{
	// With no world the call returns before it touches the timer manager, and the handle keeps its
	// value.
	if (!GetWorld())
	{
		return;
	}
	if (GetTimerManager().TimerExists(OnMail_AutoRequestTimerHandle))
	{
		GetTimerManager().ClearTimer(OnMail_AutoRequestTimerHandle);
	}
	OnMail_AutoRequestTimerHandle.Invalidate();
}

void UQVGameInstance::AutoRequest_MailList()
{
	// The server manager refuses the request when it cannot be sent now.
	if (UServerMgr* Server = UServerMgr::_Instance.Get())
	{
		Server->send_GetMailList();
	}
}

// ---- Music ------------------------------------------------------------------------------------------------

void UQVGameInstance::CreateAudio()
{
	UWorld* World = GetWorld();
	Audio = World ? World->SpawnActor<AQVAudio>() : nullptr;
}

AQVAudio* UQVGameInstance::EnsureAudio()
{
	// The music actor belongs to a world and is destroyed with it, after which Audio reads null.
	// The next music call then spawns a new one in the current world.
	if (!Audio.Get())
	{
		CreateAudio();
	}
	return Audio.Get();
}

void UQVGameInstance::BGM_Play(FName SoundName)
{
	// Asking for the track that is already current changes nothing, so callers can repeat the
	// request without restarting the music.
	if (SoundName == CurrentBGMName)
	{
		return;
	}
	CurrentBGMName = SoundName;
	AQVAudio* Music = EnsureAudio();
	if (!Music)
	{
		return;
	}
	if (UTableManager* Tables = UTableManager::_Instance.Get())
	{
		Tables->PlayBGM(GetWorld(), Music->AudioComponent.Get(), SoundName);
	}
}

void UQVGameInstance::BGM_SetPaused(bool bPaused)
{
	AQVAudio* Music = EnsureAudio();
	if (UAudioComponent* Component = Music ? Music->AudioComponent.Get() : nullptr)
	{
		Component->SetPaused(bPaused);
	}
}

void UQVGameInstance::BGM_FadeIn(float FadeOutDuration, float FadeVolumeLevel)
{
	AQVAudio* Music = EnsureAudio();
	if (UAudioComponent* Component = Music ? Music->AudioComponent.Get() : nullptr)
	{
		// FadeOutDuration is the length of the fade-in here, in seconds. The 0.0f is the start
		// position, so the sound plays from its beginning.
		Component->FadeIn(FadeOutDuration, FadeVolumeLevel, 0.0f, EAudioFaderCurve::Linear);
	}
}

void UQVGameInstance::BGM_FadeOut(float FadeOutDuration, float FadeVolumeLevel)
{
	AQVAudio* Music = EnsureAudio();
	if (UAudioComponent* Component = Music ? Music->AudioComponent.Get() : nullptr)
	{
		Component->FadeOut(FadeOutDuration, FadeVolumeLevel, EAudioFaderCurve::Linear);
	}
}

// ---- Culture ------------------------------------------------------------------------------------------------

void UQVGameInstance::SetCurrentCulture(FString Culture)
{
	// The true asks for the culture to be saved to the config, so that the choice lasts beyond
	// this run.
	UKismetInternationalizationLibrary::SetCurrentCulture(Culture, true);
}

FString UQVGameInstance::GetCurrentCulture() const
{
	return UKismetInternationalizationLibrary::GetCurrentCulture();
}

// ---- What the layers below ask of the game instance ------------------------------------------------------

bool UQVGameInstance::IsBattleAutoPlay() const
{
	const UWorld* World = GetWorld();
	const ABattlePlayerController* Player = World ? Cast<ABattlePlayerController>(World->GetFirstPlayerController()) : nullptr;
	return Player && Player->IsAutoPlay();
}

bool UQVGameInstance::IsPowerSavingMode() const
{
	const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	return PlayerData && PlayerData->IsPowerSavingMode();
}

void UQVGameInstance::GetTermsAgreement(bool& bOutTermsOfUse, bool& bOutPrivacyPolicy) const
{
	bOutTermsOfUse = bTermsOfUse;
	bOutPrivacyPolicy = bPrivacyPolicy;
}

void UQVGameInstance::SetTermsAgreement(bool bInTermsOfUse, bool bInPrivacyPolicy)
{
	bTermsOfUse = bInTermsOfUse;
	bPrivacyPolicy = bInPrivacyPolicy;
}

void UQVGameInstance::OnTablesLoaded()
{
	if (UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get())
	{
		PlayerData->InitEnhanceLevel_UpgradeCost();
	}
}

void UQVGameInstance::SetPlayerCharacter(UObject* Hero)
{
	// An object of another class is stored as null, so passing one clears the current hero instead
	// of keeping it.
	PlayerCharacter = Cast<AQVPlayerCharacter>(Hero);
}

bool UQVGameInstance::SetBattleAutoPlay(bool bAutoPlay)
{
	const UWorld* World = GetWorld();
	ABattlePlayerController* Player = World ? Cast<ABattlePlayerController>(World->GetFirstPlayerController()) : nullptr;
	if (!Player)
	{
		// False tells the caller that there was no battle controller and the setting was not
		// applied; it says nothing about the previous auto-play state.
		return false;
	}
	Player->SetIsAutoPlay(bAutoPlay);
	return true;
}

UObject* UQVGameInstance::FindServerCharacterStatus()
{
	UWorld* World = GetWorld();
	if (!World)
	{
		return nullptr;
	}
	AQVServerCharacter* Character = Cast<AQVServerCharacter>(ServerCharacter_.Get());
	// A character left from another world does not count, even if it still exists: its status
	// would belong to the wrong level. One is spawned on the first request in each world and
	// reused after that.
	if (!Character || Character->GetWorld() != World)
	{
		Character = World->SpawnActor<AQVServerCharacter>();
		ServerCharacter_ = Character;
		if (Character)
		{
			UE_LOG(LogAshenwarden, Log, TEXT("Server character made in %s"), *World->GetName());
		}
	}
	// Null when there is no world or the spawn failed; in the second case the next call tries to
	// spawn again.
	return Character ? Character->GetCharacterStatus() : nullptr;
}

void UQVGameInstance::AddBattlePostLoginAction(const FSimpleDelegate& Action)
{
	// Actions add up: a new one does not replace those before it, and the same action added twice
	// runs twice per broadcast.
	OnBattlePostLogin.Add(Action);
}
