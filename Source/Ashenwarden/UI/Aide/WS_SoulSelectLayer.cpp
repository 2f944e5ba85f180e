/*
 * Marks one of four soul slots as chosen and the rest as locked. NativeOnInitialized gathers the
 * bound images into two lists with matching order, and SelectLayerIndex works on those lists by
 * index. Showing the layer and marking a slot are separate calls, and neither does the other's
 * work.
 */
#include "Ashenwarden/UI/Aide/WS_SoulSelectLayer.h"

void UWS_SoulSelectLayer::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(img_Lock01, "img_Lock01");
	B.Bind(img_Lock02, "img_Lock02");
	B.Bind(img_Lock03, "img_Lock03");
	B.Bind(img_Lock04, "img_Lock04");
	B.Bind(img_Select01, "img_Select01");
	B.Bind(img_Select02, "img_Select02");
	B.Bind(img_Select03, "img_Select03");
	B.Bind(img_Select04, "img_Select04");
}

void UWS_SoulSelectLayer::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	// Emptied before filling, so running this again would not double the entries. Position is the
	// slot index: img_Lock03 and img_Select03 both land at 2.
	LockList.Empty(SlotCount);
	SelectList.Empty(SlotCount);
	for (UWidget* Lock : {img_Lock01.Get(), img_Lock02.Get(), img_Lock03.Get(), img_Lock04.Get()})
	{
		LockList.Add(Lock);
	}
	for (UWidget* Select : {img_Select01.Get(), img_Select02.Get(), img_Select03.Get(), img_Select04.Get()})
	{
		SelectList.Add(Select);
	}
}

void UWS_SoulSelectLayer::NativeConstruct()
{
	Super::NativeConstruct();
	SetVisibility(ESlateVisibility::Collapsed);
}

void UWS_SoulSelectLayer::SetVisible(bool bVisible)
{
	SetVisibility(bVisible ? ESlateVisibility::SelfHitTestInvisible : ESlateVisibility::Collapsed);
}

// Puts every slot back to locked and unselected, then changes the one chosen. Index 2 hides the
// third lock and shows the third select mark, leaving locks 1, 2 and 4. Before the lists are
// filled, any index ends as -1.
void UWS_SoulSelectLayer::SelectLayerIndex(int32 Index)
{
	// The marks are shown but never take a press: the slots under them stay pressable.
	for (UWidget* Lock : LockList)
	{
		if (Lock)
		{
			Lock->SetVisibility(ESlateVisibility::HitTestInvisible);
		}
	}
	for (UWidget* Select : SelectList)
	{
		if (Select)
		{
			Select->SetVisibility(ESlateVisibility::Collapsed);
		}
	}
	SelectIndex = -1;
	if (Index >= 0 && Index < LockList.Num() && Index < SelectList.Num())
	{
		SelectIndex = Index;
		if (LockList[Index])
		{
			LockList[Index]->SetVisibility(ESlateVisibility::Collapsed);
		}
		if (SelectList[Index])
		{
			SelectList[Index]->SetVisibility(ESlateVisibility::HitTestInvisible);
		}
	}
}

FString UWS_SoulSelectLayer::DescribeForDump() const
{
	if (!IsVisible())
	{
		return TEXT("soul select layer hidden");
	}
	// Slots are printed counting from 1, so SelectIndex 2 reads as slot 3.
	return SelectIndex >= 0 ? FString::Printf(TEXT("soul select layer up, slot %d marked"), SelectIndex + 1)
							: FString(TEXT("soul select layer up, no slot marked"));
}
