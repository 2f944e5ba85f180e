/*
 * Keeps an ordered list of input pre-processors and offers each pointer event to them until one
 * handles it. The three Process functions differ only in the handler they call;
 * OfferToPreProcessors does the walk for all of them. List order is therefore priority.
 */
#include "Engine/Framework/SlateApplication.h"

#include "Engine/Platform/EngineEventLog.h"

DEFINE_LOG_CATEGORY_STATIC(LogSlate, Log, All);

FSlateApplication& FSlateApplication::Get()
{
	static FSlateApplication Application;
	return Application;
}

bool FSlateApplication::RegisterInputPreProcessor(TSharedPtr<IInputProcessor> InputProcessor, const int32 Index)
{
	// Refusing duplicates keeps one entry per processor, so a single unregister removes it
	// completely.
	if (!InputProcessor || PreProcessors.Find(InputProcessor) != INDEX_NONE)
	{
		return false;
	}
	// With three registered, Index 1 inserts at 1 and pushes the later ones back, while -1, 3 or 7
	// all append at 3.
	const int32 At = Index >= 0 && Index < PreProcessors.Num() ? Index : PreProcessors.Num();
	PreProcessors.Insert(InputProcessor, At);
	const FString Name(InputProcessor->GetDebugName());
	FEngineEventLog::Get().Add(TEXT("Slate.InputPreProcessor"), Name,
		FString::Printf(TEXT("Register At=%d Count=%d"), At, PreProcessors.Num()));
	UE_LOG(LogSlate, Log, TEXT("Input pre-processor %s registered at %d of %d"), *Name, At, PreProcessors.Num());
	return true;
}

void FSlateApplication::UnregisterInputPreProcessor(TSharedPtr<IInputProcessor> InputProcessor)
{
	const int32 At = FindInputPreProcessor(InputProcessor);
	if (At == INDEX_NONE)
	{
		return;
	}
	PreProcessors.RemoveAt(At);
	// The name can still be read after the removal because the by-value parameter holds its own
	// reference to the processor.
	FEngineEventLog::Get().Add(TEXT("Slate.InputPreProcessor"), FString(InputProcessor->GetDebugName()),
		FString::Printf(TEXT("Unregister At=%d Count=%d"), At, PreProcessors.Num()));
}

int32 FSlateApplication::FindInputPreProcessor(const TSharedPtr<IInputProcessor>& InputProcessor) const
{
	return InputProcessor ? PreProcessors.Find(InputProcessor) : INDEX_NONE;
}

template <typename FHandler>
bool FSlateApplication::OfferToPreProcessors(FHandler&& Handler)
{
	// A copy, so that a handler may register or unregister pre-processors.
	const TArray<TSharedPtr<IInputProcessor>> Current = PreProcessors;
	// Changes made by a handler take effect from the next event: one unregistered meanwhile is
	// still offered this event, kept alive by the copy, and one newly registered is not.
	for (const TSharedPtr<IInputProcessor>& Processor : Current)
	{
		if (Handler(*Processor))
		{
			return true;
		}
	}
	return false;
}

bool FSlateApplication::ProcessMouseButtonDownEvent(const FPointerEvent& MouseEvent)
{
	return OfferToPreProcessors([&](IInputProcessor& P) { return P.HandleMouseButtonDownEvent(*this, MouseEvent); });
}

bool FSlateApplication::ProcessMouseButtonUpEvent(const FPointerEvent& MouseEvent)
{
	return OfferToPreProcessors([&](IInputProcessor& P) { return P.HandleMouseButtonUpEvent(*this, MouseEvent); });
}

bool FSlateApplication::ProcessMouseMoveEvent(const FPointerEvent& MouseEvent)
{
	return OfferToPreProcessors([&](IInputProcessor& P) { return P.HandleMouseMoveEvent(*this, MouseEvent); });
}
