/*
 * Tracks whether a particle effect runs and keeps a bounded log of the calls made on it. Every
 * change of state also goes through Record, and DescribeForDump joins the state, path and kept
 * events into one text.
 */
#include "Engine/UMG/NiagaraSystemWidget.h"

void UNiagaraSystemWidget::Record(FString Event)
{
	if (Events.Num() >= MaxEvents)
	{
		Events.RemoveAt(0);
	}
	Events.Add(MoveTemp(Event));
}

void UNiagaraSystemWidget::ActivateSystem(bool bReset)
{
	Record(bReset ? FString("activate reset") : FString("activate"));
	// Without a reset a running system goes on as it is.
	if (bReset || !bActive)
	{
		++NumActivations;
	}
	bActive = true;
}

void UNiagaraSystemWidget::DeactivateSystem()
{
	Record(FString("deactivate"));
	bActive = false;
}

// Stops the system even when the path is the one already set; an activation or the next
// OnTreeShown with bAutoActivate starts it again.
void UNiagaraSystemWidget::UpdateNiagaraSystemReference(const FString& SystemPath)
{
	NiagaraSystemReference = SystemPath;
	bActive = false;
	Record(FString::Printf("system %s", *SystemPath));
}

void UNiagaraSystemWidget::OnTreeShown()
{
	if (bAutoActivate && !bActive)
	{
		Record(FString("auto-activate"));
		++NumActivations;
		bActive = true;
	}
}

FString UNiagaraSystemWidget::DescribeForDump() const
{
	FString Out = bActive ? FString("playing") : FString("complete");
	if (!NiagaraSystemReference.IsEmpty())
	{
		Out += " " + NiagaraSystemReference;
	}
	if (!Events.IsEmpty())
	{
		Out += ": ";
		for (int32 Index = 0; Index < Events.Num(); ++Index)
		{
			if (Index > 0)
			{
				Out += ", ";
			}
			Out += Events[Index];
		}
	}
	return Out;
}
