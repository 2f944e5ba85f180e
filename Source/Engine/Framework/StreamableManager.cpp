/*
 * Queues asset loads to complete in a later frame, and makes classes from class assets. A request
 * becomes a handle in Pending with the frame from which it is due; the phase object at the end,
 * hooked into the engine loop at startup, calls TickAsyncLoads, which loads the paths of each due
 * handle and runs its delegate. Loading is synchronous inside that phase. Class paths go through
 * StaticLoadClass, which reads the JSON, resolves the parent recursively and registers the result
 * so that later calls find it.
 */
#include "Engine/Framework/StreamableManager.h"

#include "Engine/Config/AssetPaths.h"
#include "Engine/Framework/EngineLoop.h"
#include "Engine/Framework/SoftObjectPtr.h"
#include "Engine/Json/JsonObjectConverter.h"

DEFINE_LOG_CATEGORY_STATIC(LogStreamableManager, Log, All);

// Walks weak references, so an asset destroyed since the load is passed over and the next one
// still alive is returned.
UObject* FStreamableHandle::GetLoadedAsset() const
{
	for (const TWeakObjectPtr<UObject>& Asset : Loaded)
	{
		if (UObject* Object = Asset.Get())
		{
			return Object;
		}
	}
	return nullptr;
}

void FStreamableHandle::GetLoadedAssets(TArray<UObject*>& OutAssets) const
{
	OutAssets.Reset();
	for (const TWeakObjectPtr<UObject>& Asset : Loaded)
	{
		if (UObject* Object = Asset.Get())
		{
			OutAssets.Add(Object);
		}
	}
}

uint64 FStreamableManager::CurrentFrame() const
{
	const FEngineLoop* Loop = FEngineLoop::Get();
	return Loop ? Loop->GetFrameCounter() : 0;
}

TSharedPtr<FStreamableHandle> FStreamableManager::RequestAsyncLoad(const TArray<FSoftObjectPath>& TargetsToStream, FStreamableDelegate DelegateToCall,
	int32 Priority, bool bManageActiveHandle, bool bStartStalled, const FString& DebugName)
{
	TSharedPtr<FStreamableHandle> Handle = MakeShared<FStreamableHandle>();
	Handle->Requested = TargetsToStream;
	Handle->Delegate = MoveTemp(DelegateToCall);
	Handle->DebugName = DebugName;
	Handle->Priority = Priority;
	return Enqueue(MoveTemp(Handle), bStartStalled);
}

TSharedPtr<FStreamableHandle> FStreamableManager::RequestAsyncLoad(const FSoftObjectPath& TargetToStream, FStreamableDelegate DelegateToCall,
	int32 Priority, bool bManageActiveHandle, bool bStartStalled, const FString& DebugName)
{
	TArray<FSoftObjectPath> Targets;
	Targets.Add(TargetToStream);
	return RequestAsyncLoad(Targets, MoveTemp(DelegateToCall), Priority, bManageActiveHandle, bStartStalled, DebugName);
}

TSharedPtr<FStreamableHandle> FStreamableManager::Enqueue(TSharedPtr<FStreamableHandle> Handle, bool bStartStalled)
{
	bool bAnyPath = false;
	for (const FSoftObjectPath& Path : Handle->Requested)
	{
		bAnyPath = bAnyPath || !Path.IsNull();
	}
	if (!bAnyPath)
	{
		UE_LOG(LogStreamableManager, Warning, TEXT("RequestAsyncLoad (%s): no asset path given; it completes with nothing loaded"),
			*Handle->DebugName);
	}
	Handle->bStalled = bStartStalled;
	// Due from this frame on: a request made in frame 10 with a latency of 1 has ready frame 11,
	// so the phase of frame 10 leaves it waiting.
	Handle->ReadyFrame = CurrentFrame() + uint64(LatencyFrames);
	Pending.Add(Handle);
	return Handle;
}

UObject* FStreamableManager::LoadSynchronous(const FSoftObjectPath& Target)
{
	return Target.TryLoad();
}

void FStreamableManager::StartStalledHandle(const TSharedPtr<FStreamableHandle>& Handle)
{
	if (Handle && Handle->bStalled)
	{
		Handle->bStalled = false;
		// Counted from the release, as a new request would be.
		Handle->ReadyFrame = CurrentFrame() + uint64(LatencyFrames);
	}
}

void FStreamableManager::TickAsyncLoads(uint64 FrameNumber)
{
	// bTicking stops a completion that runs this phase again from starting a second pass; requests
	// held back stay in Pending.
	if (bHold || bTicking || Pending.IsEmpty())
	{
		return;
	}
	const auto IsDue = [FrameNumber](const TSharedPtr<FStreamableHandle>& Handle) { return !Handle->bStalled && Handle->ReadyFrame <= FrameNumber; };
	if (!Pending.ContainsByPredicate(IsDue))
	{
		return;
	}
	bTicking = true;
	// Only the requests waiting when the phase began: those made by a completion wait for a later
	// frame (their ready frame lies ahead anyway).
	TArray<TSharedPtr<FStreamableHandle>> Due;
	TArray<TSharedPtr<FStreamableHandle>> Waiting;
	for (TSharedPtr<FStreamableHandle>& Handle : Pending)
	{
		(IsDue(Handle) ? Due : Waiting).Add(MoveTemp(Handle));
	}
	// Replaced before a delegate runs, so that a request made by a completion joins the new
	// Pending and not the list being walked.
	Pending = MoveTemp(Waiting);
	for (const TSharedPtr<FStreamableHandle>& Handle : Due)
	{
		for (const FSoftObjectPath& Path : Handle->Requested)
		{
			if (Path.IsNull())
			{
				continue;
			}
			// A class asset loads as its class (a class is no object: it is not listed as loaded).
			// The path is parsed once, for both questions.
			const FString& Text = Path.ToString();
			FAssetPathParts Parts;
			const bool bParsed = FAssetPaths::Parse(Text, Parts);
			if (bParsed && Parts.bIsClass)
			{
				StaticLoadClass(nullptr, nullptr, Text);
				continue;
			}
			if (UObject* Object = bParsed ? AwObjectAssets::LoadParsedObject(nullptr, Text, Parts) : Path.TryLoad())
			{
				Handle->Loaded.Add(Object);
			}
		}
		// Set before the delegate runs: the handler finds its handle completed, with the loaded
		// assets in it.
		Handle->bCompleted = true;
		++NumCompleted;
		// A copy: the handler may drop the last reference to the handle.
		FStreamableDelegate Delegate = Handle->Delegate;
		Delegate.ExecuteIfBound();
	}
	bTicking = false;
}

void FStreamableManager::SetLatencyFrames(int32 Frames)
{
	// Zero or a negative number becomes 1, so a request is not due in the frame that made it.
	LatencyFrames = Frames < 1 ? 1 : Frames;
}

void FStreamableManager::Reset()
{
	Pending.Empty();
	LatencyFrames = 1;
	NumCompleted = 0;
	bHold = false;
	bTicking = false;
}

FStreamableManager& UAssetManager::GetStreamableManager()
{
	static FStreamableManager Manager;
	return Manager;
}

// ---- Class assets -------------------------------------------------------------------------------

namespace
{
	// Class assets naming each other as parents nest at most this deep (a cycle ends here).
	constexpr int32 MaxClassAssetDepth = 8;

	FWidgetClassLoader GWidgetClassLoader = nullptr;

	UClass* LoadClassAsset(const FString& ClassPath, int32 Depth, FString& OutError)
	{
		// Asked at depth 0 only, and before the registry: a parent named by a class asset is not
		// offered to the widget loader.
		if (GWidgetClassLoader && Depth == 0)
		{
			if (UClass* Widget = GWidgetClassLoader(ClassPath))
			{
				return Widget;
			}
		}
		if (UClass* Known = UClass::FindClassByAssetPath(ClassPath))
		{
			return Known;
		}
		// Depth 8 is still read and depth 9 fails. A class is registered only after its parent is
		// resolved, so a cycle finds no known class on its way and ends here.
		if (Depth > MaxClassAssetDepth)
		{
			OutError = TEXT("its parents nest too deep (a cycle?)");
			return nullptr;
		}
		FAssetPathParts Parts;
		if (!FAssetPaths::Parse(ClassPath, Parts, &OutError))
		{
			return nullptr;
		}
		TSharedPtr<FJsonObject> Json;
		if (!AwObjectAssets::ReadAssetJson(ClassPath, Json, OutError))
		{
			return nullptr;
		}
		FString ParentName;
		if (!Json->TryGetStringField(TEXT("ParentClass"), ParentName) || ParentName.IsEmpty())
		{
			OutError = TEXT("it names no parent class (\"ParentClass\")");
			return nullptr;
		}
		// A leading slash marks another class asset, loaded by recursion; any other name, such as
		// "AIController", is looked up among the registered classes.
		UClass* Parent = ParentName.StartsWith(TEXT("/")) ? LoadClassAsset(ParentName, Depth + 1, OutError) : UClass::FindClass(ParentName);
		if (!Parent)
		{
			// An error from deeper in the chain is kept, as it says more than this one.
			if (OutError.IsEmpty())
			{
				OutError = FString::Printf(TEXT("its parent class \"%s\" is not known"), *ParentName);
			}
			return nullptr;
		}
		TSharedPtr<FJsonObject> Defaults;
		Json->TryGetObjectField(TEXT("Defaults"), Defaults);
		const FString Path = ClassPath;
		// Captures by value because the applier may run after this call has ended: the shared
		// pointer keeps the defaults alive and Path is a copy of the caller's string. With no
		// "Defaults" in the asset it does nothing.
		UClass::FDefaultsApplier Apply = [Defaults, Path](UObject* Object) {
			if (!Defaults || !Object)
			{
				return;
			}
			FJsonReadReport Report;
			FJsonObjectConverter::JsonObjectToObject(*Defaults, Object, &Report);
			for (const FString& Problem : Report.Problems)
			{
				UE_LOG(LogStreamableManager, Warning, TEXT("%s: default %s; it keeps the parent's value"), *Path, *Problem);
			}
		};
		const FString ClassName = Parts.AssetName + TEXT("_C");
		return UClass::CreateBlueprintClass(FName(ClassName), Parent, ClassPath, MoveTemp(Apply));
	}
}

UClass* StaticFindClass(UClass* BaseClass, const FString& ClassPath)
{
	UClass* Class = ClassPath.IsEmpty() ? nullptr : UClass::FindClassByAssetPath(ClassPath);
	return Class && (!BaseClass || Class->IsChildOf(BaseClass)) ? Class : nullptr;
}

void SetWidgetClassLoader(FWidgetClassLoader Loader)
{
	GWidgetClassLoader = Loader;
}

UClass* StaticLoadClass(UClass* BaseClass, UObject* InOuter, const FString& ClassPath)
{
	FString Error;
	UClass* Class = nullptr;
	if (ClassPath.IsEmpty())
	{
		Error = TEXT("the path is empty");
	}
	else
	{
		Class = LoadClassAsset(ClassPath, 0, Error);
	}
	if (!Class)
	{
		UE_LOG(LogStreamableManager, Warning, TEXT("Failed to load class \"%s\": %s"), *ClassPath, *Error);
		return nullptr;
	}
	// The check comes after the load, so a class refused here stays registered and a later call
	// with a fitting base gets it without reading the file.
	if (BaseClass && !Class->IsChildOf(BaseClass))
	{
		UE_LOG(LogStreamableManager, Warning, TEXT("Failed to load class \"%s\": %s is no %s"), *ClassPath, *Class->GetName(),
			*BaseClass->GetName());
		return nullptr;
	}
	return Class;
}

// ---- The asset-load phase -----------------------------------------------------------------------

namespace
{
	class FAsyncLoadPhase final : public IEngineLoopPhaseOwner
	{
	public:
		void TickPhase(float DeltaSeconds) override
		{
			const FEngineLoop* Loop = FEngineLoop::Get();
			UAssetManager::GetStreamableManager().TickAsyncLoads(Loop ? Loop->GetFrameCounter() : 0);
		}
		const TCHAR* GetPhaseOwnerName() const override { return TEXT("FStreamableManager"); }
	};

	// Exists for its initialiser, which queues the callback. When a loop starts, the callback
	// drops requests left from an earlier run and installs the one phase object, static so that it
	// outlives the callback.
	const bool GStreamableRegistered = []() {
		FEngineLoop::GetStartupCallbacks().Add([](FEngineLoop& Loop) {
			static FAsyncLoadPhase Phase;
			UAssetManager::GetStreamableManager().Reset();
			Loop.SetPhaseOwner(EEngineLoopPhase::AsyncLoad, &Phase);
		});
		return true;
	}();
}
