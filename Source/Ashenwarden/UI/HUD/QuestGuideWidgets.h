// The guide quest on the HUD.
//   - UWS_QuestGuide: the current guide quest's description with its progress and its first reward.
//     A tap while the quest runs leads to the screen where it is done; a tap on a finished quest
//     claims it: the record moves to the next quest and the finished id goes to the server with the
//     idle sync. The claim stays in the idle sync's kept batch until the server accepts it (a failed
//     answer folds it back and the next idle sync carries it again), so a claim is never lost. The
//     answer's next quest redraws every panel (res_SetState).
//   - UWS_SpeechBox: the guide quest's speech bubble; the player data shows and hides it.
#pragma once

#include "Ashenwarden/Core/QVEnums.h"
#include "Ashenwarden/Core/QVPlayerDataViews.h"
#include "Ashenwarden/Core/TableDefs.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/Panels.h"
#include "Engine/UMG/UserWidget.h"

class UCtrl_GuideQuest;
struct FGuideQuestInfoRow;

class UWS_QuestGuide : public UUserWidget
{
	AW_CLASS(UWS_QuestGuide, UUserWidget)

public:
	static constexpr const TCHAR* ClassScreenPath = TEXT("WidgetBlueprint'/Game/UI/MainMenu/Class/WL_Class.WL_Class_C'");

	TObjectPtr<UTextBlock> txt_sQuestExp0;
	TObjectPtr<UTextBlock> txt_vRewardCount;
	TObjectPtr<UImage> img_RewardItem;
	TObjectPtr<UImage> img_LargeNotice;
	TObjectPtr<UButton> btn_Large;
	TObjectPtr<USizeBox> SizeBox_Large;
	TObjectPtr<UWidget> FlipbookHitIt;
	TWeakObjectPtr<UCtrl_GuideQuest> pCtrlGuideQuest;
	float NoticeTime_ = 0.f;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeTick(const FGeometry& MyGeometry, float InDeltaTime) override;

	void ButtonLarge_Clicked();
	void Button_Sound_Released();
	void UpdateData();
	// The tap: claims a finished quest, leads to a running one's screen.
	void SetState();
	// Opens the screen (and tab) where the current quest is done.
	static void GotoContent();
	// The idle sync's answer brought the next quest.
	void res_SetState();

private:
	void HideNotice();

	// What a redraw shows is made of these: the quest's state, its row (description, reward) and
	// the player data's current row with its progress, the rows' contents and the language. While
	// the quest runs the panel looks every frame and redraws only when one of them moved.
	struct FShownInputs
	{
		bool bPlayerData = false;
		EGuideQuestState State = EGuideQuestState::None;
		const FGuideQuestInfoRow* Row = nullptr;
		const FGuideQuestInfoRow* Current = nullptr;
		int32 Step = 0;
		int32 Goal = 0;
		uint64 RowsSerial = 0;
		uint32 CultureRevision = 0;
		bool operator==(const FShownInputs&) const = default;
	};
	FShownInputs ShownInputsNow(const UCtrl_GuideQuest& Ctrl) const;
	bool bShown_ = false;
	FShownInputs Shown_;
};

class UWS_SpeechBox : public UUserWidget, public IQVSpeechBoxView
{
	AW_CLASS(UWS_SpeechBox, UUserWidget)

public:
	TObjectPtr<UTextBlock> TextDesc;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void SetSpeechBoxShown(bool bShown) override;
};
