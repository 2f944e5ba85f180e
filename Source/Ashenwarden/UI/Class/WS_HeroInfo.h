// UWS_HeroInfo: the hero's stat sheet, placed by layouts (the growth menu's hero tab): the nickname,
// "Level:{0}", "TotalBattlePower:{0}" in the unit form, the kit's hero icon (not driven here) and
// 27 stat lines, each the stat's name and its value (unit form, "%0.2f%%", "%0.4f%%" or a whole
// number, per line). Filled once, when the widget is initialised: it has no timer and follows no
// player-data event, so a new instance shows the values of its moment. Without a character the
// getters give zeros, and the lines show them. Game thread only.
#pragma once

#include "Engine/UMG/Components.h"
#include "Engine/UMG/UserWidget.h"

class UWS_AttrLine;
class UWS_IconHero;

class UWS_HeroInfo : public UUserWidget
{
	AW_CLASS(UWS_HeroInfo, UUserWidget)

public:
	static constexpr int32 LineCount = 27;

	// The stat-strings key of each line's name, in line order.
	static const TCHAR* const LineKeys[LineCount];

	TObjectPtr<UTextBlock> txt_Name;
	TObjectPtr<UTextBlock> txt_Level;
	TObjectPtr<UTextBlock> txt_TotalPower;
	TObjectPtr<UWS_IconHero> ws_IconHero;
	TObjectPtr<UWS_AttrLine> ws_AttrLineA[LineCount];
	TArray<TObjectPtr<UWS_AttrLine>> AttrLines;

	void UpdateData();
	// The value text of line Index, read from the player data now (empty for an index out of range).
	static FText LineValueText(int32 Index);

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	FString DescribeForDump() const override;
};
