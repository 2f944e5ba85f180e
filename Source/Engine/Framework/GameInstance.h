// UGameInstance: the one object that lives from the start of the program to its end, across
// every level change. It owns the timer manager (the world's timer manager is this one) and the
// collection of game-instance subsystems.
//
// The engine loop creates it, calls Init (which creates and initialises every subsystem), loads the
// default map, then calls OnStart. OnWorldChanged(Old, New) tells of every change of the current
// world: (Old, null) when a level is torn down and (null, New) when the next one is up.
// LoadComplete(Seconds, MapName) follows once the new level has begun play.
#pragma once

#include "Engine/Core/CoreMinimal.h"
#include "Engine/Framework/GameViewportClient.h"
#include "Engine/Framework/Subsystem.h"
#include "Engine/Object/Object.h"

class APlayerController;
class FEngineLoop;
class FTimerManager;
class UGameViewportClient;
class UWorld;

class UGameInstance : public UObject
{
	AW_CLASS(UGameInstance, UObject)

public:
	UGameInstance();
	~UGameInstance() override;

	virtual void Init();
	virtual void OnStart();
	virtual void Shutdown();
	virtual void OnWorldChanged(UWorld* OldWorld, UWorld* NewWorld) {}
	virtual void LoadComplete(const float LoadTime, const FString& MapName) {}

	UWorld* GetWorld() const override;
	FTimerManager& GetTimerManager() const { return *TimerManager; }

	template <typename T>
	T* GetSubsystem() const
	{
		return SubsystemCollection.GetSubsystem<T>();
	}
	template <typename T>
	TArray<T*> GetSubsystemArray() const
	{
		return SubsystemCollection.GetSubsystemArray<T>();
	}
	FSubsystemCollection<UGameInstanceSubsystem>& GetSubsystemCollection() { return SubsystemCollection; }

	// The first local player's controller in the world (the current one when none is given).
	APlayerController* GetFirstLocalPlayerController(const UWorld* World = nullptr) const;

	// The game's view; made by the engine loop.
	UGameViewportClient* GetGameViewportClient() const { return ViewportClient.Get(); }
	void SetGameViewportClient(UGameViewportClient* InClient) { ViewportClient = InClient; }

	// Set by the engine loop.
	FEngineLoop* GetEngine() const { return Engine; }
	void SetEngine(FEngineLoop* InEngine) { Engine = InEngine; }
	void SetCurrentWorld(UWorld* NewWorld);

protected:
	FSubsystemCollection<UGameInstanceSubsystem> SubsystemCollection;

private:
	TUniquePtr<FTimerManager> TimerManager;
	TWeakObjectPtr<UWorld> CurrentWorld;
	TWeakObjectPtr<UGameViewportClient> ViewportClient;
	FEngineLoop* Engine = nullptr;
};
