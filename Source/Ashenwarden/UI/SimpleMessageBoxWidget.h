// USimpleMessageBoxWidget: the toast (z-order 31): a short message that stays CloseTime seconds,
// fades out and leaves. A plain message, an item message or a combat-power change; a new toast
// replaces the one on screen at once and starts its time again. One instance, owned by the game
// instance.
#pragma once

#include "Ashenwarden/Core/QVUnitInt.h"
#include "Ashenwarden/UI/UITypes.h"
#include "Engine/Runtime/TimerManager.h"
#include "Engine/UMG/UserWidget.h"

class URichTextBlock;

class USimpleMessageBoxWidget : public UUserWidget
{
	AW_CLASS(USimpleMessageBoxWidget, UUserWidget)

public:
	static constexpr const TCHAR* ResourcePath = TEXT("WidgetBlueprint'/Game/UI/Common/WL_SimpleMsgBox.WL_SimpleMsgBox_C'");
	static TWeakObjectPtr<USimpleMessageBoxWidget> s_Instance;

	TObjectPtr<UWidget> Overlay_Main;
	TObjectPtr<UWidgetSwitcher> WidgetSwitcher_0;
	TObjectPtr<UTextBlock> txt_Message;
	TObjectPtr<UTextBlock> txt_ItemDesc;
	TObjectPtr<UTextBlock> txt_PowerDesc;
	// The change line of a combat-power toast (rich text in the designed box).
	TObjectPtr<URichTextBlock> Richtxt_PowerChange;
	TObjectPtr<UWidgetAnimation> FadeInAnimation;
	TObjectPtr<UWidgetAnimation> FadeOutAnimation;
	FText text_Desc_;
	ESimpleMessageBoxType MsgType_ = ESimpleMessageBoxType::Message;
	int32 ItemID_ = 0;
	QVUnitInt Count_;
	float CloseTime = 1.5f;
	AW_REFLECT_DERIVED(UUserWidget, CloseTime)
	FTimerHandle CloseTimerHandler;
	TWeakObjectPtr<UUMGSequencePlayer> FadeOutPlayer;

	static void OpenMessageBox(const FText& Text);
	static void OpenMessageBox(ESimpleMessageBoxType Type, const FText& Text, int32 ItemID, const QVUnitInt& Value);
	static void CreateMessageBoxWidget();

	void Update_Data();
	void RunFadeOut();
	void OnFadeInFinish(UUMGSequencePlayer& Player) {}
	void OnFadeOutFinish(UUMGSequencePlayer& Player);

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeConstruct() override;
};
