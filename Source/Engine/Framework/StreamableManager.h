// Asynchronous asset loads: FStreamableManager::RequestAsyncLoad and its handles.
//
// A request names one or several object paths. It completes in the asset-load phase of a later
// frame (the next one by default; SetLatencyFrames changes that for tests): each path is then
// loaded as a synchronous load would (StaticLoadObject), and the completion delegate runs. Requests
// complete in the order they were made, whatever their priority (the priority is kept as data). A
// path already loaded completes on a later frame too, never inside the call. A request whose paths
// are all empty completes like any other, with no asset and a warning naming its debug name, so
// that a caller waiting for it is never stalled.
//
// Completions are delegates: bound to an object (CreateUObject, CreateWeakLambda) they are skipped
// when that object was destroyed in the meantime. Requests are never cancelled; a stalled request
// (bStartStalled) waits until StartStalledHandle. When the engine starts or shuts down, requests
// still waiting are dropped without completing: nobody of that run is left to hear them.
//
// Tests can hold every completion (SetHold(true)) and release them later (SetHold(false)).
#pragma once

#include "Engine/Core/CoreMinimal.h"
#include "Engine/Framework/SoftObjectPtr.h"
#include "Engine/Object/Delegate.h"
#include "Engine/Object/DelegateMacros.h"
#include "Engine/Object/Object.h"

DECLARE_DELEGATE(FStreamableDelegate);

class FStreamableManager;

// One request: what was asked, and what loaded once it completed.
class FStreamableHandle
{
public:
	bool HasLoadCompleted() const { return bCompleted; }
	bool IsLoadingInProgress() const { return !bCompleted; }
	bool IsStalled() const { return bStalled; }
	// Requests are never cancelled.
	bool WasCanceled() const { return false; }
	const FString& GetDebugName() const { return DebugName; }
	int32 GetPriority() const { return Priority; }
	const TArray<FSoftObjectPath>& GetRequestedAssets() const { return Requested; }
	// The first loaded asset (null before completion or when nothing loaded).
	UObject* GetLoadedAsset() const;
	// Every asset that loaded, in request order (missing ones left out).
	void GetLoadedAssets(TArray<UObject*>& OutAssets) const;
	int32 GetNumRequested() const { return Requested.Num(); }

private:
	friend class FStreamableManager;
	TArray<FSoftObjectPath> Requested;
	TArray<TWeakObjectPtr<UObject>> Loaded;
	FStreamableDelegate Delegate;
	FString DebugName;
	int32 Priority = 0;
	uint64 ReadyFrame = 0;
	bool bCompleted = false;
	bool bStalled = false;
};

class FStreamableManager
{
public:
	static constexpr int32 DefaultAsyncLoadPriority = 0;

	// Several paths (debug name "ArrayDelegate" by default).
	TSharedPtr<FStreamableHandle> RequestAsyncLoad(const TArray<FSoftObjectPath>& TargetsToStream, FStreamableDelegate DelegateToCall = FStreamableDelegate(),
		int32 Priority = DefaultAsyncLoadPriority, bool bManageActiveHandle = false, bool bStartStalled = false,
		const FString& DebugName = TEXT("ArrayDelegate"));
	// One path (debug name "SingleDelegate" by default).
	TSharedPtr<FStreamableHandle> RequestAsyncLoad(const FSoftObjectPath& TargetToStream, FStreamableDelegate DelegateToCall = FStreamableDelegate(),
		int32 Priority = DefaultAsyncLoadPriority, bool bManageActiveHandle = false, bool bStartStalled = false,
		const FString& DebugName = TEXT("SingleDelegate"));
	// Loads at once (StaticLoadObject); null when the path gives nothing.
	UObject* LoadSynchronous(const FSoftObjectPath& Target);
	template <typename T>
	T* LoadSynchronous(const TSoftObjectPtr<T>& Target)
	{
		return Target.LoadSynchronous();
	}

	void StartStalledHandle(const TSharedPtr<FStreamableHandle>& Handle);

	// The asset-load phase: completes every request that is due, in request order. Requests made
	// by a completion wait for a later frame.
	void TickAsyncLoads(uint64 FrameNumber);

	// Frames between a request and its completion (at least 1).
	void SetLatencyFrames(int32 Frames);
	int32 GetLatencyFrames() const { return LatencyFrames; }
	void SetHold(bool bInHold) { bHold = bInHold; }
	int32 GetNumPending() const { return Pending.Num(); }
	int32 GetNumCompleted() const { return NumCompleted; }
	// Drops every waiting request (engine start and shutdown) and restores the defaults.
	void Reset();

private:
	TSharedPtr<FStreamableHandle> Enqueue(TSharedPtr<FStreamableHandle> Handle, bool bStartStalled);
	uint64 CurrentFrame() const;

	TArray<TSharedPtr<FStreamableHandle>> Pending;
	int32 LatencyFrames = 1;
	int32 NumCompleted = 0;
	bool bHold = false;
	bool bTicking = false;
};

// The engine's asset manager: the home of the one streamable manager.
class UAssetManager
{
public:
	static FStreamableManager& GetStreamableManager();
};

// A reference to a class asset ("/Game/X/Y.Y_C") derived from T.
template <typename T>
class TSoftClassPtr
{
public:
	TSoftClassPtr() = default;
	explicit TSoftClassPtr(const FSoftObjectPath& InPath) : Path(InPath) {}
	explicit TSoftClassPtr(const FString& InPath) : Path(InPath) {}

	bool IsNull() const { return Path.IsNull(); }
	const FSoftObjectPath& ToSoftObjectPath() const { return Path; }
	const FString& ToString() const { return Path.ToString(); }
	// The class when it is known already (never reads a file).
	UClass* Get() const;
	// The class, read from its asset when needed; null when it cannot be or is no T.
	UClass* LoadSynchronous() const;

private:
	FSoftObjectPath Path;
};

// A class asset is a JSON file naming its native (or class-asset) parent and the defaults it sets:
//     { "Class": "BlueprintGeneratedClass", "ParentClass": "AIController",
//       "Defaults": { "BTAsset": "/Game/Tavik/AI/BT_Monster.BT_Monster" } }
// "/Game/X/Y.Y_C" names it. The class is made once and registered under its path. A missing or
// broken file, an unknown parent, or a class that is not derived from BaseClass gives null with a
// warning naming the path.
UClass* StaticLoadClass(UClass* BaseClass, UObject* InOuter, const FString& ClassPath);
// Widget blueprints are classes made from their layout files, which the widget layer reads: it
// answers a path first when it has a layout there (null: not one of its layouts).
using FWidgetClassLoader = UClass* (*)(const FString& ClassPath);
void SetWidgetClassLoader(FWidgetClassLoader Loader);
// The class of the path when it is registered already; null otherwise.
UClass* StaticFindClass(UClass* BaseClass, const FString& ClassPath);

template <typename T>
UClass* TSoftClassPtr<T>::Get() const
{
	return Path.IsNull() ? nullptr : StaticFindClass(T::StaticClass(), Path.ToString());
}

template <typename T>
UClass* TSoftClassPtr<T>::LoadSynchronous() const
{
	return Path.IsNull() ? nullptr : StaticLoadClass(T::StaticClass(), nullptr, Path.ToString());
}

template <typename T>
UClass* LoadClass(UObject* Outer, const TCHAR* ClassPath)
{
	return StaticLoadClass(T::StaticClass(), Outer, FString(ClassPath));
}
