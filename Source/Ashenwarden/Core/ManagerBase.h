// UManagerBase: the base of every game-wide manager.
//
// A manager is a game-instance subsystem: the game instance's collection makes exactly one of each
// manager class when the game starts and destroys them with the collection. On top of the
// subsystem's Initialize the base adds a second phase, OnPostInitialize, which the game instance
// runs once every manager exists (so it may use any other manager), and ResetData.
//
// Every concrete manager publishes itself through a public class-static weak pointer named
// _Instance, set in its Initialize and cleared in its Deinitialize; other code reaches it only
// through that pointer and never keeps a raw pointer across a restart of the game.
#pragma once

#include "Engine/Core/CoreMinimal.h"
#include "Engine/Framework/Subsystem.h"

class UManagerBase : public UGameInstanceSubsystem
{
	AW_CLASS(UManagerBase, UGameInstanceSubsystem)

public:
	// The base's own instance is made like any other manager and does nothing.
	void Deinitialize() override {}

	// Runs after every manager of the collection exists; again after a restart of the game.
	virtual void OnPostInitialize() {}

	// Puts every reflected field of the manager back to its class default object's value; fields
	// that are not reflected keep their values.
	virtual void ResetData();
};

// Two managers with no behaviour of their own.
class UQVLogManager : public UManagerBase
{
	AW_CLASS(UQVLogManager, UManagerBase)

public:
	static TWeakObjectPtr<UQVLogManager> _Instance;

	void Initialize(FSubsystemCollectionBase& Collection) override;
	void Deinitialize() override;
	void OnPostInitialize() override {}
};

class UProxyServer;

class UNetManager : public UManagerBase
{
	AW_CLASS(UNetManager, UManagerBase)

public:
	static TWeakObjectPtr<UNetManager> _Instance;

	void Initialize(FSubsystemCollectionBase& Collection) override;
	void Deinitialize() override;
	void OnPostInitialize() override {}

protected:
	// Nothing sets or reads it.
	UProxyServer* ProxyServer = nullptr;
};
