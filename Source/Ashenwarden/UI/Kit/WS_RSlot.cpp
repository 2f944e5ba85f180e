/*
 * Collects the slots once at initialisation, then fills them in order. Count is both the number of
 * placed widgets and the index of the next free slot, so it must never pass MaxCount.
 */
#include "Ashenwarden/UI/Kit/WS_RSlot.h"

void UWS_RSlot::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(HorizontalBoxSlot, "HorizontalBoxSlot");
}

void UWS_RSlot::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	SlotSizeBoxes.Reset();
	SlotScaleBoxes.Reset();
	for (int32 Index = 0; Index < HorizontalBoxSlot->GetChildrenCount(); ++Index)
	{
		USizeBox* Size = Cast<USizeBox>(HorizontalBoxSlot->GetChildAt(Index));
		UScaleBox* Scale = Size ? Cast<UScaleBox>(Size->GetChildAt(0)) : nullptr;
		if (Scale)
		{
			// Both arrays grow together, so one index means the same slot in each.
			SlotSizeBoxes.Add(Size);
			SlotScaleBoxes.Add(Scale);
		}
	}
	MaxCount = SlotScaleBoxes.Num();
	Count = 0;
}

void UWS_RSlot::NativeConstruct()
{
	Super::NativeConstruct();
}

bool UWS_RSlot::AddWidget(UWidget* Widget)
{
	if (!Widget || Count >= MaxCount)
	{
		return false;
	}
	SlotScaleBoxes[Count]->SetContent(Widget);
	++Count;
	return true;
}

void UWS_RSlot::ClearSlots()
{
	for (UScaleBox* Scale : SlotScaleBoxes)
	{
		if (Scale)
		{
			Scale->ClearChildren();
		}
	}
	// Filling starts again at the first slot.
	Count = 0;
}

FString UWS_RSlot::DescribeForDump() const
{
	return FString::Printf(TEXT("slot row %d/%d"), Count, MaxCount);
}
