// UWS_SoulSelectLayer: the overlay over the aide screen's four soul slots while the player chooses a
// soul for one of them: the chosen slot shows its select mark, the three others their lock marks.
// Collapsed on every construct; the aide screen shows it and marks a slot. Game thread only.
#pragma once

#include "Engine/UMG/Components.h"
#include "Engine/UMG/UserWidget.h"

class UWS_SoulSelectLayer : public UUserWidget
{
	AW_CLASS(UWS_SoulSelectLayer, UUserWidget)

public:
	static constexpr int32 SlotCount = 4;

	TObjectPtr<UWidget> img_Lock01;
	TObjectPtr<UWidget> img_Lock02;
	TObjectPtr<UWidget> img_Lock03;
	TObjectPtr<UWidget> img_Lock04;
	TObjectPtr<UWidget> img_Select01;
	TObjectPtr<UWidget> img_Select02;
	TObjectPtr<UWidget> img_Select03;
	TObjectPtr<UWidget> img_Select04;
	TArray<TObjectPtr<UWidget>> LockList;
	TArray<TObjectPtr<UWidget>> SelectList;
	// The marked slot, 0 to 3, or -1 for none; kept while the layer is hidden.
	int32 SelectIndex = -1;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeConstruct() override;

	// Shown (its marks not clickable) or collapsed.
	void SetVisible(bool bVisible);
	// Marks slot Index (0-based): its select mark shown, the other slots' lock marks; an index out of
	// range marks none and shows every lock mark.
	void SelectLayerIndex(int32 Index);

	FString DescribeForDump() const override;
};
