// UQVGameInstance: the game's game instance. It lives from the start of the program to its end,
// brings up the managers, keeps the UTC game clock, holds the references the rest of the game
// reaches through it, changes and restarts levels, plays the background music and reacts when
// the app goes to the background or comes back.
//
// The layers below reach it through IQVGameServices, which it installs while it is up; the
// composition root and the screens reach it through the static weak pointer _Instance.
#pragma once

#include "Ashenwarden/Core/QVBattleSyncData.h"
#include "Ashenwarden/Core/QVGameServices.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Framework/GameInstance.h"
#include "Engine/Object/Delegate.h"
#include "Engine/Object/Enum.h"
#include "Engine/Runtime/Tickable.h"
#include "Engine/Runtime/TimerManager.h"

class ABattleGameMode;
class AQVAIController;
class AQVAudio;
class AQVCharacter;
class AQVPetCharacter;
class AActor;
class AQVPlayerCharacter;
class AQVSpawnObject;
class FPreInputProcessor;
class UMaterial;
class UMessageBoxWidget;
class UNet_MessageBoxWidget;
class UNoticeMsessageBox;
class USimpleMessageBoxWidget;
class USoundClass;
class USoundMix;
class UWaitLockWidget;


DECLARE_MULTICAST_DELEGATE(FOnBattlePostLogin);
DECLARE_DELEGATE(FOnRestartDelegate);

class UQVGameInstance : public UGameInstance, public FTickableGameObject, public IQVGameServices
{
	AW_CLASS(UQVGameInstance, UGameInstance)

public:
	static TWeakObjectPtr<UQVGameInstance> _Instance;

	// ---- Engine overrides ------------------------------------------------------------------------
	void Init() override;
	void Shutdown() override;
	void OnWorldChanged(UWorld* OldWorld, UWorld* NewWorld) override;
	void LoadComplete(const float LoadTime, const FString& MapName) override;
	void OnStart() override;

	// Advances the game clock.
	void Tick(float DeltaTime) override;
	bool IsTickable() const override;
	TStatId GetStatId() const override;

	// ---- Hooks -----------------------------------------------------------------------------------
	void OnPreLoadMap(const FString& MapName) {}
	void OnPostLoadMap(UWorld* LoadedWorld) {}
	void Set_LoadingScreen() {}
	// The application's life-cycle events; they may arrive on any thread.
	void OnEnterBackgroundGame();
	void OnEnterForegroundGame();
	void OnWillTerminate() {}

	// ---- Levels ----------------------------------------------------------------------------------
	// Empties the popup history, then opens the level (at the end of the frame).
	void OpenLevel(FName LevelName, bool bAbsolute, FString Options);
	void OpenLevel_Lobby() const;
	void OpenLevel_Scenario() const;
	// Opens the title level; when its world has come up, every manager is made anew.
	void ReStartGame() override;
	void QuitGame() override;

	// ---- The run's seed ----
	// The settings section of the seed ("Seed": a whole number; empty or absent: the clock seeds).
	static constexpr const TCHAR* SeedSection = TEXT("/Script/Ashenwarden.QVGameInstance");
	// The seed the settings give, if any (a value that is no whole number is reported and ignored).
	static TOptional<int32> ReadRunSeed();
	// The seed this run's streams were seeded with; unset when the clock seeded them.
	const TOptional<int32>& GetRunSeed() const { return RunSeed_; }

	// ---- State -----------------------------------------------------------------------------------
	ESceneType GetCurSceneType() const override { return CurSceneType_; }
	void SetCurSceneType(ESceneType SceneType) { CurSceneType_ = SceneType; }
	FName GetSelectTeamPreset() const { return SelectTeamPreset_; }
	void SetSelectTeamPreset(FName PresetName) { SelectTeamPreset_ = PresetName; }
	// The level's spawn object, held weakly (templates so that this header needs no spawn-object
	// header).
	template <typename T = AQVSpawnObject>
	void SetSpawnObject(T* InSpawnObject)
	{
		SpawnObject_ = InSpawnObject;
	}
	template <typename T = AQVSpawnObject>
	T* GetSpawnObject() const
	{
		return SpawnObject_.Get();
	}
	void Update_BattleTeamSet(int32 Slot);

	// ---- The mail timer --------------------------------------------------------------------------
	void Start_AutoRequest();
	void Stop_AutoRequest();
	void AutoRequest_MailList();

	// ---- Music -----------------------------------------------------------------------------------
	void CreateAudio();
	void BGM_Play(FName SoundName);
	void BGM_SetPaused(bool bPaused) override;
	// Both fades name their first parameter FadeOutDuration.
	void BGM_FadeIn(float FadeOutDuration, float FadeVolumeLevel);
	void BGM_FadeOut(float FadeOutDuration, float FadeVolumeLevel);

	// ---- Culture ---------------------------------------------------------------------------------
	void SetCurrentCulture(FString Culture);
	FString GetCurrentCulture() const override;

	// ---- What the layers below ask of the game instance (IQVGameServices) --------------------------
	FDateTime GetServerTime() const override { return ServerTime_; }
	void SetServerTime(const FDateTime& Time) override { ServerTime_ = Time; }
	FDateTime GetGameStartTime() const override { return GameStartTime_; }
	FTimerManager* FindTimerManager() const override { return &GetTimerManager(); }
	bool IsSound2DMuted() const override { return bMuteSound2D; }
	// The level's battle mode runs the story (its own mode or the occupation war, no content mode).
	bool IsStoryStagePlaying() const override;
	bool IsStoryBattle() const override { return IsStoryStagePlaying(); }
	bool IsBattleAutoPlay() const override;
	bool IsPowerSavingMode() const override;
	void GetTermsAgreement(bool& bOutTermsOfUse, bool& bOutPrivacyPolicy) const override;
	void SetTermsAgreement(bool bInTermsOfUse, bool bInPrivacyPolicy) override;
	void SetManagerCollection(FSubsystemCollectionBase* Collection) override { ManagerCollection = Collection; }
	void OnTablesLoaded() override;
	FIdleSyncBatches* FindLastingIdleSyncBatches() override { return &IdleSyncBatches_; }
	UClass* GetDefaultAIControllerClass() const override { return DefaultAIController; }
	UClass* GetJoyStickWidgetTemplate() const override { return JoyStickWidgetTemplate; }
	float GetStageStartFirstSkillDelay() const override { return StageStartFirstSkillDelay_; }
	float GetFistSkillDelayFactor() const override { return FistSkillDelayFactor_; }
	void SetPlayerCharacter(UObject* Hero) override;
	UClass* GetSpeechBubbleTemplate() const override { return SpeechBubbleTemplate; }
	bool SetBattleAutoPlay(bool bAutoPlay) override;
	UObject* FindServerCharacterStatus() override;
	void AddBattlePostLoginAction(const FSimpleDelegate& Action) override;

	// ---- Fields ----------------------------------------------------------------------------------
	// Object references read null once their object is destroyed (a level change ends its actors).
	TObjectPtr<ABattleGameMode> BattleGameMode_;
	TObjectPtr<USoundClass> SC_BGM;
	TObjectPtr<USoundClass> SC_SFX;
	TObjectPtr<USoundMix> SM_BGM;
	TObjectPtr<USoundMix> SM_SFX;
	bool bMuteSound2D = false;
	FOnBattlePostLogin OnBattlePostLogin;
	// The server character of the current world (FindServerCharacterStatus makes it).
	TWeakObjectPtr<AActor> ServerCharacter_;
	FName LoginLevelName = FName(TEXT("Login"));
	FName ScenarioLevelName = FName(TEXT("Scenario"));
	FName ArenaTestLevelName = FName(TEXT("Test_ArenaMap"));
	FName HighEndArenaTestLevelName = FName(TEXT("Test_HighEndArenaMap"));
	// A soft reference to a material; the asset assigns it.
	FString RenderTargetMat;
	// Classes loaded in Init by asset path; each is null when its asset is missing.
	UClass* HpBarWidgetTemplate = nullptr;
	UClass* SpeechBubbleTemplate = nullptr;
	FOnRestartDelegate RestartDelegate;
	bool bTermsOfUse = false;
	bool bPrivacyPolicy = false;
	TObjectPtr<AQVPlayerCharacter> PlayerCharacter;
	TMap<int32, TObjectPtr<AQVPetCharacter>> PetCharacters_;
	// The game clock (UTC).
	FDateTime ServerTime_;
	// No operation of the game instance sets it.
	FDateTime GameStartTime_;
	bool bAutoLogin_BattleConnect_ = false;
	TWeakObjectPtr<AQVCharacter> ForceTargetCharacter_;
	// The collection the client data manager was initialised from; a restart re-initialises it.
	FSubsystemCollectionBase* ManagerCollection = nullptr;
	UClass* JoyStickWidgetTemplate = nullptr;
	UClass* DefaultAIController = nullptr;
	TWeakObjectPtr<AQVSpawnObject> SpawnObject_;
	TSharedPtr<FPreInputProcessor> InputProcessor;
	ESceneType CurSceneType_ = ESceneType::Login;
	FName SelectTeamPreset_;
	float StageStartFirstSkillDelay_ = 0.0f;
	float FistSkillDelayFactor_ = 0.5f;
	int32 m_MovementTestID = 1;
	TObjectPtr<UMessageBoxWidget> MessageBoxWidget;
	TObjectPtr<USimpleMessageBoxWidget> SimpleMessageBoxWidget;
	TObjectPtr<UWaitLockWidget> WaitLockWidget;
	TObjectPtr<UNoticeMsessageBox> NoticeMessageBox;
	TObjectPtr<UNet_MessageBoxWidget> NetMessageBoxWidget;
	FTimerHandle OnMail_AutoRequestTimerHandle;
	TObjectPtr<AQVAudio> Audio;
	FName CurrentBGMName;
	// The client's idle-sync batches, here so that a restart (which makes every manager anew) keeps
	// the changes the server has not applied yet.
	FIdleSyncBatches IdleSyncBatches_;

	// The asset paths of the four classes Init loads.
	static const TCHAR* DefaultAIControllerPath;
	static const TCHAR* JoyStickWidgetPath;
	static const TCHAR* HpBarWidgetPath;
	static const TCHAR* SpeechBubbleWidgetPath;

private:
	// Seeds FMath's C-library style stream and the engine's stream with the run's seed; without one
	// the engine's stream takes the clock.
	void SeedRandomStreams();
	void OnWorldInit();
	TOptional<int32> RunSeed_;
	// The music actor, spawned when first needed; null when no world can take it.
	AQVAudio* EnsureAudio();
	// The work of the background and foreground hooks, on the game thread.
	void RunEnterBackground();
	void RunEnterForeground();
};
